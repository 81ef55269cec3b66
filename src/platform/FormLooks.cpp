/*
 * Gives widgets a common look: fonts, text and back colours, and push buttons with a caption or an
 * icon. The picture button is the plain button with an empty caption, so both get the same tool
 * tip and Enter key handling.
 */
#include "platform/FormLooks.h"

#include <QPushButton>
#include <QWidget>

#include "platform/TwipsForm.h"
#include "platform/WhiteWindow.h"
#include "platform/WindowsFonts.h"

QFont FormLooks::font(const QString& family, double points, bool bold) {
    WindowsFonts::installSubstitutes();
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void FormLooks::colour(QWidget* widget, const QColor& text, const QColor& back) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    if (back.isValid()) {
        palette.setColor(QPalette::Window, back);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void FormLooks::whiteBackground(QWidget* window) {
    WhiteWindow::apply(window);
}

QPushButton* FormLooks::button(const TwipsForm& form, const TwipsRect& place,
                               const QString& caption, const QString& tip) {
    auto* button = form.add<QPushButton>(place, caption);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    // In a QDialog push buttons are auto-default, and Enter would press one of them without its
    // being chosen.
    button->setAutoDefault(false);
    return button;
}

QPushButton* FormLooks::pictureButton(const TwipsForm& form, const TwipsRect& place,
                                      const QIcon& picture, const QString& tip) {
    QPushButton* button = FormLooks::button(form, place, {}, tip);
    button->setIcon(picture);
    // Taken from the button's size at this moment; a later resize does not change the icon.
    button->setIconSize(button->size() * 0.6);
    return button;
}
