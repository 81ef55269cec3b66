/*
 * Moves a current row over rows held in memory and writes changes back to the table with
 * parameterised SQL. addNew() or edit() fills pending_, setValue() changes it and flags the column
 * in changed_, and update() turns the flagged columns into an INSERT or UPDATE. Moving, removing
 * or closing drops whatever is pending. A current_ equal to the row count means past the end,
 * while currentDeleted_ marks a position whose row was just removed.
 */
#include "platform/odbc/DbResultSet.h"

#include <QStringList>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/SqlText.h"

int DbResultSet::rowCount() const {
    requireOpen();
    return static_cast<int>(rows_.size());
}

// Stays false right after remove(), even if the last row went. With three rows and current_ 2,
// removing leaves two rows and current_ still 2; next() then clears the flag without advancing,
// and the end is reported. A loop that calls next() after each row, deleted or not, therefore
// visits them all.
bool DbResultSet::isEnd() const {
    requireOpen();
    return !currentDeleted_ && current_ >= rows_.size();
}

void DbResultSet::first() {
    requireOpen();
    cancelUpdate();
    current_ = 0;
    currentDeleted_ = false;
}

// Pending changes are dropped first, even if the move then fails. Moving on from the last row is
// allowed and lands past the end; one more call throws.
void DbResultSet::next() {
    requireOpen();
    cancelUpdate();
    if (currentDeleted_) {
        // The deleted row is gone from the list: its successor already stands here.
        currentDeleted_ = false;
        return;
    }
    if (current_ >= rows_.size())
        throw DbError(AppError::NoCurrentRow, QStringLiteral("No current row"));
    ++current_;
}

int DbResultSet::columnCount() const {
    requireOpen();
    return static_cast<int>(columns_.size());
}

QString DbResultSet::columnName(int position) const {
    checkPosition(position);
    return columns_.at(position).name;
}

// The first match wins, so a later column of the same name can be reached by position alone. Works
// on a closed set too; positionOf() adds the open check.
int DbResultSet::columnIndex(const QString& name) const {
    for (int c = 0; c < columns_.size(); ++c) {
        if (columns_.at(c).name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// While adding, no current row is needed, so a new row's values can be read back even in an empty
// set.
QVariant DbResultSet::value(int position) const {
    checkPosition(position);
    if (mode_ != EditMode::None)
        return pending_.at(position);
    requireCurrentRow();
    return rows_.value(current_, position);
}

QVariant DbResultSet::value(const QString& name) const {
    return value(positionOf(name));
}

// Reads rows_ and not pending_, so an edit shows here once update() has stored it.
QVariant DbResultSet::valueAt(int row, int position) const {
    checkPosition(position);
    if (row < 0 || row >= rows_.size())
        throw DbError(AppError::NoCurrentRow, QStringLiteral("No row %1").arg(row));
    return rows_.value(row, position);
}

void DbResultSet::addNew() {
    requireWritable();
    mode_ = EditMode::AddNew;
    // Columns that are not set stay unflagged, so the INSERT leaves them out and the database
    // supplies their values.
    pending_ = QVariantList(columns_.size());
    changed_ = QList<bool>(columns_.size(), false);
}

void DbResultSet::edit() {
    requireWritable();
    // Comes before the row check, so an edit() that fails for lack of a row leaves nothing
    // pending.
    cancelUpdate();
    requireCurrentRow();
    mode_ = EditMode::Edit;
    pending_ = rows_.row(current_);
    changed_ = QList<bool>(columns_.size(), false);
}

void DbResultSet::setValue(int position, const QVariant& value) {
    checkPosition(position);
    if (mode_ == EditMode::None)
        throw DbError(AppError::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit"));
    if (columns_.at(position).baseName.isEmpty())
        throw DbError(
            AppError::ReadOnlyObject,
            QStringLiteral("The column %1 cannot be updated").arg(columns_.at(position).name));
    pending_[position] = value;
    // Flagged even if the value equals the old one; update() compares nothing.
    changed_[position] = true;
}

void DbResultSet::setValue(const QString& name, const QVariant& value) {
    setValue(positionOf(name), value);
}

// Builds the condition that finds a row by its key columns and appends their values to params. The
// placeholders must come last in the caller's SQL, because params may already hold the SET values.
// A null key needs IS NULL, as "= NULL" matches no row, and adds no parameter.
QString DbResultSet::whereKey(const QVariantList& row, QVariantList& params) const {
    QStringList terms;
    for (int position : keyPositions_) {
        const QString column = quoteIdentifier(columns_.at(position).baseName);
        const QVariant& key = row.at(position);
        if (key.isNull()) {
            terms << column + QStringLiteral(" IS NULL");
        } else {
            terms << column + QStringLiteral(" = ?");
            params << key;
        }
    }
    return terms.join(QStringLiteral(" AND "));
}

void DbResultSet::update() {
    requireOpen();
    if (mode_ == EditMode::None)
        throw DbError(AppError::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit"));
    if (!connection_->isOpen())
        throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));

    // Both lists are filled in the same pass, so the nth name belongs to the nth placeholder and
    // value.
    QStringList names;
    QVariantList params;
    for (int c = 0; c < columns_.size(); ++c) {
        if (changed_.at(c)) {
            names << quoteIdentifier(columns_.at(c).baseName);
            params << pending_.at(c);
        }
    }
    const QString& table = tableSql_;

    if (mode_ == EditMode::AddNew) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks(names.size(), QStringLiteral("?"));
            sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        // rows_ is not touched: the new row is in the table but not in this set, and rowCount()
        // stays the same.
        connection_->execute(sql, params);
    } else if (!names.isEmpty()) {
        QStringList assignments;
        for (const QString& name : names)
            assignments << name + QStringLiteral(" = ?");
        // Uses the stored row, not pending_, so that a changed key still finds its row: changing
        // key 5 to 7 binds 7 for SET and 5 for WHERE.
        const QString where = whereKey(rows_.row(current_), params);
        // One arg() call with all the texts replaces the markers in a single pass, so a "%2"
        // inside a table name is not taken for a marker.
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(table, assignments.join(QStringLiteral(", ")), where);
        if (connection_->execute(sql, params) == 0)
            throw DbError(AppError::NoCurrentRow,
                          QStringLiteral("The row was deleted since it was read"));
        // Keeps the key in step with the table, so a second edit of this row looks for the new
        // key.
        rows_.replace(current_, pending_);
    }
    // Reached on success alone: after a throw the mode and pending values remain, and the caller
    // can call update() again or cancelUpdate().
    mode_ = EditMode::None;
    pending_.clear();
    changed_.clear();
}

void DbResultSet::cancelUpdate() {
    mode_ = EditMode::None;
    pending_.clear();
    changed_.clear();
}

void DbResultSet::remove() {
    requireWritable();
    cancelUpdate();
    requireCurrentRow();
    if (!connection_->isOpen())
        throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));
    QVariantList params;
    const QString where = whereKey(rows_.row(current_), params);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(tableSql_, where);
    if (connection_->execute(sql, params) == 0)
        throw DbError(AppError::NoCurrentRow,
                      QStringLiteral("The row was deleted since it was read"));
    // Done after the database has confirmed the delete, so a failure leaves the row in the list
    // and current. current_ keeps its number, which now belongs to the following row or to the
    // end.
    rows_.removeAt(current_);
    currentDeleted_ = true;
}

// May be called more than once. Gives up this set's share of the connection, which lives on while
// others hold it.
void DbResultSet::close() {
    closed_ = true;
    rows_.clear();
    cancelUpdate();
    connection_.reset();
}

void DbResultSet::requireOpen() const {
    if (closed_)
        throw DbError(AppError::ObjectInvalid, QStringLiteral("The result set is closed"));
}

void DbResultSet::requireWritable() const {
    requireOpen();
    if (!updatable_)
        throw DbError(AppError::ReadOnlyObject, readOnlyReason_);
}

void DbResultSet::requireCurrentRow() const {
    if (currentDeleted_ || current_ >= rows_.size())
        throw DbError(AppError::NoCurrentRow, QStringLiteral("No current row"));
}

// The open check comes first so that a closed set is reported as closed and not as lacking the
// column.
int DbResultSet::positionOf(const QString& name) const {
    requireOpen();
    const int position = columnIndex(name);
    if (position < 0)
        throw DbError(AppError::ItemNotFound,
                      QStringLiteral("Item not found in this collection: %1").arg(name));
    return position;
}

// Includes the open check, so methods that start with this one need no requireOpen() of their own.
void DbResultSet::checkPosition(int position) const {
    requireOpen();
    if (position < 0 || position >= columns_.size())
        throw DbError(AppError::ItemNotFound,
                      QStringLiteral("Item not found in this collection: %1").arg(position));
}
