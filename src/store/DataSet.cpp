/*
 * Converts the data design between its fixed-width record and DataSet, and reads and writes the
 * file that holds it. One column layout serves both encode and decode, so the two cannot disagree
 * about offsets. Loading runs from the presence check through the file read to decode, and the
 * loader then copies the result into the shared state.
 */
#include "store/DataSet.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "store/SharedState.h"

const FixedRecord& DataSet::layout() {
    // Built once, on the first call. The order is the file format: flag at byte 0, names from byte
    // 1, lengths from byte 201. DATA 3 therefore has its name at 1 + 2 * 20 = 41 and its length at
    // 201 + 2 * 3 = 207.
    static const FixedRecord record([] {
        QList<int> widths{1};
        for (int k = 0; k < 10; ++k)
            widths << NameWidth;
        for (int k = 0; k < 10; ++k)
            widths << LenWidth;
        return widths;
    }());
    return record;
}

QByteArray DataSet::encode() const {
    QStringList fields{KeyFlag};
    for (const QString& name : DataName)
        fields << name;
    for (const QString& len : DataLen)
        fields << len;
    return layout().encode(fields);
}

DataSet DataSet::decode(const QByteArray& bytes, FieldReading reading) {
    const QStringList f = layout().decode(bytes, reading);
    DataSet r;
    // Taken from the raw bytes because the layout's decoding trims: a blank flag stays " " here,
    // and empty input gives the same.
    QByteArray flag = bytes.left(1);
    if (flag.isEmpty())
        flag = " ";
    r.KeyFlag = Cp949::decode(flag);
    for (int k = 0; k < 10; ++k) {
        // The layout yields 21 fields even for short input, so these indexes exist: names at 1 to
        // 10, lengths at 11 to 20.
        r.DataName[k] = f.at(1 + k);
        r.DataLen[k] = f.at(11 + k);
    }
    return r;
}

QString DataSetFile::path() {
    return Paths::lookUp(Paths::programFolder(), QString::fromLatin1(DataSet::FileName));
}

bool DataSetFile::present() {
    return !Paths::findInFolder(Paths::programFolder(), QString::fromLatin1(DataSet::FileName))
                .isEmpty();
}

std::optional<DataSet> DataSetFile::read(FieldReading reading, AppError* error) {
    const auto read = RecordFile::readRecord(path(), DataSet::Size, error);
    if (!read)
        return std::nullopt;
    return DataSet::decode(read->bytes, reading);
}

bool DataSetFile::write(const DataSet& record, AppError* error) {
    Paths::ensureFolder(Paths::programFolder());
    return RecordFile::writeAtomically(path(), record.encode(), error);
}

std::optional<DataSet> DataSetFile::load(FieldReading reading, AppError* error) {
    if (!present())
        return std::nullopt;
    AppError failure;
    // Read into a local error first, so that a vanished file can be dropped without touching the
    // caller's error.
    auto record = read(reading, &failure);
    // A file that vanished since the search counts as not present.
    if (!record && failure.number != AppError::FileNotFound &&
        failure.number != AppError::PathNotFound && error)
        *error = failure;
    return record;
}

std::optional<AppError> DataSetLoader::DATASET_Get() {
    AppError error;
    const auto record = DataSetFile::load(FieldReading::Loader, &error);
    if (!record)
        return error.number != 0 ? std::optional<AppError>(error) : std::nullopt;
    SharedState& s = shared();
    s.DataKey = record->KeyFlag.left(1);
    for (int k = 1; k <= 10; ++k) {
        // The shared arrays count from 1 and the record from 0.
        s.DataName[k] = record->DataName[k - 1];
        s.DataLen[k] = record->DataLen[k - 1];
    }
    return std::nullopt;
}
