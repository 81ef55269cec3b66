/*
 * Has a Python script dump a workbook as JSON and answers questions about it from memory. The
 * static read() is where the file is opened; it keeps the cells as raw JSON, and cell() decodes
 * one each time it is asked. The text helpers build on cell(), so a missing cell gives an empty
 * text and not an error.
 */
#include "support/WorkbookReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/workbook/Worksheet.h"
#include "support/DebianPython.h"

namespace {

// A missing or non-array value gives an empty list. An item that is not a string becomes an empty
// string, so the positions of the others hold.
QStringList strings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list.append(item.toString());
    return list;
}

// A side missing from the JSON arrives as an empty object and gives an empty style, meaning no
// line.
WorkbookReadBack::Border border(const QJsonObject& side) {
    const QJsonObject colour = side.value(QStringLiteral("colour")).toObject();
    return {side.value(QStringLiteral("style")).toString(),
            colour.value(QStringLiteral("auto")).toBool()};
}

}  // namespace

std::optional<WorkbookReadBack> WorkbookReadBack::read(const QString& path, QString* error) {
    const std::optional<QByteArray> output =
        DebianPython::run(QStringLiteral("workbook_readback.py"), {path}, {}, error);
    // On this path the script runner has been handed the error pointer, so nothing is added here.
    if (!output)
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(*output, &parseError).object();
    // Text that fails to parse leaves the root empty, so taking the object before this check does
    // no harm.
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    WorkbookReadBack book;
    book.cells_ = root.value(QStringLiteral("cells")).toObject();
    // Columns absent from this object get no map entry, and width() reports them as 0.
    const QJsonObject widths = root.value(QStringLiteral("widths")).toObject();
    for (auto it = widths.begin(); it != widths.end(); ++it)
        book.widths_.insert(it.key(), it.value().toDouble());
    book.merges_ = strings(root.value(QStringLiteral("merges")));
    book.sheets_ = strings(root.value(QStringLiteral("sheets")));
    book.maxRow_ = root.value(QStringLiteral("maxRow")).toInt();
    book.maxColumn_ = root.value(QStringLiteral("maxColumn")).toInt();
    return book;
}

WorkbookReadBack::Cell WorkbookReadBack::cell(const QString& reference) const {
    Cell cell;
    const QJsonValue found = cells_.value(reference);
    // An unknown reference yields an undefined value, not an object, so the caller gets a Cell
    // with its defaults and exists false.
    if (!found.isObject())
        return cell;
    const QJsonObject object = found.toObject();
    const QJsonObject font = object.value(QStringLiteral("font")).toObject();
    const QJsonObject alignment = object.value(QStringLiteral("alignment")).toObject();
    const QJsonObject borders = object.value(QStringLiteral("border")).toObject();
    const QJsonObject fontColour = font.value(QStringLiteral("colour")).toObject();
    cell.exists = true;
    const QJsonValue value = object.value(QStringLiteral("value"));
    // A JSON null converts to a QVariant that counts as valid, so it is mapped to an invalid one
    // by hand; text() relies on that to spot a cell without a value.
    cell.value = value.isNull() ? QVariant() : value.toVariant();
    cell.type = object.value(QStringLiteral("type")).toString();
    cell.fontName = font.value(QStringLiteral("name")).toString();
    cell.fontSize = font.value(QStringLiteral("size")).toDouble();
    cell.bold = font.value(QStringLiteral("bold")).toBool();
    cell.italic = font.value(QStringLiteral("italic")).toBool();
    cell.strike = font.value(QStringLiteral("strike")).toBool();
    cell.outline = font.value(QStringLiteral("outline")).toBool();
    cell.shadow = font.value(QStringLiteral("shadow")).toBool();
    cell.underline = font.value(QStringLiteral("underline")).toString();
    cell.vertAlign = font.value(QStringLiteral("vertAlign")).toString();
    // No colour entry counts as automatic here, as does one marked auto. For borders it differs: a
    // missing colour leaves automaticColour false.
    cell.fontColourAutomatic =
        fontColour.isEmpty() || fontColour.value(QStringLiteral("auto")).toBool();
    cell.horizontal = alignment.value(QStringLiteral("horizontal")).toString();
    cell.vertical = alignment.value(QStringLiteral("vertical")).toString();
    cell.wrap = alignment.value(QStringLiteral("wrap")).toBool();
    cell.shrink = alignment.value(QStringLiteral("shrink")).toBool();
    cell.indent = alignment.value(QStringLiteral("indent")).toDouble();
    cell.rotation = alignment.value(QStringLiteral("rotation")).toDouble();
    cell.left = border(borders.value(QStringLiteral("left")).toObject());
    cell.right = border(borders.value(QStringLiteral("right")).toObject());
    cell.top = border(borders.value(QStringLiteral("top")).toObject());
    cell.bottom = border(borders.value(QStringLiteral("bottom")).toObject());
    // Both diagonals share one style; the two flags below tell which of them are drawn.
    cell.diagonal = border(borders.value(QStringLiteral("diagonal")).toObject());
    cell.diagonalUp = borders.value(QStringLiteral("diagonalUp")).toBool();
    cell.diagonalDown = borders.value(QStringLiteral("diagonalDown")).toBool();
    return cell;
}

QString WorkbookReadBack::text(const QString& reference) const {
    const QVariant value = cell(reference).value;
    return value.isValid() ? value.toString() : QString();
}

QStringList WorkbookReadBack::rowTexts(int row, int lastColumn) const {
    QStringList texts;
    // Columns count from 1, so row 2 with lastColumn 3 reads A2, B2 and C2. Empty cells add empty
    // strings, which keeps the list lastColumn long; a lastColumn of 0 gives an empty list.
    for (int column = 1; column <= lastColumn; ++column)
        texts.append(text(Worksheet::cellName(row, column)));
    return texts;
}

double WorkbookReadBack::width(const QString& column) const {
    return widths_.value(column, 0);
}
