/*
 * Creates labels, edit boxes and combo boxes on one parent from positions given in twips, and
 * converts those to pixels on the way. The creating methods leave the finishing to shared helpers:
 * sizedAt for labels that follow their text, takeDigitsOnly for number boxes and setTyping for
 * combo boxes.
 */
#include "platform/ui/TwipsForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/Twips.h"

QRect TwipsForm::pixels(const TwipsRect& twips) {
    return Twips::toPixelRect(twips.left, twips.top, twips.width, twips.height);
}

void TwipsForm::place(QWidget* widget, const TwipsRect& twips) {
    widget->setGeometry(pixels(twips));
}

void TwipsForm::fixSize(QWidget* window, int widthTwips, int heightTwips) {
    window->setFixedSize(Twips::toPixels(widthTwips), Twips::toPixels(heightTwips));
}

void TwipsForm::setName(QWidget* widget, const QString& name) {
    widget->setObjectName(name);
}

QLabel* TwipsForm::label(const QString& text, int left, int top) const {
    return sizedAt(new QLabel(text, parent_), left, top);
}

QLabel* TwipsForm::label(const QString& text, int left, int top, const QFont& font) const {
    auto* label = new QLabel(text, parent_);
    label->setFont(font);
    return sizedAt(label, left, top);
}

// The size follows the font, so it is taken after the font is set.
QLabel* TwipsForm::sizedAt(QLabel* label, int left, int top) {
    label->move(Twips::toPixels(left), Twips::toPixels(top));
    label->adjustSize();
    return label;
}

// Unlike the labels placed by a point, this one keeps the given rectangle whatever its text.
QLabel* TwipsForm::label(const QString& text, const TwipsRect& twips) const {
    return add<QLabel>(twips, text);
}

QLineEdit* TwipsForm::box(const TwipsRect& twips, int maxLength) const {
    auto* box = add<QLineEdit>(twips);
    // Zero or less leaves Qt's own limit in place.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QLineEdit* TwipsForm::digitBox(const TwipsRect& twips, int digits) const {
    auto* box = add<QLineEdit>(twips);
    takeDigitsOnly(box, digits);
    return box;
}

void TwipsForm::takeDigitsOnly(QLineEdit* box, int digits) {
    box->setMaxLength(digits);
    // For 4 digits the pattern is [0-9]{0,4}, which also accepts an empty box. The validator
    // checks what the user enters, not text set by code, and belongs to the box, which deletes it.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), box));
}

QComboBox* TwipsForm::combo(const TwipsRect& twips, ComboTyping typing) const {
    auto* combo = add<QComboBox>(twips);
    setTyping(combo, typing);
    return combo;
}

void TwipsForm::setTyping(QComboBox* combo, ComboTyping typing) {
    if (typing == ComboTyping::None) {
        combo->setEditable(false);
        return;
    }
    // Has to come before the steps below: the line edit and its completer exist only while the
    // combo box is editable.
    combo->setEditable(true);
    // Otherwise Enter would add the typed text to the list as a new entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (typing == ComboTyping::NeverChooses) {
        // Completing a typed text would choose an entry as well, so the completer goes too.
        combo->setCompleter(nullptr);
        // The combo box itself takes a finished typed text that matches an entry as a choice.
        QObject::disconnect(combo->lineEdit(), SIGNAL(editingFinished()), combo, nullptr);
    }
}
