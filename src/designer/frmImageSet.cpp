/*
 * Edits the place and picture of one object in the designer's slots, chosen by the name in
 * TxtFieldNm: a picture field, the photo or the canvas background. Enter in a centimetre box,
 * choosing or clearing a file and OK all end in CmToTwip(), which writes to the slot and notifies
 * the host. Except for the photo, a chosen file is decoded before it reaches the path box and is
 * kept in chosenPath_ and chosenPicture_ for CmToTwip() to use. The name must be in its box before
 * the dialog is shown.
 */
#include "designer/frmImageSet.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include "cardform/CardFormWriter.h"
#include "designer/DesignerHandling.h"
#include "designer/DesignerHost.h"
#include "designer/PropertyDialogParts.h"
#include "platform/Codepage.h"
#include "platform/Imaging.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TwipsForm.h"

frmImageSet::frmImageSet(DesignerHost& host, QWidget* parent)
    : QDialog(parent, PropertyDialogParts::FixedDialog), host_(host) {
    PropertyDialogParts::setUp(this, "frmImageSet", QStringLiteral("이미지 필드"), 4590, 3600);
    buildControls();
    PropertyDialogParts::placeBeside(this, host_.designerWindow());
}

QStringList frmImageSet::fileFilters() {
    // SSComImgFile_Click() preselects the second entry, the Jpg one, by its position, so a filter
    // inserted ahead of it changes the default.
    return {QStringLiteral("Bitmap Files(*.bmp *.BMP)"), QStringLiteral("Jpg Files (*.jpg *.JPG)"),
            QStringLiteral("Gif Files (*.gif *.GIF)")};
}

void frmImageSet::buildControls() {
    const TwipsForm form(this);
    const auto box = [&form](const char* name, const TwipsRect& place) {
        return TwipsForm::named(form.box(place), name);
    };
    const auto button = [&form](const QString& text, const char* name, const TwipsRect& place) {
        return TwipsForm::named(form.add<QPushButton>(place, text), name);
    };

    form.label(QStringLiteral("필드명 :"), {120, 150, 840, 255});
    TxtFieldNm = box("TxtFieldNm", {960, 120, 2055, 300});
    TxtFieldNm->setEnabled(false);
    SSComImgFile = button(QStringLiteral("File"), "SSComImgFile", {3120, 90, 1335, 360});
    SSComImgFile->setToolTip(QStringLiteral("사진 파일을 선택합니다."));
    TxtImgFile = box("TxtImgFile", {120, 540, 4335, 300});
    TxtImgFile->setEnabled(false);
    SSComImgClear = button(QStringLiteral("배경 지우기"), "SSComImgClear", {3120, 930, 1335, 360});
    SSComImgClear->setToolTip(QStringLiteral("배경 그림을 지웁니다."));
    SSComImgClear->hide();

    const auto boxes = PropertyDialogParts::positionFrame(
        form, {120, 1380, 4335, 1110}, {"TxtWidth", "TxtHeight", "TxtX", "TxtY"});
    TxtWidth = boxes.width;
    TxtHeight = boxes.height;
    TxtX = boxes.left;
    TxtY = boxes.top;

    SSComOk = button(QStringLiteral("확  인"), "SSComOk", {1560, 2760, 1455, 465});
    PropertyDialogParts::noDefaultButton(this);

    connect(SSComImgFile, &QPushButton::clicked, this, &frmImageSet::SSComImgFile_Click);
    connect(SSComImgClear, &QPushButton::clicked, this, &frmImageSet::SSComImgClear_Click);
    connect(SSComOk, &QPushButton::clicked, this, &frmImageSet::SSComOk_Click);
    applyOnEnter(TxtWidth, TxtHeight);
    applyOnEnter(TxtHeight, TxtX);
    applyOnEnter(TxtX, TxtY);
    applyOnEnter(TxtY, nullptr);
}

void frmImageSet::applyOnEnter(QLineEdit* box, QWidget* next) {
    connect(box, &QLineEdit::returnPressed, this, [this, next] {
        // The focus moves on only after a successful apply; after a refusal it stays on the
        // refused box, where showRefusal() put it. The last box has no next one.
        if (CmToTwip() && next)
            next->setFocus();
    });
}

void frmImageSet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Decided at each showing, because the name and path boxes are still empty when the controls
    // are built.
    SSComImgClear->setVisible(isBackground());
    SSComImgClear->setEnabled(!TxtImgFile->text().isEmpty());
}

bool frmImageSet::isBackground() const {
    return trimBlanks(TxtFieldNm->text()) == DesignerObject::BackgroundName;
}

std::optional<QImage> frmImageSet::readPicture(const QString& path) {
    AppError error;
    const QImage picture = Imaging::read(path, &error);
    if (picture.isNull()) {
        Dialogs::message(QStringLiteral("그림 파일을 읽을 수 없습니다.\n") + errorBoxText(error),
                         MsgIcon::Warning);
        return std::nullopt;
    }
    return picture;
}

// A path already stored keeps its picture unless it was chosen again in this opening.
std::optional<QImage> frmImageSet::pictureFor(const QString& path) {
    // The picture decoded when the file was chosen is reused, so the file is not read a second
    // time.
    if (path == chosenPath_ && !chosenPicture_.isNull())
        return chosenPicture_;
    return readPicture(path);
}

bool frmImageSet::CmToTwip() {
    const QString name = trimBlanks(TxtFieldNm->text());
    const QString file = TxtImgFile->text();
    DesignerSlots& objects = host_.designerSlots();
    std::optional<PropertyDialogParts::Refusal> refusal;
    if (name == DesignerObject::PhotoName) {
        // The photo takes only its place from here; a path in the file box is not stored for it.
        refusal = PropertyDialogParts::writeCentimetres(objects.Photo.box,
                                                        {TxtWidth, TxtHeight, TxtX, TxtY});
        host_.objectsChanged();
    } else if (name == DesignerObject::BackgroundName) {
        // For the background the centimetre boxes are not read, so no refusal can arise in this
        // branch.
        if (file.isEmpty()) {
            objects.canvas.background.path.clear();
            QCoreApplication::processEvents();
            objects.canvas.image = QImage();
        } else if (file != objects.canvas.background.path || file == chosenPath_) {
            // When the file cannot be read, the stored path and the image both stay as they were,
            // so the two keep matching.
            if (const auto picture = pictureFor(file)) {
                objects.canvas.background.path = file;
                objects.canvas.image = *picture;
            }
        }
        host_.objectsChanged();
    } else if (const auto object = DesignerObject::byName(name);
               object.kind == DesignerObject::Kind::Picture) {
        PictureSlot& slot = objects.ImgDT[object.index];
        refusal = PropertyDialogParts::writeCentimetres(slot.picture.box,
                                                        {TxtWidth, TxtHeight, TxtX, TxtY});
        if (file.isEmpty()) {
            slot.picture.path.clear();
            slot.image = QImage();
        } else if (file != slot.picture.path || file == chosenPath_) {
            // Reached for a new path or for one chosen in this dialog. Changing only the width of
            // a picture whose path was already stored therefore does not reread its file, which
            // may be gone by now.
            if (const auto read = pictureFor(file)) {
                slot.picture.path = file;
                slot.image = *read;
            }
        }
        host_.objectsChanged();
    }
    host_.jum(TxtFieldNm->text());
    SSComImgClear->setEnabled(!TxtImgFile->text().isEmpty());
    // Told last, after the accepted values are stored and the host has been notified. Only a
    // refused centimetre value makes the result false.
    if (refusal) {
        PropertyDialogParts::showRefusal(*refusal);
        return false;
    }
    return true;
}

void frmImageSet::SSComImgFile_Click() {
    Choosers::FileRequest request;
    request.filters = fileFilters();
    request.selectedFilter = request.filters.at(1);
    request.startFile = lastFile_;
    const std::optional<QString> path = Choosers::openFile(this, request);
    if (!path)
        return;
    // Remembered before the checks below, so the next chooser starts from this file even if it is
    // refused.
    lastFile_ = *path;
    if (trimBlanks(TxtFieldNm->text()) != DesignerObject::PhotoName) {
        // The layout file keeps the path in a line of "#"-separated fields.
        if (!CardFormText::isStorable(*path)) {
            Dialogs::message(
                QStringLiteral("파일 경로에는 \"#\" 문자나 줄바꿈이 들어갈 수 없습니다.\n") + *path,
                MsgIcon::Warning);
            return;
        }
        // A file that holds no picture changes nothing.
        const std::optional<QImage> picture = readPicture(*path);
        if (!picture)
            return;
        // Set before CmToTwip() runs: its comparison with chosenPath_ is what lets the same path,
        // chosen again, replace the stored image with the fresh one.
        chosenPath_ = *path;
        chosenPicture_ = *picture;
    }
    TxtImgFile->setText(*path);
    CmToTwip();
}

void frmImageSet::SSComImgClear_Click() {
    // An empty path box is what makes CmToTwip() drop both the path and the image.
    TxtImgFile->clear();
    CmToTwip();
}

void frmImageSet::SSComOk_Click() {
    // With a refused value the dialog stays open, while the values that were accepted are already
    // in the slot.
    if (CmToTwip())
        accept();
}
