#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

// Reading the parts of a zip archive with the system minizip, one part at a time. So that a
// small file cannot unpack into gigabytes, each part may unpack to at most `partLimit` bytes
// and, past its first megabytes, to at most maxRatio times its packed size. Parts are
// streamed, so a large part costs time, not memory.
class ZipArchive {
  public:
    // Deflate packs real workbook XML some 5 to 30 times; a crafted part a thousand times.
    static constexpr qint64 maxRatio = 200;
    static constexpr qint64 ratioFreeBytes = qint64(16) * 1024 * 1024;

    ZipArchive(const QString& path, qint64 partLimit);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const { return zip_ != nullptr; }
    bool contains(const QString& part);
    // The part as a stream; nullptr with `fault` set when it is missing or cannot be read.
    // A fault met while reading (damage, a wrong checksum, a bound passed) ends the stream
    // early and shows in readFault().
    std::unique_ptr<QIODevice> open(const QString& part, QString* fault);
    // Whether every XML part (".xml", ".rels") unpacks whole and ends with the end tag of
    // its first element: a part cut while it was written does not. `fault` names the first
    // that fails. The bounds do not apply.
    bool xmlPartsComplete(QString* fault);
    // What ended the last part's stream early; empty when nothing did.
    QString readFault() const { return readFault_; }

  private:
    friend class ZipPartDevice;
    QString limitFault() const;
    // The fault when `unpacked` bytes of the open part pass a bound; empty when none.
    QString boundFault(qint64 unpacked) const;

    void* zip_ = nullptr;
    qint64 limit_ = 0;
    qint64 packedSize_ = 0;  // of the open part
    QString readFault_;
};
