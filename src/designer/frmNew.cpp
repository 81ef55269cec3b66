/*
 * Runs the card designer window for one side of a layout. objects_ holds the objects of that side:
 * the canvas, handling_ and editing_ are all built on it, and Form_Save writes it out to
 * DesignFilePath. Menu actions go through editing_ and keys through handling_, and the canvas is
 * then repainted. File name, path and direction live in shared(), so they outlast the window and
 * must be set before load(). Loading a layout, printing and the property dialogs are reached
 * through optional hooks in designerSeams().
 */
#include "designer/frmNew.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "cardform/CardFormWriter.h"
#include "cardform/LayoutNames.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerGeometry.h"
#include "designer/DesignerSeams.h"
#include "platform/Twips.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowsFonts.h"
#include "store/SharedState.h"

namespace {
// These captions double as state: mnuBackSide_Click compares the item's text with kToBack to learn
// which side is open. A caller of setBackSideCaption must therefore pass exactly one of these two
// strings.
const QString kToBack = QStringLiteral("뒷면 디자인");
const QString kToFront = QStringLiteral("앞면 디자인");
}  // namespace

QPointer<frmNew> frmNew::current_;

// An open window is returned as it is: parent is ignored and Form_Load does not run again, so a
// CardFileName changed meanwhile is not picked up. While the constructor runs, current() still
// gives nullptr.
frmNew* frmNew::load(QWidget* parent) {
    if (!current_)
        current_ = new frmNew(parent);
    return current_;
}

frmNew* frmNew::current() {
    return current_;
}

frmNew::frmNew(QWidget* parent) : QDialog(parent) {
    WindowsFonts::installSubstitutes();
    // exec() deletes the window when it ends, so a pointer from load() must not be used after
    // showModal has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Lets the dialog itself hold the keyboard focus, so that arrow keys can reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    SSpCardBackGrd = new DesignerCanvas(objects_, handling_, this);
    connect(SSpCardBackGrd, &DesignerCanvas::doubleClicked, this, &frmNew::openPropertyDialog);
    menuBar = new QMenuBar(this);
    buildMenus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(SSpCardBackGrd, 0, Qt::AlignLeft | Qt::AlignTop);
    // The window takes its size from the canvas and cannot be resized by hand. windowTwips_ is
    // just a record of the direction's size; no resize here uses it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes last because Form_Load refreshes the canvas, which must exist by then.
    Form_Load();
}

// Clears current_ before the members go, so current() does not hand out a half-destroyed window.
frmNew::~frmNew() {
    if (current_ == this)
        current_ = nullptr;
}

void frmNew::buildMenus() {
    mnuFile = menuBar->addMenu(QStringLiteral("화일"));
    mnuBackSide = addItem(mnuFile, kToBack, {}, &frmNew::mnuBackSide_Click);
    mnuSave = addItem(mnuFile, QStringLiteral("저장후 종료"), {}, &frmNew::mnuSave_Click);
    mnutest = addItem(mnuFile, QStringLiteral("저장후 테스트인쇄"), {}, &frmNew::mnutest_Click);
    mnutest->setVisible(false);

    mnuField = menuBar->addMenu(QStringLiteral("필드"));
    mnuImage = addItem(mnuField, QStringLiteral("사진"), Qt::Key_F1, &frmNew::mnuImage_Click);
    mnuPic = addItem(mnuField, QStringLiteral("그림"), Qt::Key_F2, &frmNew::mnuPic_Click);
    mnuStaticText =
        addItem(mnuField, QStringLiteral("고정글자"), Qt::Key_F3, &frmNew::mnuStaticText_Click);
    mnuVariableText =
        addItem(mnuField, QStringLiteral("가변글자"), Qt::Key_F4, &frmNew::mnuVariableText_Click);
    mnuBarCode = addItem(mnuField, QStringLiteral("바코드"), Qt::Key_F5, &frmNew::mnuBarCode_Click);

    mnuDel = menuBar->addMenu(QStringLiteral("삭제"));
    mnuDelField =
        addItem(mnuDel, QStringLiteral("필드삭제"), Qt::Key_Delete, &frmNew::mnuDelField_Click);

    mnuSize = menuBar->addMenu(QStringLiteral("사이즈"));
    mnuLand = addItem(mnuSize, QStringLiteral("가로"), {}, &frmNew::mnuLand_Click);
    mnuF = addItem(mnuSize, QStringLiteral("세로"), {}, &frmNew::mnuF_Click);
}

// An empty shortcut, passed as {}, leaves the item without a key.
QAction* frmNew::addItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                         void (frmNew::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// Runs in the constructor and again on a side switch. It reads no layout file: the objects come
// from the caller or from the designLoad hook afterwards.
void frmNew::Form_Load() {
    editing_.reset();
    // A name kept from the side before would let an arrow key move an object nobody chose.
    handling_.reset();
    move(Twips::toPixels(DesignerGeometry::WindowLeft),
         Twips::toPixels(DesignerGeometry::WindowTop));
    // The fallback size: applyDirection changes nothing when CardDirection names no known
    // direction.
    windowTwips_ =
        QSizeF(DesignerGeometry::Stored.windowWidth, DesignerGeometry::Stored.windowHeight);
    applyDirection(shared().layout.CardDirection);
    shared().DesignFilePath = LayoutNames::pathOf(shared().CardFileName);
    SSpCardBackGrd->refresh();
}

// A second call on a visible window sets the title, brings the window forward and returns Rejected
// at once, without a nested event loop. After exec() the object is gone, so no member may be
// touched there.
int frmNew::showModal(const QString& caption) {
    setWindowTitle(caption);
    if (isVisible()) {
        raise();
        activateWindow();
        return QDialog::Rejected;
    }
    return exec();
}

void frmNew::setBackSideCaption(const QString& caption) {
    mnuBackSide->setText(caption);
}

void frmNew::jum(const QString& name) {
    handling_.jum(name);
    SSpCardBackGrd->update();
}

void frmNew::objectsChanged() {
    SSpCardBackGrd->refresh();
}

// Resizes the canvas and leaves the objects where they are. CardDirection itself is not changed
// here; the menu handlers store it first.
void frmNew::applyDirection(const QString& direction) {
    const std::optional<DesignerGeometry::Size> size = DesignerGeometry::forDirection(direction);
    if (!size)
        return;
    objects_.canvas.width = size->canvasWidth;
    objects_.canvas.height = size->canvasHeight;
    windowTwips_ = QSizeF(size->windowWidth, size->windowHeight);
    SSpCardBackGrd->refresh();
}

void frmNew::setBackSideItemVisible(bool visible) {
    mnuBackSide->setVisible(visible);
}

bool frmNew::Form_Save() {
    AppError error;
    if (CardFormWriter::save(shared().DesignFilePath, objects_.side(shared().layout), &error))
        return true;
    Dialogs::message(errorBoxText(error), MsgIcon::Critical);
    return false;
}

void frmNew::mnuBackSide_Click() {
    // Read before the caption is swapped below. On a front the item says "뒷면 디자인", so toBack is
    // true, the title becomes the back's and the item then offers "앞면 디자인".
    const bool toBack = mnuBackSide->text() == kToBack;
    // A failed save stops the switch and keeps the design. Any answer but Yes goes on and drops
    // the unsaved changes.
    if (Dialogs::message(QStringLiteral("현재 디자인을 저장하겠습니까?"), MsgIcon::None,
                         MsgButtons::YesNo) == MsgAnswer::Yes &&
        !Form_Save())
        return;
    // The same window shows the other side, as a newly loaded one would.
    objects_ = DesignerSlots{};
    // This still derives DesignFilePath from the old CardFileName, which is why both are set again
    // below.
    Form_Load();
    setWindowTitle(toBack ? QStringLiteral("카드 디자인 - 뒷면")
                          : QStringLiteral("카드 디자인 - 앞면"));
    mnuBackSide->setText(toBack ? kToFront : kToBack);
    SharedState& s = shared();
    s.CardFileName = LayoutNames::otherSide(s.CardFileName);
    s.DesignFilePath = LayoutNames::pathOf(s.CardFileName);
    // The hook runs after the new name and path are in place. Without a hook the other side opens
    // empty.
    if (designerSeams().designLoad)
        designerSeams().designLoad(*this);
    objectsChanged();
}

// Accepted from showModal thus means saved and closed; the close box gives Rejected.
void frmNew::mnuSave_Click() {
    if (Form_Save())
        accept();
}

void frmNew::mnutest_Click() {
    if (Form_Save() && designerSeams().cardPrint)
        designerSeams().cardPrint(*this);
}

// The direction is kept in the shared layout, which Form_Save passes on and from which Form_Load
// sizes the other side after a switch.
void frmNew::mnuLand_Click() {
    shared().layout.CardDirection = QStringLiteral("가로");
    applyDirection(shared().layout.CardDirection);
}

void frmNew::mnuF_Click() {
    shared().layout.CardDirection = QStringLiteral("세로");
    applyDirection(shared().layout.CardDirection);
}

void frmNew::mnuImage_Click() {
    editing_.mnuImage();
    afterEdit();
}

void frmNew::mnuPic_Click() {
    editing_.mnuPic();
    afterEdit();
}

void frmNew::mnuStaticText_Click() {
    editing_.mnuStaticText();
    afterEdit();
}

void frmNew::mnuVariableText_Click() {
    editing_.mnuVariableText();
    afterEdit();
}

void frmNew::mnuBarCode_Click() {
    editing_.mnuBarCode();
    afterEdit();
}

void frmNew::mnuDelField_Click() {
    editing_.mnuDelField();
    afterEdit();
}

void frmNew::afterEdit() {
    SSpCardBackGrd->update();
}

void frmNew::openPropertyDialog(const QString& name) {
    if (designerSeams().openPropertyDialog)
        designerSeams().openPropertyDialog(*this, name);
    objectsChanged();
}

void frmNew::keyPressEvent(QKeyEvent* event) {
    // The window has no cancel button: Esc must not close it and lose the design.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // The result decides just the repaint; the key goes on to QDialog either way.
    if (handling_.keyDown(event->key(), event->modifiers()))
        SSpCardBackGrd->update();
    QDialog::keyPressEvent(event);
}
