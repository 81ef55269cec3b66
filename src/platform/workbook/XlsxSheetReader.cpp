/*
 * Walks an .xlsx package to its first worksheet and streams that sheet's rows to a sink.
 * XlsxReader::read goes from the package relationships to the workbook part, then to the sheet,
 * and loads styles and shared strings before readSheet, because readCell looks both up by index.
 * Each part passes through parse, which turns archive and XML errors into a fault; fail keeps the
 * first one. Rows reach the sink in ascending order from 1, with empty rows in the gaps. A walk
 * also returns false when the sink has had enough, and stopped_ tells that from a fault.
 */
#include "platform/workbook/XlsxSheetReader.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/workbook/PackedTexts.h"
#include "platform/workbook/XmlScanner.h"
#include "platform/workbook/ZipArchive.h"

namespace {

constexpr int maxRows = 1048576;
// Column 16384 is XFD: 24 * 676 + 6 * 26 + 4.
constexpr int maxColumns = 16384;

struct Relationship {
    QString type;
    QString target;  // a part name, resolved
};
using Relationships = QHash<QString, Relationship>;  // by Id

// The part a relationship target names: relative to the folder of the part holding it, or
// absolute from the package root.
QString resolvePart(const QString& sourceFolder, const QString& target) {
    // With the folder "xl/", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
    // "/xl/styles.xml" ignores the folder and only loses its slash, as part names here carry none
    // in front.
    QString joined = target.startsWith(u'/') ? target.mid(1) : sourceFolder + target;
    QStringList segments;
    for (const QString& segment : joined.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..") {
            // A ".." above the root is dropped, so "xl/../../a.xml" becomes "a.xml".
            if (!segments.isEmpty())
                segments.removeLast();
        } else if (segment != u".") {
            segments.append(segment);
        }
    }
    return segments.join(u'/');
}

// Keeps the slash, so a name can be appended directly: "xl/workbook.xml" gives "xl/". A part at
// the root gives an empty folder.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". Without a slash lastIndexOf is -1, and
// mid(0) takes the whole name.
QString relationshipsPartOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

// Text of a string item (<si>, <is>): its <t> and the <t> of its runs, joined; phonetic
// runs (<rPh>) are reading aids, not text.
QString readStringItem(XmlScanner& xml) {
    QString text;
    // The caller has just read the item's start tag, so one element is open. The loop ends once
    // its end tag is consumed.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::StartElement) {
            // readElementText and skipElement consume the matching end tag themselves, so depth
            // does not change for these two. Elements such as a run <r> are entered and counted.
            if (xml.name() == "t")
                text += xml.readElementText();
            else if (xml.name() == "rPh")
                xml.skipElement();
            else
                ++depth;
        } else if (token == XmlScanner::Token::EndElement) {
            --depth;
        }
    }
    return text;
}

// "_x000D_" stands for a character that XML cannot hold; "_x005F_" for "_" itself.
QString unescapeText(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is seven characters long. In "_x0041_" the digits at i + 2 to i + 5 read as
        // 0x41, and "A" is written.
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' &&
            text.at(i + 6) == u'_') {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            // Four characters that are no hex number are no escape: the "_" is copied as it stands
            // and the scan goes on with the "x".
            if (ok) {
                out += QChar(static_cast<char16_t>(code));
                // Six here and one from the loop pass over the whole escape. Its closing "_"
                // therefore cannot open another.
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

// Parses "B12" into row 12, column 2.
bool parseCellReference(QByteArrayView ref, int* row, int* column) {
    qsizetype i = 0;
    qint64 col = 0;
    for (; i < ref.size(); ++i) {
        char c = ref.at(i);
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        // Letters are digits 1 to 26 in base 26: for "AB", A gives 1 and B gives 1 * 26 + 2 = 28.
        col = col * 26 + (c - 'A' + 1);
        // Tested after each letter, so a long run of letters is refused long before `col` could
        // overflow.
        if (col > maxColumns)
            return false;
    }
    bool ok = false;
    const qint64 r = ref.sliced(i).toLongLong(&ok);
    // Refuses "12" (no letters) and "B" (no number). *row and *column are written only on success,
    // so the caller's defaults survive a failure.
    if (i == 0 || !ok || r < 1 || r > maxRows)
        return false;
    *row = static_cast<int>(r);
    *column = static_cast<int>(col);
    return true;
}

// Holds the state of one read of one workbook. The shared strings, the styles and the first fault
// gather in the members, so an object serves for a single call of read().
class XlsxReader {
  public:
    XlsxReader(const QString& path, const WorkbookReadOptions& options,
               const WorkbookReader::RowSink& sink)
        : zip_(path, options.maxUnpackedBytes), options_(options), sink_(sink) {}

    bool read(QString* fault);

  private:
    using Walk = std::function<bool(XmlScanner&)>;
    bool parse(const QString& part, const Walk& walk);
    bool readRelationships(const QString& part, Relationships* relationships);
    bool readStyles(const QString& part);
    bool readSharedStrings(const QString& part);
    bool readSheet(const QString& part);
    bool readCell(XmlScanner& xml, int column, WorkbookRow* row);
    // Keeps the first fault, since later ones tend to follow from it. The result is false so that
    // callers can write `return fail(...)`.
    bool fail(const QString& fault) {
        if (fault_.isEmpty())
            fault_ = fault;
        return false;
    }

    ZipArchive zip_;
    WorkbookReadOptions options_;
    // A reference, so the sink must outlive the reader.
    const WorkbookReader::RowSink& sink_;
    QString fault_;
    bool stopped_ = false;  // the sink wanted no more rows
    bool date1904_ = false;
    PackedTexts sharedStrings_;
    // An entry without a value marks a format that shows no date.
    std::vector<std::optional<CellText::DateParts>> styleDates_;  // by cell format index
};

// Streams one part through `walk`; a fault of the archive or the XML ends it.
bool XlsxReader::parse(const QString& part, const Walk& walk) {
    QString openFault;
    std::unique_ptr<QIODevice> device = zip_.open(part, &openFault);
    if (!device)
        return fail(openFault);
    XmlScanner xml(device.get());
    const bool walked = walk(xml);
    // Asked before the XML error: a failed read of the archive ends the stream early, and the
    // scanner would then report only a part cut short.
    if (!zip_.readFault().isEmpty())
        return fail(zip_.readFault());
    if (xml.hasError())
        return fail(
            QStringLiteral("the part %1 is no well-formed XML (%2)").arg(part, xml.errorString()));
    // False without a fault here means that the walk stopped of its own accord.
    return walked;
}

// The part name itself gives the folder: "xl/_rels/workbook.xml.rels" yields "xl/", and
// "_rels/.rels" yields an empty one, the package root.
bool XlsxReader::readRelationships(const QString& part, Relationships* relationships) {
    // Targets are relative to the folder of the part the relationships belong to.
    const QString sourceFolder = part.left(part.indexOf(QLatin1String("_rels/")));
    return parse(part, [&](XmlScanner& xml) {
        while (!xml.atEnd()) {
            xml.next();
            // An external target names something outside the package, so it must not be resolved
            // to a part. If an Id occurs twice, the later entry replaces the earlier.
            if (xml.isStart("Relationship") && xml.rawAttribute("TargetMode") != "External")
                relationships->insert(
                    xml.attribute("Id"),
                    {xml.attribute("Type"), resolvePart(sourceFolder, xml.attribute("Target"))});
        }
        return true;
    });
}

bool XlsxReader::readStyles(const QString& part) {
    QHash<int, QString> customFormats;
    std::vector<int> formatIds;
    const bool ok = parse(part, [&](XmlScanner& xml) {
        // <xf> also occurs in <cellStyleXfs>. A cell's style index counts only those in <cellXfs>,
        // so taking in others would shift the indexes.
        bool inCellFormats = false;
        while (!xml.atEnd()) {
            const XmlScanner::Token token = xml.next();
            if (token == XmlScanner::Token::StartElement) {
                if (xml.name() == "numFmt")
                    customFormats.insert(xml.rawAttribute("numFmtId").toInt(),
                                         xml.attribute("formatCode"));
                else if (xml.name() == "cellXfs")
                    inCellFormats = true;
                else if (inCellFormats && xml.name() == "xf")
                    formatIds.push_back(xml.rawAttribute("numFmtId").toInt());
            } else if (token == XmlScanner::Token::EndElement && xml.name() == "cellXfs") {
                inCellFormats = false;
            }
        }
        return true;
    });
    // Done after the walk, when all custom formats are known wherever they stand in the part. Each
    // id adds one entry, date or not, which keeps positions equal to the cells' style indexes. A
    // custom format wins over a built-in one with the same id.
    for (const int id : formatIds) {
        const auto custom = customFormats.constFind(id);
        styleDates_.push_back(custom != customFormats.constEnd()
                                  ? CellText::formatDateParts(*custom)
                                  : CellText::builtInDateParts(id));
    }
    return ok;
}

bool XlsxReader::readSharedStrings(const QString& part) {
    return parse(part, [&](XmlScanner& xml) {
        while (!xml.atEnd()) {
            xml.next();
            if (!xml.isStart("si"))
                continue;
            // Cells refer to an item by its position, so an empty string has to be appended as
            // well.
            sharedStrings_.append(unescapeText(readStringItem(xml)));
            // Tested after each item, so the total can pass the limit by at most the last one
            // before the read fails.
            if (sharedStrings_.bytes() > options_.maxSharedTextBytes)
                return fail(QStringLiteral("its shared texts take more than the %1 bytes allowed")
                                .arg(options_.maxSharedTextBytes));
        }
        return true;
    });
}

// Expects the scanner just after the start tag <c> and reads through </c>, so the caller's loop
// goes on with the next cell. Returns false only with a fault set.
bool XlsxReader::readCell(XmlScanner& xml, int column, WorkbookRow* row) {
    // Copied because the attribute is a view into the scanner's buffer, which next() may move or
    // drop.
    const QByteArray type = xml.rawAttribute("t").toByteArray();
    // A missing attribute reads as 0, the first cell format.
    const int style = xml.rawAttribute("s").toInt();
    QString value;
    bool hasValue = false;
    QString inlineText;
    bool hasInline = false;
    while (!xml.atEnd()) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::EndElement)
            break;  // </c>
        if (token != XmlScanner::Token::StartElement)
            continue;
        if (xml.name() == "v") {
            value = xml.readElementText();
            hasValue = true;
        } else if (xml.name() == "is") {
            inlineText = unescapeText(readStringItem(xml));
            hasInline = true;
        } else {
            xml.skipElement();  // <f>, extensions
        }
    }
    // Decided only after the element has been consumed, so the scanner is in the right place for
    // the next cell. The content of a cell past the limit is not checked.
    if (options_.lastColumn > 0 && column > options_.lastColumn)
        return true;
    // A lambda, so the name is built only when a fault needs it.
    auto name = [&] { return Worksheet::cellName(row->number(), column); };

    WorkbookCell cell;
    if (type == "inlineStr") {
        if (hasInline)
            cell = WorkbookCell::fromText(inlineText);
    } else if (!hasValue || (value.isEmpty() && type != "str")) {
        // No value, or a formula never calculated.
    } else if (type == "s") {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= sharedStrings_.size())
            return fail(
                QStringLiteral("the cell %1 refers to a missing shared string").arg(name()));
        // Needs no unescaping here: readSharedStrings did it once for each item.
        cell = WorkbookCell::fromText(sharedStrings_.at(index));
    } else if (type == "str") {
        cell = WorkbookCell::fromText(unescapeText(value));
    } else if (type == "b") {
        cell = WorkbookCell::fromBool(value.trimmed() == u"1" || value.trimmed() == u"true");
    } else if (type == "e") {
        cell = WorkbookCell::fromError(value.trimmed());
    } else if (type == "d") {
        // A stamp at midnight is written as a bare date: "2024-03-05T00:00:00" becomes
        // "2024-03-05", while "2024-03-05T13:30:00" becomes "2024-03-05 13:30:00".
        const QDateTime stamp = QDateTime::fromString(value.trimmed(), Qt::ISODate);
        if (!stamp.isValid())
            return fail(QStringLiteral("the cell %1 holds no date").arg(name()));
        cell = WorkbookCell::fromDate(stamp.time() == QTime(0, 0)
                                          ? stamp.date().toString(QStringLiteral("yyyy-MM-dd"))
                                          : stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    } else {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return fail(QStringLiteral("the cell %1 holds no number").arg(name()));
        // A style index outside the table is no fault; the cell is then a plain number.
        const bool styled = style >= 0 && style < static_cast<int>(styleDates_.size());
        const QString dateText =
            styled && styleDates_[static_cast<size_t>(style)]
                ? CellText::serialDate(number, date1904_, *styleDates_[static_cast<size_t>(style)])
                : QString();
        // An empty text means no date format applies or serialDate gave none, and the number is
        // kept.
        cell = dateText.isEmpty() ? WorkbookCell::fromNumber(number)
                                  : WorkbookCell::fromDate(dateText);
    }
    row->setCell(column, std::move(cell));
    return true;
}

bool XlsxReader::readSheet(const QString& part) {
    // Stays open while its cells are read and goes to the sink only when a later row starts or the
    // sheet ends.
    WorkbookRow current;  // number 0 before the first row
    // Hands on the row being read and empty rows for any gap, then starts row `number`.
    auto moveTo = [&](int number) {
        // With row 2 open and `number` 5, the sink gets row 2, then empty rows 3 and 4, and row 5
        // is opened. At number 0 nothing is open to hand on. `!(stopped_ = true)` notes the stop
        // and yields false in one step.
        if (current.number() > 0 && !sink_(current))
            return !(stopped_ = true);
        for (int r = current.number() + 1; r < number; ++r) {
            current.reset(r);
            if (!sink_(current))
                return !(stopped_ = true);
        }
        current.reset(number);
        return true;
    };
    auto outOfOrder = [&] {
        return fail(QStringLiteral("its rows are out of order after row %1").arg(current.number()));
    };
    const bool walked = parse(part, [&](XmlScanner& xml) {
        int nextColumn = 1;
        while (!xml.atEnd()) {
            if (xml.next() != XmlScanner::Token::StartElement)
                continue;
            if (xml.name() == "row") {
                bool ok = false;
                const int number = xml.rawAttribute("r").toInt(&ok);
                // A <row> without a usable number follows the one before it. A number equal to the
                // open row moves nothing, and its cells join that row.
                const int row = ok ? number : current.number() + 1;
                if (row < 1 || row > maxRows)
                    return fail(QStringLiteral("the row number %1 is outside a worksheet")
                                    .arg(xml.attribute("r")));
                if (row < current.number())
                    return outOfOrder();
                if (row > current.number() && !moveTo(row))
                    return false;
                nextColumn = 1;
            } else if (xml.name() == "c") {
                // A cell without a reference belongs to the open row, or to row 1 when none has
                // started.
                int cellRow = qMax(current.number(), 1);
                int column = nextColumn;
                const QByteArrayView ref = xml.rawAttribute("r");
                // The cell's own reference decides over the <row> around it: "C7" met while row 5
                // is open moves on to row 7.
                if (!ref.isEmpty() && !parseCellReference(ref, &cellRow, &column))
                    return fail(QStringLiteral("the cell reference %1 is outside a worksheet")
                                    .arg(xml.attribute("r")));
                // Catches a cell without a reference that follows column 16384, which
                // parseCellReference has not seen.
                if (cellRow < 1 || column > maxColumns)
                    return fail(QStringLiteral("a cell stands outside the worksheet"));
                if (cellRow < current.number())
                    return outOfOrder();
                if (cellRow > current.number() && !moveTo(cellRow))
                    return false;
                if (!readCell(xml, column, &current))
                    return false;
                // The place of the next cell if it carries no reference: after "C7" that is column
                // 4.
                nextColumn = column + 1;
            }
        }
        return true;
    });
    // Must come before the test of `walked`, which is false for a stop by the sink too. A stop
    // counts as a successful read.
    if (stopped_)
        return true;
    if (!walked)
        return false;
    // No later row pushes the last one out, so it is handed on here. A sheet without rows or cells
    // leaves number 0 and calls the sink not once.
    if (current.number() > 0 && !sink_(current))
        stopped_ = true;
    return true;
}

bool XlsxReader::read(QString* fault) {
    auto result = [&](bool read) {
        if (!read)
            *fault = fault_;
        return read;
    };
    if (!zip_.isOpen()) {
        fail(QStringLiteral("the zip archive is damaged or cut short"));
        return result(false);
    }

    // The package's own relationships name the workbook part.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (zip_.contains(QStringLiteral("_rels/.rels"))) {
        Relationships root;
        if (!readRelationships(QStringLiteral("_rels/.rels"), &root))
            return result(false);
        for (const Relationship& relationship : std::as_const(root)) {
            // Compares only the end of the type URI, since the strict and the transitional form of
            // the standard differ in what precedes it.
            if (relationship.type.endsWith(QLatin1String("/officeDocument")))
                workbookPart = relationship.target;
        }
    }

    QStringList sheetIds;  // in the workbook's order
    const bool workbookRead = parse(workbookPart, [&](XmlScanner& xml) {
        while (!xml.atEnd()) {
            if (xml.next() != XmlScanner::Token::StartElement)
                continue;
            if (xml.name() == "workbookPr") {
                const QByteArrayView flag = xml.rawAttribute("date1904");
                date1904_ = flag == "1" || flag == "true";
            } else if (xml.name() == "sheet") {
                sheetIds.append(xml.attribute("id", true));  // r:id
            }
        }
        return true;
    });
    if (!workbookRead)
        return result(false);

    Relationships relationships;
    const QString relationshipsPart = relationshipsPartOf(workbookPart);
    if (!readRelationships(relationshipsPart, &relationships))
        return result(false);
    QString sheetPart;
    // Takes the first listed sheet whose relationship is a worksheet; a chart sheet in front of it
    // is passed over.
    for (const QString& id : std::as_const(sheetIds)) {
        const auto found = relationships.constFind(id);
        if (found != relationships.constEnd() &&
            found->type.endsWith(QLatin1String("/worksheet"))) {
            sheetPart = found->target;
            break;
        }
    }
    if (sheetPart.isEmpty()) {
        fail(QStringLiteral("it holds no worksheet"));
        return result(false);
    }
    // The hash yields its entries in no fixed order. That does no harm, as styles and shared
    // strings do not use each other, and the sheet is read only after the loop.
    for (const Relationship& relationship : std::as_const(relationships)) {
        const bool ok = relationship.type.endsWith(QLatin1String("/styles"))
                            ? readStyles(relationship.target)
                        : relationship.type.endsWith(QLatin1String("/sharedStrings"))
                            ? readSharedStrings(relationship.target)
                            : true;
        if (!ok)
            return result(false);
    }
    return result(readSheet(sheetPart));
}

}  // namespace

bool XlsxSheetReader::readRows(const QString& path, const WorkbookReadOptions& options,
                               const WorkbookReader::RowSink& row, QString* fault) {
    return XlsxReader(path, options, row).read(fault);
}
