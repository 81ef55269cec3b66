#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "desk/DeskRecordWriter.h"

class DbConnection;
class DataControl;

// The rows one issue stores, as one unit: the issue row of ISSUE_TBL (found by data field 1
// and 차수, overwritten when there is one, else added) and the person's 발급일자 and 차수 in
// USER_TBL. When both data sources are SQLite files the unit is one transaction on the person
// data source's connection with the issue database attached, which SQLite commits atomically
// across both files; otherwise it is two transactions, and an issue row already committed is
// restored when the person row then fails. Every failure throws DbError and leaves neither
// table changed.
class IssueRecord {
  public:
    struct Rows {
        std::optional<PendingRow> issue;  // nothing: a back layout writes no issue row
        QString fieldOne;                 // the issue row's data field 1, trimmed
        qint64 count = 0;                 // 차수 of both rows
        QString issueDate;                // the person's 발급일자
        QString personKeyColumn;          // Auto_ID or data field 1
        QVariant personKey;
    };

    // On the connections of the desk's two data controls.
    IssueRecord(DataControl& users, DataControl& issues);
    // Whatever was not committed is rolled back.
    ~IssueRecord();
    IssueRecord(const IssueRecord&) = delete;
    IssueRecord& operator=(const IssueRecord&) = delete;

    // Writes both rows; nothing is committed yet.
    void write(const Rows& rows);
    void commit();
    void rollback();
    // Whether the unit is one transaction over both databases.
    bool isOneTransaction() const { return attached_; }

    // Tests: runs right before the commit.
    static std::function<void()>& beforeCommit();

  private:
    struct Identity {
        QStringList columns;
        QVariantList values;
    };
    struct Restore {
        Identity row;
        std::optional<QList<std::pair<QString, QVariant>>> before;  // nothing: the row was added
    };

    bool attach(DbConnection& users);
    void detach();
    Restore writeIssueRow(DbConnection& connection, const QString& table, const Rows& rows);
    void writePersonRow(DbConnection& connection, const QString& table, const Rows& rows);
    void restoreIssueRow();

    DataControl& users_;
    DataControl& issues_;
    DbConnection* usersConnection_ = nullptr;
    DbConnection* issuesConnection_ = nullptr;  // the second transaction's connection
    bool attached_ = false;
    std::optional<Restore> restore_;
    bool open_ = false;
};
