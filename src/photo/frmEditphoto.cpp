/*
 * Lets the operator move, resize or redraw a frame over a picture and saves the part under it. The
 * open editor is kept in a static pointer and reused for the same desk; each opening loads a
 * picture, a target and a new frame model. An event filter turns mouse positions into twips for
 * the model, and showFrame then sets the controls from it. Saving hides the frame, encodes the cut
 * in the format of the target's name, previews it, asks and writes; after a No or a failed write
 * the picture and frame come back. Closing the editor maximises the desk.
 */
#include "photo/frmEditphoto.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

#include <optional>

#include "photo/PhotoDesk.h"
#include "photo/PictureBox.h"
#include "photo/Shapes.h"
#include "photo/frmCapSVP.h"
#include "photo/frmImgScan.h"
#include "platform/PhotoWriter.h"
#include "platform/Twips.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowPlacement.h"
#include "store/SharedState.h"

QPointer<frmEditphoto> frmEditphoto::instance_;

namespace {

constexpr int WindowWidth = 12825;
constexpr int WindowHeight = 8895;
const TwipsRect ViewPlace{0, 0, 9735, 7095};

QRect pixelsOf(const QRectF& twips) {
    return {Twips::toPixels(twips.left()), Twips::toPixels(twips.top()),
            Twips::toPixels(twips.width()), Twips::toPixels(twips.height())};
}

QPoint pixelsOf(const QPointF& twips) {
    return {Twips::toPixels(twips.x()), Twips::toPixels(twips.y())};
}

// The way back from pixelsOf, without rounding: 10 pixels become 150 twips.
QPointF twipsOf(const QPointF& pixels) {
    return pixels * Twips::PerPixel;
}

// A move event names no button of its own, so the held buttons are tested. Equality also halts a
// drag while a second button is down.
bool onlyLeftButton(const QMouseEvent* event) {
    return event->buttons() == Qt::LeftButton;
}

}  // namespace

frmEditphoto::frmEditphoto(PhotoDesk& desk) : desk_(desk) {
    setObjectName(QStringLiteral("frmEditphoto"));
    setWindowTitle(QStringLiteral("사진 자르기"));
    FormLooks::whiteBackground(this);
    TwipsForm::fixSize(this, WindowWidth, WindowHeight);
    buildControls();
}

void frmEditphoto::buildControls() {
    const TwipsForm form(this);
    Picture1 = TwipsForm::named(form.add<QWidget>(ViewPlace), "Picture1");
    LEAD1 = TwipsForm::named(new PictureBox(Picture1), "LEAD1");
    TwipsForm::place(LEAD1, {0, 0, ViewPlace.width, ViewPlace.height});
    LEAD1->installEventFilter(this);

    L111 = TwipsForm::named(new OutlineShape(Qt::red, 2, LEAD1), "L111");
    // The outline and the "+" let the mouse through; the label, which covers the same rectangle,
    // takes the presses that move the frame.
    L111->setAttribute(Qt::WA_TransparentForMouseEvents);
    Lblshape = TwipsForm::named(new QLabel(LEAD1), "Lblshape");
    Lblshape->setAttribute(Qt::WA_TranslucentBackground);
    Lblshape->installEventFilter(this);
    Lblpoint = TwipsForm::named(new QLabel(QStringLiteral("+"), LEAD1), "Lblpoint");
    Lblpoint->resize(Twips::toPixels(105), Twips::toPixels(135));
    Lblpoint->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Lblpoint->setAlignment(Qt::AlignCenter);
    Lblpoint->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int h = FramingModel::X0; h <= FramingModel::X3; ++h) {
        auto* handle = new SquareShape(Qt::black, LEAD1);
        handle->setObjectName(QStringLiteral("X%1").arg(h));
        handle->resize(Twips::toPixels(FramingModel::HandleSide),
                       Twips::toPixels(FramingModel::HandleSide));
        // X0 and X3 lie on the diagonal from top-left to bottom-right, X1 and X2 on the other, and
        // each cursor points along its handle's diagonal.
        const bool falling = h == FramingModel::X0 || h == FramingModel::X3;
        handle->setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        handle->installEventFilter(this);
        handle->hide();
        X[h] = handle;
    }

    SSpPic = TwipsForm::named(form.add<QFrame>({9840, 0, 2865, 3480}), "SSpPic");
    SSpPic->setFrameShape(QFrame::Panel);
    SSpPic->setFrameShadow(QFrame::Raised);
    auto* inner = new QFrame(SSpPic);
    TwipsForm::place(inner, {120, 120, 2655, 3255});
    inner->setFrameShape(QFrame::Panel);
    inner->setFrameShadow(QFrame::Sunken);
    Img = TwipsForm::named(new PictureBox(inner), "Img");

    const auto button = [&form](const QString& text, const char* name, const QString& tip,
                                const TwipsRect& place) {
        auto* b = TwipsForm::named(form.add<QPushButton>(place, text), name);
        b->setToolTip(tip);
        return b;
    };
    cmdSave =
        button(QStringLiteral("사 진 저 장 하 기"), "cmdSave",
               QStringLiteral("현재 편집 작업한 사진을 저장합니다."), {10200, 3960, 2175, 615});
    cmdReCap = button(QStringLiteral("다 시 촬 영 하 기"), "cmdReCap",
                      QStringLiteral("사진을 다시  촬영합니다."), {10200, 4800, 2175, 615});
    Command2 = button(QStringLiteral("작 업 취 소 하 기"), "Command2",
                      QStringLiteral("현재창을 닫습니다."), {10200, 5640, 2175, 615});
    connect(cmdSave, &QPushButton::clicked, this, &frmEditphoto::cmdSave_Click);
    connect(cmdReCap, &QPushButton::clicked, this, &frmEditphoto::cmdReCap_Click);
    connect(Command2, &QPushButton::clicked, this, &frmEditphoto::Command2_Click);
}

frmEditphoto* frmEditphoto::instance() {
    return instance_.data();
}

frmEditphoto* frmEditphoto::open(PhotoDesk& desk, const QImage& picture,
                                 const PhotoTarget& target) {
    // An editor open for another desk cannot take this one's picture: it closes first.
    if (instance_ && &instance_->desk_ != &desk)
        instance_->closeEditor();
    if (!instance_) {
        auto* editor = new frmEditphoto(desk);
        instance_ = editor;
        if (QMdiArea* area = desk.childArea()) {
            ChildWindows::showFixed(area, editor, 0);
        } else {
            // The editor is built without a parent, so as a window of its own it has no owner to
            // delete it, and closing must do so.
            editor->setAttribute(Qt::WA_DeleteOnClose);
            WindowPlacement::centreHorizontally(editor, 0);
            editor->show();
        }
    }
    frmEditphoto* editor = instance_;
    // The frame model is made in load, and the mouse handlers and Save read it, so a new editor
    // must be loaded before it is used.
    editor->load(picture, target);
    // A reused editor may lie behind other windows. Inside the child area the area chooses the
    // active window, so the request goes to the area and not to the editor.
    if (QMdiSubWindow* sub = ChildWindows::frameOf(editor))
        sub->mdiArea()->setActiveSubWindow(sub);
    else
        editor->activateWindow();
    return editor;
}

// Each opening: the seeds from the desk's photo box, the picture, the frame reset.
void frmEditphoto::load(const QImage& picture, const PhotoTarget& target) {
    picture_ = picture;
    target_ = target;
    const QRectF box = desk_.photoBox();
    // The seeds follow the photo box as it is now, and nothing of an earlier frame is kept. A box
    // of 1500 by 2000 twips gives seeds of 3000 by 4000, so a frame 1500 wide is fixed to a height
    // of 4000 × 1500 / 3000 = 2000.
    framing_ = std::make_unique<FramingModel>(box.width(), box.height());
    // A handle still marked from an earlier drag would be left as a ghost by showFrame.
    draggedHandle_ = -1;
    Img->resize(Twips::toPixels(box.width()), Twips::toPixels(box.height()));
    CmdLoad_Click();
    ResetCropFrame();
}

// Also the way back from a save that was declined or failed: Picture1 may be hidden by then, and
// the picture in the preview is left as it is.
void frmEditphoto::CmdLoad_Click() {
    Img->setGeometry(pixelsOf(desk_.photoBox()));
    Picture1->show();
    LEAD1->setPicture(picture_);
}

void frmEditphoto::ResetCropFrame() {
    framing_->reset();
    showFrame();
}

// The controls follow the frame model.
void frmEditphoto::showFrame() {
    const FramingModel& model = *framing_;
    const bool shown = model.frameShown();
    const QRect frame = pixelsOf(model.frame());
    L111->setGeometry(frame);
    Lblshape->setGeometry(frame);
    Lblpoint->move(pixelsOf(model.centreMark()));
    L111->setVisible(shown);
    Lblshape->setVisible(shown);
    Lblpoint->setVisible(shown);
    for (int h = FramingModel::X0; h <= FramingModel::X3; ++h) {
        auto* handle = static_cast<SquareShape*>(X[h]);
        handle->move(pixelsOf(model.handlePlace(FramingModel::Handle(h))));
        const bool handleShown = model.handleShown(FramingModel::Handle(h));
        // Hiding the pressed handle would end its hold on the mouse and break off the drag, so it
        // becomes a ghost instead. The other handles are really hidden.
        if (h == draggedHandle_ && !handleShown) {
            handle->setGhost(true);
        } else {
            handle->setGhost(false);
            handle->setVisible(handleShown);
        }
        // Raised in turn, the later handle ends on top, so where handles overlap in a tiny frame
        // X3 takes the press before the others.
        handle->raise();
    }
}

bool frmEditphoto::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    // The position is relative to the watched control: the view's coordinates for LEAD1, the
    // label's or handle's own for the rest, as the model's calls for each expect.
    const QPointF twips = twipsOf(static_cast<QMouseEvent*>(event)->position());
    if (watched == LEAD1)
        return viewMouse(event, twips);
    if (watched == Lblshape)
        return labelMouse(event, twips);
    for (int h = FramingModel::X0; h <= FramingModel::X3; ++h) {
        if (watched == X[h])
            return handleMouse(FramingModel::Handle(h), event, twips);
    }
    return QWidget::eventFilter(watched, event);
}

bool frmEditphoto::viewMouse(QEvent* event, const QPointF& twips) {
    // Any button starts a new frame here. Moves are passed on and nothing is drawn until the
    // release, when the model makes the frame from the two points.
    if (event->type() == QEvent::MouseButtonPress) {
        framing_->pressView(twips);
        LEAD1->setCursor(Qt::CrossCursor);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        framing_->releaseView(twips);
        // A release that leaves no frame showing keeps the cross cursor.
        if (framing_->frameShown())
            LEAD1->unsetCursor();
    } else {
        return false;
    }
    showFrame();
    return true;
}

bool frmEditphoto::labelMouse(QEvent* event, const QPointF& twips) {
    if (event->type() == QEvent::MouseButtonPress) {
        framing_->pressLabel(twips);
        // The label has no cursor of its own, so it takes the one set on its parent.
        LEAD1->setCursor(Qt::CrossCursor);
        return true;
    }
    if (event->type() == QEvent::MouseMove && onlyLeftButton(static_cast<QMouseEvent*>(event))) {
        framing_->dragLabel(twips);
        // This moves the label itself, so the next position is measured from where this step has
        // put it.
        showFrame();
        return true;
    }
    return false;
}

bool frmEditphoto::handleMouse(FramingModel::Handle handle, QEvent* event, const QPointF& twips) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Marked before the first drag step, so that showFrame knows which handle must go on
            // receiving the mouse.
            draggedHandle_ = handle;
            framing_->pressHandle(handle, twips);
            return true;
        case QEvent::MouseMove:
            if (!onlyLeftButton(static_cast<QMouseEvent*>(event)))
                return false;
            framing_->dragHandle(handle, twips);
            showFrame();
            return true;
        case QEvent::MouseButtonRelease:
            framing_->releaseHandle();
            // Cleared before showFrame, which then shows or hides this handle like the others and
            // takes the ghost off.
            draggedHandle_ = -1;
            showFrame();
            return true;
        default:
            return false;
    }
}

void frmEditphoto::cmdSave_Click() {
    // Only what shows may change here: grabRect still reads the frame's place further down.
    framing_->hideAll();
    showFrame();
    const std::optional<PhotoWriter::Format> format = PhotoWriter::formatOf(target_.path);
    if (format == PhotoWriter::Format::Gif) {
        Dialogs::message(QStringLiteral("현재 캡쳐보드는 GIF파일을 지원하지 않습니다."));
        return;
    }
    if (!format) {
        PhotoSave::showError(PhotoWriter::unknownFormat(target_.path));
        return;
    }
    // What the view shows under the frame, at the view's resolution.
    const QRect under = framing_->grabRect(QSizeF(ViewPlace.width, ViewPlace.height));
    AppError error;
    // The view is 9735 by 7095 twips, 649 by 473 pixels at 15 twips each, and the photo is a part
    // of that, however large the source picture is.
    const std::optional<QByteArray> bytes =
        PhotoWriter::encode(LEAD1->drawn().copy(under), *format, &error);
    if (!bytes) {
        PhotoSave::showError(error);
        CmdLoad_Click();
        ResetCropFrame();
        return;
    }
    // Decoded from the encoded bytes, so the preview shows any loss from compression. The same
    // bytes are written below, not encoded a second time.
    Img->setPicture(QImage::fromData(*bytes));
    // The operator answers seeing both the picture and the crop; the view goes only after.
    if (Dialogs::message(QStringLiteral("현재 사진을 저장하시겠습니까?"), MsgIcon::None,
                         MsgButtons::YesNo) != MsgAnswer::Yes) {
        // The preview keeps the declined photo.
        CmdLoad_Click();
        ResetCropFrame();
        return;
    }
    Picture1->hide();
    // The error has already been shown; CmdLoad_Click then brings back the view hidden just above.
    if (!PhotoSave::writeBytes(desk_, target_, *bytes)) {
        CmdLoad_Click();
        ResetCropFrame();
        return;
    }
    closeEditor();
}

void frmEditphoto::cmdReCap_Click() {
    // Closing may delete the editor, so the desk and target are taken into locals first and its
    // members are not read afterwards.
    PhotoDesk& desk = desk_;
    const PhotoTarget target = target_;
    closeEditor();
    const QString& device = shared().InputDevice;
    // "Camera" shares the window of "SVP5300"; with any other device name the editor just closes.
    if (device == u"Scanner")
        frmImgScan::open(desk, target.path);
    else if (device == u"SVP5300" || device == u"Camera")
        frmCapSVP::open(desk, target.path);
}

void frmEditphoto::Command2_Click() {
    closeEditor();
}

// One call serves both forms, the editor in a child-window frame and the editor as a window of its
// own.
void frmEditphoto::closeEditor() {
    ChildWindows::close(this);
}

void frmEditphoto::closeEvent(QCloseEvent* event) {
    event->accept();
    // Cleared at once, since deletion may come later and open would otherwise reuse a closing
    // editor. The test leaves a newer editor's entry alone.
    if (instance_ == this)
        instance_ = nullptr;
    // Done in the close event, so the desk is maximised whether a button or the title bar closed
    // the editor.
    desk_.maximise();
}
