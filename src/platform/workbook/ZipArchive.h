#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

// Reading the parts of a zip archive with the system minizip. Every byte unpacked counts
// against one budget for the whole archive, so that a small file cannot unpack into
// gigabytes. One part is read at a time.
class ZipArchive {
  public:
    ZipArchive(const QString& path, qint64 unpackBudget);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const { return zip_ != nullptr; }
    bool contains(const QString& part);
    // The part as a stream; nullptr with `fault` set when it is missing or cannot be read.
    // A fault met while reading (damage, a wrong checksum, the budget spent) ends the stream
    // early and shows in readFault().
    std::unique_ptr<QIODevice> open(const QString& part, QString* fault);
    // Whether every XML part (".xml", ".rels") unpacks whole and ends with the end tag of
    // its first element: a part cut while it was written does not. `fault` names the first
    // that fails. Not counted against the budget.
    bool xmlPartsComplete(QString* fault);
    // What ended the last part's stream early; empty when nothing did.
    QString readFault() const { return readFault_; }

  private:
    friend class ZipPartDevice;
    QString budgetFault() const;

    void* zip_ = nullptr;
    qint64 limit_ = 0;
    qint64 budget_ = 0;
    QString readFault_;
};
