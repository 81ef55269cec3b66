/*
 * Packs a row into one byte array and makes values from it only when they are read. A Builder
 * appends the cells' bytes behind a header of end offsets, one per column, and value() finds a
 * cell through that header. A replaced row drops its bytes and answers from its value list.
 */
#include "platform/odbc/ResultRows.h"

#include <algorithm>
#include <cstring>

namespace {

qint32 endAt(const QByteArray& raw, int column) {
    qint32 stored;
    std::memcpy(&stored, raw.constData() + column * sizeof(qint32), sizeof stored);
    return stored;
}

// Nulls are complemented rather than negated: an end of 0 becomes -1, so a null in the first
// column still reads as negative.
qint32 decoded(qint32 stored) {
    return stored < 0 ? ~stored : stored;
}

}  // namespace

QVariant ResultRows::value(qsizetype row, int column) const {
    const Row& r = rows_.at(row);
    if (!r.values.isEmpty())
        return r.values.at(column);
    const qint32 stored = endAt(r.raw, column);
    if (stored < 0)
        return {};
    // A cell begins where the one before it ended, null or not: "ab", null, "c" store 2, -3, 3, so
    // the last cell spans 2 to 3.
    const qint32 begin = column == 0 ? 0 : decoded(endAt(r.raw, column - 1));
    const qsizetype header = kinds_.size() * static_cast<qsizetype>(sizeof(qint32));
    return odbc::valueOf(r.raw.constData() + header + begin, stored - begin, kinds_.at(column));
}

QVariantList ResultRows::row(qsizetype row) const {
    if (!rows_.at(row).values.isEmpty())
        return rows_.at(row).values;
    QVariantList values;
    values.reserve(kinds_.size());
    for (int c = 0; c < kinds_.size(); ++c)
        values << value(row, c);
    return values;
}

void ResultRows::replace(qsizetype row, const QVariantList& values) {
    Row& r = rows_[row];
    r.values = values;
    r.raw.clear();
}

ResultRows::Builder::Builder(int columns, qsizetype bytes) {
    const qsizetype header = columns * static_cast<qsizetype>(sizeof(qint32));
    raw_.reserve(header + std::max<qsizetype>(bytes, columns * 16));
    raw_.resize(header);
}

// Fills the next header slot, so cells must come in column order and no more of them than the
// constructor was told.
void ResultRows::Builder::end(qint32 stored) {
    std::memcpy(raw_.data() + column_ * sizeof(qint32), &stored, sizeof stored);
    ++column_;
}

void ResultRows::Builder::addNull() {
    end(~end_);
}

void ResultRows::Builder::add(const char* data, qsizetype size) {
    raw_.append(data, size);
    end_ += static_cast<qint32>(size);
    end(end_);
}

QByteArray ResultRows::Builder::take() {
    return std::move(raw_);
}
