#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "platform/AppError.h"

// Files that hold one fixed-length record (the settings files), and whole-file writes.
class RecordFile {
  public:
    struct ReadResult {
        QByteArray bytes;  // always `length` bytes: a short file's missing bytes read as blanks
        qint64 fileSize = 0;
    };
    // Record 1 of a file of fixed records of `length` bytes.
    static std::optional<ReadResult> readRecord(const QString& path, int length,
                                                AppError* error = nullptr);
    // The whole content of the file `name` of `folder`, found ignoring letter case (an exact
    // name first). Fails with FileNotFound when there is none, PathFileAccess when it cannot
    // be read.
    static std::optional<QByteArray> readFound(const QString& folder, const QString& name,
                                               AppError* error = nullptr);
    // Replaces the file with `bytes` atomically (temporary file, then rename), owner-only.
    // A file of that name in another letter case, when there is no exact one, is the file
    // replaced, and keeps its name. On failure the old file stays as it was.
    static bool writeAtomically(const QString& path, const QByteArray& bytes,
                                AppError* error = nullptr);
};
