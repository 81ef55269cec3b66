#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

#include "platform/AppError.h"

// The operator's time-stamp log "log.txt" in the program folder: one line per stamp, in the
// Korean code page, ended by CR LF. The desk only ever appends to it.
class DeskWorkLog {
  public:
    static QString path();
    // "YYYY-MM-DD HH:MM:SS 작업 했음." and CR LF, in CP949.
    static QByteArray line(const QDateTime& when);
    // Appends the line for `when`, creating the file (owner-only) when it is missing. On
    // failure nothing of the line stays in the file.
    static std::optional<AppError> append(const QString& path, const QDateTime& when);
};
