#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A written .xlsx read back by an independent reader (Debian's openpyxl): the first
// worksheet's values, looks, column widths and merged ranges.
class WorkbookReadBack {
  public:
    struct Border {
        QString style;  // "hair", "thin", …; empty: none
        bool automaticColour = false;
    };
    struct Cell {
        QVariant value;  // invalid: no value
        QString type;    // openpyxl's data type: "s" text, "n" number, "b", "e", "d", "f"
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool italic = false;
        bool strike = false;
        bool outline = false;
        bool shadow = false;
        QString underline;  // "single", …; empty: none
        QString vertAlign;  // "superscript", "subscript"; empty: none
        bool fontColourAutomatic = true;
        QString horizontal;  // empty: general
        QString vertical;    // empty: the default, bottom
        bool wrap = false;
        bool shrink = false;
        double indent = 0;
        double rotation = 0;
        Border left, right, top, bottom, diagonal;
        bool diagonalUp = false;
        bool diagonalDown = false;
        bool exists = false;  // the cell has a value or a look
    };

    // nullopt with `error` set when openpyxl cannot read the file.
    static std::optional<WorkbookReadBack> read(const QString& path, QString* error = nullptr);

    Cell cell(const QString& reference) const;  // "B3"
    // The value as text, empty for none.
    QString text(const QString& reference) const;
    // Texts of `row` from column A to `lastColumn`.
    QStringList rowTexts(int row, int lastColumn) const;
    // Width of a column ("A") as stored; 0 when it has the default width.
    double width(const QString& column) const;
    QStringList merges() const { return merges_; }
    QStringList sheetNames() const { return sheets_; }
    int maxRow() const { return maxRow_; }
    int maxColumn() const { return maxColumn_; }

  private:
    QJsonObject cells_;
    QMap<QString, double> widths_;
    QStringList merges_;
    QStringList sheets_;
    int maxRow_ = 0;
    int maxColumn_ = 0;
};
