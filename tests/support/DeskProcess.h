#pragma once

#include <QProcess>
#include <QString>

#include <optional>

// Another desk on the same world, in a process of its own: the test program run again with
// the variable CARDDESK_OTHER_DESK set. It opens the issue desk of the world that its
// environment names (program folder, data sources, scheduler, password file), shows one
// person, says "ready" and then answers one line for each command line:
//   issue  presses the issue button: "issued" or "refused", a tab, the count box, a tab and
//          the messages it showed ("\n" written as "\\n", messages joined by "|");
//   hold   the same, but stops right before the commit, says "at commit" and goes on at the
//          next line;
//   die    the same, but kills itself right before the commit (after the job was submitted);
//   quit   ends the process.
class DeskProcess {
  public:
    ~DeskProcess();

    // In main(): when this process is such a desk, runs it; its exit code.
    static std::optional<int> runIfAsked(int argc, char** argv);

    // Starts the desk for key flag `keyFlag` on the person with data field 1 `fieldOne`
    // (by Auto_ID when `autoId` is given); false with the reason when it did not get ready.
    bool start(const QString& keyFlag, const QString& fieldOne, int autoId = 0,
               QString* error = nullptr);
    // Sends one command line.
    bool send(const QString& line);
    // The next line it wrote; nothing when none came within `ms` or the process ended.
    std::optional<QString> readLine(int ms = 30000);
    // Sends `command` and reads its answer.
    std::optional<QString> ask(const QString& command, int ms = 30000);
    // Waits for the process to end; whether it ended.
    bool waitForEnd(int ms = 30000);
    QProcess& process() { return process_; }

  private:
    QProcess process_;
    qint64 pid_ = 0;
};
