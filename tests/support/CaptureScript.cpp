/*
 * Plays the capture program with a shell script written at CaptureModul::programPath(), and lets a
 * test act while that script runs. The two sides meet through mark files in one folder: the script
 * creates the running mark and waits, the Holder's timer sees it, calls the test's function and
 * creates the release. The Holder must exist before the script starts, since its constructor
 * deletes old marks, and its thread must keep handling events.
 */
#include "support/CaptureScript.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "photo/CaptureModul.h"

void CaptureScript::install(const QByteArray& body, bool executable) {
    const QString path = CaptureModul::programPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        script.write("#!/bin/sh\n" + body + "\n") < 0)
        qFatal("capture script not written");
    script.close();
    // The whole set is replaced, so a script installed as not executable also loses the bit that
    // an earlier install gave it.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    script.setPermissions(permissions);
}

QByteArray CaptureScript::jpegBytes(int seed) {
    QImage picture(24, 32, QImage::Format_RGB32);
    // Seeds 0 to 5 keep the colour parts within 0 to 255; seed 1 gives 60, 120, 170.
    picture.fill(QColor(20 + seed * 40, 120, 200 - seed * 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPG"))
        qFatal("JPEG not written");
    return bytes;
}

QString CaptureScript::runningMark(const QString& folder) {
    return folder + QStringLiteral("/capture-running");
}

QString CaptureScript::release(const QString& folder) {
    return folder + QStringLiteral("/capture-release");
}

QByteArray CaptureScript::holdUntilReleased(const QString& folder) {
    const QByteArray running = runningMark(folder).toUtf8();
    const QByteArray released = release(folder).toUtf8();
    // The paths stand in single quotes, so blanks are fine but the folder's name must not contain
    // a single quote.
    return "touch '" + running + "'\ni=0\nwhile [ ! -e '" + released +
           "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n";
}

CaptureScript::Holder::Holder(const QString& folder, std::function<void()> whileHeld)
    : folder_(folder), whileHeld_(std::move(whileHeld)) {
    // An old running mark would start the callback too early, and an old release would let the
    // script run straight through.
    QFile::remove(runningMark(folder_));
    QFile::remove(release(folder_));
    connect(&poll_, &QTimer::timeout, this, [this] {
        if (!QFileInfo::exists(runningMark(folder_)))
            return;
        // Stopped before the callback, which may run an event loop itself and would otherwise be
        // called again by the next tick.
        poll_.stop();
        ran_ = true;
        whileHeld_();
        QFile mark(release(folder_));
        // Opening for writing creates the empty file, and its mere existence ends the script's
        // wait.
        if (!mark.open(QIODevice::WriteOnly))
            qFatal("release not written");
    });
    poll_.start(10);
}
