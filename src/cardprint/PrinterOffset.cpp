/*
 * Stores the print offsets as a fixed-width text record and turns them into numbers for a print
 * job. The dialog works with the texts through read() and write(), while a job calls offsets(),
 * which never fails towards its caller.
 */
#include "cardprint/PrinterOffset.h"

#include "cardform/NumberForms.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/ui/Dialogs.h"

const FixedRecord& PrinterOffset::layout() {
    // The two widths must add up to PrinterOffset::Size, the length that read() asks for.
    static const FixedRecord record({10, 10});
    return record;
}

QByteArray PrinterOffset::encode() const {
    return layout().encode({trimBlanks(XPos), trimBlanks(YPos)});
}

PrinterOffset PrinterOffset::decode(const QByteArray& bytes, FieldReading reading) {
    const QStringList fields = layout().decode(bytes, reading);
    // value() gives an empty string for a field that is not in the list, where at() would need it
    // to exist.
    return {fields.value(0), fields.value(1)};
}

QString PrinterOffsetFile::path() {
    return Paths::lookUp(Paths::programFolder(), QString::fromLatin1(PrinterOffset::FileName));
}

bool PrinterOffsetFile::present() {
    return !Paths::findInFolder(Paths::programFolder(),
                                QString::fromLatin1(PrinterOffset::FileName))
                .isEmpty();
}

std::optional<PrinterOffset> PrinterOffsetFile::read(FieldReading reading, AppError* error) {
    const auto record = RecordFile::readRecord(path(), PrinterOffset::Size, error);
    if (!record)
        return std::nullopt;
    return PrinterOffset::decode(record->bytes, reading);
}

bool PrinterOffsetFile::write(const PrinterOffset& record, AppError* error) {
    return RecordFile::writeAtomically(path(), record.encode(), error);
}

PrintOffsets PrinterOffsetFile::offsets() {
    // Tested first so that a missing file gives 0, 0 silently instead of an error box at each
    // print.
    if (!present())
        return {};
    AppError error;
    const auto record = read(FieldReading::Loader, &error);
    if (!record) {
        Dialogs::message(errorBoxText(error));
        return {};
    }
    return {NumberForms::leadingNumber(record->XPos), NumberForms::leadingNumber(record->YPos)};
}
