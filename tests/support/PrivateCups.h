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
    // The document of job `job` as the scheduler received it (jobs' files are kept).
    QByteArray spooledDocument(int job) const;
    // Runs one of CUPS's commands (cupsreject, cupsdisable, ...) on this scheduler.
    bool command(const QString& program, const QStringList& arguments) {
        return run(program, arguments);
    }
    QString error() const { return error_; }

    // The project's card printer driver file: Letter (default) and the CR80 card size.
    static QString cardPrinterPpd();

  private:
    bool run(const QString& program, const QStringList& arguments);
    bool writeConfiguration();

    QTemporaryDir dir_;
    QProcess cupsd_;
    QByteArray oldServer_;
    bool hadServer_ = false;
    bool started_ = false;
    QString error_;
};
