#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/AppError.h"

struct DataSet;

// The person table USER_TBL and the issue table ISSUE_TBL as a data design makes them, and the
// SQL that creates one.
class TableSchema {
  public:
    enum class Table { User, Issue };
    enum class Type { Counter, Number, Text };
    struct Column {
        QString name;
        Type type = Type::Text;
        int length = 0;  // texts: at most this many characters
    };

    static constexpr int MaxTextLength = 255;

    // nullopt with the error when the design cannot make the table (an empty field name, a
    // length that is not a text size).
    // From the shared copies of the design (DataKey, DataName, DataLen).
    static std::optional<TableSchema> fromDesign(Table table, AppError* error = nullptr);
    // From a design record as the loader reads it, before it is the shared one.
    static std::optional<TableSchema> fromDataSet(Table table, const DataSet& design,
                                                  AppError* error = nullptr);

    QString tableName() const { return tableName_; }
    QString indexName() const { return indexName_; }
    const QList<Column>& columns() const { return columns_; }
    const QStringList& keyColumns() const { return keyColumns_; }

    // CREATE TABLE for SQLite: STRICT, so that a number column refuses a text or a fraction;
    // texts compare without regard to letter case and refuse more than their length; the key
    // columns refuse null, a text key also the empty text.
    QString createSql() const;

  private:
    QString tableName_;
    QString indexName_;
    QList<Column> columns_;
    QStringList keyColumns_;
    bool counterKey_ = false;
};
