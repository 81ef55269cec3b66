/*
 * Appends one time-stamped line to a text log through POSIX file calls. The file's size is noted
 * before writing, and a failed write cuts the file back to it. Errors are gathered in one variable
 * so that the descriptor is closed before the result is returned.
 */
#include "desk/DeskWorkLog.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/Codepage.h"
#include "platform/Paths.h"

QString DeskWorkLog::path() {
    return Paths::inProgramFolder(QStringLiteral("log.txt"));
}

QByteArray DeskWorkLog::line(const QDateTime& when) {
    return Cp949::encode(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                         QStringLiteral(" 작업 했음.")) +
           "\r\n";
}

std::optional<AppError> DeskWorkLog::append(const QString& path, const QDateTime& when) {
    const QByteArray bytes = line(when);
    auto failed = [&path](int err) {
        return AppError::fileAccess(path, QString::fromLocal8Bit(strerror(err)));
    };
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return failed(errno);
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        // Saved before close, which may change errno.
        const int err = errno;
        ::close(fd);
        return failed(err);
    }
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    int err = 0;
    while (left > 0 && err == 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO is used and the loop cannot spin.
            err = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        left -= n;
    }
    // A line cut short is taken back: the log holds whole lines only.
    if (err != 0 && ::ftruncate(fd, before.st_size) != 0)
        err = errno;
    // close can report a late write error; it counts when nothing failed earlier.
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0)
        return failed(err);
    return std::nullopt;
}
