/*
 * Drives the condition window with button clicks and checks the condition text it builds, the
 * statement it leaves in shared().PickQuery and the calls it makes on the desk. One database with
 * six people is made before the first test and serves the whole run through shared().UserConn; the
 * window, the desk and the box script are new for each test. A search travels from TxtQuery
 * through SSComOk into PickQuery, and from there RecordingDesk runs it on the database. Since the
 * design names and PickQuery live in shared(), init() has to put them back before every test.
 */
#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

#include "desk/ConditionBuilderDesk.h"
#include "desk/frmDataQry.h"
#include "platform/AppExit.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/odbc/SqlText.h"
#include "store/ConditionQuery.h"
#include "store/DatabaseCreation.h"
#include "store/SharedState.h"
#include "support/OdbcFixture.h"
#include "support/TestEnv.h"

namespace {

// Registered once in initTestCase() and opened again by name in init() if the connection was
// closed, so both must use the same string.
const QString kDataSource = u"USER_검색"_qs;

// Fields count from 1 and the list from 0: field 1 takes names.at(0), 사번, field 4 takes 성명, and
// fields 5 to 10 become DATA5 to DATA10. init() calls this again before every test because
// valueListFailure() overwrites DataName[4].
void setDesign() {
    SharedState& s = shared();
    s.DataKey = QStringLiteral("Y");
    const QStringList names = {u"사번"_qs, u"부서명"_qs, u"주민번호"_qs, u"성명"_qs};
    for (int k = 1; k <= 10; ++k) {
        s.DataName[k] = k <= names.size() ? names.at(k - 1) : QStringLiteral("DATA%1").arg(k);
        s.DataLen[k] = QStringLiteral("20");
    }
}

// The desk as the builder sees it: what it was asked to do, in order. Its IssueSelect runs
// PickQuery through the guard on the person database, as the desk's list filling does.
struct RecordingDesk : ConditionBuilderDesk {
    // One log for all three calls, so a test can compare their order as well as their presence.
    QStringList calls;
    QStringList found;
    // The number of the DbError that stopped the last search; 0 means the statement ran.
    int refused = 0;

    // The call is logged with PickQuery before anything can throw, so a refused search still shows
    // up in `calls`, and the entry proves that PickQuery was already set when the desk was called.
    void IssueSelect() override {
        calls << "IssueSelect " + shared().PickQuery;
        try {
            // Building the statement stands inside the try as well: a DbError from the guard and
            // one from the database both end up in `refused`.
            const BoundQuery query =
                ConditionQuery::statement(ConditionTable::userTable(), shared().PickQuery);
            auto rows = shared().UserConn->query(query.sql, query.params);
            for (rows->first(); !rows->isEnd(); rows->next())
                found << rows->text(u"사번"_qs);
        } catch (const DbError& e) {
            refused = e.number();
        }
    }
    void SSComClose_Click() override { calls << "SSComClose"; }
    void maximise() override { calls << "maximise"; }
};

// Window focus is granted by the platform some time after it is asked for, so this waits and gives
// false when the wait runs out. The window must have been shown before: until then windowHandle()
// is null and would match a program without any focus window.
bool focusIsOn(const QWidget* window) {
    return QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == window->windowHandle(); });
}

// Texts in the combo's own order; a test that doesn't care about the order sorts them first.
QStringList items(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

}  // namespace

class TestFrmDataQry : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Made anew for each test, so counts of shown boxes start from zero.
    std::unique_ptr<BoxScript> boxes;
    std::unique_ptr<RecordingDesk> desk;
    // Turns null by itself when the window is deleted, which is how tests see that a closed window
    // is really gone and why cleanup() can delete it in either case.
    QPointer<frmDataQry> window;

    // The window works on *desk, so init() must have made the desk and the desk must outlive the
    // window.
    frmDataQry* open() {
        window = frmDataQry::showModeless(*desk);
        return window;
    }

    // The values go in as parameters: O'Neil is stored with its single quote as it stands, and a
    // null QVariant becomes a database null, distinct from the empty string.
    static void addPerson(const QVariant& key, const QVariant& department, const QVariant& name) {
        shared().UserConn->execute("INSERT INTO USER_TBL (" + quoteIdentifier(u"사번"_qs) + "," +
                                       quoteIdentifier(u"부서명"_qs) + "," +
                                       quoteIdentifier(u"성명"_qs) + ") VALUES (?, ?, ?)",
                                   {key, department, name});
    }

    // Runs one step of a button sequence on the window.
    static void press(frmDataQry* w, const QString& step) {
        // Everything after the first colon, blanks and later colons included: "value: O'Neil "
        // gives " O'Neil " so that the window does the trimming. A step without a colon gives an
        // empty text, which the button branch doesn't use.
        const QString arg = step.section(u':', 1);
        if (step.startsWith("field:")) {
            // Setting the text alone leaves the condition untouched; the click on the button
            // beside the combo writes it.
            w->cmbSecNm->setEditText(arg);
            w->cmdPut1->click();
        } else if (step.startsWith("value:")) {
            w->txtData->setEditText(arg);
            w->cmdPut2->click();
        } else if (step.startsWith("type:")) {
            // Added at the end, as if typed after what the buttons have written so far.
            w->TxtQuery->setPlainText(w->TxtQuery->toPlainText() + arg);
        } else {
            const QMap<QString, QPushButton*> buttons = {
                {"and", w->cmdAnd}, {"or", w->cmdOR}, {">", w->cmdin},
                {"=", w->cmde},     {"<", w->cmdde},  {"clear", w->xpcmdbutton1}};
            // An unknown step fails the test here, before value() could hand back a null button.
            // The macro returns from press() alone, so the caller's loop still goes on to its next
            // step.
            QVERIFY2(buttons.contains(step), qPrintable(step));
            buttons.value(step)->click();
        }
    }

  private slots:
    // The order counts: the folder must exist before the database file is made, the file's path is
    // registered as a data source before the connection opens by that name, and the rows need the
    // open connection.
    void initTestCase() {
        env = std::make_unique<TestEnv>();
        setDesign();
        QDir().mkpath(DatabaseCreation::folder());
        // Without the database hardly a test here means anything, so the whole program ends rather
        // than one test failing.
        if (const auto error = DatabaseCreation::DBCreation())
            qFatal("USER.mdb: %s", qPrintable(error->description));
        OdbcFixture::registerDataSource(kDataSource,
                                        DatabaseCreation::filePath(TableSchema::Table::User));
        shared().UserConn = DbConnection::open(kDataSource);
        // The departments cover the cases of valueList(): 인사과 twice, 총무과 with blanks around it,
        // one null, one empty and 기획과 once, which leaves three distinct values. Tests count on
        // these six rows, so a new person changes several expected results.
        addPerson("20070001", u"인사과"_qs, u"홍길동"_qs);
        addPerson("20070002", u" 총무과 "_qs, "O'Neil");
        addPerson("20070003", QVariant(), u"김철수"_qs);
        addPerson("20070004", u"인사과"_qs, u"이영희"_qs);
        addPerson("20070005", "", u"박민수"_qs);
        addPerson("20070006", u"기획과"_qs, QVariant());
    }

    void init() {
        setDesign();
        // The connection is shared by all tests; one that was closed meanwhile is opened again, so
        // a test doesn't depend on the one before.
        if (!shared().UserConn->isOpen())
            shared().UserConn = DbConnection::open(kDataSource);
        // A mark that tells three outcomes apart: still "old" means untouched, empty means
        // cleared, anything else is a new statement.
        shared().PickQuery = QStringLiteral("old");
        boxes = std::make_unique<BoxScript>();
        desk = std::make_unique<RecordingDesk>();
    }

    // The window goes before the desk it was opened on. Deleting it is harmless when it has
    // already closed and gone, as the pointer is null then.
    void cleanup() {
        delete window;
        boxes.reset();
        desk.reset();
        AppExit::reset();
    }

    // Undoes initTestCase() in reverse: the connection is released before the environment it was
    // opened in.
    void cleanupTestCase() {
        shared().UserConn.reset();
        env.reset();
    }

    // The first column is the control's object name, used for the look-up, so a renamed control
    // fails here even if its text is right.
    void controlTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label15") << "Label15" << u"검 색 조 건"_qs;
        QTest::newRow("Label1") << "Label1" << u"데이타필드"_qs;
        QTest::newRow("cmdPut1") << "cmdPut1" << u"입  력"_qs;
        QTest::newRow("Label4") << "Label4" << u"데이타값"_qs;
        QTest::newRow("cmdPut2") << "cmdPut2" << u"입  력"_qs;
        QTest::newRow("Label5") << "Label5" << u"연산자"_qs;
        QTest::newRow("cmdAnd") << "cmdAnd" << u"그리고"_qs;
        QTest::newRow("cmdOR") << "cmdOR" << u"또는"_qs;
        QTest::newRow("cmdin") << "cmdin"
                               << ">";
        QTest::newRow("cmde") << "cmde"
                              << "=";
        QTest::newRow("cmdde") << "cmdde"
                               << "<";
        QTest::newRow("Label8") << "Label8" << u"정렬 방법"_qs;
        QTest::newRow("Label6") << "Label6" << u"조건문"_qs;
        QTest::newRow("xpcmdbutton1") << "xpcmdbutton1"
                                      << "Clear";
        QTest::newRow("SSComOk") << "SSComOk" << u"조   회"_qs;
        QTest::newRow("SSComCancel") << "SSComCancel" << u"취   소"_qs;
        QTest::newRow("Label2") << "Label2"
                                << u"@ 출력의 대상자의 검색조건을 입력 후 조회를 클릭합니다."_qs;
        QTest::newRow("Label3")
            << "Label3" << u"- 사번이 20070001보다 크고 부서명이 인사과인 자료를 주민번호순으로"_qs;
        QTest::newRow("Label7")
            << "Label7"
            << u"정렬할때 : 사번 > '20070001' AND 부서명 = '인사과' ORDER BY 주민번호"_qs;
    }

    void controlTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        frmDataQry* w = open();
        QCOMPARE(w->windowTitle(), u"데이타베이스 검색"_qs);
        QVERIFY(
            !(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QWidget* control = w->findChild<QWidget*>(name);
        QVERIFY(control);
        // Rows may name labels or push buttons; another kind of control would need a branch of its
        // own.
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QPushButton*>(control)->text(), text);
    }

    // On opening: "전체" and the ten names, value and sort combos empty, no condition; a search
    // at once asks for a condition and changes nothing.
    void opening() {
        frmDataQry* w = open();
        QStringList names = {u"사번"_qs, u"부서명"_qs, u"주민번호"_qs, u"성명"_qs};
        for (int k = 5; k <= 10; ++k)
            names << QStringLiteral("DATA%1").arg(k);
        // The field combo has eleven entries, "전체" and the ten names; the sort combo has the ten
        // names without it.
        QCOMPARE(items(w->cmbSecNm), QStringList{u"전체"_qs} + names);
        QCOMPARE(w->cmbSecNm->currentText(), u"전체"_qs);
        QCOMPARE(items(w->cmbData), names);
        QCOMPARE(w->cmbData->currentText(), QString());
        QCOMPARE(w->txtData->count(), 0);
        QCOMPARE(w->txtData->currentText(), QString());
        QCOMPARE(w->TxtQuery->toPlainText(), QString());
        // The program has a focus widget only while one of its windows is active, so the window's
        // focus is awaited before the combo's.
        QVERIFY(focusIsOn(w));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmbSecNm));

        w->SSComOk->click();
        QCOMPARE(boxes->shown().size(), 1);
        QCOMPARE(boxes->shown().at(0).text, u"조회문을 작성 후 다시 시도하세요."_qs);
        QCOMPARE(boxes->shown().at(0).buttons, MsgButtons::Ok);
        QCOMPARE(boxes->shown().at(0).title, QString());
        QVERIFY(w->isVisible());
        QCOMPARE(desk->calls, QStringList());
        // init() had set "old", and otherClosesMaximise() finds that value still there after
        // opening and closing, so it is the click on SSComOk that empties PickQuery even though
        // the search is turned down.
        QCOMPARE(shared().PickQuery, QString());
    }

    // Blanks are compared exactly. A field adds one blank before itself, a value one on both sides
    // of its quotes, "and" and "or" one on both sides, ">" and "<" one before, "=" none. So value,
    // "and", field gives '20070001', two blanks, And, two blanks, 부서명.
    void buttonSequences_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::newRow("field = value")
            << QStringList{u"field:사번"_qs, "=", "value:20070001"} << u" 사번= '20070001' "_qs;
        QTest::newRow("the Part's example")
            << QStringList{u"field:사번"_qs,   "=", "value:20070001",  "and",
                           u"field:부서명"_qs, ">", u"value:인사과"_qs}
            << u" 사번= '20070001'  And  부서명 > '인사과' "_qs;
        QTest::newRow("or and less") << QStringList{u"field:사번"_qs, "<", "value:5",     "or",
                                                    u"field:성명"_qs, "=", u"value:홍"_qs}
                                     << u" 사번 < '5'  OR  성명= '홍' "_qs;
        QTest::newRow("all replaces what stood")
            << QStringList{u"field:사번"_qs, "=", "value:1", u"field:전체"_qs} << u"전체"_qs;
        QTest::newRow("all trimmed") << QStringList{u"field:  전체 "_qs} << u"전체"_qs;
        // A blank field is skipped, while an empty value, two rows groups below, still writes its
        // pair of quotes.
        QTest::newRow("empty field writes nothing")
            << QStringList{u"field:사번"_qs, "field:   "} << u" 사번"_qs;
        QTest::newRow("field trimmed") << QStringList{u"field:  성명  "_qs} << u" 성명"_qs;
        QTest::newRow("any typed field") << QStringList{u"field:없는필드"_qs} << u" 없는필드"_qs;
        // The value is trimmed and its quote doubled, so O'Neil stays one string literal in the
        // statement.
        QTest::newRow("quote doubled")
            << QStringList{u"field:성명"_qs, "=", "value: O'Neil "} << u" 성명= 'O''Neil' "_qs;
        QTest::newRow("number quoted") << QStringList{"value:3"} << " '3' ";
        QTest::newRow("empty value") << QStringList{"value:"} << " '' ";
        QTest::newRow("clear, then on")
            << QStringList{u"field:사번"_qs, "=", "clear", u"field:성명"_qs} << u" 성명"_qs;
        QTest::newRow("typed text kept") << QStringList{u"type:사번 = '1' ORDER BY 성명"_qs, "and"}
                                         << u"사번 = '1' ORDER BY 성명 And "_qs;
    }

    void buttonSequences() {
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        frmDataQry* w = open();
        for (const QString& step : steps)
            press(w, step);
        QCOMPARE(w->TxtQuery->toPlainText(), text);
        QCOMPARE(boxes->shown().size(), 0);
    }

    // The window closes (the desk maximised) before the desk fills its list.
    void searchHandsOver_data() {
        // "전체" gives the statement without a where part and with a trailing blank; other text is
        // trimmed and put after "where ".
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("pick");
        QTest::newRow("all") << u"전체"_qs << "Select * from USER_TBL ";
        QTest::newRow("all with blanks") << u"  전체 "_qs << "Select * from USER_TBL ";
        QTest::newRow("condition trimmed")
            << u" 사번= '20070001' "_qs << u"Select * from USER_TBL where 사번= '20070001'"_qs;
        QTest::newRow("blanks only") << "   "
                                     << "Select * from USER_TBL where ";
    }

    void searchHandsOver() {
        QFETCH(QString, condition);
        QFETCH(QString, pick);
        frmDataQry* w = open();
        w->TxtQuery->setPlainText(condition);
        w->SSComOk->click();
        // One comparison covers the order and the hand-over: the desk is maximised first, and
        // PickQuery already holds the new statement when IssueSelect runs.
        QCOMPARE(desk->calls, (QStringList{"maximise", "IssueSelect " + pick}));
        QCOMPARE(shared().PickQuery, pick);
        // The closed window may be deleted by a later event, so this lets the event loop run while
        // it waits.
        QTRY_VERIFY(window.isNull());
    }

    // The builder's statements as the desk's guard takes them, on the real database.
    void searchSelectsOnTheDatabase_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<int>("refused");
        QTest::newRow("all lists every record")
            << QStringList{u"field:전체"_qs}
            << QStringList{"20070001", "20070002", "20070003", "20070004", "20070005", "20070006"}
            << 0;
        // The condition carries 'O''Neil', which the database reads back as the stored O'Neil.
        QTest::newRow("a stored quote")
            << QStringList{u"field:성명"_qs, "=", "value:O'Neil"} << QStringList{"20070002"} << 0;
        // 인사과 matches 20070001 and 20070004; the second condition drops 20070001 because the
        // comparison is strict.
        QTest::newRow("two conditions")
            << QStringList{u"field:부서명"_qs, "=", u"value:인사과"_qs, "and",
                           u"field:사번"_qs,   ">", "value:20070001"}
            << QStringList{"20070004"} << 0;
        QTest::newRow("typed function")
            << QStringList{"type:blob_export(x'41','x') IS NULL"} << QStringList{} << 40002;
        // The parentheses balance, so it is the depth that is tested: the search must come back as
        // error 40002 and not bring the program down.
        QTest::newRow("30,000 nested parentheses")
            << QStringList{"type:" + QString(30000, u'(') + u"사번 = '20070001'"_qs +
                           QString(30000, u')')}
            << QStringList{} << 40002;
    }

    void searchSelectsOnTheDatabase() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, found);
        QFETCH(int, refused);
        frmDataQry* w = open();
        for (const QString& step : steps)
            press(w, step);
        w->SSComOk->click();
        // The statement has no ORDER BY, so the rows may come in any order.
        desk->found.sort();
        QCOMPARE(desk->found, found);
        QCOMPARE(desk->refused, refused);
    }

    // Modal from the desk's list-mode button: the list is filled before the button's handler
    // goes on.
    void modalRoadSearchesBeforeReturning() {
        // Must be queued before showModal(), which doesn't return until the window closes; the
        // step then runs inside the modal window's event loop. The window is found through
        // QApplication because this road doesn't set `window`.
        QTimer::singleShot(0, [] {
            auto* w = qobject_cast<frmDataQry*>(QApplication::activeModalWidget());
            QVERIFY(w);
            w->TxtQuery->setPlainText(u"전체"_qs);
            w->SSComOk->click();
        });
        frmDataQry::showModal(*desk);
        // Checked without waiting: the search has to be finished by the time showModal() returns.
        QCOMPARE(desk->calls, (QStringList{"maximise", "IssueSelect Select * from USER_TBL "}));
        QCOMPARE(desk->found.size(), 6);
    }

    void cancelLeavesListMode() {
        frmDataQry* w = open();
        w->TxtQuery->setPlainText(u"전체"_qs);
        w->SSComCancel->click();
        // The desk's close handler comes before the maximising, and IssueSelect isn't called
        // although a condition was present.
        QCOMPARE(desk->calls, (QStringList{"SSComClose", "maximise"}));
        QCOMPARE(shared().PickQuery, QString());
        QTRY_VERIFY(window.isNull());
    }

    // Any other close only maximises the desk; the earlier PickQuery stays.
    void otherClosesMaximise_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close box") << false;
        QTest::newRow("Escape") << true;
    }

    void otherClosesMaximise() {
        QFETCH(bool, escape);
        frmDataQry* w = open();
        QVERIFY(!w->isModal());
        w->TxtQuery->setPlainText(u"전체"_qs);
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->close();
        QCOMPARE(desk->calls, QStringList{"maximise"});
        QCOMPARE(shared().PickQuery, u"old"_qs);
        QTRY_VERIFY(window.isNull());
    }

    // The field's distinct values, trimmed, without nulls, empties or repeats; the value text
    // emptied.
    void valueList() {
        frmDataQry* w = open();
        // Typed beforehand so that the empty text at the end shows a real reset and not the state
        // from opening.
        w->txtData->setEditText("typed");
        press(w, u"field:부서명"_qs);
        QStringList values = items(w->txtData);
        values.sort();
        QCOMPARE(values, (QStringList{u"기획과"_qs, u"인사과"_qs, u"총무과"_qs}));
        QCOMPARE(w->txtData->currentText(), QString());
        QCOMPARE(boxes->shown().size(), 0);
    }

    // Only one of the ten names is looked up; "전체" leaves the list as it is.
    void valueListOnlyForDataNames_data() {
        // `left` is the number of values after the second field, starting from the three of 부서명: 0
        // means the list was emptied, 3 that it wasn't touched.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("left");
        QTest::newRow("a column, no data name") << u"차수"_qs << 0;
        // Pasted between identifier quotes, this text would close them and go on as SQL. As it
        // matches none of the ten names it must not be looked up, so the list is empty and no
        // error box appears.
        QTest::newRow("no column") << u"없는필드\" FROM USER_TBL --"_qs << 0;
        QTest::newRow("all") << u"전체"_qs << 3;
    }

    void valueListOnlyForDataNames() {
        QFETCH(QString, field);
        QFETCH(int, left);
        frmDataQry* w = open();
        press(w, u"field:부서명"_qs);
        QCOMPARE(w->txtData->count(), 3);
        press(w, "field:" + field);
        QCOMPARE(w->txtData->count(), left);
        QCOMPARE(boxes->shown().size(), 0);
    }

    // A data name that is no column of the table: the database's error in a box, nothing ends,
    // the window stays with an empty list.
    void valueListFailure() {
        frmDataQry* w = open();
        press(w, u"field:부서명"_qs);
        // Changed while the window is open: the look-up that follows shows that names are checked
        // against shared() at the click, not against a copy from opening. The next init() restores
        // 성명.
        shared().DataName[4] = u"없는열"_qs;
        press(w, u"field:없는열"_qs);
        QCOMPARE(boxes->shown().size(), 1);
        const ShownBox box = boxes->shown().at(0);
        QVERIFY2(box.text.startsWith("40002  ") && box.text.contains(u"없는열"_qs),
                 qPrintable(box.text));
        QCOMPARE(box.icon, MsgIcon::Critical);
        QCOMPARE(w->txtData->count(), 0);
        // The field is written to the condition even though its value list could not be read.
        QCOMPARE(w->TxtQuery->toPlainText(), u" 부서명 없는열"_qs);
        QVERIFY(w->isVisible());
        QVERIFY(!AppExit::requested());
        QCOMPARE(desk->calls, QStringList());
    }

    void focusAfterButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("focus");
        QTest::newRow("그리고") << "cmdAnd"
                                << "cmbSecNm";
        QTest::newRow("또는") << "cmdOR"
                              << "cmbSecNm";
        QTest::newRow(">") << "cmdin"
                           << "txtData";
        QTest::newRow("=") << "cmde"
                           << "txtData";
        QTest::newRow("<") << "cmdde"
                           << "txtData";
        QTest::newRow("field chosen") << "cmbSecNm"
                                      << "txtData";
    }

    void focusAfterButtons() {
        QFETCH(QString, button);
        QFETCH(QString, focus);
        frmDataQry* w = open();
        QVERIFY(focusIsOn(w));
        // Puts the focus on a third control first, so the expected one must have been given it by
        // the button.
        w->TxtQuery->setFocus();
        // A choice from the list is imitated by the signal, since setting the text doesn't send
        // it. Index 2 is 부서명, after "전체" and 사번.
        if (button == "cmbSecNm")
            emit w->cmbSecNm->activated(2);
        else
            w->findChild<QPushButton*>(button)->click();
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // Coming back from another window of the program resets the combos and keeps the
    // condition.
    void returnFromAnotherWindowRefills() {
        frmDataQry* w = open();
        QVERIFY(focusIsOn(w));
        press(w, u"field:부서명"_qs);
        w->txtData->setEditText("typed");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(focusIsOn(&other));
        // Still the old choice while the other window is active: the reset belongs to coming back,
        // not to leaving.
        QCOMPARE(w->cmbSecNm->currentText(), u"부서명"_qs);
        w->activateWindow();
        QVERIFY(focusIsOn(w));
        // The reset may follow the focus a little later, so it is awaited here; once it has
        // happened the other controls are compared directly.
        QTRY_COMPARE(w->cmbSecNm->currentText(), u"전체"_qs);
        QCOMPARE(w->txtData->count(), 0);
        QCOMPARE(w->txtData->currentText(), QString());
        QCOMPARE(w->TxtQuery->toPlainText(), u" 부서명"_qs);
    }

    // Its own message box closing is no return from another window: what was chosen stays.
    void ownMessageBoxKeepsChoices() {
        frmDataQry* w = open();
        QVERIFY(focusIsOn(w));
        // Set without pressing cmdPut1, so the condition stays empty and the click on SSComOk has
        // to show its box.
        w->cmbSecNm->setEditText(u"부서명"_qs);
        // An item and a typed text that a refill would remove, as returnFromAnotherWindowRefills()
        // shows.
        w->txtData->addItem("kept");
        w->txtData->setEditText("typed");
        bool boxHadFocus = false;
        bool focusBack = false;
        // Stands in for the message box with a real one, so that the focus truly leaves the window
        // and returns. It captures local variables by reference, which holds because it is called
        // during the click below.
        Dialogs::setHandler([&](const ShownBox& shown) {
            QMessageBox box(QMessageBox::NoIcon, QString(), shown.text, QMessageBox::Ok,
                            QApplication::activeWindow());
            // Shown without a loop of its own, so the handler can go on to move the focus and
            // close it.
            box.show();
            box.activateWindow();
            boxHadFocus = focusIsOn(&box);
            // The window manager gives the focus back to the box's owner as the box goes.
            w->activateWindow();
            focusBack = focusIsOn(w);
            box.close();
            return Dialogs::Answer{};
        });
        w->SSComOk->click();
        // Without these two checks the test would also pass if the focus had never moved.
        QVERIFY(boxHadFocus);
        QVERIFY(focusBack);
        QCOMPARE(w->cmbSecNm->currentText(), u"부서명"_qs);
        QCOMPARE(w->txtData->count(), 1);
        QCOMPARE(w->txtData->currentText(), u"typed"_qs);
    }
};

// Supplies the QApplication that widgets need and runs the private slots; the moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFrmDataQry)
#include "tst_frmdataqry.moc"
