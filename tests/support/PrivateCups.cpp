/*
 * Runs a separate cupsd on a Unix socket in a temporary folder and drives it with CUPS's own
 * command line tools. start() writes the configuration, sets CUPS_SERVER and waits for an answer;
 * the tools started afterwards inherit that variable and so reach this scheduler. Queues then
 * print into plain files, and a job's document can also be read from the spool. stop() ends the
 * process and restores the variable, and the destructor calls it before the folder is removed.
 */
#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

namespace {

// cupsd refuses to run its helpers as root: started by root it runs them as lp; started by
// another user it cannot change users and runs them as that user, who must be named.
QString helperUser() {
    if (geteuid() == 0)
        return QStringLiteral("lp");
    // A user id without an account entry, as can happen in a container, falls back to the bare
    // number.
    const passwd* user = getpwuid(geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    // The count is compared in UTF-8 bytes, since a text with other than ASCII characters has more
    // bytes than characters. An empty text succeeds with 0 bytes.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Started by root, cupsd runs its helpers as lp, which must reach the folder and write the
// output. A failure shows later as cupsd's own error.
void hand(const QString& path) {
    if (geteuid() != 0)
        return;
    if (const passwd* user = getpwnam("lp")) {
        [[maybe_unused]] const int rc =
            chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid);
    }
}

}  // namespace

PrivateCups::PrivateCups() {
    // Whether the variable was set is kept apart from its value: unset and empty both read as an
    // empty array, but stop() has to restore them differently.
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    oldServer_ = qgetenv("CUPS_SERVER");
}

PrivateCups::~PrivateCups() {
    stop();
}

QString PrivateCups::cardPrinterPpd() {
    return QStringLiteral(TEST_SOURCE_DIR "/support/fixtures/cardprinter.ppd");
}

QString PrivateCups::listPrinterPpd() {
    return QStringLiteral(TEST_SOURCE_DIR "/support/fixtures/a4printer-pdf.ppd");
}

QList<int> PrivateCups::jobIds(const QString& queue) {
    QByteArray listing;
    QList<int> ids;
    // "-W all" includes the finished jobs, which a plain listing leaves out. When the command
    // fails the list is empty and error() has the reason.
    if (!run(QStringLiteral("lpstat"),
             {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue}, &listing))
        return ids;
    // "QUEUE-12  user  1024  date"
    for (const QByteArray& line : listing.split('\n')) {
        // The dash belongs to the prefix, so the queue "card" does not pick up the jobs of
        // "card2".
        const QByteArray prefix = queue.toUtf8() + '-';
        if (!line.startsWith(prefix))
            continue;
        bool ok = false;
        // For the queue "card" a line of "card-b-7" also has the prefix, but leaves "b-7", which
        // is no number and is dropped.
        const int id = line.mid(prefix.size()).split(' ').first().toInt(&ok);
        if (ok)
            ids << id;
    }
    // The scheduler numbers its jobs upwards, so ascending ids are oldest first, whatever order
    // lpstat lists them in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString PrivateCups::socketPath() const {
    return dir_.path() + QStringLiteral("/cups.sock");
}

QString PrivateCups::outputFile(const QString& queue) const {
    return dir_.path() + QStringLiteral("/out/") + queue + QStringLiteral(".prn");
}

QByteArray PrivateCups::jobDocument(int jobId, int waitMs) const {
    // The spool names a document by its job number, padded to five digits, and its place in the
    // job: job 12 gives "d00012-001", its first document.
    const QString path =
        dir_.path() + QStringLiteral("/spool/d%1-001").arg(jobId, 5, 10, QLatin1Char('0'));
    const QDeadlineTimer deadline(waitMs);
    // The file is looked at before the deadline is, so a wait of 0 still makes one attempt.
    do {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            // The file can be seen while the scheduler is still writing it; the PDF end mark shows
            // that it is complete. A document that is not a PDF would therefore run into the
            // deadline and come back empty.
            if (bytes.endsWith("%%EOF\n") || bytes.endsWith("%%EOF"))
                return bytes;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return {};
}

bool PrivateCups::writeConfiguration() {
    const QString root = dir_.path();
    for (const char* sub : {"spool", "cache", "state", "log", "out"}) {
        const QString path = root + u'/' + QLatin1String(sub);
        if (!QDir().mkpath(path))
            return false;
        hand(path);
    }
    // QTemporaryDir makes its folder for the owner alone. Helpers that run as another user have to
    // pass through it to reach the folders below, so reading and entering is opened to everyone.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    const QString cupsd = QStringLiteral(
                              "Listen %1\n"
                              "LogLevel warn\n"
                              "WebInterface No\n"
                              "Browsing No\n"
                              // Every job's document stays in the spool, to be read back.
                              "PreserveJobFiles Yes\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              // Queues are added and refused by the test's own user, which
                              // the built-in policy lets only the system group do.
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                              "  </Limit>\n</Policy>\n")
                              .arg(socketPath());
    // FileDevice allows the "file:" addresses that addQueue() gives its queues; without it the
    // scheduler refuses them. Both values go in with one arg() call, so a percent sign in the path
    // is not taken for a placeholder.
    const QString files = QStringLiteral(
                              "ServerRoot %1\n"
                              "RequestRoot %1/spool\n"
                              "CacheDir %1/cache\n"
                              "StateDir %1/state\n"
                              "ErrorLog %1/log/error_log\n"
                              "AccessLog %1/log/access_log\n"
                              "PageLog %1/log/page_log\n"
                              "ServerBin /usr/lib/cups\n"
                              "DataDir /usr/share/cups\n"
                              "User %2\n"
                              "FileDevice Yes\n")
                              .arg(root, helperUser());
    return writeText(root + QStringLiteral("/cupsd.conf"), cupsd) &&
           writeText(root + QStringLiteral("/cups-files.conf"), files);
}

bool PrivateCups::start() {
    if (started_)
        return true;
    if (!dir_.isValid() || !writeConfiguration()) {
        error_ = QStringLiteral("cannot write the CUPS configuration in %1").arg(dir_.path());
        return false;
    }
    // Set before the first command runs, since run() passes this process's environment on and
    // lpstat below would otherwise ask the system's scheduler.
    qputenv("CUPS_SERVER", QFile::encodeName(socketPath()));

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // "-f" keeps cupsd in the foreground, so the process held here is the scheduler itself and its
    // state, output and termination can be followed.
    cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), dir_.path() + "/cupsd.conf",
                  QStringLiteral("-s"), dir_.path() + "/cups-files.conf"});
    if (!cupsd_.waitForStarted()) {
        error_ = QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
        return false;
    }
    // Set before the scheduler has answered, so that stop() also ends one that runs but never gets
    // ready.
    started_ = true;

    // Ready once the scheduler answers on its socket.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        // A scheduler that ends early, over a bad configuration for example, is reported at once
        // with its own output instead of after the full wait.
        if (cupsd_.state() != QProcess::Running) {
            error_ = QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(cupsd_.readAll());
            return false;
        }
        // The socket check comes first and spares starting a process while there is nothing to
        // connect to.
        if (QFileInfo::exists(socketPath()) && run(QStringLiteral("lpstat"), {"-r"}))
            return true;
        QThread::msleep(50);
    }
    error_ = QStringLiteral("cupsd does not answer on ") + socketPath();
    return false;
}

bool PrivateCups::addQueue(const QString& name, const QString& ppdPath) {
    const QString output = outputFile(name);
    // The output file is made ahead of the first job and handed over, so that the backend finds a
    // file it may write to even when it runs as lp.
    if (!writeText(output, QString()))
        return false;
    hand(output);
    // The place of "-E" matters: after "-p" it enables the queue and lets it accept jobs, while
    // before it lpadmin reads it as a wish for encryption.
    return run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("file://") + output, QStringLiteral("-P"), ppdPath});
}

bool PrivateCups::run(const QString& program, const QStringList& arguments, QByteArray* output) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that cannot be started lands here as well. After the kill it is waited for, so
    // that no running child is left when the QProcess goes.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        error_ = program + QStringLiteral(" did not finish");
        return false;
    }
    const QByteArray said = process.readAll();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error_ = program + QStringLiteral(": ") + QString::fromLocal8Bit(said);
        return false;
    }
    // The caller's array is written on success only; after a failure the tool's words are in
    // error_ instead.
    if (output)
        *output = said;
    return true;
}

void PrivateCups::stop() {
    // A test may call stop() itself and the destructor calls it again; the second time there is no
    // process left to end, and restoring the variable twice does no harm.
    if (started_ && cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        // The scheduler gets ten seconds to end by itself before it is killed, and is waited for
        // either way so that it no longer uses the folder.
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished();
        }
    }
    started_ = false;
    if (hadServer_)
        qputenv("CUPS_SERVER", oldServer_);
    else
        qunsetenv("CUPS_SERVER");
}
