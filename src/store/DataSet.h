#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

#include "platform/AppError.h"
#include "store/FixedRecord.h"

// The data design, DATASET.vrl: one record of 231 bytes, the key flag (1), ten field names
// (20 each) and ten field lengths (3 each). Index k - 1 holds DATA k.
struct DataSet {
    QString KeyFlag;  // "Y": DATA 1 is the unique key; "N": the counter column Auto_ID is
    std::array<QString, 10> DataName;
    std::array<QString, 10> DataLen;

    static constexpr int Size = 231;
    static constexpr int NameWidth = 20;
    static constexpr int LenWidth = 3;
    static constexpr const char* FileName = "DATASET.vrl";
    static const FixedRecord& layout();

    QByteArray encode() const;
    // The key flag is taken as stored (one character, untrimmed); names and lengths as
    // `reading` says.
    static DataSet decode(const QByteArray& bytes, FieldReading reading);
};

class DataSetFile {
  public:
    // The file, found as Paths::lookUp finds it: the start-up sequence, both readers and the
    // writer all mean the same file, whatever its letter case.
    static QString path();
    static bool present();

    // Record 1; a file shorter than the record reads its missing bytes as blanks.
    static std::optional<DataSet> read(FieldReading reading, AppError* error = nullptr);
    // The two readers' way in: nothing when the file is not present; nothing with the error
    // when it cannot be read (a file gone since the search counts as not present).
    static std::optional<DataSet> load(FieldReading reading, AppError* error = nullptr);
    // Replaces the file; on failure the old one stays.
    static bool write(const DataSet& record, AppError* error = nullptr);
};

// Copies the stored design into DataKey, DataName and DataLen, once at start-up. Without a file
// they stay as they are; an unreadable file leaves them unchanged and gives its error.
class DataSetLoader {
  public:
    static std::optional<AppError> DATASET_Get();
};
