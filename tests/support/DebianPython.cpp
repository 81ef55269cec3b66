/*
 * Feeds a script its input, waits up to five minutes for it to end and hands back what it printed;
 * a failed start, a timeout, a crash or a non-zero exit code goes through fail() to nullopt.
 */
#include "support/DebianPython.h"

#include <QProcess>

std::optional<QByteArray> DebianPython::run(const QString& script, const QStringList& arguments,
                                            const QByteArray& input, QString* error) {
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral(TEST_SOURCE_DIR "/support/") + script} + arguments);
    auto fail = [&](const QString& text) -> std::optional<QByteArray> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (!process.waitForStarted())
        return fail(process.errorString());
    process.write(input);
    // Gives the script end-of-file on its standard input; one that reads to the end would
    // otherwise keep waiting.
    process.closeWriteChannel();
    if (!process.waitForFinished(300000))
        return fail(QStringLiteral("%1 did not finish").arg(script));
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(QString::fromUtf8(process.readAllStandardError()));
    return process.readAllStandardOutput();
}
