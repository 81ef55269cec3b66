/*
 * Cuts a byte record into text fields and joins texts back into one, walking the same list of
 * widths in both directions. Widths count CP949 bytes, not characters, so a Hangul syllable takes
 * two.
 */
#include "store/FixedRecord.h"

#include "platform/Codepage.h"

FixedRecord::FixedRecord(QList<int> widths) : widths_(std::move(widths)) {}

int FixedRecord::size() const {
    int total = 0;
    for (int w : widths_)
        total += w;
    return total;
}

QStringList FixedRecord::decode(const QByteArray& bytes, FieldReading reading) const {
    QStringList fields;
    int offset = 0;
    for (int w : widths_) {
        QByteArray field = bytes.mid(offset, w);
        // A short record is filled up with blanks, so each width yields a field and callers can
        // index the list by position.
        if (field.size() < w)
            field.append(QByteArray(w - field.size(), ' '));
        fields << (reading == FieldReading::Loader ? Cp949::decodeTrimmed(field)
                                                   : Cp949::decodeBlankTrimmed(field));
        offset += w;
    }
    return fields;
}

QByteArray FixedRecord::encode(const QStringList& fields) const {
    QByteArray bytes;
    for (int i = 0; i < widths_.size(); ++i)
        bytes += Cp949::encodeField(i < fields.size() ? fields.at(i) : QString(), widths_.at(i));
    return bytes;
}

FieldFit FixedRecord::fit(int field, const QString& text) const {
    if (!Cp949::canEncode(text))
        return FieldFit::NotEncodable;
    return Cp949::encode(text).size() > width(field) ? FieldFit::TooLong : FieldFit::Whole;
}
