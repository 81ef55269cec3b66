/*
 * Exports the user and issue tables to workbooks in the program folder and reads the files back to
 * compare texts, formatting and column widths. A run asks first, checks the database, asks again
 * if the day's file exists, writes, and reports the path; the tests queue the answers in that
 * order and then compare the box texts. The clock is fixed for each test, because the date is part
 * of the file name. Refusals, failed writes and the progress label are covered as well.
 */
#include <QDateTime>
#include <QLabel>
#include <QtTest>

#include <memory>

#include "platform/Twips.h"
#include "platform/odbc/DbConnection.h"
#include "platform/workbook/WorkbookReader.h"
#include "reports/TableExport.h"
#include "store/Clock.h"
#include "store/SharedState.h"
#include "support/InstalledWorld.h"
#include "support/WorkbookReadBack.h"
#include "support/WriteFailure.h"

using Table = TableSchema::Table;
using Kind = TableExport::Kind;

namespace {

// The titles of columns A to J, shared by both exports; the issue export appends four more.
const QStringList kNames = {"학번",  "학과",  "성명",  "DATA4", "DATA5",
                            "DATA6", "DATA7", "DATA8", "DATA9", "DATA10"};
const QString kUserQuestion =
    QStringLiteral("사용자 DB의 모든 데이타를 엑셀파일로 내보냅니다.\n계속 진행하겠습니까?");
const QString kIssueQuestion =
    QStringLiteral("발급내역 DB의 모든 데이타를 엑셀파일로 내보냅니다.\n계속 진행하겠습니까?");

// Counts from 1, so 1 gives A and 10 gives J. One letter only, which covers the ten columns it is
// used for.
QString columnLetter(int column) {
    return QString(QChar(u'A' + column - 1));
}

// The label's width whenever it changes, and whether it is visible.
class WidthWatch : public QObject {
  public:
    // Installs itself as an event filter. Qt drops a filter when its object is destroyed, so the
    // watch may go before the label.
    explicit WidthWatch(QWidget* watched) { watched->installEventFilter(this); }
    QList<int> widths;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            widths << static_cast<QResizeEvent*>(event)->size().width();
        // Returning false passes the event on, so the label still handles its own resize.
        return false;
    }
};

}  // namespace

class TestTableExport : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalledWorld> world;

    // The date in both names is the fixed day set in init.
    QString exported(Kind kind) const {
        return world->env.programFolder() +
               (kind == Kind::Users ? "/사용자DB(20240305).xlsx" : "/발급내역DB(20240305).xlsx");
    }
    QString done(Kind kind) const {
        return "엑셀파일 위치 : " + exported(kind) + "\n작업이 완료되었습니다.";
    }
    WorkbookReadBack readBack(const QString& path) {
        QString error;
        auto book = WorkbookReadBack::read(path, &error);
        // QVERIFY2 contains a plain return, which a function with a return value cannot use, so it
        // sits in a lambda. A failure is recorded there, and the caller goes on with an empty
        // workbook.
        [&] { QVERIFY2(book, qPrintable(error)); }();
        return book ? *book : WorkbookReadBack();
    }
    void addPersons() {
        const QStringList columns = QStringList(kNames) << "차수"
                                                        << "등록일자"
                                                        << "발급일자";
        // The count and the two dates are filled in to show that the user export leaves them out.
        world->insert(Table::User, columns,
                      {"1001", "전자", "김철수", "a", "b", "c", "d", "e", "f", "g", 2, "20240101",
                       "20240102"});
        // Null and blank fields become empty cells; blanks around a value go.
        world->insert(Table::User, {"학번", "학과", "성명", "DATA4"},
                      {"1002", QVariant(), "   ", " 박 "});
        // Texts that a spreadsheet might take for a number and a formula; persons() expects both
        // back unchanged as string cells.
        world->insert(Table::User, {"학번", "DATA10"}, {"0012", "=1+1"});
    }
    // Hidden files are included, so a temporary file left behind changes the list. Sorting by name
    // makes two lists comparable.
    QStringList programFiles() const {
        return QDir(world->env.programFolder())
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

  private slots:
    void init() {
        world = std::make_unique<InstalledWorld>();
        Clock::set([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)); });
    }
    void cleanup() {
        // An empty function takes the place of the fixed time, so the setting does not outlive the
        // test.
        Clock::set({});
        world.reset();
    }

    // Three persons: columns A to J only, the header and record looks, widths A to J 10.
    void persons() {
        addPersons();
        world->boxes.answer(MsgAnswer::Yes);
        TableExport::run(Kind::Users);
        QCOMPARE(world->boxes.texts(), (QStringList{kUserQuestion, done(Kind::Users)}));
        const WorkbookReadBack book = readBack(exported(Kind::Users));
        // One title row and three persons.
        QCOMPARE(book.maxRow(), 4);
        // Ten columns although the first person has values in thirteen.
        QCOMPARE(book.maxColumn(), 10);
        QCOMPARE(book.rowTexts(1, 10), kNames);
        QCOMPARE(book.rowTexts(2, 10),
                 (QStringList{"1001", "전자", "김철수", "a", "b", "c", "d", "e", "f", "g"}));
        // The null department and the name of three blanks both end as empty cells, and " 박 "
        // loses its blanks.
        QCOMPARE(book.rowTexts(3, 10), (QStringList{"1002", "", "", "박", "", "", "", "", "", ""}));
        QCOMPARE(book.text("A4"), "0012");
        // In the workbook format the type "s" marks a shared string, so the leading zeros survive
        // and J4 is not a formula.
        QCOMPARE(book.cell("A4").type, "s");
        QCOMPARE(book.text("J4"), "=1+1");
        QCOMPARE(book.cell("J4").type, "s");
        for (int c = 1; c <= 10; ++c) {
            const auto title = book.cell(columnLetter(c) + "1");
            QVERIFY(title.bold);
            QCOMPARE(title.horizontal, "center");
            for (const auto& side : {title.left, title.right, title.top, title.bottom})
                QCOMPARE(side.style, "hair");
            QCOMPARE(title.diagonal.style, QString());
            // Row 3 consists mostly of empty cells, which shows that they are written and
            // formatted too.
            const auto value = book.cell(columnLetter(c) + "3");
            QVERIFY(value.exists);
            QCOMPARE(value.fontName, "돋움");
            QCOMPARE(value.fontSize, 10.0);
            QCOMPARE(value.horizontal, "center");
            QVERIFY(!value.bold && value.underline.isEmpty() && !value.strike);
            QCOMPARE(value.left.style, QString());
            // Stored with the cell padding spreadsheet programs add to 10 characters.
            QCOMPARE(qFloor(book.width(columnLetter(c))), 10);
        }
        // Beyond J no width is set; the reader gives 0 for such a column.
        QCOMPARE(book.width("K"), 0.0);
    }

    // The issue history: fourteen columns, K to N headed and at the default width.
    void issues() {
        const QStringList columns = QStringList(kNames) << "차수"
                                                        << "등록일자"
                                                        << "발급일자"
                                                        << "수수료"
                                                        << "구분";
        // The insert order differs from the export order: 발급일자 comes out before 차수 and 구분 before
        // 수수료, and the registration date 20240101 is not exported.
        world->insert(Table::Issue, columns,
                      {"1001", "전자", "김철수", "a", "b", "c", "d", "e", "f", "g", 2, "20240101",
                       "20240301", 5000, "학생증"});
        world->insert(Table::Issue, {"학번", "차수"}, {"1001", 1});
        world->boxes.answer(MsgAnswer::Yes);
        TableExport::run(Kind::Issues);
        QCOMPARE(world->boxes.texts(), (QStringList{kIssueQuestion, done(Kind::Issues)}));
        const WorkbookReadBack book = readBack(exported(Kind::Issues));
        QCOMPARE(book.maxColumn(), 14);
        QCOMPARE(book.rowTexts(1, 14), QStringList(kNames) << "발급일자"
                                                           << "차수"
                                                           << "구분"
                                                           << "수수료");
        // From index 9 on, that is columns J to N, so the last data field is checked next to the
        // four added ones.
        QCOMPARE(book.rowTexts(2, 14).mid(9),
                 (QStringList{"g", "20240301", "2", "학생증", "5000"}));
        QCOMPARE(book.rowTexts(3, 14).mid(10), (QStringList{"", "1", "", ""}));
        QVERIFY(book.cell("N1").bold);
        QCOMPARE(book.cell("N1").left.style, "hair");
        QCOMPARE(book.cell("N3").horizontal, "center");
        for (const char* column : {"K", "L", "M", "N"})
            QCOMPARE(book.width(column), 0.0);
    }

    // Reported before anything is written: a missing database, an empty table.
    void nothingToExport_data() {
        // The kind travels as an int, since the enum is not registered as a metatype here; the
        // test casts it back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("message");
        // The "@" in the message is replaced by the program folder before the comparison.
        QTest::newRow("ISSUE.mdb missing")
            << int(Kind::Issues) << true
            << "발급내역 DB가 존재하지 않습니다.\n@/UnivDB/ISSUE.mdb 파일을 확인해 보고 "
               "작업하시기 바랍니다.";
        QTest::newRow("USER.mdb missing")
            << int(Kind::Users) << true
            << "사용자 DB가 존재하지 않습니다.\n@/UnivDB/USER.mdb 파일을 확인해 보고 "
               "작업하시기 바랍니다.";
        QTest::newRow("empty USER_TBL") << int(Kind::Users) << false
                                        << "사용자 DB에 데이타가 없습니다.\n확인해 보시고 다시 "
                                           "작업하십시요.";
        QTest::newRow("empty ISSUE_TBL") << int(Kind::Issues) << false
                                         << "발급내역 DB에 데이타가 없습니다.\n확인해 보시고 다시 "
                                            "작업하십시요.";
    }
    void nothingToExport() {
        QFETCH(int, kind);
        QFETCH(bool, missing);
        QFETCH(QString, message);
        const Kind k = Kind(kind);
        if (missing)
            QVERIFY(
                QFile::remove(world->databaseFile(k == Kind::Users ? Table::User : Table::Issue)));
        // Listed after the database is removed, so the list reflects only what the run does.
        const QStringList before = programFiles();
        world->boxes.answer(MsgAnswer::Yes);
        TableExport::run(k);
        // The question comes first even when there is nothing to export; the second box gives the
        // reason.
        QCOMPARE(world->boxes.texts().size(), 2);
        QCOMPARE(world->boxes.texts().at(1), message.replace("@", world->env.programFolder()));
        QCOMPARE(programFiles(), before);
    }

    void answeredNo() {
        addPersons();
        world->boxes.answer(MsgAnswer::No);
        TableExport::run(Kind::Users);
        QCOMPARE(world->boxes.texts(), QStringList{kUserQuestion});
        QVERIFY(!QFileInfo::exists(exported(Kind::Users)));
    }

    // A write that fails leaves no file, no temporary file and no completion message.
    void failingWrite() {
        addPersons();
        const QStringList before = programFiles();
        world->boxes.answer(MsgAnswer::Yes);
        {
            // Confined to the run, so the checks that follow work with normal writing again.
            WriteFailure failure;
            TableExport::run(Kind::Users);
        }
        QCOMPARE(world->boxes.shown().size(), 2);
        const ShownBox error = world->boxes.shown().at(1);
        // Two blanks follow the number in this message, while the backup's error text has one.
        QVERIFY2(error.text.startsWith("57  Cannot write "), qPrintable(error.text));
        QCOMPARE(error.icon, MsgIcon::Critical);
        // Compared as a whole list, which covers both the finished workbook and a temporary file
        // beside it.
        QCOMPARE(programFiles(), before);
    }

    // A second export the same day asks before it replaces the first; No writes nothing.
    void sameDayAgain_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("No keeps the first") << false;
        QTest::newRow("Yes replaces it") << true;
    }
    void sameDayAgain() {
        QFETCH(bool, replace);
        addPersons();
        world->boxes.answer(MsgAnswer::Yes);
        TableExport::run(Kind::Users);
        QFile first(exported(Kind::Users));
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray firstBytes = first.readAll();
        // Closed so that the same object can be opened again at the end, and so that the export
        // does not meet an open file.
        first.close();
        // A fourth person makes the second workbook differ: five rows after a replacement, four if
        // the first file stays.
        world->insert(Table::User, {"학번"}, {"1004"});

        // Two answers in the order of the questions: the export itself, then the replacement.
        world->boxes.answer(MsgAnswer::Yes).answer(replace ? MsgAnswer::Yes : MsgAnswer::No);
        TableExport::run(Kind::Users);
        // The first run left two texts, its question and its completion message, which are skipped
        // here.
        const QStringList texts = world->boxes.texts().mid(2);
        const QString question = exported(Kind::Users) + " 파일이 이미 있습니다.\n바꾸시겠습니까?";
        QCOMPARE(texts.mid(0, 2), (QStringList{kUserQuestion, question}));
        // Yes adds the completion message as a third text; No ends the run after the second
        // question.
        QCOMPARE(texts.size(), replace ? 3 : 2);
        QCOMPARE(readBack(exported(Kind::Users)).maxRow(), replace ? 5 : 4);
        if (!replace) {
            QVERIFY(first.open(QIODevice::ReadOnly));
            // The row count alone could match a rewritten file, so the bytes are compared as well.
            QCOMPARE(first.readAll(), firstBytes);
        }
    }

    // Many rows: no row limit, and the status label grows to its full width with the last
    // row, then hides.
    void manyRowsAndTheStatusLabel() {
        constexpr int rows = 40000;
        {
            auto& users = *shared().UserConn;
            // All rows go through one prepared statement and one transaction, which avoids a
            // commit for each of the 40000. The block ends both before the export reads the table.
            DbTransaction transaction(users);
            auto insert = users.prepare("INSERT INTO USER_TBL (\"학번\", \"성명\") VALUES (?, ?)");
            for (int i = 0; i < rows; ++i)
                insert->execute({QString::number(100000 + i), "김"});
            transaction.commit();
        }
        QWidget window;
        // The label has the window as parent but lives on the stack. Declared after the window, it
        // is destroyed first and leaves its parent, so the window does not delete it again.
        QLabel status("     잠시만 기다려 주세요.................", &window);
        status.setGeometry(16, 104, Twips::toPixels(TableExport::StatusWidth), 17);
        // Hidden explicitly before the window is shown, as showing a window also shows children
        // that were not hidden.
        status.hide();
        window.show();
        // Installed last, so the widths recorded come from the run and not from the setup above.
        WidthWatch watch(&status);
        world->boxes.answer(MsgAnswer::Yes);
        TableExport::run(Kind::Users, &status);
        QCOMPARE(world->boxes.texts().last(), done(Kind::Users));
        QVERIFY(status.isHidden());
        QVERIFY(watch.widths.size() >= 2);
        // The label starts at 0 and ends at the width the setup gave it; the sort check below
        // allows equal steps but no shrinking.
        QCOMPARE(watch.widths.first(), 0);
        QCOMPARE(watch.widths.last(), Twips::toPixels(TableExport::StatusWidth));
        QVERIFY(std::is_sorted(watch.widths.begin(), watch.widths.end()));

        AppError error;
        // Read with the program's own reader this time, not with the test helper.
        const auto sheet = WorkbookReader::readFirstSheet(exported(Kind::Users), &error);
        QVERIFY2(sheet, qPrintable(error.description));
        // The title row is counted too: 40001 rows.
        QCOMPARE(sheet->rowCount(), rows + 1);
        // The last person stands in row 40001 with the number 100000 + 39999 = 139999, so the end
        // of the table was neither cut off nor reordered.
        QCOMPARE(sheet->cell(rows + 1, 1).text, QString::number(100000 + rows - 1));
    }
};

// As the test class is defined in a source file, its moc output is included after it.
QTEST_MAIN(TestTableExport)
#include "tst_tableexport.moc"
