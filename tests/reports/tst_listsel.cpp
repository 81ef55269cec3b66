#include <QtTest>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "reports/IssueQueries.h"
#include "reports/frmIssueList.h"
#include "reports/frmListSel.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/ReportWorld.h"

namespace {

// Compared as a whole in noRowKeepsTheWindow, so the window's message has to match it to the
// character.
const QString kNoRows = QStringLiteral("조회 조건에 해당되는 자료가 없습니다.");

// Counts straight from the table rather than through the window, so a refused condition that still
// changed rows would show. COUNT(*) gives exactly one row even for an empty table, which is why
// the value is read without a check for a row.
int issueRows(ReportWorld& world) {
    return world.issues().query(QStringLiteral("SELECT COUNT(*) FROM ISSUE_TBL"))->value(0).toInt();
}

// Overwrites four of the eleven names in place and leaves the others as ReportWorld passes them
// in. The last one holds a blank, so a condition has to put it in brackets.
void renameForTheHelpExample(std::array<QString, 11>& names) {
    names[1] = QStringLiteral("사번");
    names[2] = QStringLiteral("부서명");
    names[3] = QStringLiteral("주민번호");
    names[4] = QStringLiteral("주소 1");
}

}  // namespace

// The condition query window on a real issue database.
class TestListSel : public QObject {
    Q_OBJECT
  private slots:
    void opensWithItsEntries() {
        ReportWorld world;
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), u"쿼리별 발급 내역 조회"_qs);
        QCOMPARE(window->frame->title(), u"쿼리 생성"_qs);
        QCOMPARE(window->cmbSecNm->count(), 14);
        QCOMPARE(window->cmbSecNm->currentText(), u"학번"_qs);
        QCOMPARE(window->CmbReport->currentText(), u"학번"_qs);
        QVERIFY(window->TxtQuery->toPlainText().isEmpty());
        // The same default list is expected again in conditionSurvivesActivation, where coming
        // back to the window restores it.
        QCOMPARE(window->TxtTitle->toPlainText(), IssueQueries::defaultColumns());
        QCOMPARE(window->cmdReportAdd->toolTip(), u"리포트 내용에 선택한 필드 추가함."_qs);
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // Each button appends at the end whatever the caret, and leaves the focus as it says.
    void insertButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("appended");
        // Name of the widget that should hold the focus after the click; empty means that it stays
        // in txtData.
        QTest::addColumn<QString>("focus");
        // The field name is trimmed and one blank goes in front, so the padded name still joins on
        // with a single blank.
        QTest::newRow("field") << "cmdPut1"
                               << " 성명 "
                               << ""
                               << " 성명"
                               << "";
        // A name with a blank inside is put in brackets, otherwise it would read as two words in
        // the condition.
        QTest::newRow("field with a blank") << "cmdPut1"
                                            << "주소 1"
                                            << ""
                                            << " [주소 1]"
                                            << "";
        // The value of a text field is trimmed, quoted and given a blank on each side.
        QTest::newRow("text value") << "cmdPut2"
                                    << "성명"
                                    << " 홍길동 "
                                    << " '홍길동' "
                                    << "";
        // A quote inside the value is doubled, so O'Neil stays one text literal instead of ending
        // after the O.
        QTest::newRow("quote in a value") << "cmdPut2"
                                          << "성명"
                                          << "O'Neil"
                                          << " 'O''Neil' "
                                          << "";
        // An empty value is still a value for a text field and gives a pair of quotes.
        QTest::newRow("empty text value") << "cmdPut2"
                                          << "성명"
                                          << ""
                                          << " '' "
                                          << "";
        // This field takes numbers: the value is trimmed and set between blanks without quotes.
        QTest::newRow("count") << "cmdPut2"
                               << "차수"
                               << " 3 "
                               << " 3 "
                               << "";
        // With nothing between them, the two blanks around a number are all that is appended.
        QTest::newRow("empty fee") << "cmdPut2"
                                   << "수수료"
                                   << ""
                                   << "  "
                                   << "";
        // After a connecting word a field comes next, so the focus goes to the field list.
        QTest::newRow("And") << "cmdAnd"
                             << "성명"
                             << ""
                             << " And "
                             << "cmbSecNm";
        QTest::newRow("Or") << "cmdOR"
                            << "성명"
                            << ""
                            << " OR "
                            << "cmbSecNm";
        // A comparison is followed by a value, so the focus goes to the value box. There is no
        // blank after the sign: pressing this button and then cmde appends " >" and "=", which
        // join to " >=".
        QTest::newRow(">") << "cmdin"
                           << "성명"
                           << ""
                           << " >"
                           << "txtData";
        QTest::newRow("=") << "cmde"
                           << "성명"
                           << ""
                           << "="
                           << "txtData";
        QTest::newRow("<") << "cmdde"
                           << "성명"
                           << ""
                           << " <"
                           << "txtData";
        // Sorting needs a field name next, so the focus goes to the field list as it does after
        // And and OR.
        QTest::newRow("order by") << "cmdsji"
                                  << "성명"
                                  << ""
                                  << " Order By "
                                  << "cmbSecNm";
    }
    // Starts each row from a condition that is already filled, with the caret at its front and the
    // focus in the value box, so a wrong insert position or a wrong focus move becomes visible.
    void insertButtons() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, appended);
        QFETCH(QString, focus);
        // Field 4 gets a name with a blank, which the row for the bracketed name needs.
        ReportWorld world(QStringLiteral("Y"), [](std::array<QString, 11>& names) {
            names[4] = QStringLiteral("주소 1");
        });
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        // A widget reports the focus only while its window is active, so the focus checks below
        // would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&world.main()));
        window->TxtQuery->setPlainText(u"학번 = '1'"_qs);
        QTextCursor caret = window->TxtQuery->textCursor();
        // An insert at the caret would land before the text; the comparison below expects it after
        // the text.
        caret.setPosition(0);
        window->TxtQuery->setTextCursor(caret);
        window->cmbSecNm->setEditText(field);
        window->txtData->setText(value);
        window->txtData->setFocus();
        QTRY_VERIFY(window->txtData->hasFocus());

        window->findChild<QPushButton*>(button)->click();
        QCOMPARE(window->TxtQuery->toPlainText(), u"학번 = '1'"_qs + appended);
        // Only the button that takes over the value empties its box. The others leave it
        // untouched, padding blanks included.
        if (button == u"cmdPut2"_qs)
            QVERIFY(window->txtData->text().isEmpty());
        else
            QCOMPARE(window->txtData->text(), value);
        // The focus may sit in the editor inside the combo box rather than on the combo box
        // itself, so a focused descendant counts too.
        QWidget* expected = focus.isEmpty() ? window->txtData : window->findChild<QWidget*>(focus);
        QTRY_VERIFY(expected->hasFocus() || expected->isAncestorOf(QApplication::focusWidget()));
    }

    void choosingAFieldMovesToTheValue() {
        ReportWorld world;
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(&world.main()));
        // Qt sends activated() for a choice by the user and not for setCurrentIndex(), so the
        // signal is emitted directly.
        emit window->cmbSecNm->activated(2);
        QTRY_VERIFY(window->txtData->hasFocus());
    }

    void clearEmptiesTheCondition() {
        ReportWorld world;
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        window->TxtQuery->setPlainText(u"차수 = 1"_qs);
        window->xpcmdbutton1->click();
        QVERIFY(window->TxtQuery->toPlainText().isEmpty());
    }

    // The condition survives coming back from another child window; the column list does not.
    void conditionSurvivesActivation() {
        ReportWorld world;
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        window->TxtQuery->setPlainText(u"차수 = 1"_qs);
        window->TxtTitle->setPlainText(u"성명"_qs);
        // Moves the selection off the first entry; without this the reset checked below would pass
        // unnoticed.
        window->cmbSecNm->setCurrentIndex(5);
        world.leaveAndComeBack(window);
        QCOMPARE(window->TxtQuery->toPlainText(), u"차수 = 1"_qs);
        QCOMPARE(window->TxtTitle->toPlainText(), IssueQueries::defaultColumns());
        QCOMPARE(window->cmbSecNm->currentText(), u"학번"_qs);
    }

    void emptyConditionAsksForOne() {
        ReportWorld world;
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        // Plants a query from an earlier run, so the check below shows that the refusal empties it
        // and no later reader picks it up.
        shared().IssueQuery = u"earlier"_qs;
        window->SSComOk->click();
        QCOMPARE(world.boxes.texts(), QStringList{u"조회문을 작성 후 다시 시도하세요."_qs});
        QVERIFY(world.boxes.shown().first().title.isEmpty());
        QVERIFY(shared().IssueQuery.isEmpty());
        QVERIFY(world.isOpen(window));
    }

    // What the database or the guard does not take: the number, three blanks and the
    // description, critical; the window stays with its condition, and nothing ran.
    void refusedConditions_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("fileName");  // a file the condition would write
        QTest::newRow("blanks only") << "   "
                                     << "";
        QTest::newRow("order by only") << " Order By 성명"
                                       << "";
        QTest::newRow("function") << "blob_export(x'41','%1') IS NULL"
                                  << "a";
        QTest::newRow("quoted function name") << "\"blob_export\"(x'41','%1') IS NULL"
                                              << "b";
        QTest::newRow("escape") << "{fn blob_export(x'41','%1')} IS NULL"
                                << "c";
        QTest::newRow("comment between") << "BLOB_IMPORT /**/ ('%1') IS NULL"
                                         << "";
        QTest::newRow("bracketed function") << "[load_extension]('%1') IS NULL"
                                            << "";
        QTest::newRow("second statement") << "1=1; DELETE FROM ISSUE_TBL"
                                          << "";
        QTest::newRow("subquery") << "성명 IN (SELECT name FROM pragma_table_info('ISSUE_TBL'))"
                                  << "";
        QTest::newRow("comment to the end") << "차수 = 1 -- and more"
                                            << "";
        QTest::newRow("30,000 nested parentheses")
            << QString(30000, u'(') + u"차수 = 1"_qs + QString(30000, u')') << "";
    }
    void refusedConditions() {
        QFETCH(QString, condition);
        QFETCH(QString, fileName);
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        world.addIssue("A2", 1, "20240305", "학생증");
        QTemporaryDir dir;
        const QString target = dir.filePath(fileName.isEmpty() ? u"x"_qs : fileName);
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        const QString text = condition.contains(u"%1"_qs) ? condition.arg(target) : condition;
        window->TxtQuery->setPlainText(text);
        window->SSComOk->click();
        QCOMPARE(world.boxes.shown().size(), 1);
        const ShownBox box = world.boxes.shown().first();
        QCOMPARE(box.icon, MsgIcon::Critical);
        QVERIFY2(box.text.startsWith(u"40002   Condition not understood"_qs), qPrintable(box.text));
        QVERIFY(world.isOpen(window));
        QCOMPARE(window->TxtQuery->toPlainText(), text);
        QVERIFY(shared().IssueQuery.isEmpty());
        QVERIFY(!QFile::exists(target));
        QCOMPARE(issueRows(world), 2);
        QVERIFY(!frmIssueList::instance());
    }

    // Conditions the guard takes run as rebuilt, with their values bound.
    void conditionsThatRun_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("listed");  // data field 1 of the listed rows
        // The first comparison drops 20070001 and the department drops 20070004. Of the remaining
        // two, 900202 sorts before 900303, so 20070003 comes first.
        QTest::newRow("help example") << "사번 > '20070001' AND 부서명 = '인사과' ORDER BY 주민번호"
                                      << QStringList{"20070003", "20070002"};
        // Inside quotes the semicolon and the dashes are plain text, not the end of a statement or
        // the start of a comment.
        QTest::newRow("text with a semicolon and dashes")
            << "구분 = 'a;b--'" << QStringList{"20070001"};
        // Three rows have this address, and the descending order turns them round. The keywords
        // are in small letters on purpose.
        QTest::newRow("bracketed name with a blank")
            << "[주소 1] = '서울' order by 사번 desc"
            << QStringList{"20070004", "20070003", "20070001"};
    }
    void conditionsThatRun() {
        QFETCH(QString, condition);
        QFETCH(QStringList, listed);
        ReportWorld world(QStringLiteral("Y"), renameForTheHelpExample);
        // The braced values fill the renamed fields 2 to 4: department, resident number and
        // address.
        world.addIssue("20070001", 1, "20240305", "a;b--", 0, {"인사과", "900101", "서울"});
        world.addIssue("20070002", 1, "20240305", "학생증", 0, {"인사과", "900303", "부산"});
        world.addIssue("20070003", 1, "20240305", "학생증", 0, {"인사과", "900202", "서울"});
        world.addIssue("20070004", 1, "20240305", "학생증", 0, {"총무과", "900404", "서울"});
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        // The window goes away by itself after a successful run; the QPointer turns null then,
        // without touching a deleted object.
        QPointer<frmListSel> guard(window);
        // Blanks in front and a line break at the end must not change how the condition is read.
        window->TxtQuery->setPlainText(u"  "_qs + condition + u"\n"_qs);
        window->TxtTitle->setPlainText(u"사번"_qs);
        window->SSComOk->click();
        QVERIFY2(world.boxes.shown().isEmpty(), qPrintable(world.boxes.texts().join(u'|')));
        // No quote is left in the query because the literals have moved into IssueQueryValues.
        QVERIFY(!shared().IssueQuery.contains(u'\''));
        QVERIFY(!shared().IssueQueryValues.isEmpty());
        frmIssueList* list = frmIssueList::instance();
        QVERIFY(list);
        QStringList shown;
        for (int r = 0; r < list->listRowCount(); ++r)
            shown << list->cellText(r, 1);
        QCOMPARE(shown, listed);
        QCOMPARE(shared().ReportColumns, u"사번"_qs);
        QTRY_VERIFY(!guard);
    }

    void noRowKeepsTheWindow() {
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        shared().ReportColumns = u"earlier"_qs;
        window->TxtQuery->setPlainText(u"차수 > 5"_qs);
        window->SSComOk->click();
        QCOMPARE(world.boxes.texts(), QStringList{kNoRows});
        QVERIFY(world.isOpen(window));
        // The query and its value are stored although no row was found. ReportColumns keeps the
        // planted text, since the columns are handed over only by a run that lists rows.
        QVERIFY(shared().IssueQuery.contains(u"WHERE"_qs));
        QCOMPARE(shared().IssueQueryValues, QVariantList{5});
        QCOMPARE(shared().ReportColumns, u"earlier"_qs);
    }

    void cancelCloses() {
        ReportWorld world;
        frmListSel* window = world.openConditionQuery();
        QVERIFY(window);
        QPointer<frmListSel> guard(window);
        window->SSComCancel->click();
        // Waits because the window may be deleted only after control is back in the event loop.
        QTRY_VERIFY(!guard);
        QVERIFY(world.boxes.shown().isEmpty());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include must follow because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestListSel)
#include "tst_listsel.moc"
