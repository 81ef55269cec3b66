#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>

#include "platform/odbc/OdbcCore.h"

// The rows of a result as the driver gave them: each row's cells are kept as their bytes
// and become values only when one is read, so a large result costs little more than
// fetching it. A row that was changed holds its values instead.
class ResultRows {
  public:
    ResultRows() = default;
    explicit ResultRows(QList<odbc::ValueKind> kinds) : kinds_(std::move(kinds)) {}

    qsizetype size() const { return rows_.size(); }
    QVariant value(qsizetype row, int column) const;
    QVariantList row(qsizetype row) const;
    void replace(qsizetype row, const QVariantList& values);
    void removeAt(qsizetype row) { rows_.removeAt(row); }
    void clear() { rows_.clear(); }

    // Adds a row from its cells' bytes, each null or given by its data and size.
    class Builder {
      public:
        // `bytes`: what the cells will likely hold, room made at once.
        explicit Builder(int columns, qsizetype bytes = 0);
        void addNull();
        void add(const char* data, qsizetype size);
        QByteArray take();

      private:
        void end(qint32 stored);
        QByteArray raw_;
        int column_ = 0;
        qint32 end_ = 0;
    };
    void append(QByteArray raw) { rows_.append({std::move(raw), {}}); }

  private:
    struct Row {
        QByteArray raw;       // the end of each cell (complemented for null), then their bytes
        QVariantList values;  // set once the row was changed
    };
    QList<odbc::ValueKind> kinds_;
    QList<Row> rows_;
};
