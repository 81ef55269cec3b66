/*
 * Edits the settings record in a modal dialog. The constructor builds the controls, fills the
 * choice lists with defaults and then lays the stored record over them. The OK button turns the
 * controls back into a record, checks the fields that may not fit, writes the file and, once that
 * has worked, updates the shared copies. Closing goes through done, which judges by the file on
 * disk and not by the button pressed. The paper size probe handles events while it runs, so
 * probing_ holds off closing and a second run until it ends.
 */
#include "shell/FrmEnvirSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/AppExit.h"
#include "platform/Codepage.h"
#include "platform/NumberReading.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DriveFolderList.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/PaperSizeProbe.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"

namespace {

const QString kProbeTitle = QStringLiteral("용지크기");
const QString kSettingsErrorTitle = QStringLiteral("작업환경 설정 ERROR");
// Opens both the question in cmdCancel_Click and the notice in done; each adds its own ending.
const QString kNotSet = QStringLiteral("작업환경이 설정되지 않았습니다...");

}  // namespace

FrmEnvirSet::FrmEnvirSet(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Quellmark 환경설정"));
    TwipsForm::fixSize(this, 6240, 8520);
    // The control pointers have no value until buildControls has run, so Form_Load must come
    // second.
    buildControls();
    Form_Load();
}

// Places are relative to the group a control lies in: txtImagePath at 1680, 2205 inside envpic,
// which is itself at 240, 2760, comes out at 1920, 4965 in XGroupBox2.
void FrmEnvirSet::buildControls() {
    XGroupBox2 =
        TwipsForm(this).add<QGroupBox>({0, 0, 6255, 8535}, QStringLiteral("발급 시스템 환경설정"));
    const TwipsForm g(XGroupBox2);

    // Counts go into number columns and fixed fields: digits only, as many as the field holds.
    Label12 = g.label(QStringLiteral("재발급 수수료"), 360, 405);
    txtPrice = g.digitBox({1800, 360, 1155, 285}, 10);
    txtPrice->setAlignment(Qt::AlignRight);
    Label11 = g.label(QStringLiteral("원"), 3120, 360);

    Label2 = g.label(QStringLiteral("CARD PRINTER"), 360, 885);
    cmbOutputDevice = g.combo({1800, 840, 3975, 315}, ComboTyping::TextAsValue);
    Label7 = g.label(QStringLiteral("LIST PRINTER"), 360, 1365);
    cmbPrinterDevice = g.combo({1800, 1320, 3975, 315}, ComboTyping::TextAsValue);

    Label3 = g.label(QStringLiteral("초기 발급차수"), 360, 1845);
    TxtIssueCnt = g.digitBox({1800, 1800, 1155, 285}, 3);
    TxtIssueCnt->setAlignment(Qt::AlignRight);
    TxtIssueCnt->setText(QStringLiteral("0"));

    // Has no caption, only the tooltip. It decides whether IssueKind becomes PP or P.
    chkPP = g.add<QCheckBox>({5760, 1920, 255, 255});
    chkPP->setToolTip(QStringLiteral("발급구분 PP"));

    checkPic = g.add<QCheckBox>({360, 2280, 2055, 255}, QStringLiteral("  사진 데이타 유무"));
    checkPic->setToolTip(QStringLiteral("사진 유무를 체크합니다.(체크 : 사진있음)"));

    chkCR = g.add<QCheckBox>({3000, 2280, 2055, 255}, QStringLiteral("  CR805 용지 크기"));
    chkCR->setToolTip(QStringLiteral("CR805 프린터 용지 사이즈 확인"));

    // Holds the paper size number, typed by hand or filled in by the probe, and is the source of
    // the stored CRPaper.
    txtAmt = g.digitBox({5280, 2280, 735, 330}, 3);
    txtAmt->setAlignment(Qt::AlignRight);

    envpic = g.add<QGroupBox>({240, 2760, 5655, 5055}, QStringLiteral("사진 데이타 설정"));
    // Disabling the group disables everything in it. It opens when checkPic is ticked, by a click
    // or by the stored record.
    envpic->setEnabled(false);
    const TwipsForm e(envpic);

    Label13 = e.label(QStringLiteral("사진비율 설정        1 :"), 240, 405);
    txtRate = e.box({2190, 360, 435, 285}, 4);
    Label8 = e.label(QStringLiteral("사진 입력장치"), 240, 840);
    cmbInputDevice = e.combo({1680, 765, 3615, 315}, ComboTyping::TextAsValue);
    Label14 = e.label(QStringLiteral("사진파일명 "), 240, 1320);
    CmbPicnm = e.combo({1680, 1245, 3615, 345}, ComboTyping::TextAsValue);
    Label1 = e.label(QStringLiteral("사진타입 "), 240, 1800);
    Cmbpictype = e.combo({1680, 1725, 3615, 345}, ComboTyping::TextAsValue);
    Label10 = e.label(QStringLiteral("사진경로 설정"), 240, 2250);
    txtImagePath = e.box({1680, 2205, 3675, 285}, 80);

    imageFolderLists = new DriveFolderList(e, {240, 2565, 3075, 315}, {240, 2925, 3075, 2115});
    DrvImagePath = imageFolderLists->drives();
    DirImagePath = imageFolderLists->folders();

    FileImagePath = e.add<QListWidget>({3360, 2565, 1995, 2430});
    FileImagePath->setSelectionMode(QAbstractItemView::NoSelection);

    cmdOk = FormLooks::button(g, {1320, 7920, 1815, 495}, QStringLiteral("확   인"));
    cmdCancel = FormLooks::button(g, {3240, 7920, 1815, 495}, QStringLiteral("닫  기"));

    connect(cmdOk, &QPushButton::clicked, this, &FrmEnvirSet::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmEnvirSet::cmdCancel_Click);
    connect(checkPic, &QCheckBox::clicked, this, &FrmEnvirSet::checkPic_Click);
    // Only a click runs the probe; ticking the box while reading the file does not.
    connect(chkCR, &QCheckBox::clicked, this, &FrmEnvirSet::chkCR_Click);
    connect(imageFolderLists, &DriveFolderList::folderChosen, this,
            &FrmEnvirSet::DirImagePath_Change);
}

// Fills the lists and defaults before VirSet_Get, so that stored values replace the defaults and
// not the other way round. If the file is missing or unreadable, the defaults simply stay.
void FrmEnvirSet::Form_Load() {
    WindowPlacement::centreHorizontally(this, 800);

    for (const QString& name : Printers::names()) {
        cmbPrinterDevice->addItem(name);
        cmbOutputDevice->addItem(name);
    }
    // A combo box selects its first entry when it is filled; -1 undoes that, so no printer looks
    // chosen until the file names one.
    for (QComboBox* combo : {cmbPrinterDevice, cmbOutputDevice})
        combo->setCurrentIndex(-1);

    txtImagePath->clear();
    txtPrice->setText(QStringLiteral("0"));

    CmbPicnm->clear();
    // The automatic number is offered as a picture name only when the data design has no key
    // field.
    if (shared().DataKey == QLatin1String("N"))
        CmbPicnm->addItem(QStringLiteral("AUTO_ID"));
    // DataName is used from slot 1. Every slot adds an entry, even an empty name, so the list has
    // 10 entries, or 11 with AUTO_ID. The data design must be in the shared state before this
    // dialog is made.
    for (int slot = 1; slot <= 10; ++slot)
        CmbPicnm->addItem(shared().DataName[slot]);
    CmbPicnm->setCurrentIndex(-1);

    Cmbpictype->clear();
    Cmbpictype->addItems({QStringLiteral("JPG"), QStringLiteral("BMP"), QStringLiteral("GIF")});
    Cmbpictype->setCurrentIndex(-1);

    cmbInputDevice->clear();
    cmbInputDevice->addItems({QStringLiteral("VIDEO"), QStringLiteral("SVP5300"),
                              QStringLiteral("SMART"), QStringLiteral("Scanner"),
                              QStringLiteral("Camera"), QStringLiteral("File"),
                              QStringLiteral("FileCut")});
    cmbInputDevice->setCurrentText(QStringLiteral("Scanner"));

    // The folder list starts at the current folder, or at the stored photo folder where
    // there is one.
    imageFolderLists->showFolder(QDir::currentPath());
    listPictureFiles(QDir::currentPath());

    VirSet_Get();
    // A stored path that is blank or no longer a folder leaves the lists at the current folder,
    // while the text box keeps the path as stored.
    const QString stored = trimBlanks(txtImagePath->text());
    if (!stored.isEmpty() && QFileInfo(stored).isDir()) {
        imageFolderLists->showFolder(stored);
        listPictureFiles(stored);
    }
}

// The controls are touched only after the whole record has been read, so a failure never leaves
// them half filled.
void FrmEnvirSet::VirSet_Get() {
    if (!SettingsFiles::present(VirSet::FileName)) {
        Dialogs::message(QStringLiteral("환경설정 파일이 없습니다."));
        return;
    }
    AppError error;
    const auto read = SettingsFiles::readVirSet(FieldReading::Dialog, &error);
    if (!read) {
        Dialogs::message(errorBoxText(error));
        return;
    }
    const VirSet& r = *read;
    txtPrice->setText(r.Price);
    cmbOutputDevice->setCurrentText(r.OutputDevice);
    cmbPrinterDevice->setCurrentText(r.PrinterDevice);
    // Going through a number drops padding and leading zeros: a field of 007 shows as 7.
    TxtIssueCnt->setText(QString::number(NumberReading::leadingDigits(r.IssueCnt)));
    const bool pictures = r.PicUse == QLatin1String("Y");
    checkPic->setChecked(pictures);
    // setChecked does not send clicked, so checkPic_Click does not run here and the group has to
    // be switched by hand.
    envpic->setEnabled(pictures);
    cmbInputDevice->setCurrentText(r.InputDevice);
    txtRate->setText(r.PicRate);
    CmbPicnm->setCurrentText(r.PicName);
    Cmbpictype->setCurrentText(r.PicType);
    txtImagePath->setText(r.ImagePath);
    txtAmt->setText(r.CRPaper);
    // The shared copies of CRPaper and IssueKind are set on reading too, so they hold even if the
    // dialog is then closed without saving.
    shared().CRPaper = r.CRPaper;
    if (!r.CRPaper.isEmpty())
        chkCR->setChecked(true);
    const bool printerObjectPath = r.PPFlag == QLatin1String("Y");
    chkPP->setChecked(printerObjectPath);
    shared().IssueKind = printerObjectPath ? QStringLiteral("PP") : QStringLiteral("P");
}

// Works in a fixed order: collect, check, write, share. A return before the last step leaves the
// shared state as it was.
bool FrmEnvirSet::VirSet_Put() {
    VirSet r;
    r.InputDevice = cmbInputDevice->currentText();
    // Stored as checked: blanks typed before a name would push its end out of the field.
    r.OutputDevice = trimBlanks(cmbOutputDevice->currentText());
    r.PrinterDevice = trimBlanks(cmbPrinterDevice->currentText());
    r.Price = txtPrice->text();
    r.IssueCnt = TxtIssueCnt->text();
    r.PicUse = checkPic->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    r.PicRate = trimBlanks(txtRate->text());
    r.PicName = CmbPicnm->currentText();
    r.PicType = Cmbpictype->currentText();
    r.ImagePath = trimBlanks(txtImagePath->text());
    // The number in the box is stored, not the tick of chkCR; on the next load a number that is
    // not empty ticks chkCR again.
    r.CRPaper = trimBlanks(txtAmt->text());
    r.PPFlag = chkPP->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");

    // A device name or folder that its field cannot hold whole would be stored as another
    // name or folder: such a value is refused rather than cut.
    const struct {
        QWidget* control;
        VirSet::Field field;
        QString tooLong;
        QString notEncodable;
    } checks[] = {
        {cmbOutputDevice, VirSet::Field::OutputDevice,
         QStringLiteral("CARD PRINTER 이름이 너무 깁니다.\n30바이트(한글 15자)까지 저장할 수 "
                        "있습니다."),
         QStringLiteral("CARD PRINTER 이름에 저장할 수 없는 문자가 있습니다.")},
        {cmbPrinterDevice, VirSet::Field::PrinterDevice,
         QStringLiteral("LIST PRINTER 이름이 너무 깁니다.\n40바이트(한글 20자)까지 저장할 수 "
                        "있습니다."),
         QStringLiteral("LIST PRINTER 이름에 저장할 수 없는 문자가 있습니다.")},
        {txtImagePath, VirSet::Field::ImagePath,
         QStringLiteral("사진경로가 너무 깁니다.\n80바이트(한글 40자)까지 저장할 수 있습니다."),
         QStringLiteral("사진경로에 저장할 수 없는 문자가 있습니다.")},
    };
    // The limits are in bytes, and a Hangul syllable takes two: a path of 41 syllables needs 82
    // bytes, does not fit in 80 and is refused. The loop stops at the first misfit, so one message
    // appears and the focus goes to the control it is about.
    for (const auto& check : checks) {
        const FieldFit fit = r.fit(check.field);
        if (fit == FieldFit::Whole)
            continue;
        Dialogs::message(fit == FieldFit::TooLong ? check.tooLong : check.notEncodable,
                         MsgIcon::Critical);
        check.control->setFocus();
        return false;
    }

    AppError error;
    if (!SettingsFiles::writeVirSet(r, &error)) {
        Dialogs::message(errorBoxText(error));
        return false;
    }
    SharedState& s = shared();
    s.IssueCnt = trimBlanks(TxtIssueCnt->text());
    s.IssueKind = chkPP->isChecked() ? QStringLiteral("PP") : QStringLiteral("P");
    s.CRPaper = r.CRPaper;
    return true;
}

// Looks only at whether the file exists and has any bytes, not at its content. A file of 0 bytes,
// or a folder of that name, counts as Empty, which the callers treat like Missing except for the
// wording of the question.
FrmEnvirSet::Stored FrmEnvirSet::settingsStored() {
    if (!SettingsFiles::present(VirSet::FileName))
        return Stored::Missing;
    const QFileInfo file(SettingsFiles::path(VirSet::FileName));
    return file.isFile() && file.size() > 0 ? Stored::Present : Stored::Empty;
}

void FrmEnvirSet::cmdOk_Click() {
    // A refused value or a failed write keeps the dialog open with what was typed.
    if (VirSet_Put())
        accept();
}

// With settings on disk the dialog closes at once and drops what was typed. Otherwise the user is
// asked first: Yes goes on through reject to done, which shows its own notice and ends the
// program, and No returns to the first box.
void FrmEnvirSet::cmdCancel_Click() {
    const Stored stored = settingsStored();
    if (stored == Stored::Present) {
        reject();
        return;
    }
    const QString ends =
        stored == Stored::Missing
            ? QStringLiteral("작업환경을 설정하지 않으면 카드 발급시스템이 종료됩니다.")
            : QStringLiteral("작업환경을 설정하지 않으면 신분증 발급시스템이 종료됩니다.");
    const MsgAnswer answer =
        Dialogs::message(kNotSet + u'\n' + ends + QStringLiteral("\n종료하시겠습니까 ?"),
                         MsgIcon::None, MsgButtons::YesNo, kSettingsErrorTitle);
    if (answer == MsgAnswer::Yes) {
        reject();
        return;
    }
    txtPrice->setFocus();
}

// accept, reject and the title bar's close button all lead here in QDialog. The state of the file
// is read afresh, so a save just made by the OK button already counts.
void FrmEnvirSet::done(int result) {
    // The probe runs to its end before the dialog may close.
    if (probing_)
        return;
    if (settingsStored() != Stored::Present) {
        Dialogs::message(
            kNotSet +
                QStringLiteral("\n작업환경을 설정하지 않으면 신분증 발급시스템이 종료됩니다."),
            MsgIcon::Critical, MsgButtons::Ok, kSettingsErrorTitle);
        AppExit::request();
    } else if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        // Takes away the minimised flag and adds the maximised one, leaving other window state
        // flags alone. Without a parent window this step is skipped.
        main->setWindowState((main->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    }
    QDialog::done(result);
}

void FrmEnvirSet::checkPic_Click() {
    envpic->setEnabled(checkPic->isChecked());
}

// The argument is the state after the click: ticking the box empties the number, and taking the
// tick away starts the probe.
void FrmEnvirSet::chkCR_Click(bool checked) {
    if (probing_)
        return;
    if (checked) {
        txtAmt->clear();
        return;
    }
    setProbing(true);
    runProbe();
    setProbing(false);
}

void FrmEnvirSet::runProbe() {
    // PaperSizeProbe::run is given no printer name, so the one chosen in the dialog is put into
    // the shared state first, before any saving.
    shared().OutputDevice = trimBlanks(cmbOutputDevice->currentText());
    PaperSizeProbe::Observer observer;
    observer.reported = [this](int number) {
        chkCR->setText(QStringLiteral("CR805 용지 : ") + QString::number(number));
    };
    // Shows each refused number as progress. processEvents lets the box repaint during the run,
    // but it also delivers clicks, which is why setProbing has to surround the call.
    observer.refused = [this](int number) {
        txtAmt->setText(QString::number(number));
        QCoreApplication::processEvents();
    };
    const PaperSizeProbe::Result result = PaperSizeProbe::run(observer);
    // Only Found leaves a number in the box for VirSet_Put to store. The other outcomes clear it,
    // because it may still show the last refused number.
    switch (result.outcome) {
        case PaperSizeProbe::Outcome::Unrecognised:
            Dialogs::message(QStringLiteral("CR805 용지사이즈 인식 실패."), MsgIcon::Critical,
                             MsgButtons::Ok, kProbeTitle);
            txtAmt->clear();
            break;
        case PaperSizeProbe::Outcome::Found:
            txtAmt->setText(QString::number(result.found));
            chkCR->setText(QStringLiteral("CR805 용지 크기"));
            Dialogs::message(QStringLiteral("용지 사이즈 : ") + QString::number(result.found),
                             MsgIcon::Information, MsgButtons::Ok, kProbeTitle);
            break;
        case PaperSizeProbe::Outcome::NotFound:
            Dialogs::message(QStringLiteral("CR805 용지사이즈 찾기 실패."), MsgIcon::Critical,
                             MsgButtons::Ok, kProbeTitle);
            txtAmt->clear();
            break;
    }
}

// The title bar's close button cannot be switched off this way, so done checks probing_ as well.
void FrmEnvirSet::setProbing(bool probing) {
    probing_ = probing;
    for (QWidget* control : {static_cast<QWidget*>(cmdOk), static_cast<QWidget*>(cmdCancel),
                             static_cast<QWidget*>(chkCR)})
        control->setEnabled(!probing);
}

// Choosing a folder overwrites a path typed by hand. The path is shown with the platform's
// separators, so on Windows C:/photo becomes C:\photo.
void FrmEnvirSet::DirImagePath_Change(const QString& folder) {
    listPictureFiles(folder);
    txtImagePath->setText(QDir::toNativeSeparators(folder));
}

// QDir matches the name filter without regard to letter case, so A.JPG is listed too. A folder
// that does not exist gives an empty list.
void FrmEnvirSet::listPictureFiles(const QString& folder) {
    FileImagePath->clear();
    const QDir dir(folder);
    FileImagePath->addItems(
        dir.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Readable, QDir::Name));
}
