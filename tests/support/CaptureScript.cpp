/*
 * Puts a shell script where the capture program is expected and makes small JPEGs for it to
 * deliver. Failures end the test program through qFatal, so a test never runs against a
 * half-written script.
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
    // Closed before anything can start it, since Linux refuses to execute a file that is still
    // open for writing.
    script.close();
    // The whole set is replaced, so a script installed earlier as executable loses that bit when
    // told to.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    script.setPermissions(permissions);
}

QByteArray CaptureScript::jpegBytes(int seed) {
    QImage picture(24, 32, QImage::Format_RGB32);
    // The seed shifts red and blue to tell pictures apart: 1 gives 60, 120, 170. Seeds 0 to 5 stay
    // within the 0 to 255 range; 6 would make red 260.
    picture.fill(QColor(20 + seed * 40, 120, 200 - seed * 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPG"))
        qFatal("JPEG not written");
    return bytes;
}
