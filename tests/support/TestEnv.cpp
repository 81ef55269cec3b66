/*
 * Redirects the process environment into a temporary folder for the life of one object, and
 * scripts the program's message boxes for the life of another. File helpers resolve relative paths
 * through the program folder, which follows the redirected XDG_DATA_HOME. Both objects change
 * process-wide state in their constructor and undo it in their destructor, so two of a kind should
 * not overlap.
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <odbcinst.h>

#include "platform/AppExit.h"
#include "platform/Paths.h"
#include "store/SharedState.h"

// unixODBC caches what it read from odbc.ini for up to 20 seconds, whichever file $ODBCINI
// names; a successful write anywhere clears the cache.
static void forgetCachedOdbcIni(const QString& folder) {
    const QByteArray scratch = (folder + "/odbc-cache-reset.ini").toUtf8();
    // A null key removes a whole section, so this counts as a write while the real odbc.ini stays
    // untouched.
    SQLWritePrivateProfileString("reset", nullptr, nullptr, scratch.constData());
}

TestEnv::TestEnv() {
    oldXdg_ = qgetenv("XDG_DATA_HOME");
    oldOdbcIni_ = qgetenv("ODBCINI");
    // The variables must be set before the program folder is created below, or it would be made in
    // the user's own data folder.
    qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
    qputenv("ODBCINI", (dir_.path() + "/odbc.ini").toUtf8());
    forgetCachedOdbcIni(dir_.path());
    Paths::ensureFolder(Paths::programFolder());
    resetSharedState();
    AppExit::reset();
}

TestEnv::~TestEnv() {
    resetSharedState();
    AppExit::reset();
    qputenv("XDG_DATA_HOME", oldXdg_);
    qputenv("ODBCINI", oldOdbcIni_);
    // Without this, entries read from the temporary odbc.ini could still be served after ODBCINI
    // points elsewhere.
    forgetCachedOdbcIni(dir_.path());
}

QString TestEnv::programFolder() const {
    return Paths::programFolder();
}

QString TestEnv::odbcIni() const {
    return dir_.path() + "/odbc.ini";
}

void TestEnv::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString path = Paths::inProgramFolder(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TestEnv::readFile(const QString& relative) const {
    QFile file(Paths::inProgramFolder(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestEnv::exists(const QString& relative) const {
    return QFileInfo::exists(Paths::inProgramFolder(relative));
}

BoxScript::BoxScript() {
    // The handler captures this object, so it must stay in place until the destructor clears the
    // handler.
    Dialogs::setHandler([this](const ShownBox& box) {
        shown_ << box;
        // Answers are used in the order they were queued, whatever kind of box asks.
        if (!answers_.isEmpty())
            return answers_.takeFirst();
        Dialogs::Answer a;
        // With the script used up, YesNo and YesNoCancel get Yes, and other button sets get Ok.
        a.button = (box.buttons == MsgButtons::YesNo || box.buttons == MsgButtons::YesNoCancel)
                       ? MsgAnswer::Yes
                       : MsgAnswer::Ok;
        return a;
    });
}

BoxScript::~BoxScript() {
    Dialogs::clearHandler();
}

BoxScript& BoxScript::answer(MsgAnswer button) {
    Dialogs::Answer a;
    a.button = button;
    answers_ << a;
    return *this;
}

BoxScript& BoxScript::type(const QString& text) {
    Dialogs::Answer a;
    a.button = MsgAnswer::Ok;
    a.text = text;
    answers_ << a;
    return *this;
}

BoxScript& BoxScript::cancelInput() {
    Dialogs::Answer a;
    a.button = MsgAnswer::Cancel;
    answers_ << a;
    return *this;
}

QStringList BoxScript::texts() const {
    QStringList list;
    for (const ShownBox& b : shown_)
        list << b.text;
    return list;
}
