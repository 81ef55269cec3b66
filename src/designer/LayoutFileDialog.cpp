/*
 * Lays out a file list above an action button and a close button and fills the list while
 * constructing. The action button is not connected here: the derived dialog connects it, asks
 * chosenName() what to act on and calls listFiles() again once the folder has changed.
 */
#include "designer/LayoutFileDialog.h"

#include <QListWidget>
#include <QPushButton>

#include "cardform/LayoutNames.h"
#include "platform/Twips.h"
#include "platform/ui/WindowPlacement.h"

LayoutFileDialog::LayoutFileDialog(QWidget* parent, const QString& caption, int widthTwips,
                                   const QString& actionCaption)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      list_(new QListWidget(this)),
      action_(new QPushButton(actionCaption, this)),
      close_(new QPushButton(QStringLiteral("닫  기"), this)) {
    setWindowTitle(caption);
    setFixedSize(Twips::toPixels(widthTwips), Twips::toPixels(4095));
    const int inner = widthTwips - 240;
    // At a width of 4440 twips, inner is 4200 and each button 2040, so the second starts at 2280
    // and ends at 4320, 120 short of the edge.
    const int button = (inner - 120) / 2;
    list_->setGeometry(Twips::toPixelRect(120, 120, inner, 3135));
    action_->setGeometry(Twips::toPixelRect(120, 3375, button, 555));
    close_->setGeometry(Twips::toPixelRect(240 + button, 3375, button, 555));
    for (QPushButton* each : {action_, close_})
        each->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    WindowPlacement::centreHorizontally(this, 800);
    listFiles();
}

void LayoutFileDialog::listFiles() {
    list_->clear();
    list_->addItems(LayoutNames::files());
}

QString LayoutFileDialog::chosenName() const {
    const QListWidgetItem* item = list_->currentItem();
    // Keyboard focus can make an item current without selecting it, so being current is not
    // enough.
    return item && item->isSelected() ? item->text() : QString();
}
