#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

#include "platform/odbc/ResultRows.h"

class DbConnection;

// The rows a query returned, with a current row. The rows are read when the query runs; the
// row count is exact from the start. Errors are thrown as DbError: 40009 when there is no
// current row, 3265 for an unknown column, 3027 for a change to a read-only set, 3420 once
// the set is closed.
class DbResultSet {
  public:
    enum class EditMode { None, Edit, AddNew };

    int rowCount() const;
    // Past the last row (at once for an empty set).
    bool isEnd() const;
    void first();
    void next();

    int columnCount() const;
    QString columnName(int position) const;
    // -1 when no column has that name (letter case ignored).
    int columnIndex(const QString& name) const;

    // The current row's value (the pending one while editing or adding); null for SQL NULL.
    QVariant value(int position) const;
    QVariant value(const QString& name) const;
    // The value as text, the empty text for null.
    QString text(int position) const { return value(position).toString(); }
    QString text(const QString& name) const { return value(name).toString(); }

    bool isUpdatable() const { return updatable_; }
    EditMode editMode() const { return mode_; }
    // Starts a new row; update() inserts it. The current row stays where it was.
    void addNew();
    // Puts the current row into edit state; update() stores the changed columns.
    void edit();
    void setValue(int position, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);
    void update();
    void cancelUpdate();
    // Deletes the current row; there is no current row until the next move.
    void remove();
    void close();
    bool isClosed() const { return closed_; }

    // Any row by position, for views of the whole set (no current row involved).
    QVariant valueAt(int row, int position) const;

  private:
    friend class DbConnection;
    DbResultSet() = default;

    struct Column {
        QString name;
        QString baseName;  // empty: not a column of the table (an expression)
    };
    void requireOpen() const;
    void requireWritable() const;
    void requireCurrentRow() const;
    int positionOf(const QString& name) const;
    void checkPosition(int position) const;
    QString whereKey(const QVariantList& row, QVariantList& params) const;

    std::shared_ptr<DbConnection> connection_;
    QList<Column> columns_;
    ResultRows rows_;
    int current_ = 0;
    bool currentDeleted_ = false;
    bool closed_ = false;

    bool updatable_ = false;
    QString tableSql_;  // quoted
    QList<int> keyPositions_;
    QString readOnlyReason_;

    EditMode mode_ = EditMode::None;
    QVariantList pending_;
    QList<bool> changed_;
};
