/*
 * Owns the surface on which a card side is composed, and shows it in a window. Preview and print
 * composition share IssueFile_Load: the caller sets the mode, the surface is cleared, and the
 * layout's lines run through a reader into a composer that fills the surface. A print job also
 * passes its page; a preview passes none. The child widget reads the same surface by reference, so
 * it needs only a repaint after composing. Because there is one surface and one set of members,
 * each composition replaces the one before.
 */
#include "cardprint/frmissue.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QToolTip>

#include "cardform/CardFormFile.h"
#include "cardform/CardPainter.h"
#include "cardform/LayoutNames.h"
#include "cardprint/CardPaperSize.h"
#include "cardprint/CardPrintJob.h"
#include "platform/Codepage.h"
#include "platform/Twips.h"
#include "platform/WindowsFonts.h"
#include "store/Clock.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"

namespace {

QSize pixelsOf(const QSizeF& twips) {
    return {Twips::toPixels(twips.width()), Twips::toPixels(twips.height())};
}

}  // namespace

// PicBack: the card area, showing the surface at screen resolution.
class frmissue::CardArea : public QWidget {
  public:
    CardArea(const IssueSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        CardPainter card(painter, Twips::ScreenDpi, CardPainter::Mode::Screen, palette());
        surface_.paint(card);
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QString tip =
                surface_.toolTipAt(Twips::fromDevice(help->pos(), Twips::ScreenDpi));
            // Hiding is needed when the pointer moves to a place without a tip, or the previous
            // object's tip could stay up.
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        return QWidget::event(event);
    }

  private:
    const IssueSurface& surface_;
};

frmissue::frmissue(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    WindowsFonts::installSubstitutes();
    setWindowTitle(QStringLiteral("발급 카드"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    PicBack = new CardArea(surface_, this);
    PicBack->setMouseTracking(true);
    // Comes last because it sizes the card area, which must exist by then.
    unload();
}

frmissue& frmissue::form() {
    // The guarded pointer becomes null if the window is ever deleted, so the next call creates a
    // new one.
    static QPointer<frmissue> instance;
    if (!instance)
        instance = new frmissue;
    return *instance;
}

QRect frmissue::cardArea() const {
    return PicBack->geometry();
}

void frmissue::unload() {
    members_.PreviewMode = false;
    members_.BarPrintWidth = 0;
    members_.BarPrintHeight = 0;
    surface_.clear();
    // clear() keeps the card area's size, so a previewed card's size has to be undone separately.
    surface_.PicBack.size = SurfaceArea::Designed;
    PicBack->setGeometry(QRect(QPoint(0, 0), pixelsOf(SurfaceArea::Designed)));
    setFixedSize(pixelsOf(DesignedSize));
}

// Closing hides the window without deleting it, so the state is reset here for the next use of the
// same instance.
void frmissue::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

// Uses the card area's size as it stands in the surface, so that must be set before the call. Any
// direction other than "가로", an empty one included, gives the portrait window.
void frmissue::sizeFor(const QString& direction) {
    PicBack->setGeometry(QRect(QPoint(0, 0), pixelsOf(surface_.PicBack.size)));
    setFixedSize(pixelsOf(direction == u"가로" ? LandscapeSize : PortraitSize));
}

CardPageResult frmissue::IssueFile_Load(const QString& path, const CardPage* page) {
    members_.PairLeft = 0;
    members_.PairWidth2 = 0;
    // Each side starts on an empty surface, so that nothing of an earlier layout shows or
    // prints with it.
    surface_.clear();
    // Created before the file is read so that every way out repaints; when the layout cannot be
    // read, the preview goes blank and does not keep the old card.
    const auto repaint = qScopeGuard([this] { PicBack->update(); });
    AppError error;
    const auto lines = CardFormFile::readLines(path, &error);
    if (!lines)
        return {{}, error, false};
    SharedState& state = shared();
    const auto person = PersonRecords::current();
    CardComposer composer({surface_, members_, pictures_, state, *person, Clock::now(),
                           LayoutNames::isBackSide(path), page,
                           [this](const QString& direction) { sizeFor(direction); }});
    // The composer receives the layout's items while read() runs. finish() must come after the
    // last of them and before the result is taken.
    CardFormReader(state.layout, state.object).read(*lines, composer);
    composer.finish();
    return composer.result();
}

std::optional<AppError> frmissue::Card_Preview() {
    // Set before loading, because the composer works on these members; composePage sets the
    // opposite.
    members_.PreviewMode = true;
    return IssueFile_Load(trimBlanks(shared().CardFormPath), nullptr).error;
}

CardPageResult frmissue::composePage(const QString& layoutPath, const CardPage& page) {
    members_.PreviewMode = false;
    return IssueFile_Load(trimBlanks(layoutPath), &page);
}

std::optional<int> frmissue::Card_Prt(std::optional<AppError>* untold) {
    return CardPrintJob::run(PrintPath::PrinterObject, untold);
}

std::optional<int> frmissue::Card_Prt_Front() {
    return CardPrintJob::run(PrintPath::DeviceContext);
}

PrintOffsets frmissue::PRTSET_Get() {
    return PrinterOffsetFile::offsets();
}

int frmissue::Printer_page() {
    return CardPaperSize::page(shared().OutputDevice);
}

bool frmissue::Printer_pageSet(const int& n) {
    return CardPaperSize::pageSet(shared().OutputDevice, n);
}
