#include "reports/FrmDBMaking.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "platform/Paths.h"
#include "platform/ui/DriveFolderList.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/DatabaseReset.h"
#include "reports/ProgramBackup.h"
#include "reports/TableExport.h"

namespace {

QLabel* heading(const TwipsForm& form, const QString& text, const TwipsRect& place) {
    QLabel* label = form.label(text, place);
    label->setFont(FormLooks::font(QStringLiteral("굴림"), 12, true));
    FormLooks::colour(label, Qt::white, FormLooks::DarkRed);
    return label;
}

}  // namespace

// CustomizeWindowHint drops the default title bar buttons, so only the title and the close button
// named here are asked for.
FrmDBMaking::FrmDBMaking(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FrmDBMaking"));
    setWindowTitle(QStringLiteral("프로젝트 백업 및 DB초기화"));
    FormLooks::whiteBackground(this);
    // Sizes are in twips, 1440 to the inch: a width of 10080 is 7 inches.
    TwipsForm::fixSize(this, 10080, 5325);
    // The controls come first: Form_Load() moves the folder list and fills the folder box.
    buildControls();
    Form_Load();
}

void FrmDBMaking::buildControls() {
    const TwipsForm window(this);
    XGroupBox2 = window.add<QGroupBox>({0, 0, 5295, 5295}, QStringLiteral("프로젝트 백업"));
    // Places in this group count from its own corner, not the window's: the backup button starts
    // at 3840 and ends at 5055, inside the box's 5295.
    const TwipsForm backup(XGroupBox2);
    Label3 = backup.label(QStringLiteral("1. 백업받을 폴더 선택"), {120, 360, 2535, 255});
    Label3->setFont(FormLooks::font(QStringLiteral("굴림"), 11.25));
    txtImageDownPath = backup.box({120, 720, 3555, 315});
    txtImageDownPath->setFont(FormLooks::font(QStringLiteral("굴림체"), 14.25, true));
    cmdbakup = FormLooks::button(backup, {3840, 720, 1215, 375}, QStringLiteral("백 업 실 행"),
                                 QStringLiteral("선택한 폴더로 자료를 백업 합니다."));
    // One object holds the drive box and the folder list; the two fields below only point at them.
    imageDownLists = new DriveFolderList(backup, {120, 1080, 3555, 300}, {120, 1440, 3555, 3660});
    DrvImageDown = imageDownLists->drives();
    DirImageDown = imageDownLists->folders();
    cmdClose = FormLooks::button(backup, {3960, 4680, 1215, 375}, QStringLiteral("닫   기"),
                                 QStringLiteral("현재 창을 닫습니다."));

    XGroupBox1 = window.add<QGroupBox>({5400, 0, 4695, 5295}, QStringLiteral("프로젝트 초기화"));
    const TwipsForm reset(XGroupBox1);
    Label9 =
        heading(reset, QStringLiteral("1. 기존 DB 데이타 엑셀로 내보내기"), {240, 480, 4215, 255});
    Label10 = reset.label(QStringLiteral("DB의 저장 데이타를 엑셀파일로 내보냅니다."),
                          {240, 840, 4215, 255});
    cmdUserExcel =
        FormLooks::button(reset, {240, 1080, 2055, 375}, QStringLiteral("사용자DB = > EXCEL"),
                          QStringLiteral("사용자DB자료를 엑셀로 변환합니다."));
    cmdIssueExcel =
        FormLooks::button(reset, {2400, 1080, 2175, 375}, QStringLiteral("발급내역DB = > EXCEL"),
                          QStringLiteral("발급내역DB자료를 엑셀로 변환합니다."));
    // The width comes from TableExport because runExport() hands it this label to work with, so
    // the two must agree.
    Lblstatus = reset.label(QStringLiteral("     잠시만 기다려 주세요................."),
                            {240, 1560, TableExport::StatusWidth, 255});
    Lblstatus->setFont(FormLooks::font(QStringLiteral("굴림"), 12));
    FormLooks::colour(Lblstatus, Qt::white, Qt::blue);
    Lblstatus->hide();
    Label1 = heading(reset, QStringLiteral("2. 기존 DB 삭제"), {240, 1800, 2055, 255});
    Label2 = reset.label(QStringLiteral("저장되어 있는 데이타가 모두 삭제 됩니다."),
                         {240, 2160, 4215, 255});
    Label4 =
        reset.label(QStringLiteral("삭제 하려면 삭제 버튼을 클릭합니다."), {240, 2400, 4215, 255});
    cmdDBDel = FormLooks::button(reset, {1680, 2760, 1215, 375}, QStringLiteral("삭   제"),
                                 QStringLiteral("기존 DB를 삭제합니다."));
    Label5 = heading(reset, QStringLiteral("3. New DB 생성"), {240, 3360, 1935, 255});
    Label6 = reset.label(QStringLiteral("새로운 레이아웃으로 DB를 생성 하려면 새 레이아웃, "),
                         {240, 3720, 4335, 255});
    Label7 = reset.label(QStringLiteral("기존 레이아웃을 수정해서 DB생성하려면 기존"),
                         {240, 3960, 4215, 255});
    Label8 =
        reset.label(QStringLiteral("레이아웃 버튼을 클릭해 작업하십시요."), {240, 4200, 4215, 255});
    cmdold = FormLooks::button(
        reset, {720, 4680, 1695, 375}, QStringLiteral("기존 레이아웃"),
        QStringLiteral("기존 레이아웃을 불러와 내용을 수정하여 DB를 생성합니다."));
    cmdnew = FormLooks::button(reset, {2520, 4680, 1695, 375}, QStringLiteral("새 레이아웃"),
                               QStringLiteral("새 레이아웃으로 DB를 생성합니다."));

    // Connected only now, when the controls exist; the first folder is shown after this, in
    // Form_Load().
    connect(imageDownLists, &DriveFolderList::folderChosen, this,
            &FrmDBMaking::DirImageDown_Change);
    connect(cmdbakup, &QPushButton::clicked, this, &FrmDBMaking::cmdbakup_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FrmDBMaking::CmdClose_Click);
    connect(cmdUserExcel, &QPushButton::clicked, this, &FrmDBMaking::cmdUserExcel_Click);
    connect(cmdIssueExcel, &QPushButton::clicked, this, &FrmDBMaking::cmdIssueExcel_Click);
    connect(cmdDBDel, &QPushButton::clicked, this, &FrmDBMaking::cmdDBDel_Click);
    connect(cmdold, &QPushButton::clicked, this, &FrmDBMaking::cmdold_Click);
    connect(cmdnew, &QPushButton::clicked, this, &FrmDBMaking::cmdnew_Click);
}

void FrmDBMaking::Form_Load() {
    WindowPlacement::centreHorizontally(this, 800);
    // Moving the folder list fills the folder box, as choosing a folder does.
    imageDownLists->showFolder(Paths::programFolder());
    // Called outright, so the box is filled even if showFolder() reports no change; filling it
    // twice gives the same text.
    DirImageDown_Change(Paths::programFolder());
}

void FrmDBMaking::DirImageDown_Change(const QString& folder) {
    txtImageDownPath->setText(QDir::toNativeSeparators(folder));
}

void FrmDBMaking::cmdbakup_Click() {
    // The box's text decides, not the selection in the folder list.
    ProgramBackup::run(txtImageDownPath->text());
}

void FrmDBMaking::cmdDBDel_Click() {
    DatabaseReset::deleteDatabases();
}

void FrmDBMaking::cmdnew_Click() {
    DatabaseReset::newDesign();
}

void FrmDBMaking::cmdold_Click() {
    DatabaseReset::editedDesign();
}

void FrmDBMaking::cmdUserExcel_Click() {
    runExport(true);
}

void FrmDBMaking::cmdIssueExcel_Click() {
    runExport(false);
}

// Events are processed while the rows are written: nothing of this window may start
// meanwhile, and its close box does nothing.
void FrmDBMaking::runExport(bool users) {
    // A click delivered while the export processes events must not start a second one on the same
    // label.
    if (exporting_)
        return;
    setExporting(true);
    TableExport::run(users ? TableExport::Kind::Users : TableExport::Kind::Issues, Lblstatus);
    setExporting(false);
}

void FrmDBMaking::setExporting(bool exporting) {
    // The flag and the buttons change together: disabled buttons stop clicks, and the flag stops
    // what comes by other ways, such as the title bar's close box. The folder lists stay usable.
    exporting_ = exporting;
    for (QPushButton* b :
         {cmdbakup, cmdClose, cmdUserExcel, cmdIssueExcel, cmdDBDel, cmdold, cmdnew})
        b->setEnabled(!exporting);
}

void FrmDBMaking::CmdClose_Click() {
    close();
}

void FrmDBMaking::closeEvent(QCloseEvent* event) {
    if (exporting_) {
        // An ignored close event keeps the window, and with it the status label that the running
        // export was given.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
