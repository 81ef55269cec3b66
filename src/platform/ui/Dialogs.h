#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Message and input boxes. Every window asks through this one layer, so that tests can
// answer from a script and read back exactly what was shown.
enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct ShownBox {
    enum class Kind { Message, Input } kind = Kind::Message;
    QString text;   // lines joined with "\n"
    QString title;  // empty: no title of its own (the application's title shows)
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    QString defaultText;  // input boxes
    bool masked = false;  // input boxes
};

class Dialogs {
  public:
    static MsgAnswer message(const QString& text, MsgIcon icon = MsgIcon::None,
                             MsgButtons buttons = MsgButtons::Ok, const QString& title = {});
    // nullopt when cancelled.
    static std::optional<QString> input(const QString& prompt, const QString& title = {},
                                        const QString& defaultText = {}, bool masked = false);

    // The title boxes show when they have none of their own. Set once at start; windows'
    // captions do not carry it.
    static QString applicationTitle();
    static void setApplicationTitle(const QString& title);

    // A handler replaces the real boxes (tests). Answers: for a message the MsgAnswer, for an
    // input box the text, nullopt meaning cancelled.
    struct Answer {
        MsgAnswer button = MsgAnswer::Ok;
        std::optional<QString> text;
    };
    using Handler = std::function<Answer(const ShownBox&)>;
    static void setHandler(Handler handler);
    static void clearHandler();
};
