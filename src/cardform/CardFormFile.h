#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/AppError.h"

// Reading a layout file's lines. A file is CP949 text; CR LF ends a line, and so does a
// lone CR or LF.
class CardFormFile {
  public:
    // The lines of the file at `path` (blanks at both ends of the path removed). The file is
    // found in its folder ignoring letter case. Fails with PathNotFound when the folder is
    // missing, FileNotFound when the file is, PathFileAccess when it cannot be read, and
    // PastEndOfFile when it is empty.
    static std::optional<QStringList> readLines(const QString& path, AppError* error = nullptr);
    // The lines of a file's bytes.
    static QStringList splitLines(const QByteArray& bytes);
};
