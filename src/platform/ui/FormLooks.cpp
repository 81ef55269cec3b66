/*
 * Sets fonts and colours on widgets and creates buttons through a TwipsForm. Colours go through
 * each widget's palette; only the group boxes of a white window need a style sheet.
 */
#include "platform/ui/FormLooks.h"

#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowsFonts.h"

QFont FormLooks::font(const QString& family, double points, bool bold) {
    // Comes first, so that the family name can find its substitute when the font is used.
    WindowsFonts::installSubstitutes();
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void FormLooks::colour(QWidget* widget, const QColor& text, const QColor& back) {
    QPalette palette = widget->palette();
    // Labels draw with WindowText and edit boxes with Text, so setting both lets one call serve
    // either.
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    if (back.isValid()) {
        palette.setColor(QPalette::Window, back);
        // A child widget does not paint its Window colour unless told to fill its background.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void FormLooks::whiteBackground(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    // The style would tint the insides of group boxes grey; their frames stay a thin line with
    // the title set into it.
    window->setStyleSheet(QStringLiteral(
        "QGroupBox { background: transparent; border: 1px solid #b4b4b4; border-radius: 2px;"
        " margin-top: 0.6em; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0 2px; }"));
}

QPushButton* FormLooks::button(const TwipsForm& form, const TwipsRect& place,
                               const QString& caption, const QString& tip) {
    auto* button = form.add<QPushButton>(place, caption);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    // Qt turns this on for buttons inside a dialog, where Enter would then press one.
    button->setAutoDefault(false);
    return button;
}

QPushButton* FormLooks::pictureButton(const TwipsForm& form, const TwipsRect& place,
                                      const QIcon& picture, const QString& tip) {
    QPushButton* button = FormLooks::button(form, place, {}, tip);
    button->setIcon(picture);
    // Needs the button's final size, so it follows the placing: a button of 40 x 30 pixels gets a
    // picture of 24 x 18.
    button->setIconSize(button->size() * 0.6);
    return button;
}
