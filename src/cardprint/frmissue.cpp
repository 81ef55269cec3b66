#include "cardprint/frmissue.h"

#include <QPointer>

#include "cardprint/CardPaperSize.h"
#include "store/SharedState.h"

frmissue::frmissue(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("발급 카드"));
}

frmissue& frmissue::form() {
    static QPointer<frmissue> instance;
    if (!instance)
        instance = new frmissue;
    return *instance;
}

int frmissue::Printer_page() {
    return CardPaperSize::page(shared().OutputDevice);
}

bool frmissue::Printer_pageSet(const int& n) {
    return CardPaperSize::pageSet(shared().OutputDevice, n);
}
