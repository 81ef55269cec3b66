/*
 * Shows message and input boxes and turns Qt's results into the program's own answers. Both kinds
 * first describe themselves in a ShownBox; if a handler is set it answers from that description
 * and no window opens. Otherwise a modal Qt box runs over the active window. The handler and the
 * application title are shared by all callers and last as long as the program.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

Dialogs::Handler& handler() {
    static Dialogs::Handler instance;
    return instance;
}

QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return QMessageBox::Ok;
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Every enumerator returns above, so only a value from outside the enumeration gets here.
    return QMessageBox::Ok;
}

MsgAnswer fromQt(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Retry:
            return MsgAnswer::Retry;
        // Ok itself comes through here, and so does any value without a case of its own.
        default:
            return MsgAnswer::Ok;
    }
}

// A box closed without a button (Escape, close box) answers like its last button.
MsgAnswer dismissAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        // OkCancel, YesNoCancel and RetryCancel all have Cancel as their last button.
        default:
            return MsgAnswer::Cancel;
    }
}

}  // namespace

static QString& storedTitle() {
    static QString title = QStringLiteral("carddesk");
    return title;
}

QString Dialogs::applicationTitle() {
    return storedTitle();
}

void Dialogs::setApplicationTitle(const QString& title) {
    storedTitle() = title;
}

MsgAnswer Dialogs::message(const QString& text, MsgIcon icon, MsgButtons buttons,
                           const QString& title) {
    ShownBox box;
    box.text = text;
    box.title = title;
    box.icon = icon;
    box.buttons = buttons;
    // The handler sees the title as the caller gave it, empty included; the application title is
    // filled in only for the real box below.
    if (handler())
        return handler()(box).button;

    QMessageBox mb(toQtIcon(icon), title.isEmpty() ? applicationTitle() : title, text,
                   toQtButtons(buttons), QApplication::activeWindow());
    const int result = mb.exec();
    // Without a clicked button the result need not name one, and fromQt would turn an unknown
    // value into Ok. The button set decides instead: YesNo gives No.
    if (mb.clickedButton() == nullptr)
        return dismissAnswer(buttons);
    return fromQt(result);
}

std::optional<QString> Dialogs::input(const QString& prompt, const QString& title,
                                      const QString& defaultText, bool masked) {
    ShownBox box;
    box.kind = ShownBox::Kind::Input;
    box.text = prompt;
    box.title = title;
    box.buttons = MsgButtons::OkCancel;
    box.defaultText = defaultText;
    box.masked = masked;
    // Only the text of the handler's answer counts here; its button is ignored, and an answer
    // without text means cancelled.
    if (handler())
        return handler()(box).text;

    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // Accepting an empty line returns an empty string, so callers can tell it from a cancelled
    // box.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void Dialogs::setHandler(Handler h) {
    handler() = std::move(h);
}

void Dialogs::clearHandler() {
    handler() = nullptr;
}
