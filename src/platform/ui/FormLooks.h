#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QPushButton;
class QWidget;
class TwipsForm;
struct TwipsRect;

// The colours, fonts and buttons that windows give their controls.
namespace FormLooks {

const QColor DarkRed(0x80, 0x00, 0x00);

// A Windows font by its name; the installed stand-in draws it.
QFont font(const QString& family, double points, bool bold = false);
// Text colour, and a filled background when `back` is valid.
void colour(QWidget* widget, const QColor& text, const QColor& back = {});
// A white window, its group boxes included.
void whiteBackground(QWidget* window);
// A button with its tooltip (none when empty); Enter in a box does not press it.
QPushButton* button(const TwipsForm& form, const TwipsRect& place, const QString& caption,
                    const QString& tip = {});
// The same with a picture instead of a caption, drawn at 60 % of the button.
QPushButton* pictureButton(const TwipsForm& form, const TwipsRect& place, const QIcon& picture,
                           const QString& tip);

}  // namespace FormLooks
