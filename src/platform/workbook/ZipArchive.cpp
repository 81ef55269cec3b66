/*
 * Unpacks zip parts through minizip, which keeps one current part per archive handle.
 * ZipArchive::open() makes a part current, tests its declared size and hands out a ZipPartDevice
 * that pulls bytes from the same handle. The device counts what really comes out and leaves a
 * fault in the archive's readFault_. The handle, packedSize_ and readFault_ are shared, so finish
 * or drop one stream before calling open(), contains() or xmlPartsComplete(), and keep the archive
 * alive longer than its streams.
 */
#include "platform/workbook/ZipArchive.h"

#include <QFile>

#include <minizip/unzip.h>

#include <limits>

// A part being unpacked, read through as a sequential device. At the end the checksum is
// checked; a fault ends the stream and stays in the archive for the caller to report.
class ZipPartDevice : public QIODevice {
  public:
    ZipPartDevice(ZipArchive& archive, QString part) : archive_(archive), part_(std::move(part)) {
        QIODevice::open(QIODevice::ReadOnly);
    }
    // A stream dropped halfway still has its part open in the handle; a finished one has closed it
    // already.
    ~ZipPartDevice() override {
        if (!finished_)
            unzCloseCurrentFile(archive_.zip_);
    }

    bool isSequential() const override { return true; }
    // finished_ is set by a read that yields nothing, so after the last byte this stays false
    // until one more read is tried.
    bool atEnd() const override { return finished_ && QIODevice::atEnd(); }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (finished_ || maxSize <= 0)
            return 0;
        // minizip takes an unsigned length and returns an int, so one read is capped at 1 MiB.
        const unsigned chunk = static_cast<unsigned>(qMin<qint64>(maxSize, 1 << 20));
        const int n = unzReadCurrentFile(archive_.zip_, data, chunk);
        if (n < 0)
            return stop(QStringLiteral("the part %1 is damaged").arg(part_));
        if (n == 0) {
            finished_ = true;
            // minizip reports a wrong checksum when a fully read part is closed, after its bytes
            // were already handed out.
            if (unzCloseCurrentFile(archive_.zip_) == UNZ_CRCERROR)
                archive_.readFault_ =
                    QStringLiteral("the part %1 is damaged (checksum)").arg(part_);
            return 0;
        }
        unpacked_ += n;
        // The count includes the new chunk, so the chunk that passes a bound is withheld.
        const QString bound = archive_.boundFault(unpacked_);
        if (!bound.isEmpty())
            return stop(QStringLiteral("the part %1: ").arg(part_) + bound);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    // Returns 0 rather than -1: the reader sees an ordinary end and must ask readFault() to tell a
    // fault from it.
    qint64 stop(const QString& fault) {
        archive_.readFault_ = fault;
        unzCloseCurrentFile(archive_.zip_);
        finished_ = true;
        return 0;
    }
    ZipArchive& archive_;
    QString part_;
    qint64 unpacked_ = 0;
    bool finished_ = false;
};

ZipArchive::ZipArchive(const QString& path, qint64 partLimit) : limit_(partLimit) {
    zip_ = unzOpen64(QFile::encodeName(path).constData());
}

ZipArchive::~ZipArchive() {
    if (zip_)
        unzClose(zip_);
}

bool ZipArchive::contains(const QString& part) {
    // Part names compare without regard to letter case.
    return zip_ && unzLocateFile(zip_, part.toUtf8().constData(), 2) == UNZ_OK;
}

std::unique_ptr<QIODevice> ZipArchive::open(const QString& part, QString* fault) {
    readFault_.clear();
    // Besides testing, contains() makes the part current, which the calls below rely on.
    if (!contains(part)) {
        *fault = QStringLiteral("the part %1 is missing").arg(part);
        return nullptr;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip_) != UNZ_OK) {
        *fault = QStringLiteral("the part %1 is damaged").arg(part);
        return nullptr;
    }
    // Set before boundFault(), which divides by it, here and during streaming.
    packedSize_ = static_cast<qint64>(info.compressed_size);
    // What the archive says of the part is checked first; the stream holds it to the same.
    const QString bound = boundFault(static_cast<qint64>(qMin<quint64>(
        info.uncompressed_size, static_cast<quint64>(std::numeric_limits<qint64>::max()))));
    if (!bound.isEmpty()) {
        unzCloseCurrentFile(zip_);
        *fault = QStringLiteral("the part %1: ").arg(part) + bound;
        return nullptr;
    }
    return std::make_unique<ZipPartDevice>(*this, part);
}

QString ZipArchive::limitFault() const {
    return QStringLiteral("it unpacks to more than the %1 bytes allowed").arg(limit_);
}

QString ZipArchive::boundFault(qint64 unpacked) const {
    if (unpacked > limit_)
        return limitFault();
    // The division drops the remainder: a part packed to 100,000 bytes passes at 20,099,999 (200)
    // and fails at 20,100,000 (201). qMax keeps a packed size of 0 from dividing by zero.
    if (unpacked > ratioFreeBytes && unpacked / qMax<qint64>(1, packedSize_) > maxRatio)
        return QStringLiteral("it unpacks to more than %1 times its packed size").arg(maxRatio);
    return {};
}

namespace {

// The name of the first element of an XML text, past the declaration and comments.
QByteArray rootName(const QByteArray& head) {
    // For `<?xml?><x:a k="1">` the `<` at 0 is skipped, the one at 7 taken, and the result is
    // "x:a", prefix included.
    qsizetype i = 0;
    for (;;) {
        i = head.indexOf('<', i);
        if (i < 0 || i + 1 >= head.size())
            return {};
        const char next = head.at(i + 1);
        if (next != '?' && next != '!')
            break;
        ++i;
    }
    qsizetype end = i + 1;
    while (end < head.size() && !QByteArrayView(" \t\r\n/>").contains(head.at(end)))
        ++end;
    // A name running to the end of `head` may itself be cut, so it counts as none.
    return end < head.size() ? head.mid(i + 1, end - i - 1) : QByteArray();
}

}  // namespace

bool ZipArchive::xmlPartsComplete(QString* fault) {
    if (!zip_) {
        *fault = QStringLiteral("the zip archive is damaged or cut short");
        return false;
    }
    for (int rc = unzGoToFirstFile(zip_); rc == UNZ_OK; rc = unzGoToNextFile(zip_)) {
        char name[512];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
            *fault = QStringLiteral("the zip archive is damaged");
            return false;
        }
        const QString part = QString::fromUtf8(name);
        if (!part.endsWith(QLatin1String(".xml")) && !part.endsWith(QLatin1String(".rels")))
            continue;
        auto cut = [&] {
            *fault = QStringLiteral("the part %1 is cut short").arg(part);
            return false;
        };
        if (unzOpenCurrentFile(zip_) != UNZ_OK)
            return cut();
        QByteArray head;
        QByteArray tail;
        char chunk[64 * 1024];
        int n = 0;
        while ((n = unzReadCurrentFile(zip_, chunk, sizeof chunk)) > 0) {
            if (head.size() < 1024)
                head.append(chunk, qMin(n, 1024));
            // Keeps the last 256 bytes across chunks, so an end tag split between two reads is
            // still whole.
            tail = (tail + QByteArray(chunk + qMax(0, n - 256), qMin(n, 256))).right(256);
        }
        // The close comes first in the test so that it also happens after a failed read.
        if (unzCloseCurrentFile(zip_) != UNZ_OK || n < 0)
            return cut();
        const QByteArray root = rootName(head);
        if (root.isEmpty() || !tail.trimmed().endsWith("</" + root + ">"))
            return cut();
    }
    return true;
}
