/*
 * Maps the data design to a fixed-width record and back, keeps it in a file in the program folder,
 * and copies it into the shared state. Reading goes from the file's bytes through decode() to a
 * DataSet, and DATASET_Get() moves that into the shared names and lengths.
 */
#include "store/DataSet.h"

#include "platform/Codepage.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "store/SharedState.h"

const FixedRecord& DataSet::layout() {
    // One flag byte, ten names, then ten lengths: 21 fields, in the order encode() writes them and
    // decode() reads them.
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
    // The flag is taken from the raw first byte, not from the decoded fields; empty input gives a
    // blank.
    QByteArray flag = bytes.left(1);
    if (flag.isEmpty())
        flag = " ";
    r.KeyFlag = Cp949::decode(flag);
    for (int k = 0; k < 10; ++k) {
        // Field 0 is the flag, so names are fields 1 to 10 and lengths 11 to 20.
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

std::optional<DataSet> DataSetFile::load(FieldReading reading) {
    if (!present())
        return std::nullopt;
    AppError error;
    auto record = read(reading, &error);
    // A file that vanished since the search counts as not present.
    if (!record && error.number != AppError::FileNotFound && error.number != AppError::PathNotFound)
        Dialogs::message(errorBoxText(error));
    return record;
}

void DataSetLoader::DATASET_Get() {
    const auto record = DataSetFile::load(FieldReading::Loader);
    // Without a record the shared design keeps its earlier values.
    if (!record)
        return;
    SharedState& s = shared();
    s.DataKey = record->KeyFlag.left(1);
    for (int k = 1; k <= 10; ++k) {
        // The shared arrays are filled from index 1, the record's start at 0.
        s.DataName[k] = record->DataName[k - 1];
        s.DataLen[k] = record->DataLen[k - 1];
    }
}
