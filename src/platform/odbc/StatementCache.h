#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <unordered_map>

#include "platform/odbc/OdbcCore.h"
#include "platform/odbc/ResultShape.h"

// The statements a connection ran once, kept prepared by their text so that running one
// again costs no new plan and no new look at its result's shape. It holds a bounded number;
// the least recently used goes first. The connection empties it before it disconnects.
class StatementCache {
  public:
    struct Entry {
        std::unique_ptr<odbc::Statement> statement;
        // The result's shape for each access, learned when first needed.
        std::unique_ptr<ResultShape> shapes[2];
        quint64 lastUse = 0;
        bool reused = false;  // run before: the database may have changed under it since
    };

    static constexpr size_t kCapacity = 32;

    // Only plain reads and writes are kept: any other statement may change what the kept
    // ones read, and a text of several statements is run as it stands.
    static bool keeps(const QString& sql);
    // Whether it only reads: run again, it changes nothing.
    static bool reads(const QString& sql);

    // The statement for `sql`, prepared on `dbc` when it is not kept yet.
    Entry& acquire(SQLHDBC dbc, const QString& sql);
    void forget(const QString& sql);
    void clear();
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<QString, Entry> entries_;
    quint64 clock_ = 0;
};
