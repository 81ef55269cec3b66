/*
 * Shows a picture with a crop box over it and saves what lies under the box. The crop model holds
 * the geometry in twips: buttons, wheel, scroll bars and mouse change the model first, and the
 * widgets are then placed from it in pixels. A zoom changes the scroll ranges too, so bars,
 * picture and box are all refreshed after it. Saving draws the loaded picture at its shown size,
 * cuts out the box, previews it and, after a yes, writes it as a bitmap.
 */
#include "photo/frmCropImage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include "photo/PhotoDesk.h"
#include "photo/PictureBox.h"
#include "photo/Shapes.h"
#include "photo/frmCapSVP.h"
#include "platform/Imaging.h"
#include "platform/PhotoWriter.h"
#include "platform/Twips.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowPlacement.h"
#include "store/SharedState.h"

namespace {

constexpr int PreviewWidth = 2595;

// Rounds to the nearest pixel: at 15 twips each, a dot side of 135 twips gives 9 pixels.
int pixels(double twips) {
    return qRound(twips / Twips::PerPixel);
}

// Place and size are rounded separately, so an edge can land a pixel away from its own rounding:
// left 10 and width 10 twips give 1 and 1, ending at pixel 2, though 20 twips alone round to 1.
QRect pixelsOf(const QRectF& twips) {
    return {pixels(twips.left()), pixels(twips.top()), pixels(twips.width()),
            pixels(twips.height())};
}

// The zoom buttons' pictures: a magnifier with a plus or a minus.
QIcon zoomIcon(bool in) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QRectF(3, 3, 13, 13));
    painter.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    painter.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
    // The upright stroke crosses the middle of the bar already drawn, which turns the minus into a
    // plus.
    if (in)
        painter.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
    return QIcon(pixmap);
}

}  // namespace

// The photo ratio is read from the settings once, here, so a later change of the setting does not
// reach an open dialog.
frmCropImage::frmCropImage(PhotoDesk& desk, const QString& target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      desk_(desk),
      target_(PhotoTarget::of(target)),
      crop_(CropModel::rateOf(shared().PicRate)) {
    setObjectName(QStringLiteral("frmCropImage"));
    setWindowTitle(QStringLiteral(" 이미지 자르기"));
    FormLooks::whiteBackground(this);
    TwipsForm::fixSize(this, 18495, 10200);
    buildControls();
    ScreenFit::fitToScreen(this);
    // As the window opens: centred, the original hidden, the preview sized by the ratio.
    WindowPlacement::centreHorizontally(this, 300);
    // Stays hidden until LoadImage has a picture to show.
    picOriginal->hide();
    Imgview->resize(Twips::toPixels(PreviewWidth),
                    Twips::toPixels(crop_.previewHeight(PreviewWidth)));
    showBox();
    // Comes after buildControls because the filter reaches just the controls that exist at this
    // moment.
    filterWheels();
}

void frmCropImage::buildControls() {
    const TwipsForm form(this);
    picWindow = TwipsForm::named(form.add<QFrame>({0, 0, 15255, 9975}), "picWindow");
    picWindow->setFrameShape(QFrame::Box);
    picOriginal = TwipsForm::named(new PictureBox(picWindow), "picOriginal");
    // filterWheels installs the same filter again. Qt keeps one entry for each filter object, so
    // an event still arrives here once.
    picOriginal->installEventFilter(this);
    shapeSquare = TwipsForm::named(new OutlineShape(Qt::red, 3, picOriginal), "shapeSquare");
    // A press on the outline or a dot falls through to picOriginal and so arrives in the picture's
    // coordinates, which the crop model works in.
    shapeSquare->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int n = 0; n < 4; ++n) {
        auto* dot = new SquareShape(Qt::red, picOriginal);
        dot->setObjectName(QStringLiteral("shapeDot%1").arg(n + 1));
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
        shapeDot[n] = dot;
    }

    scrHoriz =
        TwipsForm::named(form.add<QScrollBar>({0, 9960, 15255, 255}, Qt::Horizontal), "scrHoriz");
    scrVert =
        TwipsForm::named(form.add<QScrollBar>({15240, 0, 255, 9975}, Qt::Vertical), "scrVert");
    for (QScrollBar* bar : {scrHoriz, scrVert})
        bar->setTracking(false);  // the picture moves when the thumb is let go
    // Moving the picture is enough here: the box and its dots are children of picOriginal and
    // travel with it, so showBox is not needed.
    connect(scrHoriz, &QScrollBar::valueChanged, this, [this](int value) {
        crop_.scrollHorizontal(value);
        showPicture();
    });
    connect(scrVert, &QScrollBar::valueChanged, this, [this](int value) {
        crop_.scrollVertical(value);
        showPicture();
    });

    cmdZoomIn = TwipsForm::named(form.add<QToolButton>({14280, 9480, 495, 495}), "cmdZoomIn");
    cmdZoomOut = TwipsForm::named(form.add<QToolButton>({14760, 9480, 495, 495}), "cmdZoomOut");
    cmdZoomIn->setIcon(zoomIcon(true));
    cmdZoomOut->setIcon(zoomIcon(false));

    Label1 = form.label(QStringLiteral("사        진"), {16080, 240, 1935, 375});
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Imgview = TwipsForm::named(new PictureBox(this), "Imgview");
    // Only the place is set here; the constructor sizes the preview once the ratio gives its
    // height.
    Imgview->move(Twips::toPixels(15720), Twips::toPixels(600));

    const auto button = [&form](const QString& text, const char* name, const TwipsRect& place) {
        return TwipsForm::named(FormLooks::button(form, place, text), name);
    };
    cmdRecapture = button(QStringLiteral("  다시 캡쳐"), "cmdRecapture", {15720, 7560, 2655, 735});
    cmdRecapture->setToolTip(QStringLiteral("이미지를 다시 캡쳐합니다."));
    cmdSave = button(QStringLiteral("  저 장"), "cmdSave", {15720, 8400, 2655, 735});
    cmdExit = button(QStringLiteral("  닫 기"), "cmdExit", {15720, 9240, 2655, 735});

    connect(cmdZoomIn, &QToolButton::clicked, this, &frmCropImage::cmdZoomIn_Click);
    connect(cmdZoomOut, &QToolButton::clicked, this, &frmCropImage::cmdZoomOut_Click);
    connect(cmdRecapture, &QPushButton::clicked, this, &frmCropImage::cmdRecapture_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmCropImage::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCropImage::cmdExit_Click);
}

// Qt gives the wheel to the control under the pointer, and a scroll bar would scroll: the
// dialog looks at every wheel turn first and lets only the viewport zoom.
void frmCropImage::filterWheels() {
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

std::optional<AppError> frmCropImage::run(PhotoDesk& desk, const QString& file,
                                          const QString& target, bool recaptureShown) {
    frmCropImage dialog(desk, target, desk.deskWindow());
    dialog.cmdRecapture->setVisible(recaptureShown);
    if (std::optional<AppError> error = dialog.LoadImage(file))
        return error;
    dialog.exec();
    // Close and re-capture both reject the dialog, so the flag tells them apart, not the result of
    // exec. The capture window makes its own target from the path, with the photo folder as it is
    // set by then.
    if (dialog.recaptureRequested())
        frmCapSVP::runModal(desk, dialog.target().path);
    return std::nullopt;
}

std::optional<AppError> frmCropImage::LoadImage(const QString& file) {
    AppError error;
    const QImage picture = Imaging::read(file, &error);
    if (picture.isNull())
        return error;
    loaded_ = picture;
    picOriginal->setPicture(loaded_);
    // Must come before SetScrollBar and the show calls, which all read the sizes and places it
    // sets.
    crop_.loadPicture(loaded_.size());
    picOriginal->show();
    SetScrollBar();
    showPicture();
    showBox();
    return std::nullopt;
}

void frmCropImage::SetScrollBar() {
    crop_.setScrollBar();
    const auto apply = [](QScrollBar* bar, const CropModel::ScrollBar& range) {
        // Without the blocker, setRange or setValue could emit valueChanged and send a scroll back
        // into the model while the bar is half set.
        const QSignalBlocker quiet(bar);
        bar->setRange(0, range.maximum);
        bar->setSingleStep(range.smallChange);
        bar->setPageStep(range.largeChange);
        bar->setValue(range.value);
    };
    apply(scrHoriz, crop_.horizontal());
    apply(scrVert, crop_.vertical());
}

void frmCropImage::showPicture() {
    const QRectF place = crop_.picture();
    // The size is taken from shownPixels and not rounded here, so the widget has exactly the pixel
    // size that shownPicture later draws for the save.
    picOriginal->setGeometry(
        QRect(QPoint(pixels(place.left()), pixels(place.top())), crop_.shownPixels()));
}

void frmCropImage::showBox() {
    // The outline takes the same pixel rectangle that cmdSave_Click cuts with, so the box on
    // screen and the saved part agree.
    shapeSquare->setGeometry(crop_.cropPixels());
    for (int n = 0; n < 4; ++n)
        shapeDot[n]->setGeometry(pixelsOf(crop_.dot(n + 1)));
}

void frmCropImage::zoom(CropModel::Zoom mode) {
    // The model puts the scroll values back to 0, and SetScrollBar applies them with signals
    // blocked. No scroll handler runs, so the picture has to be moved explicitly.
    crop_.zoomPicture(mode, CropModel::ZoomFactor);
    SetScrollBar();
    showPicture();
    showBox();
}

void frmCropImage::cmdZoomIn_Click() {
    zoom(CropModel::ZoomIn);
}

void frmCropImage::cmdZoomOut_Click() {
    zoom(CropModel::ZoomOut);
}

bool frmCropImage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The place is tested before the wheel is summed, so turns outside the viewport add
        // nothing to the model's sum. A turn of 60 units gives 0 steps and refreshes nothing; the
        // next 60 complete the 120 of one zoom step.
        if (widget && (widget == picWindow || picWindow->isAncestorOf(widget)) &&
            crop_.wheel(static_cast<QWheelEvent*>(event)->angleDelta().y()) != 0) {
            SetScrollBar();
            showPicture();
            showBox();
        }
        // Nothing else turns with the wheel, and it climbs no further.
        return true;
    }
    if (watched == picOriginal)
        return pictureMouse(event);
    return QDialog::eventFilter(watched, event);
}

bool frmCropImage::pictureMouse(QEvent* event) {
    const QEvent::Type type = event->type();
    // Paint, resize and other events must go on to the picture itself; returning true for them
    // would stop it from being drawn.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    // The position is relative to picOriginal, so scrolling needs no correction: pixel 40 is 600
    // twips into the picture wherever it lies in the viewport.
    const QPointF twips = static_cast<QMouseEvent*>(event)->position() * Twips::PerPixel;
    if (type == QEvent::MouseButtonPress)
        crop_.mouseDown(twips);
    else if (type == QEvent::MouseMove)
        crop_.mouseMove(twips);
    else
        crop_.mouseUp();
    showBox();
    return true;
}

// The loaded picture as the viewport shows it now.
QImage frmCropImage::shownPicture() const {
    if (loaded_.isNull())
        return {};
    // Drawn at the shown size, so the zoom decides the resolution of the saved photo: a picture
    // 2000 pixels wide shown at 1000 is cut from 1000.
    QImage shown(crop_.shownPixels(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the white ground also lies under transparent parts
    // of the picture.
    shown.fill(Qt::white);
    QPainter painter(&shown);
    Imaging::drawStretched(painter, QRectF(shown.rect()), loaded_);
    return shown;
}

void frmCropImage::cmdSave_Click() {
    // The loaded picture stays what later zooms draw, whatever the answer.
    const QImage cropped = shownPicture().copy(crop_.cropPixels());
    // Set before the question, so the operator answers with the crop in view; after a No it stays
    // in the preview.
    Imgview->setPicture(cropped);
    if (Dialogs::message(QStringLiteral("현재 사진을 저장 하시겠습니까?"), MsgIcon::None,
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    AppError error;
    // Encoded here and handed on as bytes, because PhotoSave::write would choose the format from
    // the name's extension.
    const std::optional<QByteArray> bitmap =
        PhotoWriter::encode(cropped, PhotoWriter::Format::Bmp, &error);
    if (!bitmap) {
        PhotoSave::showError(error);
        return;
    }
    // The error has been shown by then; the dialog stays open with its box, ready for another try.
    if (!PhotoSave::writeBytes(desk_, target_, *bitmap))
        return;
    // Lets waiting events, such as repaints, run before the dialog closes.
    QCoreApplication::processEvents();
    accept();
}

void frmCropImage::cmdExit_Click() {
    reject();
}

void frmCropImage::cmdRecapture_Click() {
    // Set before reject, because run reads it as soon as exec returns.
    recapture_ = true;
    reject();
}
