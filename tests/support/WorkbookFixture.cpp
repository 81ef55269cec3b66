/*
 * Turns cells and sheets described in C++ into a JSON request and has a Python script write or
 * alter the workbook. Plain texts and numbers travel as bare JSON values, while the other kinds
 * travel as objects with a kind and a value, which is how a text such as "=1+1" stays distinct
 * from a formula. Success is whether the script ran without failing; its output is not used.
 */
#include "support/WorkbookFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/DebianPython.h"

FixtureCell FixtureCell::of(const QString& kind, const QJsonValue& value) {
    FixtureCell cell;
    // For example, the date 5 March 2024 becomes {"kind": "date", "value": "2024-03-05"}. The kind
    // names are shared with the script and must match there.
    cell.json_ = QJsonObject{{QStringLiteral("kind"), kind}, {QStringLiteral("value"), value}};
    return cell;
}

FixtureCell FixtureCell::boolean(bool value) {
    return of(QStringLiteral("bool"), value);
}

FixtureCell FixtureCell::date(const QDate& value) {
    return of(QStringLiteral("date"), value.toString(Qt::ISODate));
}

FixtureCell FixtureCell::dateTime(const QDateTime& value) {
    // JSON has no date type, so the time is sent as text to whole seconds; milliseconds and the
    // time zone are dropped.
    return of(QStringLiteral("datetime"), value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

FixtureCell FixtureCell::error(const QString& code) {
    return of(QStringLiteral("error"), code);
}

FixtureCell FixtureCell::formula(const QString& formula) {
    return of(QStringLiteral("formula"), formula);
}

FixtureCell FixtureCell::withFormat(const QString& numberFormat) const {
    // A bare value has no place for a format, so it is first wrapped in an object: "0" with format
    // "@" becomes kind "text", value "0", format "@". A cell that is already an object keeps its
    // kind and value, and a second call replaces the earlier format.
    QJsonObject object =
        json_.isObject()
            ? json_.toObject()
            : QJsonObject{{QStringLiteral("kind"),
                           json_.isString() ? QStringLiteral("text") : QStringLiteral("number")},
                          {QStringLiteral("value"), json_}};
    object.insert(QStringLiteral("format"), numberFormat);
    FixtureCell cell;
    cell.json_ = object;
    return cell;
}

namespace {

bool runFixtureScript(const QJsonObject& request, QString* error) {
    return DebianPython::run(QStringLiteral("workbook_fixture.py"), {},
                             QJsonDocument(request).toJson(QJsonDocument::Compact), error)
        .has_value();
}

}  // namespace

bool WorkbookFixture::write(const QString& path, Format format, const QList<FixtureSheet>& sheets,
                            QString* error, const Options& options) {
    // Positions are not sent; the order of the nested arrays gives row and column. An empty cell
    // therefore has to go in as null, or the cells after it would move left.
    QJsonArray sheetArray;
    for (const FixtureSheet& sheet : sheets) {
        QJsonArray rows;
        for (const QList<FixtureCell>& row : sheet.rows) {
            QJsonArray cells;
            for (const FixtureCell& cell : row)
                cells.append(cell.toJson());
            rows.append(cells);
        }
        sheetArray.append(
            QJsonObject{{QStringLiteral("name"), sheet.name}, {QStringLiteral("rows"), rows}});
    }
    return runFixtureScript(
        QJsonObject{{QStringLiteral("op"), QStringLiteral("write")},
                    {QStringLiteral("path"), path},
                    {QStringLiteral("format"),
                     format == Format::Xls ? QStringLiteral("xls") : QStringLiteral("xlsx")},
                    {QStringLiteral("date1904"), options.date1904},
                    {QStringLiteral("reverse_sheet_list"), options.reverseSheetList},
                    {QStringLiteral("sheets"), sheetArray}},
        error);
}

bool WorkbookFixture::write(const QString& path, Format format, const FixtureRows& rows,
                            QString* error) {
    // The one-element sheet list selects the other overload, which uses default options.
    return write(path, format, {FixtureSheet{QStringLiteral("Sheet1"), rows}}, error);
}

bool WorkbookFixture::replacePart(const QString& path, const QString& part, const QByteArray& bytes,
                                  QString* error) {
    // A part may hold any bytes, which a JSON string cannot carry, so they go as base64: the bytes
    // "AB" are sent as "QUI=".
    return runFixtureScript(
        QJsonObject{{QStringLiteral("op"), QStringLiteral("replace_part")},
                    {QStringLiteral("path"), path},
                    {QStringLiteral("part"), part},
                    {QStringLiteral("data_base64"), QString::fromLatin1(bytes.toBase64())}},
        error);
}
