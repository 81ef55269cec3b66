/*
 * Shows the card being composed for preview. Card_Preview runs the composition, which calls back
 * with the layout's direction so that the window takes its size, and then has the card area
 * repainted. The area reads the composition's surface by reference, so nothing is handed over
 * between composing and painting. Closing unloads the composition, and the same window serves the
 * next preview.
 */
#include "cardprint/frmissue.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QToolTip>

#include "cardform/CardPainter.h"
#include "cardprint/CardPaperSize.h"
#include "platform/Twips.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/WindowsFonts.h"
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
            // The mouse position is in pixels and the surface is asked in twips, so it is
            // converted at the resolution paintEvent draws with.
            const QString tip =
                surface_.toolTipAt(Twips::fromDevice(help->pos(), Twips::ScreenDpi));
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
    FormLooks::whiteBackground(this);
    PicBack = new CardArea(composition_.surface(), this);
    PicBack->setMouseTracking(true);
    unload();
}

frmissue& frmissue::form() {
    // The pointer becomes null when the window is destroyed, so the next call creates a new window
    // instead of returning a dead one.
    static QPointer<frmissue> instance;
    if (!instance)
        instance = new frmissue;
    return *instance;
}

QRect frmissue::cardArea() const {
    return PicBack->geometry();
}

void frmissue::unload() {
    composition_.unload();
    PicBack->setGeometry(QRect(QPoint(0, 0), pixelsOf(SurfaceArea::Designed)));
    setFixedSize(pixelsOf(DesignedSize));
}

void frmissue::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

void frmissue::sizeFor(const QString& direction) {
    // The size is read from the surface at the moment of the callback. Any direction other than
    // "가로", an empty one included, gets the portrait window.
    PicBack->setGeometry(QRect(QPoint(0, 0), pixelsOf(composition_.surface().PicBack.size)));
    setFixedSize(pixelsOf(direction == u"가로" ? LandscapeSize : PortraitSize));
}

std::optional<AppError> frmissue::Card_Preview(const QString& layoutPath,
                                               const PersonRecord& person) {
    // Runs on every return, so the area also repaints after a composition that stopped with an
    // error.
    const auto repaint = qScopeGuard([this] { PicBack->update(); });
    const std::optional<AppError> error = composition_.preview(
        layoutPath, person, [this](const QString& direction) { sizeFor(direction); });
    composition_.leaveIn(shared());
    return error;
}

int frmissue::Printer_page() {
    return CardPaperSize::page(shared().OutputDevice);
}

bool frmissue::Printer_pageSet(int n) {
    return CardPaperSize::pageSet(shared().OutputDevice, n);
}
