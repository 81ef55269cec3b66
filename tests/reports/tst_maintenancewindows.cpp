/*
 * Drives the maintenance window and the spreadsheet import window through their own widgets, then
 * checks what they show, store and write. A fresh InstalledWorld surrounds each test: it supplies
 * the folders and stored rows, and records the message boxes that a click brings up. File choices
 * and the opening of workbooks are replaced by scripted handlers, so these have to be in place
 * before the click that needs them. Clicks run the window's work to its end before returning,
 * which is why answers are queued first and results read straight afterwards.
 */
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QThread>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

#include "platform/odbc/DbConnection.h"
#include "platform/ui/DriveFolderList.h"
#include "platform/ui/EventPacer.h"
#include "platform/workbook/WorkbookViewer.h"
#include "reports/FrmDBMaking.h"
#include "reports/frmDataConv.h"
#include "shell/AppWiring.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuCatalog.h"
#include "store/SharedState.h"
#include "support/ChooserScript.h"
#include "support/InstalledWorld.h"
#include "support/WorkbookFixture.h"
#include "support/WorkbookReadBack.h"

using Table = TableSchema::Table;

namespace {

// The order is part of what is tested: it is both the title row of the sample workbook and the key
// list of the import window. There one entry for "no key" comes first, so 성명, at index 2 here, is
// entry 3 in the combo box.
const QStringList kNames = {"학번",  "학과",  "성명",  "DATA4", "DATA5",
                            "DATA6", "DATA7", "DATA8", "DATA9", "DATA10"};

// At the first time `status` grows (the export's first progress step) the work is held past
// the event interval and `probe` is posted: the export's next step must deliver it.
class HoldAtFirstGrowth : public QObject {
  public:
    HoldAtFirstGrowth(QWidget* status, std::function<void()> probe) : probe_(std::move(probe)) {
        status->installEventFilter(this);
    }
    bool held() const { return held_; }

  protected:
    // Returns false on every path, so the label still receives its own resize and the export's
    // display is not disturbed.
    bool eventFilter(QObject*, QEvent* event) override {
        // A resize to zero width is no progress yet, and after the first hold later steps must
        // pass without delay.
        if (held_ || event->type() != QEvent::Resize ||
            static_cast<QResizeEvent*>(event)->size().width() <= 0)
            return false;
        // Set before the wait, so that the hold can happen only once.
        held_ = true;
        // Sleeping 10 ms longer than the interval makes the next step overdue however fast the
        // machine is.
        QThread::msleep(EventPacer::IntervalMs + 10);
        // Queued, so the probe does not run inside this resize but when the export next processes
        // events. With this object as context, a probe still waiting is dropped if the object goes
        // away.
        QMetaObject::invokeMethod(this, probe_, Qt::QueuedConnection);
        return false;
    }

  private:
    std::function<void()> probe_;
    bool held_ = false;
};

QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

}  // namespace

// QtTest runs init() and cleanup() around each test slot, so no test sees rows, files or boxes
// left by another. The application wiring is done once for the whole run.
class TestMaintenanceWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalledWorld> world;

  private slots:
    void initTestCase() { wireApplication(); }
    void init() { world = std::make_unique<InstalledWorld>(); }
    void cleanup() {
        // Runs after a failed check too. The handler in sampleWorkbook() refers to a local list,
        // so it must not outlive that test.
        WorkbookViewer::clearHandler();
        world.reset();
    }

    void menuOpensBothWindows() {
        const MenuWindow* backup = MenuCatalog::find("mnuBakup");
        QVERIFY(backup);
        QCOMPARE(backup->kind, MenuWindow::Kind::TopLevel);
        // Created without a parent, the window has no other owner, so the unique_ptr deletes it.
        std::unique_ptr<QWidget> maintenance(backup->create(nullptr));
        QVERIFY(qobject_cast<FrmDBMaking*>(maintenance.get()));
        const MenuWindow* import = MenuCatalog::find("mnuDB");
        QVERIFY(import);
        QCOMPARE(import->kind, MenuWindow::Kind::Child);
        std::unique_ptr<QWidget> conversion(import->create(nullptr));
        QVERIFY(qobject_cast<frmDataConv*>(conversion.get()));
    }

    // From the main window's menu: the import window as a child window placed at half the
    // screen less half its width, 400 twips down, without minimise and maximise buttons;
    // the maintenance window top-level, centred across at 800 twips.
    void openedFromTheMenu() {
        MDIMainForm main;
        main.resize(800, 600);
        main.show();
        main.openMenuWindow("mnuDB");
        main.openMenuWindow("mnuBakup");
        const auto subs = main.mdiArea()->subWindowList();
        // Just one, although two windows were opened: the maintenance window must not become a
        // child of the MDI area.
        QCOMPARE(subs.size(), 1);
        QMdiSubWindow* sub = subs.first();
        QVERIFY(qobject_cast<frmDataConv*>(sub->widget()));
        QVERIFY(sub->isVisible());
        // 400 is half of a width of 800 pixels. Down the screen, 400 twips at 15 to the pixel are
        // 26.67, cut to 26.
        QCOMPARE(sub->pos(), QPoint(400 - sub->width() / 2, 26));
        QVERIFY(
            !(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        FrmDBMaking* maintenance = nullptr;
        // As it is no subwindow, the maintenance window has to be looked for among the
        // application's top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* m = qobject_cast<FrmDBMaking*>(w))
                maintenance = m;
        }
        QVERIFY(maintenance && maintenance->isVisible());
        QCOMPARE(maintenance->parentWidget(), nullptr);
        // One pixel of slack is needed because QRect::center() rounds: a frame 672 wide from 64 to
        // 735 has its centre at 399, not 400.
        QVERIFY(qAbs(maintenance->frameGeometry().center().x() - 400) <= 1);
        // 800 twips at 15 to the pixel are 53.33, cut to 53.
        QCOMPARE(maintenance->frameGeometry().top(), 53);
        maintenance->close();
        qobject_cast<frmDataConv*>(sub->widget())->SSComExit->click();
        // The subwindow may leave the list only once events have been processed, so this polls
        // instead of checking once.
        QTRY_VERIFY(main.mdiArea()->subWindowList().isEmpty());
    }

    void maintenanceWindow() {
        FrmDBMaking window;
        QCOMPARE(window.windowTitle(), "프로젝트 백업 및 DB초기화");
        QCOMPARE(window.size(), QSize(672, 355));
        QVERIFY(window.isWindow());
        QVERIFY(!(window.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QList<std::tuple<QPushButton*, QString, QString>> buttons = {
            {window.cmdbakup, "백 업 실 행", "선택한 폴더로 자료를 백업 합니다."},
            {window.cmdClose, "닫   기", "현재 창을 닫습니다."},
            {window.cmdUserExcel, "사용자DB = > EXCEL", "사용자DB자료를 엑셀로 변환합니다."},
            {window.cmdIssueExcel, "발급내역DB = > EXCEL", "발급내역DB자료를 엑셀로 변환합니다."},
            {window.cmdDBDel, "삭   제", "기존 DB를 삭제합니다."},
            {window.cmdold, "기존 레이아웃",
             "기존 레이아웃을 불러와 내용을 수정하여 DB를 생성합니다."},
            {window.cmdnew, "새 레이아웃", "새 레이아웃으로 DB를 생성합니다."},
        };
        for (const auto& [button, caption, tip] : buttons) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->toolTip(), tip);
        }
        // The window is never shown here, so isVisible() would be false for every child.
        // isHidden() tells whether the label itself was hidden.
        QVERIFY(window.Lblstatus->isHidden());
        QCOMPARE(window.Lblstatus->text(), "     잠시만 기다려 주세요.................");
        // The folder list starts at the program folder, and the box with it.
        QCOMPARE(window.txtImageDownPath->text(), world->env.programFolder());
        QCOMPARE(window.cmdUserExcel->geometry(), QRect(16, 72, 137, 25));

        // A folder chosen in the list goes into the box; the backup refuses the program
        // folder.
        const QString folder = world->env.root() + "/백업";
        // The folder must exist before the model is asked for it, or index() gives an invalid
        // index.
        QVERIFY(QDir().mkpath(folder));
        auto* model = qobject_cast<QFileSystemModel*>(window.DirImageDown->model());
        QVERIFY(model);
        // The signal is emitted directly, which needs neither a shown window nor a mouse position.
        emit window.DirImageDown->clicked(model->index(folder));
        QCOMPARE(window.txtImageDownPath->text(), folder);
        // A drive chosen in the drive list: its root goes into the box.
        const int drive = window.DrvImageDown->currentIndex();
        QVERIFY(drive >= 0);
        // Setting the index from code would not emit activated(), which stands for a user's
        // choice, so the test emits it.
        emit window.DrvImageDown->activated(drive);
        QCOMPARE(window.txtImageDownPath->text(), window.DrvImageDown->itemData(drive).toString());
        QVERIFY(window.txtImageDownPath->text().endsWith('/'));
        // The added slash makes the text differ from the program folder's path, yet it must still
        // count as the same folder.
        window.txtImageDownPath->setText(world->env.programFolder() + "/");
        window.cmdbakup->click();
        // Comparing the whole list also proves that no second box followed the refusal.
        QCOMPARE(
            world->boxes.texts(),
            QStringList{"백업 받을 폴더가 현재 폴더와 같습니다.\n다시 선택 후 작업 하십시요."});
    }

    // The export processes events as it writes: meanwhile the window's buttons are off, the
    // status shows and it does not close. The export is held past the event interval at its
    // first progress step, so its next step lets the probe in on any machine.
    void exportHoldsTheWindow() {
        {
            // Enough rows for the export to have further steps after the first one, where the
            // probe is posted. The block ends the statement and the transaction before the window
            // is made.
            auto& users = *shared().UserConn;
            DbTransaction transaction(users);
            auto insert = users.prepare("INSERT INTO USER_TBL (\"학번\") VALUES (?)");
            for (int i = 0; i < 2000; ++i)
                insert->execute({QString::number(100000 + i)});
            transaction.commit();
        }
        FrmDBMaking window;
        window.show();
        bool probed = false;
        bool sawBusy = false;
        bool closed = false;
        // Declared after the window and the flags, so it is destroyed before anything the probe
        // refers to.
        HoldAtFirstGrowth hold(window.Lblstatus, [&] {
            // If the probe were delivered only after the export, this would be false, and the test
            // would fail instead of passing on an idle window.
            probed = window.exporting();
            sawBusy = probed && !window.cmdUserExcel->isEnabled() &&
                      !window.cmdClose->isEnabled() && !window.cmdDBDel->isEnabled() &&
                      window.Lblstatus->isVisible();
            closed = probed && window.close();
        });
        // Queued beforehand, because the click does not return until the export is over.
        world->boxes.answer(MsgAnswer::Yes);
        window.cmdUserExcel->click();
        // Checked apart from the probe: this one fails if the label never grew, the next if no
        // events were processed during the export.
        QVERIFY(hold.held());
        QVERIFY(probed);
        QVERIFY(sawBusy);
        QVERIFY(!closed);
        QVERIFY(window.isVisible());
        QVERIFY(window.cmdUserExcel->isEnabled());
        QVERIFY(window.Lblstatus->isHidden());
        QVERIFY(world->boxes.texts().last().endsWith("작업이 완료되었습니다."));
    }

    void importWindow() {
        frmDataConv window;
        QCOMPARE(window.windowTitle(), "발급자료 변환(엑셀자료 이용)");
        QCOMPARE(window.size(), QSize(609, 576));
        QCOMPARE(window.LblExcel->text(),
                 "A : 학번, B : 학과, C : 성명, D : DATA4, E : DATA5, F : DATA6, G : DATA7, "
                 "H : DATA8, I : DATA9, J : DATA10");
        QCOMPARE(window.txtWorkCnt->text(), "0");
        QCOMPARE(items(window.CmbData), QStringList{"선택안함"} << kNames);
        QCOMPARE(window.CmbData->currentIndex(), 0);
        QCOMPARE(window.SSComFile->toolTip(), "변환할 엑셀을 선택합니다.");
        QCOMPARE(window.SSCommand1->text(), "엑 셀 샘 플 자 료");
        QCOMPARE(window.SSComConv->toolTip(), "선택한 엑셀파일을 DB로 변환합니다.");
        QCOMPARE(window.SSComExit->toolTip(), "창을 닫습니다.");
    }

    // The file choice: its filters and title, the trimmed name into the box; a cancelled
    // choice puts the last chosen file back.
    void fileChoice() {
        frmDataConv window;
        ChooserScript choosers;
        // The answers are used in order: the first press gets the padded name, the second a
        // cancel.
        choosers.file(" /data/자료.XLSX ").cancelFile();
        // A count other than 0 makes the reset visible.
        window.txtWorkCnt->setText("7");
        window.SSComFile->click();
        QCOMPARE(window.txtWorkCnt->text(), "0");
        QCOMPARE(window.txtFilePath->text(), "/data/자료.XLSX");
        const Choosers::FileRequest request = choosers.fileRequests.at(0);
        QCOMPARE(request.title, "Open Data File");
        QCOMPARE(request.filters.size(), 2);
        QVERIFY(request.filters.at(0).contains("*.xls") && request.filters.at(0).contains("*.XLS"));
        QCOMPARE(request.selectedFilter, request.filters.at(1));
        // The typed text must be replaced, which shows that the last chosen file is remembered
        // apart from the box.
        window.txtFilePath->setText("typed");
        window.SSComFile->click();
        QCOMPARE(window.txtFilePath->text(), "/data/자료.XLSX");
    }

    // Through the window: a finished import shows the count; a refused cell clears the
    // window; a key that is not in the list is refused.
    void importThroughTheWindow() {
        frmDataConv window;
        const QString path = world->env.root() + "/자료.xlsx";
        QString error;
        QVERIFY2(WorkbookFixture::write(path, WorkbookFixture::Format::Xlsx,
                                        {{"학번", "학과"}, {"2001", "a"}, {"2002", "b"}}, &error),
                 qPrintable(error));
        window.txtFilePath->setText(path);
        // Entry 1 makes 학번 the key. Nothing stored matches 2001 or 2002, so both rows are added.
        window.CmbData->setCurrentIndex(1);
        window.SSComConv->click();
        QCOMPARE(window.txtWorkCnt->text(), "2");
        QCOMPARE(world->boxes.texts(), QStringList{"2건의 작업이 완료되었습니다.... "});
        QCOMPARE(world->rows(Table::User, {"학번", "학과"}),
                 (QList<QStringList>{{"2001", "a"}, {"2002", "b"}}));

        // This sets the text without choosing an entry, so the window has to judge the text
        // itself.
        window.CmbData->setEditText("없는 항목");
        window.SSComConv->click();
        QCOMPARE(window.txtWorkCnt->text(), "0");
        QVERIFY(world->boxes.texts().last().startsWith("3265 "));

        QVERIFY(WorkbookFixture::write(path, WorkbookFixture::Format::Xlsx,
                                       {{"학번"}, {"2003", FixtureCell::error("#N/A")}}, &error));
        // The key is now 성명, column C, which the sheet leaves empty. The error value in B2 is
        // still what gets reported.
        window.CmbData->setCurrentIndex(3);
        window.txtWorkCnt->setText("5");
        window.SSComConv->click();
        QVERIFY(world->boxes.texts().last().startsWith("선택한 셀 형식이 잘못 입력 되었습니다."));
        QCOMPARE(window.txtWorkCnt->text(), "0");
        QCOMPARE(window.CmbData->currentIndex(), 0);
        QCOMPARE(window.CmbData->currentText(), "선택안함");
        // Still the two rows of the first import: 2003 was not kept.
        QCOMPARE(world->rows(Table::User, {"학번"}).size(), 2);
    }

    // Each press writes a sample workbook of its own and opens it.
    void sampleWorkbook() {
        QStringList opened;
        WorkbookViewer::setHandler([&](const QString& path) {
            opened << path;
            return true;
        });
        frmDataConv window;
        window.SSCommand1->click();
        window.SSCommand1->click();
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened.at(0) != opened.at(1));
        QVERIFY(world->boxes.shown().isEmpty());
        QString error;
        const auto book = WorkbookReadBack::read(opened.at(0), &error);
        QVERIFY2(book, qPrintable(error));
        QCOMPARE(book->maxRow(), 2);
        QCOMPARE(book->maxColumn(), 10);
        QCOMPARE(book->rowTexts(1, 10), kNames);
        QCOMPARE(book->rowTexts(2, 10), QStringList(10, "DATA"));
        // First, middle and last stand for the ten columns.
        for (const QString column : {"A", "E", "J"}) {
            const auto title = book->cell(column + "1");
            QVERIFY(title.bold);
            QCOMPARE(title.horizontal, "center");
            QCOMPARE(title.top.style, "hair");
            QCOMPARE(title.right.style, "hair");
            const auto data = book->cell(column + "2");
            QCOMPARE(data.horizontal, "center");
            QVERIFY(!data.bold);
            QCOMPARE(data.top.style, QString());
            // A stored column width can carry a fraction, so only its whole part is compared.
            QCOMPARE(qFloor(book->width(column)), 10);
        }
    }

    void sampleThatCannotOpen() {
        // Returning false reports that the workbook could not be opened, which must give one
        // critical box.
        WorkbookViewer::setHandler([](const QString&) { return false; });
        frmDataConv window;
        window.SSCommand1->click();
        QCOMPARE(world->boxes.shown().size(), 1);
        QCOMPARE(world->boxes.shown().at(0).icon, MsgIcon::Critical);
        QVERIFY(world->boxes.texts().at(0).startsWith("429  "));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included below it, or
// its meta-object would be missing at link time.
QTEST_MAIN(TestMaintenanceWindows)
#include "tst_maintenancewindows.moc"
