/*
 * Runs a throwaway PostgreSQL server for the tests of one process, reached through a socket in its
 * own temporary folder. start() finds the installation, makes the cluster, writes the access
 * rules, forks the server and waits until it reports ready; createDatabase() calls it on demand.
 * Administration goes through psql as the superuser, while the programs under test get ODBC
 * entries or a connection string. The server's process id, the folder and the started and failed
 * flags are the state shared by these steps. Servers and sessions can also be stopped, frozen and
 * resumed to imitate failures.
 */
#include "support/PrivatePostgres.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <sql.h>
#include <sqlext.h>

#include <fcntl.h>
#include <grp.h>
#include <odbcinst.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

// A role inside the server, not a system user; initdb creates it, and the access rules and psql()
// must name the same one.
const QString kSuperuser = QStringLiteral("carddesk_admin");
constexpr int kPort = 5432;  // the socket's name only: nothing listens on a network port
constexpr int kStepTimeoutMs = 60000;

bool runningAsRoot() {
    return geteuid() == 0;
}

// Root's temporary folder may be one that the server's user cannot enter.
QString folderTemplate() {
    const QString base = runningAsRoot() ? QStringLiteral("/tmp") : QDir::tempPath();
    return base + QStringLiteral("/carddesk-pg-XXXXXX");
}

// A quoted SQL name, for the roles and databases the tests make.
QString sqlName(const QString& name) {
    QString quoted = name;
    // A quote inside the name is doubled: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The same for a text value: O'Neil becomes 'O''Neil'. Backslashes stay as they are, which fits
// the server's default of standard_conforming_strings.
QString sqlText(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

bool driverRegistered(const QString& driver) {
    char value[256] = {};
    const QByteArray name = driver.toUtf8();
    // The result is the length of the value found; with the empty default it is 0 when the section
    // or its Driver key is missing.
    return SQLGetPrivateProfileString(name.constData(), "Driver", "", value, sizeof value,
                                      "odbcinst.ini") > 0;
}

}  // namespace

// One server for the whole process, made at the first call and stopped when static objects are
// destroyed at exit.
PrivatePostgres& PrivatePostgres::instance() {
    static PrivatePostgres server;
    return server;
}

// The server must have ended before the members go, since its data lies in the temporary folder
// that `dir_` removes.
PrivatePostgres::~PrivatePostgres() {
    stop();
}

QString PrivatePostgres::driver() {
    // The ANSI entry takes the narrow calls as they come: with the client encoding set to
    // UTF-8 the bytes pass untouched, whatever the process's locale.
    return QStringLiteral("PostgreSQL ANSI");
}

QString PrivatePostgres::binary(const QString& name) const {
    return binDir_ + u'/' + name;
}

// Runs one command to its end and gives its standard output through `output`, which is written on
// success only. On failure error_ holds the program's name and what it wrote to standard error.
bool PrivatePostgres::run(const QString& program, const QStringList& arguments, QString* output,
                          bool asServerUser) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes psql answer in UTF-8, which is how the output is decoded below.
    environment.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    // The server's user may be unable to enter the folder the tests were started in, so the
    // command runs in one that it owns.
    process.setWorkingDirectory(folder_);
    // initdb refuses to run as root, so root hands it to the postgres user. psql needs no such
    // change: it logs in by role name.
    if (asServerUser && runningAsRoot())
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                  QStringLiteral("--"), program} +
                          arguments);
    else
        process.start(program, arguments);
    // Also reached when the program could not be started; kill() then has nothing to end.
    if (!process.waitForFinished(kStepTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        error_ = QFileInfo(program).fileName() + QStringLiteral(" did not finish: ") +
                 process.errorString();
        return false;
    }
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // An exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error_ = QFileInfo(program).fileName() + QStringLiteral(": ") +
                 QString::fromUtf8(process.readAllStandardError()).trimmed();
        return false;
    }
    if (output)
        *output = out;
    return true;
}

bool PrivatePostgres::writeAccessRules() {
    // The superuser without a password for the fixture; every other login by its password.
    QFile rules(folder_ + QStringLiteral("/data/pg_hba.conf"));
    // Truncating keeps the owner and mode that initdb gave the file, so the server's user can
    // still read it when root writes here.
    if (!rules.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The server takes the first line that matches, so the superuser's line has to stand before
    // the one for all. It reads the file when it starts, which is why this is written before.
    const QByteArray text = "local all " + kSuperuser.toUtf8() +
                            " trust\n"
                            "local all all scram-sha-256\n";
    return rules.write(text) == text.size();
}

// Calling it again is cheap: a running server gives true at once, and an earlier failure gives
// false with error_ still telling the cause.
bool PrivatePostgres::start() {
    if (started_)
        return true;
    if (failed_)
        return false;
    // Each early return below leaves the flag set; only the end of the function clears it.
    failed_ = true;  // one try per process: a second would only fail again, slower

    // The newest installed version.
    int newest = 0;
    const QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& version : versions) {
        const QString bin =
            QStringLiteral("/usr/lib/postgresql/") + version + QStringLiteral("/bin");
        // Versions compare as numbers, because as text "9" would come after "16". A name that is
        // no whole number, such as "9.6", reads as 0 and is never chosen.
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable() && version.toInt() > newest) {
            newest = version.toInt();
            binDir_ = bin;
        }
    }
    if (binDir_.isEmpty()) {
        error_ =
            QStringLiteral("PostgreSQL is not installed (no initdb under /usr/lib/postgresql)");
        return false;
    }
    // Tested before anything is created, so a missing driver is named here and not met later as a
    // failed connection.
    if (!driverRegistered(driver())) {
        error_ = QStringLiteral("the ODBC driver \"%1\" is not registered (odbc-postgresql)")
                     .arg(driver());
        return false;
    }
    // The later look-ups of this user rely on the entry being there.
    if (runningAsRoot() && !getpwnam("postgres")) {
        error_ = QStringLiteral("no \"postgres\" system user to run the server as");
        return false;
    }
    dir_ = std::make_unique<QTemporaryDir>(folderTemplate());
    if (!dir_->isValid()) {
        error_ = QStringLiteral("cannot make a temporary folder: ") + dir_->errorString();
        return false;
    }
    folder_ = dir_->path();
    if (runningAsRoot()) {
        const passwd* user = getpwnam("postgres");
        // QTemporaryDir gives access to its owner alone, so without the change of owner the
        // postgres user could not enter the folder.
        if (chown(QFile::encodeName(folder_).constData(), user->pw_uid, user->pw_gid) != 0) {
            error_ = QStringLiteral("cannot hand %1 to the postgres user").arg(folder_);
            return false;
        }
    }

    const QString data = folder_ + QStringLiteral("/data");
    // The open access given here lasts only until writeAccessRules() replaces it, before the
    // server first runs.
    if (!run(binary(QStringLiteral("initdb")),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), kSuperuser, QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
              QStringLiteral("--auth=trust"), QStringLiteral("--no-sync")},
             nullptr, true))
        return false;
    if (!writeAccessRules()) {
        error_ = QStringLiteral("cannot write pg_hba.conf in ") + data;
        return false;
    }

    // The socket goes into the private folder and the empty listen_addresses turns TCP off, so the
    // fixed port cannot collide with another server. The three settings switched off trade
    // protection against a system crash for speed; an ordinary stop and restart still keeps the
    // data.
    const QStringList arguments{binary(QStringLiteral("postgres")),
                                QStringLiteral("-D"),
                                data,
                                QStringLiteral("-k"),
                                folder_,
                                QStringLiteral("-p"),
                                QString::number(kPort),
                                QStringLiteral("-c"),
                                QStringLiteral("listen_addresses="),
                                QStringLiteral("-c"),
                                QStringLiteral("fsync=off"),
                                QStringLiteral("-c"),
                                QStringLiteral("synchronous_commit=off"),
                                QStringLiteral("-c"),
                                QStringLiteral("full_page_writes=off")};
    // Kept for startAgain(), which must run on the same data folder.
    arguments_ = arguments;
    if (!startServer(arguments, folder_ + QStringLiteral("/server.log")))
        return false;
    if (!waitUntilReady())
        return false;
    started_ = true;
    failed_ = false;
    return true;
}

// True means only that the child exists. Whether it became a working server is found out by
// waitUntilReady(), which must follow.
bool PrivatePostgres::startServer(const QStringList& arguments, const QString& logPath) {
    // Everything the child needs is made before fork(): after it, only plain system calls.
    std::vector<QByteArray> bytes;
    for (const QString& a : arguments)
        bytes.push_back(QFile::encodeName(a));
    // These pointers lead into `bytes`, so they are taken only once that vector is complete, and
    // it must outlive the fork. execv() needs the null at the end.
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray log = QFile::encodeName(logPath);
    const passwd* user = runningAsRoot() ? getpwnam("postgres") : nullptr;
    const uid_t uid = user ? user->pw_uid : geteuid();
    const gid_t gid = user ? user->pw_gid : getegid();

    const pid_t pid = fork();
    if (pid < 0) {
        error_ = QStringLiteral("cannot start postgres: fork failed");
        return false;
    }
    if (pid == 0) {
        // The order matters: once setuid() has given up root, the process may no longer change its
        // groups.
        if (user && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(126);
        // Set after the change of user, which would clear it: the server ends with this
        // process, even when a test crashes or is killed and stop() never runs.
        prctl(PR_SET_PDEATHSIG, SIGINT);
        // Opened after the change of user, so the log belongs to the server's user. Each start
        // empties it, and an error quotes the latest run only.
        const int fd = open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        execv(argv[0], argv.data());
        // Reached only when execv() failed. _exit() skips the exit handlers copied from the
        // parent, among them the destructor of the static instance.
        _exit(127);
    }
    pid_ = pid;
    return true;
}

// Polls until the server is ready, has ended or has used up the time. In the last two cases error_
// receives the server's log.
bool PrivatePostgres::waitUntilReady() {
    // postmaster.pid: line 1 the server's pid, line 8 its state. The server is our child.
    const QString pidFile = folder_ + QStringLiteral("/data/postmaster.pid");
    const QDeadlineTimer deadline(kStepTimeoutMs);
    while (!deadline.hasExpired()) {
        int status = 0;
        // A child that has ended is reaped here. Its number is cleared because the system may give
        // it to another process, which stop() would then signal.
        if (waitpid(static_cast<pid_t>(pid_), &status, WNOHANG) == pid_) {
            pid_ = 0;
            break;
        }
        QFile file(pidFile);
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = file.readAll().split('\n');
            // The file may be half written or left by an earlier run, so it counts only with eight
            // lines and our own child's pid in the first.
            if (lines.size() > 7 && lines.first().trimmed().toLongLong() == pid_ &&
                lines.at(7).trimmed() == "ready")
                return true;
        }
        QThread::msleep(20);
    }
    QFile log(folder_ + QStringLiteral("/server.log"));
    log.open(QIODevice::ReadOnly);
    error_ = QStringLiteral("the server did not get ready: ") +
             QString::fromUtf8(log.readAll()).trimmed();
    // Ends a server that is alive but too slow; after an early exit pid_ is 0 and nothing is
    // signalled.
    stop();
    return false;
}

// Can be called in any state: without a child it only resets the flags and clears the driver's
// logs.
void PrivatePostgres::stop() {
    // A stopped process would hold the shutdown up.
    resumeBackends();
    resumeServer();
    if (pid_ > 0) {
        const auto pid = static_cast<pid_t>(pid_);
        kill(pid, SIGINT);  // fast shutdown: open connections are ended, not waited for
        const QDeadlineTimer deadline(10000);
        int status = 0;
        pid_t ended = 0;
        // waitpid() gives 0 while the child runs; its pid or an error ends the loop.
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && !deadline.hasExpired())
            QThread::msleep(5);
        if (ended == 0) {
            // After ten seconds without an end the server is killed, and the blocking wait reaps
            // it so that no zombie stays.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    pid_ = 0;
    started_ = false;
    removeDriverLog();
}

// The folder and the arguments stay, so startAgain() finds the same databases. It has to come
// before start() or createDatabase(), which would set up a new, empty cluster.
bool PrivatePostgres::stopServer() {
    if (!started_)
        return false;
    stop();
    return true;
}

bool PrivatePostgres::startAgain() {
    if (started_)
        return true;
    // No arguments means that start() never got as far as launching a server, so there is no
    // cluster to run on.
    if (arguments_.isEmpty() || !startServer(arguments_, folder_ + QStringLiteral("/server.log")))
        return false;
    if (!waitUntilReady())
        return false;
    started_ = true;
    return true;
}

// Freezes the sessions open on one database: their connections stay up but give no answer until
// resumeBackends(). False when the query fails or no session is held.
bool PrivatePostgres::stopBackends(const QString& database) {
    const std::optional<QString> pids =
        psql(QStringLiteral("postgres"),
             QStringLiteral("SELECT pid FROM pg_stat_activity WHERE backend_type = 'client "
                            "backend' AND datname = ") +
                 sqlText(database));
    if (!pids)
        return false;
    for (const QString& line : pids->split(u'\n', Qt::SkipEmptyParts)) {
        const qint64 pid = line.trimmed().toLongLong();
        // kill() takes 0 and negative numbers as process groups, so a line that does not parse,
        // which reads as 0, must not get through.
        if (pid > 0 && kill(static_cast<pid_t>(pid), SIGSTOP) == 0)
            stoppedBackends_ << pid;
    }
    return !stoppedBackends_.isEmpty();
}

void PrivatePostgres::resumeBackends() {
    for (const qint64 pid : std::as_const(stoppedBackends_))
        kill(static_cast<pid_t>(pid), SIGCONT);
    // Forgotten once resumed, so that a later call cannot signal numbers that may belong to other
    // processes by then.
    stoppedBackends_.clear();
}

// Stops the main process alone: sessions already open go on working, while a new connection gets
// no answer until resumeServer().
void PrivatePostgres::pauseServer() {
    if (pid_ > 0)
        kill(static_cast<pid_t>(pid_), SIGSTOP);
}

void PrivatePostgres::resumeServer() {
    if (pid_ > 0)
        kill(static_cast<pid_t>(pid_), SIGCONT);
}

// A `pid` above 0 names another process whose logs are to go; otherwise it is this one. For 4321
// the pattern is psqlodbc_*4321.log.
void PrivatePostgres::removeDriverLog(qint64 pid) {
    // Debian's entry of the driver logs (CommLog=1 in odbcinst.ini); a data source's CommLog=0
    // silences it but for a line at each disconnect, which still lands in a file of this
    // process's own in /tmp.
    const QString process = QString::number(pid > 0 ? pid : getpid());
    const QDir temp(QStringLiteral("/tmp"));
    for (const QString& name : temp.entryList(
             {QStringLiteral("psqlodbc_*") + process + QStringLiteral(".log")}, QDir::Files))
        QFile::remove(temp.filePath(name));
}

// Runs `sql` as the superuser and gives the bare values, one row a line, without headings or the
// user's own psqlrc. An empty text is a success without rows; nullopt is a failure, with the
// reason in error_.
std::optional<QString> PrivatePostgres::psql(const QString& database, const QString& sql) {
    QString output;
    if (!run(
            binary(QStringLiteral("psql")),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
             QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), folder_,
             QStringLiteral("-p"), QString::number(kPort), QStringLiteral("-U"), kSuperuser,
             QStringLiteral("-d"), database, QStringLiteral("-c"), sql},
            &output))
        return std::nullopt;
    // Only the final line break goes, so a single value compares directly, as "0" does in
    // createDatabase().
    if (output.endsWith(u'\n'))
        output.chop(1);
    return output;
}

// Makes a database in which `login` owns a schema of its own name. Starts the server if needed.
bool PrivatePostgres::createDatabase(const QString& database, const QString& login,
                                     const QString& password) {
    if (!start())
        return false;
    const QString role = sqlName(login);
    const std::optional<QString> known =
        psql(QStringLiteral("postgres"),
             QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ") + sqlText(login));
    if (!known)
        return false;
    // Roles belong to the whole server, so a second database for the same login finds the role
    // there; it keeps its first password and the one given is not applied.
    if (*known == QLatin1String("0") &&
        !psql(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE ") + role +
                                              QStringLiteral(" LOGIN PASSWORD ") +
                                              sqlText(password)))
        return false;
    // CREATE DATABASE cannot share a transaction with other statements, and the extension and
    // schema belong inside the new database, hence two runs. The default search path begins with
    // the schema named after the role, so the login's unqualified tables land there.
    return psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE ") + sqlName(database) +
                                                QStringLiteral(" TEMPLATE template0")) &&
           psql(database,
                QStringLiteral("CREATE EXTENSION citext; CREATE SCHEMA AUTHORIZATION ") + role);
}

// A server name that begins with a slash is taken as the folder of the socket; the port then only
// completes the socket's file name.
PrivatePostgres::Entries PrivatePostgres::dataSourceEntries(const QString& database) const {
    return {{QStringLiteral("Driver"), driver()},
            {QStringLiteral("Servername"), folder_},
            {QStringLiteral("Port"), QString::number(kPort)},
            {QStringLiteral("Database"), database},
            {QStringLiteral("ConnSettings"), QStringLiteral("SET client_encoding TO 'UTF8'")},
            {QStringLiteral("CommLog"), QStringLiteral("0")}};
}

QString PrivatePostgres::connectionString(const QString& database, const QString& login,
                                          const QString& password) const {
    QStringList parts;
    // The settings statement contains blanks and quotes, so it is put in braces: ConnSettings={SET
    // client_encoding TO 'UTF8'}. The other values go in bare, so a login or password must hold no
    // semicolon, which would end it early.
    for (const auto& entry : dataSourceEntries(database))
        parts << entry.first + u'=' +
                     (entry.first == QLatin1String("ConnSettings") ? u'{' + entry.second + u'}'
                                                                   : entry.second);
    parts << QStringLiteral("UID=") + login << QStringLiteral("PWD=") + password;
    return parts.join(u';');
}
