/*
 * Reads the first record of a file or a whole file, and replaces files by way of a temporary one.
 * Failures come back as nullopt or false, with the details in `error` when the caller passed one.
 */
#include "platform/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Paths.h"

std::optional<RecordFile::ReadResult> RecordFile::readRecord(const QString& path, int length,
                                                             AppError* error) {
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error = AppError::fileNotFound(path);
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = AppError::fileAccess(path, file.errorString());
        return std::nullopt;
    }
    ReadResult result;
    result.fileSize = file.size();
    result.bytes = file.read(length);
    // With a length of 128 and a file of 100 bytes, 28 blanks are added. `fileSize` keeps the real
    // size, so a caller can still tell a short file.
    if (result.bytes.size() < length)
        result.bytes.append(QByteArray(length - result.bytes.size(), ' '));
    return result;
}

std::optional<QByteArray> RecordFile::readFound(const QString& folder, const QString& name,
                                                AppError* error) {
    const QString found = Paths::findPath(folder, name);
    if (found.isEmpty()) {
        if (error)
            *error = AppError::fileNotFound(QDir(folder).filePath(name));
        return std::nullopt;
    }
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = AppError::fileAccess(found, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got, so only the error state tells a failed read from an empty
    // or shorter file.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = AppError::fileAccess(found, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

// Written with the system calls themselves: Qt's file engine reports a short write (a full
// disk, a size limit) as success, which would leave a cut file in place of the old one.
bool RecordFile::writeAtomically(const QString& path, const QByteArray& bytes, AppError* error) {
    const QFileInfo named(path);
    const QFileInfo info(Paths::lookUp(named.absolutePath(), named.fileName()));
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // The temporary file lies in the target's own folder because rename() cannot cross file
    // systems. mkstemp() overwrites the X's in this buffer, which then holds the real name for the
    // later unlink and rename.
    QByteArray temp = QFile::encodeName(info.absolutePath()) + "/." +
                      QFile::encodeName(info.fileName()) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    // Takes the error number as an argument because the clean-up calls before it may change errno.
    auto fail = [&](int err) {
        if (error)
            *error = AppError::writeFailed(path, QString::fromLocal8Bit(strerror(err)));
        return false;
    };
    if (fd < 0)
        return fail(errno);
    // The rename carries this mode over to the target, whatever mode the old file had.
    fchmod(fd, S_IRUSR | S_IWUSR);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands in for it.
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temp.constData());
            return fail(err);
        }
        // A short write continues where it stopped: 4096 of 10000 bytes written leaves 5904 for
        // the next turn.
        data += n;
        left -= n;
    }
    // The data is flushed before the rename, or a crash could leave the target's name on
    // incomplete content. Closing is checked too, since it can report a late write error.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(err);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(err);
    }
    return true;
}
