/*
 * Checks that WorkbookReader turns xlsx and xls files into the same cells, and that damaged,
 * oversized or stalling files end in an error instead of a result. initTestCase writes the common
 * workbooks into one temporary folder; later tests read them or copy them and replace single parts
 * to craft special cases. Most of the reading goes through readFirstSheet, which gives a whole
 * sheet, while readRows hands rows to a callback. The tests share that folder, so a few rely on
 * files made earlier: unpackedSizeIsCapped needs the one from longSheetReadWhole. The last tests
 * call the cell and text helpers directly, without a file.
 */
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <xlsxwriter.h>

#include "platform/workbook/WorkbookCell.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookReader.h"
#include "support/WorkbookFixture.h"

// Lets a Kind travel through the QVariant storage of the test tables. It has to stand at global
// scope and ahead of the first addColumn<Kind>.
Q_DECLARE_METATYPE(WorkbookCell::Kind)

using Kind = WorkbookCell::Kind;
using Format = WorkbookFixture::Format;

namespace {

// The values every fixture holds in row 1, in the same columns.
FixtureRows valueRows() {
    // A value's position decides its column letter: the first is A1, the twentieth T1.
    // readsCells_data names cells by these letters and sheetSizeAndColumnLimit expects 20 columns,
    // so add new values at the end and adjust both. 45356.5 is noon on 2024-03-05 but carries a
    // time-only format, and 0.1 + 0.2 is stored as 0.30000000000000004, which tests the rounding
    // to fifteen digits.
    return {{"이름",
             20070001,
             9501011234567.0,
             1.5,
             0,
             FixtureCell::date(QDate(2024, 3, 5)),
             FixtureCell::boolean(true),
             FixtureCell::error("#N/A"),
             "0012",
             "=1+1",
             FixtureCell::dateTime(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 15))),
             FixtureCell::date(QDate(2007, 1, 2)).withFormat("yyyy\"년\" m\"월\" d\"일\""),
             FixtureCell::formula("=1+1"),
             "  key  ",
             0.1 + 0.2,
             -2.5,
             1e20,
             FixtureCell(45356.5).withFormat("h:mm:ss"),
             FixtureCell(3).withFormat("0.00"),
             FixtureCell::boolean(false)}};
}

// libxlsxwriter's constant-memory mode writes inline strings; both modes write rich strings
// as runs and formulas with their calculated values.
QString writeWithLibxlsxwriter(const QString& path, bool constantMemory) {
    // Gives back an empty text on success and the library's message otherwise, so callers compare
    // the result with QString(). The braces zero the options that are not set here.
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    worksheet_write_string(sheet, 0, 0, "인라인 한글", nullptr);
    // The library's struct holds a plain char*, hence the const_cast on the literals. A null
    // format means the run has no formatting of its own.
    lxw_rich_string_tuple first = {bold, const_cast<char*>("굵게")};
    lxw_rich_string_tuple second = {nullptr, const_cast<char*>(" 보통")};
    // The library finds the end of the runs by the closing null pointer.
    lxw_rich_string_tuple* runs[] = {&first, &second, nullptr};
    worksheet_write_rich_string(sheet, 0, 1, runs, nullptr);
    // The last argument is stored as the formula's calculated result. That is what C1 is later
    // read as, in contrast to M1 of the value workbooks, whose formula has no result and reads as
    // empty.
    worksheet_write_formula_num(sheet, 0, 2, "=1+1", nullptr, 2);
    worksheet_write_formula_str(sheet, 0, 3, "=\"a\"&\"b\"", nullptr, "ab");
    worksheet_write_number(sheet, 0, 4, 20070001, nullptr);
    // Closing is what writes the file, and it also frees the book with its sheets and formats, so
    // none of these pointers may be used afterwards.
    const lxw_error closed = workbook_close(book);
    return closed == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(closed));
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing empties an existing file first, so a test may write the same name again for
// each of its data rows. A failed check leaves this helper, not the test that called it, though
// the test is still marked as failed.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

// One temporary folder serves the whole run and is removed with the object. The file names in it
// are shared by all tests, so a new test should choose a name that is not yet taken or remove the
// old file first.
class TestWorkbookReader : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

  private slots:
    // QtTest calls this once before the tests, and a failure here keeps them from running.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QString error;
        // The second sheet holds other text than the first, so reading the wrong sheet shows up as
        // wrong cells.
        const QList<FixtureSheet> twoSheets{{"첫째", valueRows()}, {"둘째", {{"second"}}}};
        QVERIFY2(WorkbookFixture::write(path("values.xlsx"), Format::Xlsx, twoSheets, &error),
                 qPrintable(error));
        QVERIFY2(WorkbookFixture::write(path("values.xls"), Format::Xls, twoSheets, &error),
                 qPrintable(error));
        // With the list reversed, part2 is named first in the workbook although it was given
        // second. readsCells expects "second part" from it: the first sheet is the first one
        // listed, whatever the number of its part.
        WorkbookFixture::Options reversed;
        reversed.reverseSheetList = true;
        QVERIFY2(WorkbookFixture::write(path("reversed.xlsx"), Format::Xlsx,
                                        {{"part1", {{"first part"}}}, {"part2", {{"second part"}}}},
                                        &error, reversed),
                 qPrintable(error));
        WorkbookFixture::Options mac;
        mac.date1904 = true;
        // The same day is written in the 1904 date system, where its serial number is 1462 lower:
        // 43894 instead of 45356. A reader that ignored the setting would be about four years off.
        for (const auto& [name, format] :
             {std::pair{"date1904.xlsx", Format::Xlsx}, std::pair{"date1904.xls", Format::Xls}})
            QVERIFY2(WorkbookFixture::write(path(name), format,
                                            {{"Sheet1", {{FixtureCell::date(QDate(2024, 3, 5))}}}},
                                            &error, mac),
                     qPrintable(error));
        QCOMPARE(writeWithLibxlsxwriter(path("constant.xlsx"), true), QString());
        QCOMPARE(writeWithLibxlsxwriter(path("shared.xlsx"), false), QString());

        // Shared strings as other programs write them: a phonetic run, an escaped character.
        // (openpyxl writes every text as an inline string; libxlsxwriter shares them.)
        QVERIFY(QFile::copy(path("shared.xlsx"), path("phonetic.xlsx")));
        // Entry 0 is the text of A1 and entry 1 that of B1. In the first, the two runs join to one
        // text and the phonetic run is left out. In the second, _x000D_ becomes a carriage return
        // and _x005F_ an underscore; the x0041_ behind it stays as written, because an underscore
        // made by an escape does not begin another one.
        QVERIFY2(WorkbookFixture::replacePart(
                     path("phonetic.xlsx"), "xl/sharedStrings.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "count=\"2\" uniqueCount=\"2\"><si><r><t>가</t></r><r><rPr><b/></rPr>"
                     "<t xml:space=\"preserve\">나 </t></r><rPh sb=\"0\" eb=\"1\"><t>カ</t></rPh>"
                     "</si><si><t>a_x000D_b_x005F_x0041_</t></si></sst>",
                     &error),
                 qPrintable(error));

        // Each file gets the other format's ending, so a reader that went by the name would pick
        // the wrong parser.
        QVERIFY(QFile::copy(path("values.xls"), path("xls-named.xlsx")));
        QVERIFY(QFile::copy(path("values.xlsx"), path("xlsx-named.xls")));
    }

    void readsCells_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");

        struct Case {
            const char* file;  // nullptr: each of the two value workbooks
            const char* cell;
            const char* what;
            Kind kind;
            const char* text;
        };
        // What both formats read alike.
        const QList<Case> common{
            {nullptr, "A1", "Korean text", Kind::Text, "이름"},
            {nullptr, "B1", "key number", Kind::Number, "20070001"},
            {nullptr, "C1", "13 digits", Kind::Number, "9501011234567"},
            {nullptr, "D1", "fraction", Kind::Number, "1.5"},
            {nullptr, "E1", "zero", Kind::Number, "0"},
            {nullptr, "F1", "date", Kind::Date, "2024-03-05"},
            {nullptr, "I1", "text of digits", Kind::Text, "0012"},
            {nullptr, "J1", "text like a formula", Kind::Text, "=1+1"},
            {nullptr, "K1", "date-time", Kind::Date, "2024-03-05 10:30:15"},
            {nullptr, "L1", "custom date format", Kind::Date, "2007-01-02"},
            {nullptr, "M1", "formula never calculated", Kind::Empty, ""},
            {nullptr, "N1", "blanks kept", Kind::Text, "  key  "},
            {nullptr, "O1", "fifteen digits", Kind::Number, "0.3"},
            {nullptr, "P1", "negative", Kind::Number, "-2.5"},
            {nullptr, "Q1", "no exponent", Kind::Number, "100000000000000000000"},
            {nullptr, "R1", "time", Kind::Date, "12:00:00"},
            {nullptr, "S1", "number format, no date", Kind::Number, "3"},
            {nullptr, "U1", "past the last cell", Kind::Empty, ""},
            {nullptr, "A2", "below the last row", Kind::Empty, ""},
        };
        // Each common case becomes two rows, one per format, which makes 19 cases into 38 rows.
        // The file name is part of the row's name, so a failure tells which format it came from.
        for (const char* file : {"values.xlsx", "values.xls"}) {
            for (const Case& e : common)
                QTest::addRow("%s %s %s", file, e.cell, e.what)
                    << file << e.cell << e.kind << e.text;
        }
        const QList<Case> special{
            {"values.xlsx", "G1", "true", Kind::Bool, "TRUE"},
            {"values.xlsx", "T1", "false", Kind::Bool, "FALSE"},
            {"values.xlsx", "H1", "error", Kind::Error, "#N/A"},
            // freexl reads booleans and errors as numbers: an error value is 1, as TRUE is.
            {"values.xls", "G1", "true as number", Kind::Number, "1"},
            {"values.xls", "T1", "false as number", Kind::Number, "0"},
            {"values.xls", "H1", "error as number", Kind::Number, "1"},
            {"xls-named.xlsx", "B1", "by signature", Kind::Number, "20070001"},
            {"xlsx-named.xls", "A1", "by signature", Kind::Text, "이름"},
            {"reversed.xlsx", "A1", "first listed sheet", Kind::Text, "second part"},
            {"date1904.xlsx", "A1", "1904 dates", Kind::Date, "2024-03-05"},
            {"date1904.xls", "A1", "1904 dates", Kind::Date, "2024-03-05"},
            {"phonetic.xlsx", "A1", "runs without phonetic", Kind::Text, "가나 "},
            {"phonetic.xlsx", "B1", "escaped characters", Kind::Text, "a\rb_x0041_"},
        };
        // Both writing modes have to read alike, whether the text lies in the cell or in the
        // shared strings.
        for (const char* file : {"constant.xlsx", "shared.xlsx"}) {
            for (const Case& e : QList<Case>{
                     {file, "A1", "string", Kind::Text, "인라인 한글"},
                     {file, "B1", "rich runs", Kind::Text, "굵게 보통"},
                     {file, "C1", "cached formula", Kind::Number, "2"},
                     {file, "D1", "cached text formula", Kind::Text, "ab"},
                     {file, "E1", "number", Kind::Number, "20070001"},
                 })
                QTest::addRow("%s %s %s", e.file, e.cell, e.what)
                    << e.file << e.cell << e.kind << e.text;
        }
        for (const Case& e : special)
            QTest::addRow("%s %s %s", e.file, e.cell, e.what)
                << e.file << e.cell << e.kind << e.text;
    }
    void readsCells() {
        QFETCH(QString, file);
        QFETCH(QString, cell);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        AppError error;
        const std::optional<Worksheet> sheet = WorkbookReader::readFirstSheet(path(file), &error);
        QVERIFY2(sheet, qPrintable(error.description));
        // Takes one column letter and the digits after it: T1 gives column 20 and row 1. A
        // reference with two letters would be misread, so the tables have to stay within A to Z.
        const int column = cell.at(0).unicode() - u'A' + 1;
        const int row = cell.mid(1).toInt();
        QCOMPARE(sheet->cell(row, column).kind, kind);
        QCOMPARE(sheet->cell(row, column).text, text);
    }

    // A limit on columns cuts the sheet rather than refusing it: with lastColumn at 2 the twenty
    // columns become two, and C1, which holds a number in the file, reads as an empty cell. Both
    // formats have to agree.
    void sheetSizeAndColumnLimit() {
        AppError error;
        const auto whole = WorkbookReader::readFirstSheet(path("values.xlsx"), &error);
        QVERIFY(whole);
        QCOMPARE(whole->rowCount(), 1);
        QCOMPARE(whole->columnCount(), 20);
        WorkbookReadOptions options;
        options.lastColumn = 2;
        for (const char* file : {"values.xlsx", "values.xls"}) {
            const auto limited = WorkbookReader::readFirstSheet(path(file), &error, options);
            QVERIFY(limited);
            QCOMPARE(limited->columnCount(), 2);
            QCOMPARE(limited->cell(1, 2).text, QString("20070001"));
            QCOMPARE(limited->cell(1, 3).kind, Kind::Empty);
        }
    }

    // Sheets as other programs may write them: cells out of order, far to the right, rows
    // and cells without references.
    void cellsFindTheirPlace_data() {
        QTest::addColumn<QByteArray>("sheetData");
        QTest::addColumn<QStringList>("expected");  // "ref=text" of every cell read
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // The cells are expected in reading order although C1 is written before A1. XFD is the
        // last column of the format: 24 x 676 + 6 x 26 + 4 = 16384. Row 2 is absent from the data
        // but still counts, so there are three rows.
        QTest::newRow("out of order")
            << QByteArray(
                   "<row r=\"1\"><c r=\"C1\" t=\"inlineStr\"><is><t>c</t></is></c>"
                   "<c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c></row>"
                   "<row r=\"3\"><c r=\"XFD3\"><v>7</v></c></row>")
            << QStringList{"A1=a", "C1=c", "XFD3=7"} << 3 << 16384;
        // Without references, position alone decides: a cell goes to the right of the one before
        // it, and a new row starts below the last one at column A.
        QTest::newRow("no references")
            << QByteArray(
                   "<row><c t=\"inlineStr\"><is><t>x</t></is></c><c><v>2</v></c></row>"
                   "<row><c><v>3</v></c></row>")
            << QStringList{"A1=x", "B1=2", "A2=3"} << 2 << 2;
        // The single cell B2 gives two rows and two columns, since the size is counted from A1.
        // The tags carry a namespace prefix, so they have to be matched by their local names, and
        // &amp; has to arrive as a plain ampersand.
        QTest::newRow("prefixed, entities")
            << QByteArray(
                   "<x:row r=\"2\"><x:c r=\"B2\" t=\"str\"><x:v>a&amp;b</x:v></x:c>"
                   "</x:row>")
            << QStringList{"B2=a&b"} << 2 << 2;
    }
    void cellsFindTheirPlace() {
        QFETCH(QByteArray, sheetData);
        QFETCH(QStringList, expected);
        QFETCH(int, rows);
        QFETCH(int, columns);
        // Each data row works on a file of its own, named after its tag. Copying does not
        // overwrite, so a leftover has to go first.
        const QString file = path(QString("crafted-%1.xlsx").arg(QTest::currentDataTag()));
        QFile::remove(file);
        QVERIFY(QFile::copy(path("values.xlsx"), file));
        // The wrapper has to use the same prefix as the rows inside it. Just the sheet part is
        // replaced; the rest of the workbook comes from values.xlsx.
        const bool prefixed = sheetData.startsWith("<x:");
        const QByteArray sheet =
            (prefixed ? "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/"
                        "2006/main\"><x:sheetData>"
                      : "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                        "2006/main\"><sheetData>") +
            sheetData + (prefixed ? "</x:sheetData></x:worksheet>" : "</sheetData></worksheet>");
        QString error;
        QVERIFY2(WorkbookFixture::replacePart(file, "xl/worksheets/sheet1.xml", sheet, &error),
                 qPrintable(error));
        AppError appError;
        const auto read = WorkbookReader::readFirstSheet(file, &appError);
        QVERIFY2(read, qPrintable(appError.description));
        QStringList found;
        for (int r = 1; r <= read->rowCount(); ++r) {
            for (int c = 1; c <= read->columnCount(); ++c) {
                // Visits the whole area, 3 x 16384 cells in the widest case, and keeps those with
                // content, so a stray cell anywhere would be found as well.
                if (read->cell(r, c).kind != Kind::Empty)
                    found << Worksheet::cellName(r, c) + u'=' + read->cell(r, c).text;
            }
        }
        QCOMPARE(found, expected);
        QCOMPARE(read->rowCount(), rows);
        QCOMPARE(read->columnCount(), columns);
    }

    // Larger than one read of the zip stream, with gaps between rows.
    void longSheetReadWhole() {
        // Every thousandth row is left without cells. The last of them is row 20000, and empty
        // rows at the end do not count, which is why 19999 rows are expected below.
        FixtureRows rows;
        for (int i = 1; i <= 20000; ++i) {
            if (i % 1000 == 0)
                rows.append(QList<FixtureCell>{});
            else
                rows.append({QString("키%1").arg(i), i, QString(40, u'x')});
        }
        QString error;
        // long.xlsx stays in the folder, and unpackedSizeIsCapped reads it again.
        QVERIFY2(WorkbookFixture::write(path("long.xlsx"), Format::Xlsx, rows, &error),
                 qPrintable(error));
        AppError appError;
        const auto sheet = WorkbookReader::readFirstSheet(path("long.xlsx"), &appError);
        QVERIFY2(sheet, qPrintable(appError.description));
        QCOMPARE(sheet->rowCount(), 19999);
        QCOMPARE(sheet->cell(999, 1).text, QString("키999"));
        QCOMPARE(sheet->cell(1000, 1).kind, Kind::Empty);
        QCOMPARE(sheet->cell(19999, 2).text, QString("19999"));
    }

    // Each row gives a file name, the expected error number and a piece of the expected message.
    // An empty piece is contained in any text, so the missing file is judged by its number and its
    // path alone.
    void unreadable_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << "missing.xlsx" << int(AppError::FileNotFound) << "";
        QTest::newRow("empty") << "empty.xlsx" << WorkbookError::Unreadable << "empty";
        QTest::newRow("text file") << "text.xlsx" << WorkbookError::Unreadable << "not a workbook";
        QTest::newRow("xlsx cut in half")
            << "half.xlsx" << WorkbookError::Unreadable << "damaged or cut short";
        QTest::newRow("xls cut in half")
            << "half.xls" << WorkbookError::Unreadable << "damaged or cut short";
        QTest::newRow("broken XML") << "broken.xlsx" << WorkbookError::Unreadable
                                    << "xl/worksheets/sheet1.xml is no well-formed XML";
        QTest::newRow("damaged part")
            << "flipped.xlsx" << WorkbookError::Unreadable << "xl/worksheets/sheet1.xml is damaged";
        QTest::newRow("no workbook part")
            << "noworkbook.xlsx" << WorkbookError::Unreadable << "xl/nothing.xml is missing";
        QTest::newRow("missing shared string") << "nostrings.xlsx" << WorkbookError::Unreadable
                                               << "A1 refers to a missing shared string";
        QTest::newRow("folder") << "folder.xlsx" << WorkbookError::Unreadable << "folder";
    }
    void unreadable() {
        QFETCH(QString, file);
        QFETCH(int, number);
        QFETCH(QString, fault);
        // The simple bad files are written anew for each data row, whichever one is tested; the
        // edited workbooks below are made just for the row that needs them.
        const QByteArray xlsx = readAll(path("values.xlsx"));
        const QByteArray xls = readAll(path("values.xls"));
        writeBytes(path("empty.xlsx"), {});
        writeBytes(path("text.xlsx"), "이름,사번\n홍길동,20070001\n");
        // A zip file has its directory at the end, so the first half has lost it.
        writeBytes(path("half.xlsx"), xlsx.left(xlsx.size() / 2));
        writeBytes(path("half.xls"), xls.left(xls.size() / 2));
        QDir().mkpath(path("folder.xlsx"));
        QString error;
        if (file == "broken.xlsx" || file == "flipped.xlsx" || file == "noworkbook.xlsx" ||
            file == "nostrings.xlsx")
            QVERIFY(QFile::copy(path("shared.xlsx"), path(file)));
        // The sheet stops after its first row, leaving sheetData and worksheet unclosed. The cell
        // itself is in order, so the fault is the XML and not the content.
        if (file == "broken.xlsx")
            QVERIFY2(WorkbookFixture::replacePart(
                         path(file), "xl/worksheets/sheet1.xml",
                         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></row>",
                         &error),
                     qPrintable(error));
        // Points the package's relationship at a part that does not exist. The message has to name
        // this target, which shows that the reader follows the relationship rather than assuming a
        // fixed path.
        if (file == "noworkbook.xlsx")
            QVERIFY2(WorkbookFixture::replacePart(
                         path(file), "_rels/.rels",
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                         "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas."
                         "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                         "Target=\"xl/nothing.xml\"/></Relationships>",
                         &error),
                     qPrintable(error));
        // The table of shared strings is present but has no entries, while A1 of the copied
        // workbook still refers to one.
        if (file == "nostrings.xlsx")
            QVERIFY2(WorkbookFixture::replacePart(
                         path(file), "xl/sharedStrings.xml",
                         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                         "main\"/>",
                         &error),
                     qPrintable(error));
        if (file == "flipped.xlsx") {
            // Spoil the compressed sheet a little way into its data.
            QByteArray bytes = readAll(path(file));
            // In a zip file the name stands in the local header directly ahead of the part's data,
            // so the first match leads to the data; the directory at the end repeats it later.
            const qsizetype name = bytes.indexOf("xl/worksheets/sheet1.xml");
            QVERIFY(name > 0);
            // The name is 24 characters long, and another 40 bytes lead past the start of the
            // data. XOR with a value other than zero changes each of the eight bytes for certain,
            // whatever it was, and the file keeps its length, so the zip structure stays whole.
            const qsizetype data = name + 24 + 40;
            for (qsizetype i = data; i < data + 8; ++i)
                bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
            writeBytes(path(file), bytes);
        }

        AppError appError;
        QVERIFY(!WorkbookReader::readFirstSheet(path(file), &appError));
        QCOMPARE(appError.number, number);
        // The message has to name the file with its full path as well as the fault, so that a user
        // can tell which workbook was refused.
        QVERIFY2(appError.description.contains(path(file)), qPrintable(appError.description));
        QVERIFY2(appError.description.contains(fault), qPrintable(appError.description));
    }

    void unpackedSizeIsCapped() {
        WorkbookReadOptions options;
        // Far below what nearly 20,000 filled rows take up once unpacked, so the cap is reached
        // early. The message repeats the limit as a number.
        options.maxUnpackedBytes = 3000;
        AppError error;
        QVERIFY(!WorkbookReader::readFirstSheet(path("long.xlsx"), &error, options));
        QCOMPARE(error.number, WorkbookError::Unreadable);
        QVERIFY2(error.description.contains("3000 bytes"), qPrintable(error.description));
    }

    // A file that crashes freexl (found by fuzzing): its crash stays in the reading child and
    // comes back as 1004 naming the file; this process goes on and reads the next workbook.
    void crashingXlsIsRefused() {
        // Works on a copy in the test's folder, under the path the message has to contain. The
        // macro must be a string literal, as it is joined with the next one at compile time.
        const QString fuzzed = path("fuzzed.xls");
        QVERIFY(QFile::copy(TEST_SOURCE_DIR "/support/fixtures/fuzzed-crash.xls", fuzzed));
        AppError error;
        QVERIFY(!WorkbookReader::readFirstSheet(fuzzed, &error));
        QCOMPARE(error.number, WorkbookError::Unreadable);
        QVERIFY2(error.description.contains(fuzzed), qPrintable(error.description));
        QVERIFY2(error.description.contains("crashed"), qPrintable(error.description));
        const auto sheet = WorkbookReader::readFirstSheet(path("values.xls"), &error);
        QVERIFY2(sheet, qPrintable(error.description));
        QCOMPARE(sheet->cell(1, 1).text, QString("이름"));
    }

    // A reading child that stops answering is stopped after its time: here freexl waits on a
    // named pipe that holds nothing past the workbook's signature.
    void stalledXlsReaderIsStopped() {
        const QByteArray fifo = QFile::encodeName(path("stalled.xls"));
        QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
        // Read and write at once: the open does not wait, and the pipe stays open for writing.
        const int fd = ::open(fifo.constData(), O_RDWR);
        QVERIFY(fd >= 0);
        // The checks below return from the test when they fail; the guard closes the pipe on these
        // ways out too.
        const auto closeFd = qScopeGuard([fd] { ::close(fd); });
        // Eight bytes fit into the pipe's buffer, so the write returns at once although nobody has
        // read yet.
        QCOMPARE(::write(fd, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), 8);
        WorkbookReadOptions options;
        // The stall lasts until this limit runs out, so the shortest whole second keeps the test
        // quick.
        options.xlsSeconds = 1;
        AppError error;
        QVERIFY(!WorkbookReader::readFirstSheet(path("stalled.xls"), &error, options));
        QCOMPARE(error.number, WorkbookError::Unreadable);
        QVERIFY2(error.description.contains("within 1 seconds"), qPrintable(error.description));
    }

    // The reading child may map only so much: a sheet that claims 65,536 x 256 cells makes
    // freexl take some 260 MB, past a 64 MB limit; without a limit it is read.
    void xlsChildIsHeldToItsAddressSpace() {
        QByteArray bytes = readAll(path("values.xls"));
        // The length has to be given, since the pattern begins with a zero byte and would
        // otherwise end before its first character.
        const qsizetype dimensions = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
        QVERIFY(dimensions > 0);
        const quint32 rows = 65536;
        const quint16 columns = 256;
        // Overwrites the counts in place, four bytes for the rows and two for the columns, so the
        // file keeps its size and just its claim grows, to 65536 x 256 = 16,777,216 cells. memcpy
        // is used because the position need not be aligned for these types.
        std::memcpy(bytes.data() + dimensions + 8, &rows, sizeof rows);
        std::memcpy(bytes.data() + dimensions + 14, &columns, sizeof columns);
        writeBytes(path("claims-much.xls"), bytes);

        AppError error;
        // Read first without the smaller limit: this shows that the altered file is readable, so
        // the refusal below comes from the limit of 67,108,864 bytes and not from the edit.
        QVERIFY2(WorkbookReader::readFirstSheet(path("claims-much.xls"), &error),
                 qPrintable(error.description));
        WorkbookReadOptions options;
        options.xlsAddressSpace = qint64(64) * 1024 * 1024;
        QVERIFY(!WorkbookReader::readFirstSheet(path("claims-much.xls"), &error, options));
        QCOMPARE(error.number, WorkbookError::Unreadable);
        QVERIFY2(error.description.contains(path("claims-much.xls")),
                 qPrintable(error.description));
    }

    // A part packed far tighter than any sheet (20 MB of blanks in a few kilobytes) is refused
    // once its first megabytes are past, though it stays under the bound for a part.
    void tightlyPackedPartIsRefused() {
        QVERIFY(QFile::copy(path("shared.xlsx"), path("packed.xlsx")));
        QByteArray sheet =
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
            "2006/main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
            "<is><t>a</t></is></c></row>";
        // The blanks stand between the last row and the end of sheetData, where XML allows them,
        // so the sheet is well-formed and its one cell is valid. The packing ratio is the one
        // thing left to object to.
        sheet += QByteArray(20 * 1024 * 1024, ' ') + "</sheetData></worksheet>";
        QString fault;
        QVERIFY2(WorkbookFixture::replacePart(path("packed.xlsx"), "xl/worksheets/sheet1.xml",
                                              sheet, &fault),
                 qPrintable(fault));
        AppError error;
        QVERIFY(!WorkbookReader::readFirstSheet(path("packed.xlsx"), &error));
        QCOMPARE(error.number, WorkbookError::Unreadable);
        QVERIFY2(error.description.contains("times its packed size"),
                 qPrintable(error.description));
    }

    void sharedTextsAreBounded() {
        // The same file is read twice: refused with room for 16 bytes of shared text, accepted
        // with the default options. The limit is thus the cause of the refusal.
        WorkbookReadOptions options;
        options.maxSharedTextBytes = 16;
        AppError error;
        QVERIFY(!WorkbookReader::readFirstSheet(path("phonetic.xlsx"), &error, options));
        QCOMPARE(error.number, WorkbookError::Unreadable);
        QVERIFY2(error.description.contains("shared texts"), qPrintable(error.description));
        QVERIFY2(WorkbookReader::readFirstSheet(path("phonetic.xlsx"), &error),
                 qPrintable(error.description));
    }

    // Rows come in order, a gap as rows without cells, and reading stops when told: the
    // damage below the row that stopped it is never reached.
    void rowsStreamInOrderAndStop_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("xlsx") << int(Format::Xlsx);
        QTest::newRow("xls") << int(Format::Xls);
    }
    void rowsStreamInOrderAndStop() {
        QFETCH(int, format);
        // The format passes through the table as an int and is turned back with Format(format)
        // when the file is written.
        const QString file = path(format == int(Format::Xlsx) ? "gaps.xlsx" : "gaps.xls");
        QString fault;
        QVERIFY2(WorkbookFixture::write(file, Format(format),
                                        {{"키"}, {"a", "b"}, {}, {}, {"d"}, {"e"}}, &fault),
                 qPrintable(fault));
        QStringList seen;
        AppError error;
        // The callback's result decides whether reading goes on. Row 5 returns false after it has
        // been noted, so it is still in the list, while row 6 with "e" is not. Rows 3 and 4 have
        // no cells but are handed over all the same, with empty text. Stopping this way counts as
        // success.
        QVERIFY2(WorkbookReader::readRows(
                     file,
                     [&](const WorkbookRow& row) {
                         seen << QString::number(row.number()) + u'=' + row.cell(1).text;
                         return row.number() < 5;
                     },
                     &error),
                 qPrintable(error.description));
        QCOMPARE(seen, (QStringList{"1=키", "2=a", "3=", "4=", "5=d"}));

        // What follows replaces an XML part, which an xls file does not have.
        if (format != int(Format::Xlsx))
            return;
        QVERIFY(QFile::copy(file, path("gaps-broken.xlsx")));
        // Two faults lie below row 2: row 3 refers to shared string 99, and the text then breaks
        // off inside a tag. Rows 1 and 2 are in order.
        QVERIFY2(WorkbookFixture::replacePart(
                     path("gaps-broken.xlsx"), "xl/worksheets/sheet1.xml",
                     "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>키"
                     "</t></is></c></row><row r=\"2\"><c r=\"A2\"><v>1</v></c></row>"
                     "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>99</v></c></row><broken",
                     &fault),
                 qPrintable(fault));
        seen.clear();
        // Stops at row 2, ahead of both faults, so the call succeeds with two rows seen.
        QVERIFY2(WorkbookReader::readRows(
                     path("gaps-broken.xlsx"),
                     [&](const WorkbookRow& row) {
                         seen << row.cell(1).text;
                         return row.number() < 2;
                     },
                     &error),
                 qPrintable(error.description));
        QCOMPARE(seen, (QStringList{"키", "1"}));
        // Reading the same file to its end fails, which proves that the damage is real and was
        // merely not reached above.
        QVERIFY(!WorkbookReader::readFirstSheet(path("gaps-broken.xlsx"), &error));
    }

    // The escapes of characters that XML cannot hold, where one ends the text too.
    void escapesToTheEnd_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        // A complete escape is _x, four hex digits and a closing underscore: _x0041_ is the
        // character 0041, an A. Anything short of that is kept as written, as in b_x004, c_x0041
        // and e_xZZZZ_. Most of the texts end in or right after such a sequence, where a reader
        // looking ahead could run past the end.
        QTest::newRow("escape ends the text") << "끝_x0041_"
                                              << "끝A";
        QTest::newRow("escape is the text") << "_x000D_"
                                            << "\r";
        QTest::newRow("escaped underscore ends it") << "a_x005F_"
                                                    << "a_";
        QTest::newRow("two escapes to the end") << "_x0041__x0042_"
                                                << "AB";
        QTest::newRow("cut short at the end") << "b_x004"
                                              << "b_x004";
        QTest::newRow("no closing underscore") << "c_x0041"
                                               << "c_x0041";
        QTest::newRow("underscore alone at the end") << "d_"
                                                     << "d_";
        QTest::newRow("no hex digits") << "e_xZZZZ_"
                                       << "e_xZZZZ_";
    }
    void escapesToTheEnd() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        const QString file = path("escapes.xlsx");
        // The same file name serves all data rows, and copying does not overwrite, so the file of
        // the row before has to go.
        QFile::remove(file);
        QVERIFY(QFile::copy(path("shared.xlsx"), file));
        QString fault;
        // The shared string, an inline string and a formula's text value.
        QVERIFY2(WorkbookFixture::replacePart(
                     file, "xl/sharedStrings.xml",
                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                     "<si><t>" +
                         written.toUtf8() + "</t></si></sst>",
                     &fault),
                 qPrintable(fault));
        // The text goes into the XML unchanged, so the table must not contain characters such as &
        // or <. A1 takes it from the shared strings, B1 from the cell itself and C1 from a
        // formula's result; all three have to decode it in the same way.
        QVERIFY2(WorkbookFixture::replacePart(
                     file, "xl/worksheets/sheet1.xml",
                     "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                     "<c r=\"B1\" t=\"inlineStr\"><is><t>" +
                         written.toUtf8() + "</t></is></c><c r=\"C1\" t=\"str\"><f>x</f><v>" +
                         written.toUtf8() + "</v></c></row></sheetData></worksheet>",
                     &fault),
                 qPrintable(fault));
        AppError error;
        const auto sheet = WorkbookReader::readFirstSheet(file, &error);
        QVERIFY2(sheet, qPrintable(error.description));
        for (int column = 1; column <= 3; ++column)
            QCOMPARE(sheet->cell(1, column).text, read);
    }

    void listEnd_data() {
        QTest::addColumn<WorkbookCell>("cell");
        QTest::addColumn<bool>("ends");
        // What ends a list is a cell that is empty, has an empty text or holds the number 0. The
        // kind matters: the text "0" and the value false do not end it, nor does a text of blanks,
        // which is not trimmed.
        QTest::newRow("empty") << WorkbookCell{} << true;
        QTest::newRow("empty text") << WorkbookCell::fromText("") << true;
        QTest::newRow("number 0") << WorkbookCell::fromNumber(0) << true;
        QTest::newRow("text 0") << WorkbookCell::fromText("0") << false;
        QTest::newRow("blanks") << WorkbookCell::fromText("   ") << false;
        QTest::newRow("number") << WorkbookCell::fromNumber(0.5) << false;
        QTest::newRow("false") << WorkbookCell::fromBool(false) << false;
        QTest::newRow("error") << WorkbookCell::fromError("#N/A") << false;
    }
    void listEnd() {
        QFETCH(WorkbookCell, cell);
        QFETCH(bool, ends);
        QCOMPARE(cell.endsList(), ends);
    }

    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Numbers are written with at most fifteen significant digits and without an exponent.
        // 123456789.123456789 keeps nine digits before the point and six after it, the last
        // rounded up to 7. For the small number the zeros after the point do not count as
        // significant, so the fifteen digits begin at the 1.
        QTest::newRow("key") << 20070001.0 << "20070001";
        QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("rounded to fifteen") << 123456789.123456789 << "123456789.123457";
        QTest::newRow("small") << 0.0000123456789012345678 << "0.0000123456789012346";
        QTest::newRow("negative small") << -0.5 << "-0.5";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(CellText::number(value), text);
    }

    void dateFormats_data() {
        using Parts = CellText::DateParts;
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("parts");  // -1: no date
        QTest::newRow("date") << "yyyy-mm-dd" << int(Parts::Date);
        // The letter m is a month or a minute depending on its neighbours: alone it is a month,
        // after h or before ss it is minutes. In "m/d/yy h:mm" it is both in turn, which gives
        // date and time.
        QTest::newRow("month name") << "mmm" << int(Parts::Date);
        QTest::newRow("minutes") << "h:mm" << int(Parts::Time);
        QTest::newRow("minutes, seconds") << "mm:ss" << int(Parts::Time);
        // Brackets have to be told apart: [h] is a time part, whereas [$-412] and [Red] say
        // nothing about dates, in spite of the d in Red.
        QTest::newRow("elapsed") << "[h]:mm" << int(Parts::Time);
        QTest::newRow("am/pm") << "[$-412]AM/PM h:mm" << int(Parts::Time);
        QTest::newRow("both") << "m/d/yy h:mm" << int(Parts::DateTime);
        // Letters in quotes or behind a backslash are literal text, so the d in them does not make
        // a date.
        QTest::newRow("quoted letters") << "0\" days\"" << -1;
        QTest::newRow("escaped letter") << "0\\d" << -1;
        QTest::newRow("colour") << "[Red]0.00" << -1;
        QTest::newRow("scientific") << "0.00E+00" << -1;
        QTest::newRow("general") << "General" << -1;
        // The section before the first semicolon decides; a date code in a later one does not turn
        // the number into a date.
        QTest::newRow("second section") << "0;yyyy" << -1;
    }
    void dateFormats() {
        QFETCH(QString, code);
        QFETCH(int, parts);
        const auto found = CellText::formatDateParts(code);
        // No date parts found is mapped to -1, the mark the table uses for it.
        QCOMPARE(found ? int(*found) : -1, parts);
    }

    void serialDates_data() {
        using Parts = CellText::DateParts;
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("text");
        // The 1900 system counts a 29 February 1900 that the calendar does not have. Serial 60 has
        // to give that day as text, although a QDate cannot hold it, and the days on either side
        // must still come out right.
        QTest::newRow("before the false leap day")
            << 59.0 << false << int(Parts::Date) << "1900-02-28";
        QTest::newRow("false leap day") << 60.0 << false << int(Parts::Date) << "1900-02-29";
        QTest::newRow("after it") << 61.0 << false << int(Parts::Date) << "1900-03-01";
        QTest::newRow("1904") << 0.0 << true << int(Parts::Date) << "1904-01-01";
        // 0.9999999 of a day is 86399.99 seconds, which rounds to 86400. The carry has to reach
        // the date: the result is midnight of 6 March and not 24:00:00 on 5 March.
        QTest::newRow("second rounds to next day")
            << 45356.9999999 << false << int(Parts::DateTime) << "2024-03-06 00:00:00";
        QTest::newRow("negative is no date") << -1.0 << false << int(Parts::Date) << "";
        // 9999-12-31 is serial 2958465, so this is the first day past the range. Numbers outside
        // it give an empty text, as the negative one does.
        QTest::newRow("past 9999") << 2958466.0 << false << int(Parts::Date) << "";
    }
    void serialDates() {
        QFETCH(double, serial);
        QFETCH(bool, date1904);
        QFETCH(int, parts);
        QFETCH(QString, text);
        QCOMPARE(CellText::serialDate(serial, date1904, CellText::DateParts(parts)), text);
    }
};

// These tests draw nothing, so a core application is enough and the program runs without a
// display.
QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "tst_workbookreader.moc"
