#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

#include "platform/AppError.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// How written cells look. Horizontal alignment is left to the value unless centred;
// vertical alignment is always at the bottom, text never wraps.
struct CellLook {
    bool bold = false;
    bool underline = false;    // single
    bool centred = false;      // horizontally
    bool hairlineBox = false;  // a hairline on each side, in the automatic colour
    QString fontName;          // empty: the workbook's default
    double fontSize = 0;       // 0: the workbook's default

    // The column titles of the exported lists: bold, centred, hairline edges and inner
    // vertical lines (each cell boxed), the workbook's default font.
    static CellLook header();
    // The record rows of the exported lists: centred, "돋움" 10.
    static CellLook record();

    bool operator==(const CellLook&) const = default;
};

// Writes a one-sheet .xlsx workbook, row by row: a row must be written before the rows below
// it (a cell written into a row above the last one fails the commit), so memory stays the same for
// any number of rows. Every value is written as text (worksheet strings: "0012"
// keeps its zeros, "=1+1" is no formula); an empty text leaves the cell without a value but
// with its look. Rows and columns count from 1. Nothing reaches `path` before commit(), which
// writes under a temporary name in the same folder and renames it over `path`.
class WorkbookWriter {
  public:
    explicit WorkbookWriter(const QString& path);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    void writeText(int row, int column, const QString& text, const CellLook& look = {});
    // The texts into consecutive cells of `row` from `firstColumn` on.
    void writeRow(int row, int firstColumn, const QStringList& texts, const CellLook& look = {});
    // One text across the cells of `row` from `firstColumn` to `lastColumn`, merged.
    void writeMerged(int row, int firstColumn, int lastColumn, const QString& text,
                     const CellLook& look = {});
    // Width in characters, as spreadsheet programs count it.
    void setColumnWidth(int firstColumn, int lastColumn, double width);

    // Writes the file. False with `error` set when anything failed, then or before; the
    // file at `path` is then as it was.
    bool commit(AppError* error);

  private:
    lxw_format* format(const CellLook& look);
    void writeCell(int row, int column, const QString& text, lxw_format* look);
    void discard();
    void keep(int lxwError, const QString& what);

    QString path_;
    QByteArray tempPath_;
    QByteArray tempFolder_;  // libxlsxwriter's own temporary files
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    QList<std::pair<CellLook, lxw_format*>> formats_;
    QString fault_;
    bool committed_ = false;
};
