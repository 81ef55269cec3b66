/*
 * Writes small workbooks and reads them back, once through a separate reader for the exact cell
 * looks and once through the program's own WorkbookReader. writeSample() builds the sheet that
 * several slots share: the writer takes cells, looks and widths, and commit() reports whether it
 * all worked. The failing slots check the error text together with the folder's entries, because a
 * failed or abandoned write must leave neither a partial file nor a temporary one.
 */
#include <QtTest>

#include <QDir>

#include "platform/workbook/WorkbookReader.h"
#include "platform/workbook/WorkbookWriter.h"
#include "support/WorkbookReadBack.h"
#include "support/WriteFailure.h"

namespace {

// One sheet with every kind of thing the exports write: a merged title, header and record
// rows, texts that look like numbers or formulas, empty texts with a look, widths.
bool writeSample(const QString& path, AppError* error) {
    WorkbookWriter writer(path);
    CellLook title;
    title.bold = true;
    title.underline = true;
    title.centred = true;
    // Rows and columns count from 1: this merge comes out as A1:D1, and the text at (5, 2) below
    // is cell B5.
    writer.writeMerged(1, 1, 4, "발급 리스트", title);
    writer.writeRow(2, 1, {"순번", "사번", "성명", "부서"}, CellLook::header());
    writer.writeRow(3, 1, {"1", "0012", "=1+1", ""}, CellLook::record());
    // No look is passed here, so this row shows the workbook's defaults; the spaces around the
    // name must survive too.
    writer.writeRow(4, 1, {"2", "20070001", " 김 ", "인사과"});
    CellLook centred;
    centred.centred = true;
    writer.writeText(5, 2, "DATA", centred);
    writer.setColumnWidth(1, 1, 4.67);
    // First and last column are both included: 2 and 4 cover B, C and D, while E keeps no width.
    writer.setColumnWidth(2, 4, 10);
    return writer.commit(error);
}

// Hidden entries count as well, so a temporary file under a dotted name would show.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// Each slot has a QTemporaryDir of its own, so folderEntries() lists only what that slot wrote.
class TestWorkbookWriter : public QObject {
    Q_OBJECT
  private slots:
    void readBackByAnotherReader() {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xlsx");
        AppError error;
        QVERIFY2(writeSample(path, &error), qPrintable(error.description));
        QString readError;
        const auto book = WorkbookReadBack::read(path, &readError);
        QVERIFY2(book, qPrintable(readError));

        // Every value is text, whatever it looks like.
        QCOMPARE(book->rowTexts(3, 4), QStringList({"1", "0012", "=1+1", ""}));
        QCOMPARE(book->rowTexts(4, 4), QStringList({"2", "20070001", " 김 ", "인사과"}));
        // D3 is left out because an empty text has no value to carry a type.
        for (const char* ref : {"A3", "B3", "C3", "B4"})
            QCOMPARE(book->cell(ref).type, QString("s"));
        QCOMPARE(book->merges(), QStringList{"A1:D1"});
        QCOMPARE(book->text("A1"), QString("발급 리스트"));
        // libxlsxwriter stores widths with the padding spreadsheet programs add.
        QCOMPARE(book->width("A"), 5.42578125);
        for (const char* column : {"B", "C", "D"})
            QCOMPARE(book->width(column), 10.7109375);
        QCOMPARE(book->width("E"), 0.0);

        const auto titleCell = book->cell("A1");
        QVERIFY(titleCell.bold);
        QCOMPARE(titleCell.underline, QString("single"));
        QCOMPARE(titleCell.horizontal, QString("center"));
        QVERIFY(titleCell.left.style.isEmpty());

        for (const char* ref : {"A2", "B2", "C2", "D2"}) {
            const auto header = book->cell(ref);
            QVERIFY(header.bold);
            QVERIFY(header.underline.isEmpty());
            QCOMPARE(header.horizontal, QString("center"));
            // Bottom is the format's default, so leaving the attribute out means the same.
            QVERIFY(header.vertical.isEmpty() || header.vertical == "bottom");
            QVERIFY(!header.wrap && !header.shrink && header.indent == 0 && header.rotation == 0);
            QCOMPARE(header.fontName, QString("Calibri"));  // the workbook's default
            for (const auto& side : {header.left, header.right, header.top, header.bottom}) {
                QCOMPARE(side.style, QString("hair"));
                QVERIFY(side.automaticColour);
            }
            QVERIFY(header.diagonal.style.isEmpty());
            QVERIFY(!header.diagonalUp && !header.diagonalDown);
        }
        for (const char* ref : {"A3", "B3", "C3", "D3"}) {
            const auto record = book->cell(ref);
            QCOMPARE(record.fontName, QString("돋움"));
            QCOMPARE(record.fontSize, 10.0);
            QCOMPARE(record.horizontal, QString("center"));
            QVERIFY(!record.bold && !record.italic && !record.strike && !record.outline &&
                    !record.shadow);
            QVERIFY(record.underline.isEmpty() && record.vertAlign.isEmpty());
            QVERIFY(record.fontColourAutomatic);
            QVERIFY(record.left.style.isEmpty() && record.top.style.isEmpty());
        }
        // The empty text: no value, the look kept.
        QVERIFY(!book->cell("D3").value.isValid());
        QVERIFY(book->cell("D3").exists);
        // No look: the workbook's defaults.
        QVERIFY(book->cell("A4").horizontal.isEmpty());
        QCOMPARE(book->cell("A4").fontName, QString("Calibri"));
        QCOMPARE(book->cell("B5").horizontal, QString("center"));
        QVERIFY(!book->cell("B5").bold);
    }

    void readsBackItsOwnWorkbook() {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xlsx");
        AppError error;
        QVERIFY(writeSample(path, &error));
        const auto sheet = WorkbookReader::readFirstSheet(path, &error);
        QVERIFY2(sheet, qPrintable(error.description));
        QCOMPARE(sheet->cell(3, 2).kind, WorkbookCell::Kind::Text);
        // The leading zeros survive only because the cell is text; as a number it would read 12.
        QCOMPARE(sheet->cell(3, 2).text, QString("0012"));
        QCOMPARE(sheet->cell(3, 3).text, QString("=1+1"));
        QCOMPARE(sheet->cell(3, 4).kind, WorkbookCell::Kind::Empty);
        QCOMPARE(sheet->cell(1, 1).text, QString("발급 리스트"));
    }

    void replacesAnEarlierFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xlsx");
        AppError error;
        {
            // The block ends the first writer's life before the second one opens the same path.
            WorkbookWriter first(path);
            first.writeText(1, 1, "first");
            QVERIFY(first.commit(&error));
        }
        QVERIFY(writeSample(path, &error));
        const auto sheet = WorkbookReader::readFirstSheet(path, &error);
        QVERIFY(sheet);
        QCOMPARE(sheet->cell(1, 1).text, QString("발급 리스트"));
        // Just the one name is left, so whatever commit() used on the way to replacing the file is
        // gone.
        QCOMPARE(folderEntries(dir.path()), QStringList{"list.xlsx"});
        // The mask keeps two bits; an empty result means that neither the group nor others can
        // read the list.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void failedWritesLeaveNoFile_data() {
        QTest::addColumn<bool>("earlierFile");
        // Files may grow to this many bytes less than the workbook needs; -1: to 8 bytes.
        // (libxlsxwriter cuts its parts silently then.)
        QTest::addColumn<int>("bytesShort");
        QTest::newRow("new file") << false << -1;
        QTest::newRow("over an earlier file") << true << -1;
        QTest::newRow("cut near the end") << false << 30;
        QTest::newRow("cut by a byte") << false << 1;
    }
    void failedWritesLeaveNoFile() {
        QFETCH(bool, earlierFile);
        QFETCH(int, bytesShort);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xlsx");
        rlim_t limit = 8;
        if (bytesShort > 0) {
            AppError error;
            // A trial run measures the complete file, so the limit follows the real size: were it
            // 7000 bytes, a bytesShort of 30 would allow 6970. This counts on the same sample
            // giving the same size. The trial file goes away before the folder is listed.
            QVERIFY(writeSample(dir.filePath("whole.xlsx"), &error));
            limit = static_cast<rlim_t>(QFileInfo(dir.filePath("whole.xlsx")).size() - bytesShort);
            QVERIFY(QFile::remove(dir.filePath("whole.xlsx")));
        }
        QByteArray before;
        AppError error;
        if (earlierFile) {
            WorkbookWriter first(path);
            first.writeText(1, 1, "first");
            QVERIFY(first.commit(&error));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            before = file.readAll();
        }
        bool written = true;
        {
            // The block confines the limit to writeSample(), so reading back and reporting run
            // without it.
            WriteFailure failure(limit);
            written = writeSample(path, &error);
        }
        QVERIFY(!written);
        QCOMPARE(error.number, int(AppError::DeviceIo));
        QVERIFY2(error.description.contains(path), qPrintable(error.description));
        if (earlierFile) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
            QCOMPARE(folderEntries(dir.path()), QStringList{"list.xlsx"});
        } else {
            QCOMPARE(folderEntries(dir.path()), QStringList());
        }
    }

    void refusedCellsFailTheCommit_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // A cell holds at most 32767 characters and a sheet 1048576 rows, so 40000 is well beyond
        // the first and 1048577 just one past the second.
        QTest::newRow("longer than a cell holds") << 1 << QString(40000, u'가');
        QTest::newRow("below the last row") << 1048577 << QString("x");
    }
    void refusedCellsFailTheCommit() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xlsx");
        WorkbookWriter writer(path);
        // A good cell comes first: one refused cell is enough to fail the whole workbook.
        writer.writeText(1, 2, "kept?");
        // The refusal surfaces at commit(), which names the cell by the row and column passed
        // here, counted from 1.
        writer.writeText(row, 1, text);
        AppError error;
        QVERIFY(!writer.commit(&error));
        QVERIFY2(error.description.contains(QString("cell (%1, 1)").arg(row)),
                 qPrintable(error.description));
        QCOMPARE(folderEntries(dir.path()), QStringList());
    }

    // Rows are written out as they come: a row above the last one written cannot be kept any
    // more, and the commit says so rather than leave the cell out.
    void rowAboveTheLastFailsTheCommit() {
        QTemporaryDir dir;
        WorkbookWriter writer(dir.filePath("list.xlsx"));
        writer.writeText(3, 1, "third");
        writer.writeText(2, 1, "second");
        AppError error;
        QVERIFY(!writer.commit(&error));
        QVERIFY2(error.description.contains("cell (2, 1)"), qPrintable(error.description));
        QCOMPARE(folderEntries(dir.path()), QStringList());
    }

    void missingFolder() {
        QTemporaryDir dir;
        const QString path = dir.filePath("no/such/list.xlsx");
        // The folder is missing from the start, yet the writer can be made and filled; commit() is
        // where the error comes out.
        WorkbookWriter writer(path);
        writer.writeText(1, 1, "x");
        AppError error;
        QVERIFY(!writer.commit(&error));
        QVERIFY2(error.description.contains(path), qPrintable(error.description));
    }

    void abandonedWriterLeavesNothing() {
        QTemporaryDir dir;
        {
            // No commit() is called: leaving the block ends the writer with its cell unsaved.
            WorkbookWriter writer(dir.filePath("list.xlsx"));
            writer.writeText(1, 1, "x");
        }
        QCOMPARE(folderEntries(dir.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestWorkbookWriter)
#include "tst_workbookwriter.moc"
