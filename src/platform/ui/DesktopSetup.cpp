#include "platform/ui/DesktopSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QTranslator>

#include "platform/ui/ButtonIcons.h"
#include "platform/ui/Dialogs.h"

namespace DesktopSetup {

void install(const QString& title) {
    // Not the application display name: Qt would append it to every caption.
    Dialogs::setApplicationTitle(title);
    loadQtTranslation();
    QApplication::setWindowIcon(applicationIcon());
    // A desktop without a theme of its own still finds the common icons.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == u"hicolor")
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

bool loadQtTranslation() {
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QIcon applicationIcon() {
    return ButtonIcons::painted(
        [](QPainter& p) {
            // The card.
            p.setPen(QPen(QColor(0x1f, 0x3a, 0x68), 3));
            p.setBrush(QColor(0xf4, 0xf7, 0xfc));
            p.drawRoundedRect(QRectF(3, 12, 58, 40), 5, 5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2f, 0x6f, 0xc0));
            p.drawRect(QRectF(4.5, 13.5, 55, 8));
            // The photo and the text lines.
            p.setBrush(QColor(0x9a, 0xa8, 0xbd));
            p.drawRect(QRectF(9, 25, 14, 20));
            p.setBrush(QColor(0x1f, 0x3a, 0x68));
            for (int line = 0; line < 3; ++line)
                p.drawRect(QRectF(28, 27 + line * 7, 26 - line * 6, 3));
        },
        64);
}

}  // namespace DesktopSetup
