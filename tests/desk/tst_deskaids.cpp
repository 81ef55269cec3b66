/*
 * Exercises the desk's small aids: the help text shown on hover, the work-log stamp behind the
 * banner and the switch for the printer-model warning. Tests open a desk from a fresh DeskWorld,
 * send pointer events to its widgets or call a click handler, and read the outcome from
 * SSpInputMess, log.txt, the message boxes or shared state. The clock and the shared state lie
 * outside the desk, so cleanup() resets the clock and the switch test follows its flag across a
 * close and a reopening.
 */
#include <QtTest>

#include <QDir>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

#include "desk/DeskWorkLog.h"
#include "desk/FrmInput.h"
#include "platform/Codepage.h"
#include "store/Clock.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

namespace {

// sendEvent delivers before it returns, so the help text can be compared on the next line without
// running the event loop or moving a real pointer.
void enter(QWidget* widget) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(widget, &event);
}

// A pointer move as the window system delivers it: to the widget under the pointer.
void moveOver(QWidget* widget, QPoint at = QPoint(2, 2)) {
    QMouseEvent event(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A missing file and an empty one both give an empty array. The comparisons here expect text, so
// they fail in either case.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestDeskAids : public QObject {
    Q_OBJECT
  private slots:
    // Drops the fixed time a test has set. QtTest runs this after a failed test too, so a frozen
    // clock does not reach the next one.
    void cleanup() { Clock::set({}); }

    void hoverHelp_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        // The columns are the button's object name, the text for the help line and the tool tip.
        // The two texts differ in wording, so a mix-up of the two shows.
        const QList<std::array<QString, 3>> table = {
            {"SSComSearch", u"조회 조건에 맞는 자료를 검색 시 사용합니다."_qs,
             u"데이타를 조회합니다."_qs},
            {"SSComNew", u"신규데이타를 입력 시 사용합니다."_qs,
             u"신규 데이타를 입력할 때 사용합니다."_qs},
            {"SSComSave", u"현재 입력된 데이타를 저장 시 사용합니다."_qs,
             u"현재 입력된 내용을 저장합니다."_qs},
            {"SSComDelete", u"조회된 데이타를 삭제 시 사용합니다."_qs,
             u"현재 조회한 데이타를 삭제합니다."_qs},
            {"SSComIssue", u"현재 창의 데이타를 발급할 때 사용합니다."_qs,
             u"현재 조회한 데이타를 발급합니다."_qs},
            {"SSComTest", u"현재 데이타를 인쇄테스트 할 때 사용합니다."_qs,
             u"현재 조회한 데이타를 인쇄 테스트 합니다."_qs},
            {"SSComExit", u"현재 창을 닫을 때 사용합니다."_qs, u"현재 창을 닫습니다."_qs},
            {"SSComPreview", u"선택한 폼을 미리볼 때 사용합니다."_qs,
             u"미리보기 화면을 제공합니다."_qs},
            {"SSComIssueDel", u"선택한 발급 내역을 삭제 시 사용합니다."_qs,
             u"선택한 발급내역을 삭제합니다."_qs},
            {"SSComPic", u"사진파일을 변경시 파일 선택할 때 사용합니다."_qs,
             u"PC의 사진을 선택합니다."_qs},
            {"SSCmdImgDel", u"현재 사진을 삭제 시 사용합니다."_qs, u"현재 사진을 삭제합니다."_qs},
            {"SSComloss", u"연속 출력위해 데이타 조회할 때 사용합니다."_qs,
             u"일괄 발급하기위해 조회창 열기."_qs},
            {"SSContinue", u"조회된 데이타를 연속 출력할 때 사용합니다."_qs,
             u"선택된 데이타를 일괄 발급합니다."_qs},
            {"SSCommand2", u"선택한 데이타를 리스트에서 제거 시 사용합니다."_qs,
             u"선택한 데이타를 리스트에서 삭제합니다."_qs},
            {"SSCmdSelDel", u"선택한 데이타를 삭제할 때 사용합니다."_qs,
             u"선택한 데이타를 삭제합니다."_qs},
            {"SSComClose", u"연속 출력 창을 닫을 때 사용합니다."_qs, u"일괄 발급을 중지합니다."_qs},
        };
        for (const auto& [button, text, tip] : table)
            QTest::newRow(qPrintable(button)) << button << text << tip;
    }
    void hoverHelp() {
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // The line starts empty, so the text found after the event came from this hover.
        QVERIFY(desk->SSpInputMess->text().isEmpty());
        auto* target = desk->findChild<QPushButton*>(button);
        QVERIFY(target);
        enter(target);
        QCOMPARE(desk->SSpInputMess->text(), text);
        QCOMPARE(target->toolTip(), tip);
    }

    // From one button straight onto another the text is replaced; a control without help of
    // its own leaves it; the bare background empties it.
    void hoverHelpMoves() {
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        enter(desk->SSComSave);
        // No leave event is sent in between: entering the second button must replace the text by
        // itself.
        enter(desk->SSComNew);
        QCOMPARE(desk->SSpInputMess->text(), u"신규데이타를 입력 시 사용합니다."_qs);
        for (QWidget* other :
             {static_cast<QWidget*>(desk->txtSearch), static_cast<QWidget*>(desk->searchGroup),
              static_cast<QWidget*>(desk->txtDATA[3])}) {
            // Qt hands an ignored mouse move up to the parent, so the desk can receive one that
            // was meant for a child. It must not take that for its own background and empty the
            // line.
            enter(other);
            moveOver(other);
        }
        QCOMPARE(desk->SSpInputMess->text(), u"신규데이타를 입력 시 사용합니다."_qs);
        const QPoint bare(4, 4);
        // Makes sure the point hits no child. If a control is ever placed there, the test stops
        // here and not at the misleading comparison below.
        QVERIFY(!desk->childAt(bare));
        moveOver(desk, bare);
        QVERIFY(desk->SSpInputMess->text().isEmpty());
    }

    // The banner stamps the work log in the Korean code page, one line a click.
    void workLog() {
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        Clock::set([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
        const QString log = world.env.programFolder() + u"/log.txt"_qs;
        QCOMPARE(DeskWorkLog::path(), log);
        // Opening the desk must not create the log; the first click does.
        QVERIFY(!QFileInfo::exists(log));
        QTest::mouseClick(desk->Image9, Qt::LeftButton);
        QTest::mouseClick(desk->Image9, Qt::LeftButton);
        // "작업 했음." in CP949, two bytes a syllable.
        const QByteArray line =
            "2024-03-05 14:07:09 " + QByteArray::fromHex("c0dbbef720c7dfc0bd2e") + "\r\n";
        // Raw bytes are compared, so both the code page and the \r\n ending count. Two equal lines
        // show that the second click appended and did not overwrite.
        QCOMPARE(readAll(log), line + line);
        // Masked to the read bits of group and others, which must both be clear; the owner's bits
        // are left out of the comparison.
        QCOMPARE(QFileInfo(log).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        QVERIFY(world.boxes.shown().isEmpty());
        QTest::mouseClick(desk->Image9, Qt::RightButton);
        QCOMPARE(readAll(log), line + line);
    }

    void workLogAppends() {
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        world.env.writeFile(u"log.txt"_qs, "earlier\r\n");
        Clock::set([] { return QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)); });
        // Calls the handler directly, since the mouse path is covered in workLog. That test also
        // pins the encoded bytes, so Cp949::encode can build the expected line here.
        desk->Image9_Click();
        QCOMPARE(world.env.readFile(u"log.txt"_qs),
                 "earlier\r\n2023-12-31 23:59:59 " + Cp949::encode(u"작업 했음."_qs) + "\r\n");
    }

    void workLogThatCannotBeWritten() {
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        const QString log = world.env.programFolder() + u"/log.txt"_qs;
        // A folder in the log's place makes opening it for writing fail for any account, whereas
        // removed permissions would not stop an administrator.
        QVERIFY(QDir().mkpath(log));
        desk->Image9_Click();
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY2(world.boxes.texts().first().startsWith(u"75 Path/File access error: "_qs + log),
                 qPrintable(world.boxes.texts().first()));
        // The failed write must leave the folder in place and put nothing into it.
        QVERIFY(QFileInfo(log).isDir());
        QVERIFY(QDir(log).isEmpty());
    }

    // The hidden switch silences the printer-model warning until the desk opens again.
    void printerCheckSwitch() {
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QVERIFY(!shared().PrinterCheckOff);
        QTest::mouseClick(desk->Image12, Qt::LeftButton);
        QVERIFY(shared().PrinterCheckOff);
        QVERIFY(world.boxes.shown().isEmpty());
        // QPointer turns null when the window is destroyed. QTRY_VERIFY keeps the event loop
        // running until then, as Qt deletes a closed window later and not inside close().
        QPointer<QMdiSubWindow> window = world.deskWindow();
        window->close();
        QTRY_VERIFY(!window);
        // The flag lives in shared state and survives the closing; it is the next opening of the
        // desk that clears it.
        QVERIFY(shared().PrinterCheckOff);
        QVERIFY(world.open());
        QVERIFY(!shared().PrinterCheckOff);
    }
};

QTEST_MAIN(TestDeskAids)
#include "tst_deskaids.moc"
