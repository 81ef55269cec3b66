#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

#include <QWidget>

#include "platform/ui/TwipsForm.h"

class QDialog;
class QLineEdit;
struct CardBox;
using TwipsBox = CardBox;

// Pieces the three property dialogs share.
namespace PropertyDialogParts {
// A fixed single border with a close box and no minimise or maximise button.
inline constexpr Qt::WindowFlags FixedDialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                               Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                               Qt::WindowCloseButtonHint;
// Object name, caption, fixed size in twips and the dialogs' font.
void setUp(QDialog* dialog, const char* name, const QString& caption, int width, int height);

// The frame "위치" with the width, height, X and Y boxes in centimetres.
struct CentimetreBoxes {
    QLineEdit* width = nullptr;
    QLineEdit* height = nullptr;
    QLineEdit* left = nullptr;
    QLineEdit* top = nullptr;
};
CentimetreBoxes positionFrame(const TwipsForm& form, const TwipsRect& place,
                              const std::array<const char*, 4>& names);

// The dialog's left edge at the designer window's right edge, its top at the designer's top.
void placeBeside(QDialog* dialog, QWidget* designer);
// No button takes Enter: Enter in a box is the box's own action.
void noDefaultButton(QDialog* dialog);
// A disabled box used as a colour swatch.
void setSwatch(QWidget* swatch, const QColor& back);
void setSwatchText(QWidget* swatch, const QColor& text);

// A refused entry: its box and what the operator is told.
struct Refusal {
    QWidget* box = nullptr;
    QString message;
};
// The message box, then the focus to the refused box with its text selected.
void showRefusal(const Refusal& refusal);

// Width, height, left and top, in this order, from four centimetre boxes. A refused value
// leaves its property as it was; the first refusal is returned.
std::optional<Refusal> writeCentimetres(TwipsBox& box, const CentimetreBoxes& boxes);
}  // namespace PropertyDialogParts
