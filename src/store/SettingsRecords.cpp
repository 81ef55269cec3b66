/*
 * Maps the two settings records to and from their fixed-width files in the program folder. Reading
 * finds the file in any letter case, takes one record's bytes and cuts them into fields; writing
 * joins the fields and replaces the file as a whole. For VirSet the layout widths, fields() and
 * decode() share one field order and must be changed together.
 */
#include "store/SettingsRecords.h"

#include "platform/Paths.h"
#include "platform/RecordFile.h"

const FixedRecord& VirSet::layout() {
    // The widths add up to 223 bytes. ImagePath, the tenth field, starts after 139 bytes and takes
    // 80. Changing a width shifts the fields after it in files already stored.
    static const FixedRecord record({20, 30, 40, 3, 10, 2, 4, 20, 10, 80, 3, 1});
    return record;
}

QStringList VirSet::fields() const {
    // Encoding pairs these with the widths by position alone, so a swapped pair would be written
    // into the wrong columns without an error.
    return {InputDevice, OutputDevice, PrinterDevice, IssueCnt,  Price,   PicUse,
            PicRate,     PicName,      PicType,       ImagePath, CRPaper, PPFlag};
}

QByteArray VirSet::encode() const {
    return layout().encode(fields());
}

FieldFit VirSet::fit(Field field) const {
    // The enumerator's number serves as the index into both the widths and fields(), so Field has
    // to follow the same order.
    const int index = static_cast<int>(field);
    return layout().fit(index, fields().at(index));
}

VirSet VirSet::decode(const QByteArray& bytes, FieldReading reading) {
    const QStringList f = layout().decode(bytes, reading);
    VirSet r;
    r.InputDevice = f[0];
    r.OutputDevice = f[1];
    r.PrinterDevice = f[2];
    r.IssueCnt = f[3];
    r.Price = f[4];
    r.PicUse = f[5];
    r.PicRate = f[6];
    r.PicName = f[7];
    r.PicType = f[8];
    r.ImagePath = f[9];
    r.CRPaper = f[10];
    r.PPFlag = f[11];
    return r;
}

static const FixedRecord& univLayout() {
    // A single field as wide as the record, so the name gets the same padding, cutting and
    // trimming as the fields of VirSet.
    static const FixedRecord record({UnivInfo::Size});
    return record;
}

QByteArray UnivInfo::encode() const {
    return univLayout().encode({UnivName});
}

UnivInfo UnivInfo::decode(const QByteArray& bytes, FieldReading reading) {
    return UnivInfo{univLayout().decode(bytes, reading).at(0)};
}

QString SettingsFiles::path(const char* fileName) {
    return Paths::lookUp(Paths::programFolder(), QString::fromLatin1(fileName));
}

bool SettingsFiles::present(const char* fileName) {
    return !Paths::findInFolder(Paths::programFolder(), QString::fromLatin1(fileName)).isEmpty();
}

std::optional<VirSet> SettingsFiles::readVirSet(FieldReading reading, AppError* error) {
    // The error is filled in by the record reader and passed on unchanged; decoding itself reports
    // none.
    const auto read = RecordFile::readRecord(path(VirSet::FileName), VirSet::Size, error);
    if (!read)
        return std::nullopt;
    return VirSet::decode(read->bytes, reading);
}

bool SettingsFiles::writeVirSet(const VirSet& record, AppError* error) {
    // The folder is made first because the new file is written into it.
    Paths::ensureFolder(Paths::programFolder());
    return RecordFile::writeAtomically(path(VirSet::FileName), record.encode(), error);
}

std::optional<UnivInfo> SettingsFiles::readUnivInfo(FieldReading reading, AppError* error) {
    const auto read = RecordFile::readRecord(path(UnivInfo::FileName), UnivInfo::Size, error);
    if (!read)
        return std::nullopt;
    return UnivInfo::decode(read->bytes, reading);
}

bool SettingsFiles::writeUnivInfo(const UnivInfo& record, AppError* error) {
    Paths::ensureFolder(Paths::programFolder());
    return RecordFile::writeAtomically(path(UnivInfo::FileName), record.encode(), error);
}
