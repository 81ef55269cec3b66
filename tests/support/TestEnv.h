#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <optional>

#include "platform/ui/Dialogs.h"

// A private world for one test: XDG_DATA_HOME (and so the program folder) and ODBCINI point
// into a temporary folder, the shared state and the exit flag start fresh.
class TestEnv {
  public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString root() const { return dir_.path(); }
    QString programFolder() const;
    QString odbcIni() const;
    // Writes a file below the program folder (parents created).
    void writeFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relative) const;
    bool exists(const QString& relative) const;

  private:
    QTemporaryDir dir_;
    QByteArray oldXdg_;
    QByteArray oldOdbcIni_;
};

// Answers message and input boxes from a script and keeps what was shown. When the script
// runs out, a message box answers its first button and an input box is cancelled.
class BoxScript {
  public:
    BoxScript();
    ~BoxScript();
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    BoxScript& answer(MsgAnswer button);
    BoxScript& type(const QString& text);  // an input box answered with OK and this text
    BoxScript& cancelInput();

    const QList<ShownBox>& shown() const { return shown_; }
    QStringList texts() const;
    int remaining() const { return static_cast<int>(answers_.size()); }

  private:
    QList<Dialogs::Answer> answers_;
    QList<ShownBox> shown_;
};

// What a window test works in: a private world with scripted message boxes, made afresh for
// each test function (emplaced in init(), reset in cleanup()).
struct ScriptedEnv {
    TestEnv env;
    BoxScript boxes;
};
