/*
 * Supplies button icons from the desktop theme, or paints them when the theme has none of the
 * names tried. Each painted picture is drawn in a square of 32 units and scaled to every pixmap
 * size, so the coordinates below are units of that square and not pixels.
 */
#include "platform/ui/ButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>

namespace ButtonIcons {

namespace {

// Names in order of preference, since icon() takes the first the theme has. An empty list leads
// straight to the drawn picture.
QStringList themeNames(Picture picture) {
    switch (picture) {
        case Picture::NewRecord:
            return {QStringLiteral("document-new")};
        case Picture::Search:
            return {QStringLiteral("edit-find"), QStringLiteral("system-search")};
        case Picture::Print:
            return {QStringLiteral("document-print"), QStringLiteral("printer")};
        case Picture::PrintPreview:
            return {QStringLiteral("document-print-preview")};
    }
    return {};
}

const QColor kInk(0x30, 0x36, 0x40);

// A sheet whose top right corner is cut by 8 units; the two lines at the end draw the fold inside
// the cut.
void page(QPainter& p, const QRectF& r) {
    QPainterPath outline;
    outline.moveTo(r.topLeft());
    outline.lineTo(r.right() - 8, r.top());
    outline.lineTo(r.right(), r.top() + 8);
    outline.lineTo(r.bottomRight());
    outline.lineTo(r.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::white);
    p.drawPath(outline);
    p.drawLine(QPointF(r.right() - 8, r.top()), QPointF(r.right() - 8, r.top() + 8));
    p.drawLine(QPointF(r.right() - 8, r.top() + 8), QPointF(r.right(), r.top() + 8));
}

void magnifier(QPainter& p, const QPointF& centre, double radius) {
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    // 0.7071 is the cosine of 45 degrees, so the handle starts on the rim. For centre 13 and
    // radius 8 it runs from about 18.7 to 25.1 on both axes.
    const double d = radius * 0.7071;
    p.drawLine(centre + QPointF(d, d), centre + QPointF(d + radius * 0.8, d + radius * 0.8));
    // The lens comes after the handle, so its fill covers the handle's inner end.
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(0xd8, 0xe8, 0xf8));
    p.drawEllipse(centre, radius, radius);
}

void draw(QPainter& p, Picture picture) {
    switch (picture) {
        case Picture::NewRecord:
            page(p, {7, 3, 22, 28});
            p.setPen(QPen(QColor(0x2e, 0x8b, 0x3a), 4, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(18, 13), QPointF(18, 25));
            p.drawLine(QPointF(12, 19), QPointF(24, 19));
            break;
        case Picture::Search:
            magnifier(p, {13, 13}, 8);
            break;
        case Picture::Print:
            p.setPen(QPen(kInk, 2));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 3, 14, 10));  // paper going in
            // Order matters: the body hides the lower edge of the incoming paper, and the printed
            // sheet then lies over the body.
            p.setBrush(QColor(0x9a, 0xa3, 0xb0));
            p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);  // body
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 20, 14, 9));  // printed sheet
            p.drawLine(QPointF(12, 24), QPointF(20, 24));
            break;
        case Picture::PrintPreview:
            page(p, {4, 2, 20, 26});
            p.setPen(QPen(kInk, 1.5));
            for (int line = 0; line < 3; ++line)
                p.drawLine(QPointF(8, 10 + line * 5), QPointF(18, 10 + line * 5));
            // Drawn last so that the lens covers the ends of the text lines it overlaps.
            magnifier(p, {19, 19}, 6);
            break;
    }
}

}  // namespace

QIcon painted(const std::function<void(QPainter&)>& draw, int designSize) {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // At 48 pixels and a design size of 32 the factor is 1.5, so a pen 2 units wide becomes 3
        // pixels.
        p.scale(double(size) / designSize, double(size) / designSize);
        draw(p);
        // The painter has to finish with the pixmap before the icon takes it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon drawn(Picture picture) {
    return painted([picture](QPainter& p) { draw(p, picture); }, 32);
}

QIcon icon(Picture picture) {
    for (const QString& name : themeNames(picture)) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return drawn(picture);
}

}  // namespace ButtonIcons
