#include <QtTest>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <functional>
#include <memory>

#include <QMdiArea>
#include <QMdiSubWindow>
#include "cardprint/FrmPrtSet.h"
#include "designer/FrmCardEdit.h"
#include "designer/FrmFormSet.h"
#include "designer/frmCardDelete.h"
#include "desk/FrmInput.h"
#include "platform/ui/DesktopSetup.h"
#include "platform/ui/Dialogs.h"
#include "reports/FrmDBMaking.h"
#include "reports/frmDataConv.h"
#include "shell/DlgPassChg.h"
#include "shell/FrmEnvirSet.h"
#include "shell/FrmInputDesign.h"
#include "shell/FrmLogin.h"
#include "shell/FrmUnivName.h"
#include "shell/MDIMainForm.h"
#include "support/ReportWorld.h"

using WindowMaker = std::function<QWidget*()>;
Q_DECLARE_METATYPE(WindowMaker)

template <typename Window>
WindowMaker maker() {
    return [] { return new Window(); };
}

// The title bar as a desktop shows it: Qt's window systems append an application display
// name the program set (not the default, the program's file name) to every caption that does
// not already end with it.
QString shownTitle(const QWindow* window) {
    const QString title = window->title();
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (displayName == QCoreApplication::applicationName() || title.endsWith(displayName))
        return title;
    return title + u" \u2014 "_qs + displayName;
}

// The program's set-up on the desktop, as main() makes it, seen on real windows.
class TestDesktopSetup : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { DesktopSetup::install(QStringLiteral("카드 발급시스템")); }

    void captionsAsTheWindowsGiveThem_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QString>("caption");
        QTest::newRow("login") << maker<FrmLogin>() << u"비밀번호 입력"_qs;
        QTest::newRow("password") << maker<DlgPassChg>() << u"Password 변경"_qs;
        QTest::newRow("settings") << maker<FrmEnvirSet>() << u"Quellmark 환경설정"_qs;
        QTest::newRow("data design") << maker<FrmInputDesign>() << u"입력 화면 설정"_qs;
        QTest::newRow("organisation") << maker<FrmUnivName>() << u"사용자명 등록하기"_qs;
        QTest::newRow("maintenance") << maker<FrmDBMaking>() << u"프로젝트 백업 및 DB초기화"_qs;
        QTest::newRow("new layout") << maker<FrmFormSet>() << u"새 카드디자인"_qs;
        QTest::newRow("open layout") << maker<FrmCardEdit>() << u"카드 디자인 수정"_qs;
        QTest::newRow("delete layout") << maker<frmCardDelete>() << u"카드 디자인 삭제"_qs;
        QTest::newRow("print offsets") << maker<FrmPrtSet>() << u"프린터 위치 조정"_qs;
    }

    // What the desktop shows in the title bar is the caption alone: nothing appended.
    void captionsAsTheWindowsGiveThem() {
        QFETCH(WindowMaker, make);
        QFETCH(QString, caption);
        DeskWorld world;
        std::unique_ptr<QWidget> window(make());
        window->show();
        QVERIFY(window->windowHandle());
        QCOMPARE(shownTitle(window->windowHandle()), caption);
        window->hide();
    }

    // The main window with the maximised desk reads as the desktop's MDI windows do, and the
    // child windows carry their own captions.
    void mainWindowAndChildren() {
        ReportWorld world;
        world.main().setWindowTitle(u"한국대 카드 발급시스템"_qs);
        world.main().show();
        QVERIFY(world.open());
        QCOMPARE(shownTitle(world.main().windowHandle()),
                 u"한국대 카드 발급시스템 - [자료 입력 & 카드 발급]"_qs);
        const QList<std::pair<QString, QString>> children = {
            {u"mnuDatePrint"_qs, u"발행일별 발급 리스트 선택"_qs},
            {u"mnuQueryList"_qs, u"쿼리별 발급 내역 조회"_qs},
            {u"mnuDB"_qs, u"발급자료 변환(엑셀자료 이용)"_qs}};
        for (const auto& [item, caption] : children) {
            world.main().openMenuWindow(item);
            QCOMPARE(world.main().mdiArea()->activeSubWindow()->windowTitle(), caption);
        }
        // The desk stays maximised under them: the main window's caption stays too.
        QCOMPARE(shownTitle(world.main().windowHandle()),
                 u"한국대 카드 발급시스템 - [자료 입력 & 카드 발급]"_qs);
    }

    void whiteWindows_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::newRow("login") << maker<FrmLogin>();
        QTest::newRow("password") << maker<DlgPassChg>();
        QTest::newRow("new layout") << maker<FrmFormSet>();
        QTest::newRow("maintenance") << maker<FrmDBMaking>();
        QTest::newRow("workbook import") << maker<frmDataConv>();
    }

    // The windows made white show white: it is the colour most of the window shows.
    void whiteWindows() {
        QFETCH(WindowMaker, make);
        DeskWorld world;
        std::unique_ptr<QWidget> window(make());
        window->show();
        const QImage picture = window->grab().toImage();
        QHash<QRgb, int> counts;
        for (int y = 0; y < picture.height(); y += 2) {
            for (int x = 0; x < picture.width(); x += 2)
                ++counts[picture.pixel(x, y) | 0xff000000u];
        }
        QRgb most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > counts.value(most))
                most = it.key();
        }
        QCOMPARE(QColor(most), QColor(Qt::white));
        window->hide();
    }

    // The boxes without a title of their own still carry the program's name.
    void boxesCarryTheProgramName() {
        QCOMPARE(Dialogs::applicationTitle(), u"카드 발급시스템"_qs);
        QString title;
        QString yes;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = shownTitle(box->windowHandle());
            yes = box->button(QMessageBox::Yes)->text();
            box->button(QMessageBox::No)->click();
        });
        const MsgAnswer answer =
            Dialogs::message(QStringLiteral("저장하시겠습니까?"), MsgIcon::None, MsgButtons::YesNo);
        QCOMPARE(answer, MsgAnswer::No);
        QCOMPARE(title, u"카드 발급시스템"_qs);
        QCOMPARE(yes, u"예(&Y)"_qs);
    }

    // Qt's own buttons speak Korean.
    void standardButtonsInKorean() {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                 QDialogButtonBox::No);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), u"확인"_qs);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"취소"_qs);
        QCOMPARE(buttons.button(QDialogButtonBox::No)->text(), u"아니요(&N)"_qs);
    }

    void windowsCarryTheProgramIcon() {
        FrmUnivName window;
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        const QImage picture = window.windowIcon().pixmap(32, 32).toImage();
        QVERIFY(!picture.isNull());
        // Not Qt's own logo: the card's blue band across its top.
        QCOMPARE(picture.pixelColor(16, 8).blue() > 150, true);
    }
};

QTEST_MAIN(TestDesktopSetup)
#include "tst_desktopsetup.moc"
