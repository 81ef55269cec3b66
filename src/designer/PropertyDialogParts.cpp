/*
 * Holds the building and checking steps that property dialogs have in common: window set-up, the
 * position frame, colour swatches and the centimetre entries. positionFrame() creates the four
 * boxes that writeCentimetres() later reads back into an object's box. A value that cannot be
 * taken travels as a Refusal from writeCentimetres() to the dialog, which passes it to
 * showRefusal().
 */
#include "designer/PropertyDialogParts.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "designer/CentimetreBox.h"
#include "designer/DesignerSlots.h"
#include "platform/ui/Dialogs.h"

namespace PropertyDialogParts {

void setUp(QDialog* dialog, const char* name, const QString& caption, int width, int height) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    TwipsForm::fixSize(dialog, width, height);
    dialog->setFont(QFont(QStringLiteral("NanumGothic"), 9));
}

CentimetreBoxes positionFrame(const TwipsForm& form, const TwipsRect& place,
                              const std::array<const char*, 4>& names) {
    const TwipsForm frame(form.add<QGroupBox>(place, QStringLiteral("위치")));
    frame.label(QStringLiteral("폭   :"), {120, 390, 720, 255});
    frame.label(QStringLiteral("높이 :"), {2220, 390, 720, 255});
    frame.label(QStringLiteral("X좌표 :"), {120, 750, 720, 255});
    frame.label(QStringLiteral("Y좌표 :"), {2220, 750, 720, 255});
    CentimetreBoxes boxes;
    // The names are taken in the order width, height, left, top.
    boxes.width = TwipsForm::named(frame.box({840, 360, 1215, 300}), names[0]);
    boxes.height = TwipsForm::named(frame.box({2940, 360, 1215, 300}), names[1]);
    boxes.left = TwipsForm::named(frame.box({840, 720, 1215, 300}), names[2]);
    boxes.top = TwipsForm::named(frame.box({2940, 720, 1215, 300}), names[3]);
    return boxes;
}

void placeBeside(QDialog* dialog, QWidget* designer) {
    if (!designer)
        return;
    const QRect frame = designer->frameGeometry();
    // frameGeometry() includes the title bar and border, and move() places the frame too, so the
    // windows meet without overlapping. QRect::right() would be one pixel less than x plus width.
    dialog->move(frame.x() + frame.width(), frame.y());
}

void noDefaultButton(QDialog* dialog) {
    // Only buttons that exist already are found, so the call belongs after the last one is
    // created. A QPushButton in a QDialog is auto-default from the start.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

namespace {

void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    // A disabled widget is painted from the Disabled group, so setting the active colours alone
    // would not show on a disabled swatch.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

}  // namespace

void setSwatch(QWidget* swatch, const QColor& back) {
    swatch->setAutoFillBackground(true);
    setRole(swatch, QPalette::Base, back);
    setRole(swatch, QPalette::Window, back);
}

void setSwatchText(QWidget* swatch, const QColor& text) {
    setRole(swatch, QPalette::Text, text);
}

void showRefusal(const Refusal& refusal) {
    Dialogs::message(refusal.message, MsgIcon::Warning);
    if (!refusal.box)
        return;
    refusal.box->setFocus();
    // A combo box has a line edit only while it is editable; otherwise it just gets the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(refusal.box))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(refusal.box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

std::optional<Refusal> writeCentimetres(TwipsBox& box, const CentimetreBoxes& boxes) {
    using CentimetreBox::Kind;
    struct Entry {
        float& value;
        QLineEdit* edit;
        Kind kind;
    };
    const Entry entries[] = {{box.width, boxes.width, Kind::Size},
                             {box.height, boxes.height, Kind::Size},
                             {box.left, boxes.left, Kind::Position},
                             {box.top, boxes.top, Kind::Position}};
    std::optional<Refusal> first;
    // The loop goes on past a refusal: with width and left refused, height and top are still
    // written and the width's refusal is returned.
    for (const Entry& entry : entries) {
        const CentimetreBox::Reading reading = CentimetreBox::read(entry.edit->text(), entry.kind);
        if (reading.twips)
            entry.value = *reading.twips;
        else if (!first)
            first = Refusal{entry.edit, reading.refusal};
    }
    return first;
}

}  // namespace PropertyDialogParts
