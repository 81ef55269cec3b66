/*
 * Runs the test program a second time as another issue desk and talks to it in text lines over its
 * standard input and output. The parent's start() puts the key flag, university name and person
 * into the environment; in the child, runIfAsked() finds the flag and runDesk() opens the desk,
 * says "ready" and answers one command at a time. Commands work through the
 * IssueRecord::beforeCommit() hook, which is set anew before each press of the issue button. The
 * parent must read every answer before it expects the next, because answers carry no mark of their
 * command.
 */
#include "support/DeskProcess.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <csignal>
#include <iostream>
#include <string>

#include <unistd.h>

#include "desk/FrmInput.h"
#include "desk/IssueRecord.h"
#include "desk/PersonSearch.h"
#include "shell/AppWiring.h"
#include "shell/MDIMainForm.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"
#include "support/IssueWorld.h"
#include "support/PrivatePostgres.h"
#include "support/TestEnv.h"

namespace {

// Only its presence makes a process a desk, so an empty key flag still counts; its value is the
// flag itself.
const char* const kDesk = "CARDDESK_OTHER_DESK";  // the key flag
const char* const kUniv = "CARDDESK_OTHER_UNIV";
const char* const kFieldOne = "CARDDESK_OTHER_FIELD";
const char* const kAutoId = "CARDDESK_OTHER_AUTOID";

// The flush of std::endl matters: standard output to a pipe is buffered, and an unflushed line
// would leave the parent waiting until its time runs out.
void say(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

// End of input reads as "quit", so the desk ends by itself when the parent has gone or closed the
// pipe.
QString nextLine() {
    std::string line;
    if (!std::getline(std::cin, line))
        return QStringLiteral("quit");
    return QString::fromStdString(line).trimmed();
}

int runDesk() {
    wireApplication();
    IssueWorld::useIssueState(qEnvironmentVariable(kDesk));
    shared().UnivName = qEnvironmentVariable(kUniv);
    BoxScript boxes;
    MDIMainForm main;
    main.show();
    shared().UserConn = ConnectModule::openDataSource(ConnectModule::UserDataSource());
    shared().IssueConn = ConnectModule::openDataSource(ConnectModule::IssueDataSource());
    main.openMenuWindow(QStringLiteral("mnuInput"));
    auto* desk = main.findChild<FrmInput*>();
    if (!desk)
        return 2;
    desk->cmbFormName->setCurrentText(QStringLiteral("card.cdf"));
    // An unset variable gives 0, and 0 means a search by data field 1.
    const int autoId = qEnvironmentVariableIntValue(kAutoId);
    desk->searchFor(autoId ? PersonSearch::byKey(autoId)
                           : PersonSearch::byFieldOne(qEnvironmentVariable(kFieldOne)));
    say(QStringLiteral("ready"));
    for (;;) {
        const QString command = nextLine();
        if (command == u"quit")
            break;
        // The hook runs inside SSComIssue_Click() and blocks there. It swallows the next line
        // whatever it says, so a "quit" sent at that point only releases the commit, and the loop
        // below needs another one to end.
        if (command == u"hold") {
            IssueRecord::beforeCommit() = [] {
                say(QStringLiteral("at commit"));
                nextLine();
            };
        } else if (command == u"die") {
            // SIGKILL cannot be caught: no destructor runs and no answer is written, so the
            // parent's ask("die") returns nothing.
            IssueRecord::beforeCommit() = [] { ::kill(::getpid(), SIGKILL); };
        } else {
            // Cleared for every other word, or the hook of an earlier "hold" would stop this press
            // as well.
            IssueRecord::beforeCommit() = {};
        }
        // The box script keeps all messages since the start. With 2 shown before the press and 3
        // after it, mid(2) leaves just the one that belongs to this answer.
        const int seen = int(boxes.shown().size());
        const bool issued = desk->SSComIssue_Click();
        QStringList told = boxes.texts().mid(seen);
        // A message with a line break would otherwise arrive as several answers.
        for (QString& text : told)
            text.replace(u'\n', QStringLiteral("\\n"));
        say((issued ? QStringLiteral("issued\t") : QStringLiteral("refused\t")) +
            desk->txtIssue->text() + u'\t' + told.join(u'|'));
    }
    // Let go here, while the application object of runIfAsked() still exists.
    shared().UserConn.reset();
    shared().IssueConn.reset();
    return 0;
}

}  // namespace

// Has to run before main() makes an application object, since the desk makes its own. Without the
// variable the result is empty and the program goes on as the ordinary test run.
std::optional<int> DeskProcess::runIfAsked(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet(kDesk))
        return std::nullopt;
    QApplication app(argc, argv);
    return runDesk();
}

DeskProcess::~DeskProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // A desk on the server leaves the driver's disconnect line behind, killed or not.
    if (pid_ > 0)
        PrivatePostgres::removeDriverLog(pid_);
}

bool DeskProcess::start(const QString& keyFlag, const QString& fieldOne, int autoId,
                        QString* error) {
    // A copy of the environment as it is at this moment; whatever the test sets later does not
    // reach the desk.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDesk), keyFlag);
    env.insert(QString::fromLatin1(kUniv), shared().UnivName);
    env.insert(QString::fromLatin1(kFieldOne), fieldOne);
    env.insert(QString::fromLatin1(kAutoId), QString::number(autoId));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(), {});
    // Kept now because QProcess reports 0 once the process has ended, and the destructor still
    // needs the number then.
    pid_ = process_.processId();
    const std::optional<QString> ready = readLine();
    if (ready == u"ready")
        return true;
    if (error)
        *error = QStringLiteral("the other desk did not start: %1")
                     .arg(ready.value_or(QStringLiteral("no answer")));
    return false;
}

bool DeskProcess::send(const QString& line) {
    const QByteArray bytes = (line + u'\n').toUtf8();
    // Written now, not when the event loop next runs.
    return process_.write(bytes) == bytes.size() && process_.waitForBytesWritten(30000);
}

// The time limit holds for each wait, not for the whole call: a line that arrives in pieces starts
// it again. A whole line already buffered is returned even after the process has ended. Trimming
// also takes a trailing tab, so an answer without messages, "issued\t2\t", arrives as "issued\t2".
std::optional<QString> DeskProcess::readLine(int ms) {
    while (!process_.canReadLine()) {
        if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(ms))
            return std::nullopt;
    }
    return QString::fromUtf8(process_.readLine()).trimmed();
}

std::optional<QString> DeskProcess::ask(const QString& command, int ms) {
    if (!send(command))
        return std::nullopt;
    return readLine(ms);
}

// The state is checked first because waitForFinished() returns false for a process that has
// already ended.
bool DeskProcess::waitForEnd(int ms) {
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
}
