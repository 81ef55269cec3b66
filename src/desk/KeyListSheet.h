#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"
#include "platform/workbook/PackedTexts.h"

// The keys of a KeyListSheet workbook: column A from row 2 down to the first empty cell (the
// number 0 counts as empty), each trimmed of blanks. Only column A is read and reading stops
// at that cell; the keys are held packed, so a sheet of a million keys takes a few megabytes.
class KeyListSheet {
  public:
    static constexpr int FirstKeyRow = 2;

    // nullopt with `error` set (53, 1004 naming the file) when the workbook cannot be read.
    static std::optional<KeyListSheet> read(const QString& path, AppError* error);

    qsizetype size() const { return keys_.size(); }
    QString key(qsizetype index) const { return keys_.at(index); }

  private:
    PackedTexts keys_;
};
