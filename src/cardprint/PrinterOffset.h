#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "platform/AppError.h"
#include "store/FixedRecord.h"

// The print offsets, PrtSet.cfg: one record of 20 bytes, the X and the Y offset as the operator
// typed them, each a 10-byte CP949 text field.
struct PrinterOffset {
    QString XPos;  // 10
    QString YPos;  // 10

    static constexpr int Size = 20;
    static constexpr const char* FileName = "PrtSet.cfg";
    static const FixedRecord& layout();

    // Each value trimmed, cut at a character boundary to 10 bytes and padded with blanks.
    QByteArray encode() const;
    static PrinterOffset decode(const QByteArray& bytes, FieldReading reading);
};

// The offsets a print job moves everything it prints by, in twips.
struct PrintOffsets {
    double x = 0;
    double y = 0;
};

// PrtSet.cfg in the program folder, found whatever its letter case.
class PrinterOffsetFile {
  public:
    static QString path();
    static bool present();
    static std::optional<PrinterOffset> read(FieldReading reading, AppError* error = nullptr);
    // Replaces the file atomically: a failed write keeps the old one.
    static bool write(const PrinterOffset& record, AppError* error = nullptr);

    // The print offsets: the leading number of each field, 0 when there is none and both 0
    // without the file. A file that cannot be read shows its error and counts as 0, 0.
    static PrintOffsets offsets();
};
