#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"
#include "store/FixedRecord.h"

// The environment settings, ISSUESETTING.cfg: one record of 223 bytes.
struct VirSet {
    QString InputDevice;    // 20
    QString OutputDevice;   // 30
    QString PrinterDevice;  // 40
    QString IssueCnt;       // 3
    QString Price;          // 10
    QString PicUse;         // 2
    QString PicRate;        // 4
    QString PicName;        // 20
    QString PicType;        // 10
    QString ImagePath;      // 80
    QString CRPaper;        // 3
    QString PPFlag;         // 1

    // The fields in record order.
    enum class Field {
        InputDevice,
        OutputDevice,
        PrinterDevice,
        IssueCnt,
        Price,
        PicUse,
        PicRate,
        PicName,
        PicType,
        ImagePath,
        CRPaper,
        PPFlag,
    };

    static const FixedRecord& layout();
    static constexpr int Size = 223;
    static constexpr const char* FileName = "ISSUESETTING.cfg";

    QByteArray encode() const;
    static VirSet decode(const QByteArray& bytes, FieldReading reading);
    // Whether a field's value is stored as it stands.
    FieldFit fit(Field field) const;

  private:
    QStringList fields() const;
};

// The organisation name, USERNAME.cfg: one record of 50 bytes.
struct UnivInfo {
    QString UnivName;

    static constexpr int Size = 50;
    static constexpr const char* FileName = "USERNAME.cfg";

    QByteArray encode() const;
    static UnivInfo decode(const QByteArray& bytes, FieldReading reading);
};

// Reading and writing the two settings files of the program folder. Presence, reading and
// writing all take the file that Paths::lookUp finds, whatever its letter case.
class SettingsFiles {
  public:
    static QString path(const char* fileName);
    static bool present(const char* fileName);

    static std::optional<VirSet> readVirSet(FieldReading reading, AppError* error = nullptr);
    static bool writeVirSet(const VirSet& record, AppError* error = nullptr);
    static std::optional<UnivInfo> readUnivInfo(FieldReading reading, AppError* error = nullptr);
    static bool writeUnivInfo(const UnivInfo& record, AppError* error = nullptr);
};
