#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>

// A private PostgreSQL server for tests and benchmarks: a cluster made by initdb in a
// temporary folder, listening only on a socket in that folder, started once per process as
// its child and stopped by its pid when the process ends (or, should the process die first,
// by the parent-death signal). Run by root, the cluster is made and the server runs as the
// "postgres" system user (PostgreSQL refuses root). Needs no QtTest, so the benchmarks use it
// too.
class PrivatePostgres {
  public:
    // Removes the driver's disconnect log that process `pid` (this one by default) left in
    // /tmp.
    static void removeDriverLog(qint64 pid = 0);
    using Entries = QList<std::pair<QString, QString>>;

    // The process's one server; start() it before use.
    static PrivatePostgres& instance();

    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    // Makes the cluster and starts the server once; later calls answer at once. False with
    // error() when it cannot (PostgreSQL or its ODBC driver not installed, a failed step).
    bool start();
    void stop();
    // Stops the server (a fast shutdown: every connection is ended) and starts it again on
    // the same cluster, as a site's restart does.
    bool stopServer();
    bool startAgain();
    // Stops the client processes that serve `database` (SIGSTOP): the server stalls for those
    // connections without a word. resumeBackends() lets them go on.
    bool stopBackends(const QString& database);
    void resumeBackends();
    // Stops and resumes the server's main process: new logins wait unanswered.
    void pauseServer();
    void resumeServer();
    QString error() const { return error_; }

    // A database with the citext extension, and a login (made when missing) with a password
    // and a schema of its own in it, so that the login's current schema is not the public
    // one that holds the tables.
    bool createDatabase(const QString& database, const QString& login, const QString& password);
    // Runs `sql` with psql as the cluster's superuser: the rows, one a line, fields joined by
    // "|". nullopt with error() when psql fails.
    std::optional<QString> psql(const QString& database, const QString& sql);

    // The keys of a data source on `database` of this server, as a site writes them.
    Entries dataSourceEntries(const QString& database) const;
    // A connection string for the same, with the login's user name and password.
    QString connectionString(const QString& database, const QString& login,
                             const QString& password) const;
    // The driver entry that the data sources name.
    static QString driver();

  private:
    PrivatePostgres() = default;
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr,
             bool asServerUser = false);
    bool writeAccessRules();
    bool startServer(const QStringList& arguments, const QString& logPath);
    bool waitUntilReady();
    QString binary(const QString& name) const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
    QString binDir_;
    QStringList arguments_;
    QList<qint64> stoppedBackends_;
    qint64 pid_ = 0;
    bool started_ = false;
    bool failed_ = false;
    QString error_;
};
