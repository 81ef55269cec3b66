#pragma once

#include <QList>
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
// USER_TBL. The unit first takes the person row's lock, so that desks issuing for one person
// take turns, and goes on only when the person is stored as the desk showed it. When both
// data sources are SQLite files the unit is one transaction on the person data source's
// connection with the issue database attached, which SQLite commits atomically across both
// files; when both are the same server database it is one transaction on the person
// connection; otherwise it is two transactions, and an issue row already committed is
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
        // The person as the desk showed it: 차수 and 발급일자 as texts, the history's rows.
        QString shownCount;
        QString shownIssueDate;
        int shownHistoryRows = 0;
    };
    // What the lock found.
    enum class Found { AsShown, IssuedElsewhere, PersonGone };
    struct Lock {
        Found found = Found::AsShown;
        QString storedCount;  // the person's 차수 as stored now
    };

    // On the connections of the desk's two data controls.
    IssueRecord(DataControl& users, DataControl& issues);
    // Whatever was not committed is rolled back.
    ~IssueRecord();
    IssueRecord(const IssueRecord&) = delete;
    IssueRecord& operator=(const IssueRecord&) = delete;

    // Starts the unit and takes the person row's lock, waiting for another desk's issue of
    // the person to end; tells whether the person is still stored as shown. Nothing is
    // written that lasts; a unit that does not go on is rolled back.
    Lock lock(const Rows& rows);
    // Writes both rows after lock(); nothing is committed yet.
    void write(const Rows& rows);
    void commit();
    void rollback();
    // Whether the unit is one transaction over both databases.
    bool isOneTransaction() const { return mode_ != Mode::Two; }

    // Tests: run right before the lock is taken and right before the commit.
    static std::function<void()>& beforeLock();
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

    enum class Mode { Two, Attached, OneServer };

    bool attach(DbConnection& users);
    void detach();
    bool sameServerDatabase(DbConnection& users, DbConnection& issues);
    DbConnection& issueConnection() const;
    QString issueTable() const;
    QString personTable() const;
    void waitLongForLocks(DbConnection& connection);
    void endLongWaits();
    Restore writeIssueRow(DbConnection& connection, const QString& table, const Rows& rows);
    void writePersonRow(DbConnection& connection, const QString& table, const Rows& rows);
    void restoreIssueRow();

    DataControl& users_;
    DataControl& issues_;
    DbConnection* usersConnection_ = nullptr;
    DbConnection* issuesConnection_ = nullptr;  // the second transaction's connection
    bool attached_ = false;
    Mode mode_ = Mode::Two;
    QList<DbConnection*> waiting_;  // SQLite connections waiting long for locks
    std::optional<Restore> restore_;
    bool open_ = false;
};
