#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private CUPS scheduler for tests: its own configuration, spool and socket in a temporary
// folder. start() points CUPS_SERVER at it, so libcups and Qt's printer support see only its
// queues; start it before the process first asks for printers. Stopped when it goes. Runs for
// root and for any other user alike.
class PrivateCups {
  public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts cupsd and waits until it answers. False with error() when it does not.
    bool start();
    // Adds an enabled queue whose jobs the file backend writes to outputFile(name).
    bool addQueue(const QString& name, const QString& ppdPath);
    void stop();

    QString socketPath() const;
    QString outputFile(const QString& queue) const;
    // The document of job `jobId` as the scheduler spooled it (jobs are kept: a file queue's
    // output holds only the last one); empty when it does not come within `waitMs`.
    QByteArray jobDocument(int jobId, int waitMs = 30000) const;
    // Runs one of CUPS's commands (cupsreject, cupsdisable, ...) on this scheduler.
    bool command(const QString& program, const QStringList& arguments) {
        return run(program, arguments);
    }
    QString error() const { return error_; }

    // The ids of the jobs the queue has taken, oldest first.
    QList<int> jobIds(const QString& queue);

    // The project's card printer driver file: Letter (default) and the CR80 card size.
    static QString cardPrinterPpd();
    // A list printer's driver file: A4 (default) and Letter, pages handed on as PDF.
    static QString listPrinterPpd();

  private:
    bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);
    bool writeConfiguration();

    QTemporaryDir dir_;
    QProcess cupsd_;
    QByteArray oldServer_;
    bool hadServer_ = false;
    bool started_ = false;
    QString error_;
};
