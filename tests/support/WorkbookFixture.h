#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

// A cell of a fixture workbook. Texts stay texts whatever they look like ("0", "=1+1").
class FixtureCell {
  public:
    FixtureCell() = default;  // empty
    FixtureCell(const char* text) : json_(QString::fromUtf8(text)) {}
    FixtureCell(const QString& text) : json_(text) {}
    FixtureCell(int number) : json_(number) {}
    FixtureCell(double number) : json_(number) {}
    static FixtureCell boolean(bool value);
    static FixtureCell date(const QDate& value);
    static FixtureCell dateTime(const QDateTime& value);
    static FixtureCell error(const QString& code);       // "#N/A"
    static FixtureCell formula(const QString& formula);  // no value calculated
    // The cell with a number format.
    FixtureCell withFormat(const QString& numberFormat) const;

    QJsonValue toJson() const { return json_; }

  private:
    static FixtureCell of(const QString& kind, const QJsonValue& value);
    QJsonValue json_;
};

using FixtureRows = QList<QList<FixtureCell>>;  // from row 1, column A

struct FixtureSheet {
    QString name;
    FixtureRows rows;
};

struct FixtureOptions {
    bool date1904 = false;
    // .xlsx: the workbook lists its sheets in reverse order, the parts keep their names, so
    // that the first listed sheet is the last part.
    bool reverseSheetList = false;
};

// Workbooks written at test time by Debian's openpyxl (.xlsx) and xlwt (.xls).
class WorkbookFixture {
  public:
    enum class Format { Xlsx, Xls };
    using Options = FixtureOptions;
    static bool write(const QString& path, Format format, const QList<FixtureSheet>& sheets,
                      QString* error = nullptr, const Options& options = {});
    // One sheet named "Sheet1".
    static bool write(const QString& path, Format format, const FixtureRows& rows,
                      QString* error = nullptr);
    // Replaces one part of an .xlsx with `bytes` (others stay as they are).
    static bool replacePart(const QString& path, const QString& part, const QByteArray& bytes,
                            QString* error = nullptr);
};
