#pragma once

#include <QString>

#include <optional>

// One cell of a worksheet as the program reads it: its kind and its text. Every reader of
// workbooks (key lists, person imports) takes cells as text, so the text is made once here.
struct WorkbookCell {
    enum class Kind { Empty, Text, Number, Bool, Date, Error };

    Kind kind = Kind::Empty;
    // Text: as stored. Number: plain decimal, 15 significant digits ("20070001", "1.5").
    // Bool: "TRUE"/"FALSE". Date: "YYYY-MM-DD", date-times add " HH:MM:SS", times alone
    // "HH:MM:SS". Error: the error value ("#N/A"). Empty: empty.
    QString text;
    // Number and Bool (1/0): the value.
    double number = 0;

    static WorkbookCell fromText(const QString& text);
    static WorkbookCell fromNumber(double value);
    static WorkbookCell fromBool(bool value);
    static WorkbookCell fromDate(const QString& text);
    static WorkbookCell fromError(const QString& code);

    // The end of a list of rows: a cell without a value, an empty text or the number 0.
    // A cell of blanks is not an end.
    bool endsList() const;
};

namespace CellText {

// A number as plain decimal text, rounded to 15 significant digits, never in exponent form.
QString number(double value);

enum class DateParts { Date, Time, DateTime };
// A serial day number of a workbook (days since 1899-12-30, or since 1904-01-01 under the
// 1904 date system) as text; empty for a value outside the dates a workbook can hold.
QString serialDate(double serial, bool date1904, DateParts parts);

// Which date parts a number format code shows; nullopt when it shows no date or time.
std::optional<DateParts> formatDateParts(const QString& formatCode);
// The same for the built-in number formats, by their id.
std::optional<DateParts> builtInDateParts(int formatId);

}  // namespace CellText
