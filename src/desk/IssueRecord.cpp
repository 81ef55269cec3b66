/*
 * Stores an issue row and the person's new count and date so that both last or neither does. The
 * calls go in the order lock(), write(), commit(). lock() chooses the mode, opens the transaction
 * and compares the person with what the desk showed; write() then reaches the tables through
 * issueConnection(), issueTable() and personTable(), which hide the mode from the statements.
 * commit() ends one transaction or two, and in the second case may have to undo the issue row from
 * restore_. While open_ is set, the destructor rolls back what is left.
 */
#include "desk/IssueRecord.h"

#include <QFileInfo>

#include <utility>

#include "desk/PersonRow.h"
#include "desk/ServerRefusal.h"
#include "platform/Codepage.h"
#include "platform/odbc/DataControl.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbmsKind.h"
#include "platform/odbc/OdbcConfig.h"
#include "platform/odbc/SqlText.h"
#include "store/ODBCSET.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

namespace {

// The name the issue database is attached under; ATTACH, DETACH and the table names must agree on
// it.
const QString kIssueSchema = QStringLiteral("issue");

// With a schema the result is "issue"."T" for a table T; without one it is "T" alone, and the
// connection decides where to look.
QString tableIn(const QString& schema, const QString& table) {
    return schema.isEmpty() ? quoteIdentifier(table)
                            : quoteIdentifier(schema) + u'.' + quoteIdentifier(table);
}

// "a" = ? AND "b" = ?, each name qualified by the table, so that a name that is no column is
// an error and not a text.
QString whereEqual(const QString& table, const QStringList& columns) {
    // The marks follow the order of the columns, so callers must bind their values in that same
    // order.
    QStringList tests;
    for (const QString& column : columns)
        tests << quoteColumn(table, column) + QStringLiteral(" = ?");
    return tests.join(QStringLiteral(" AND "));
}

QString journalMode(DbConnection& connection, const QString& schema) {
    const auto mode =
        connection.query(QStringLiteral("PRAGMA %1.journal_mode").arg(quoteIdentifier(schema)));
    return mode->rowCount() > 0 ? mode->text(0).toLower() : QString();
}

// The issue database file when both data sources are SQLite files that exist.
std::optional<QString> attachableIssueFile(const QString& users, const QString& issues) {
    const std::optional<QString> userFile = OdbcConfig::sqliteFile(users);
    const std::optional<QString> issueFile = OdbcConfig::sqliteFile(issues);
    // ATTACH makes an empty database for a missing file: the data source's own error is
    // the one to see.
    if (!userFile || !issueFile || !QFileInfo(*issueFile).isFile())
        return std::nullopt;
    return issueFile;
}

}  // namespace

IssueRecord::IssueRecord(DataControl& users, DataControl& issues)
    : users_(users), issues_(issues) {}

IssueRecord::~IssueRecord() {
    if (!open_)
        return;
    // An exception that left a destructor would end the program, so it stops here.
    try {
        rollback();
    } catch (const DbError&) {
        // The connection is gone: the driver rolled back with it.
    }
}

// Returns a reference to a static, so a test can assign its function. An empty function tests
// false and lock() skips it.
std::function<void()>& IssueRecord::beforeLock() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& IssueRecord::beforeCommit() {
    static std::function<void()> hook;
    return hook;
}

// Returns false with nothing left attached when the two files can't share one atomic commit;
// lock() then tries the other modes.
bool IssueRecord::attach(DbConnection& users) {
    const std::optional<QString> file =
        attachableIssueFile(users_.dataSource(), issues_.dataSource());
    if (!file)
        return false;
    // The path is bound as a value, so a quote in a file name needs no escaping.
    users.execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdentifier(kIssueSchema)),
                  {*file});
    attached_ = true;
    // In WAL mode SQLite commits each file by itself, not both at once.
    if (journalMode(users, QStringLiteral("main")) == u"wal" ||
        journalMode(users, kIssueSchema) == u"wal") {
        detach();
        return false;
    }
    return true;
}

void IssueRecord::detach() {
    if (!attached_)
        return;
    // Cleared first, so a DETACH that fails is not tried again by a later call.
    attached_ = false;
    usersConnection_->execute(
        QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(kIssueSchema)));
}

bool IssueRecord::sameServerDatabase(DbConnection& users, DbConnection& issues) {
    if (!isPostgreSql(users) || !isPostgreSql(issues))
        return false;
    // The same server, database, login and issue table seen from both connections.
    const QString sql =
        QStringLiteral(
            "SELECT current_database(), current_user, pg_postmaster_start_time()::text, "
            "inet_server_port(), to_regclass('") +
        quoteIdentifier(TableNames::IssueTable) + QStringLiteral("')::oid::bigint");
    // The server's start time tells apart two servers that have the same database name, login and
    // port. to_regclass() gives null for a table it can't find instead of an error, and the quoted
    // name keeps its letter case.
    const auto a = users.query(sql);
    const auto b = issues.query(sql);
    // Column 4 is the issue table's oid. Null means the person connection can't see that table, so
    // it could not write the issue row.
    if (a->rowCount() == 0 || b->rowCount() == 0 || a->value(4).isNull())
        return false;
    for (int i = 0; i < a->columnCount(); ++i) {
        if (a->text(i) != b->text(i))
            return false;
    }
    return true;
}

// Needs lock() first: before it both pointers are null and the mode is still Two.
DbConnection& IssueRecord::issueConnection() const {
    return mode_ == Mode::Two ? *issuesConnection_ : *usersConnection_;
}

// SQLite looks up a bare name in main before the attached files, so an issue table of the same
// name there would be taken without the schema.
QString IssueRecord::issueTable() const {
    return mode_ == Mode::Attached ? tableIn(kIssueSchema, TableNames::IssueTable)
                                   : tableIn({}, TableNames::IssueTable);
}

QString IssueRecord::personTable() const {
    return mode_ == Mode::Attached ? tableIn(QStringLiteral("main"), TableNames::UserTable)
                                   : tableIn({}, TableNames::UserTable);
}

// PostgreSQL is left out because lock() sets its timeout inside the transaction.
void IssueRecord::waitLongForLocks(DbConnection& connection) {
    if (isPostgreSql(connection))
        return;
    // Long enough for another desk's issue to end; the data source's own wait is short so
    // that a search never freezes the window.
    connection.execute(
        QStringLiteral("PRAGMA busy_timeout = %1").arg(ServerRefusal::lockWaitSeconds() * 1000));
    waiting_ << &connection;
}

void IssueRecord::endLongWaits() {
    // The list is emptied before the loop, so a second call finds nothing to do. Each connection
    // has its own try, so one that is lost doesn't keep the others from getting their short wait
    // back.
    for (DbConnection* connection : std::exchange(waiting_, {})) {
        try {
            connection->execute(
                QStringLiteral("PRAGMA busy_timeout = %1").arg(ODBCSET::LockTimeoutMs));
        } catch (const DbError&) {
            // The connection is gone, and its wait with it.
        }
    }
}

IssueRecord::Lock IssueRecord::lock(const Rows& rows) {
    if (const auto& hook = beforeLock())
        hook();
    usersConnection_ = &users_.connection();
    // Set before the first statement, so that an exception anywhere below leaves the cleanup to
    // the destructor.
    open_ = true;
    if (attach(*usersConnection_)) {
        mode_ = Mode::Attached;
    } else if (rows.issue && sameServerDatabase(*usersConnection_, issues_.connection())) {
        mode_ = Mode::OneServer;
    } else {
        // Also the mode of a back layout whose files can't be attached: with no issue row to
        // write, the second connection only counts the history and gets no transaction.
        mode_ = Mode::Two;
        issuesConnection_ = &issues_.connection();
    }
    DbConnection& users = *usersConnection_;
    waitLongForLocks(users);
    users.beginTransaction();
    const QString key = whereEqual(TableNames::UserTable, {rows.personKeyColumn});
    std::unique_ptr<DbResultSet> person;
    try {
        if (isPostgreSql(users)) {
            // SET LOCAL lasts until the transaction ends, so it must follow beginTransaction() and
            // needs no reset.
            users.execute(QStringLiteral("SET LOCAL lock_timeout = '%1s'")
                              .arg(ServerRefusal::lockWaitSeconds()));
            person = users.query(
                QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE").arg(personTable(), key),
                {rows.personKey});
        } else {
            // SQLite locks for writing at a transaction's first write, not at its start.
            users.execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3")
                              .arg(personTable(), quoteIdentifier(TableNames::Count), key),
                          {rows.personKey});
            person =
                users.query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(personTable(), key),
                            {rows.personKey});
        }
    } catch (const DbError& e) {
        throw DbError(ServerRefusal::plain(e.error()));
    }
    // The transaction stays open on this return as on the others; the caller's rollback() or the
    // destructor ends it.
    if (person->rowCount() == 0)
        return {Found::PersonGone, {}};
    const PersonRow stored = PersonRow::read(*person);

    // Begun only with the person's lock in hand, so desks issuing for the same person queue there
    // before they touch the issue database.
    if (mode_ == Mode::Two && rows.issue) {
        waitLongForLocks(*issuesConnection_);
        issuesConnection_->beginTransaction();
    }
    const QString field = trimBlanks(shared().DataName[1]);
    const auto history =
        issueConnection().query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                    .arg(issueTable(), whereEqual(TableNames::IssueTable, {field})),
                                {rows.fieldOne});
    const int historyRows = history->rowCount() > 0 ? history->value(0).toInt() : 0;
    // If the desk showed count "2" and another desk has issued since, the stored count is "3" and
    // the result is IssuedElsewhere with "3". The history is compared too, which catches an issue
    // row added or removed while the person's row stayed the same. Counts and dates are compared
    // as texts.
    if (stored.count != rows.shownCount || stored.issueDate != rows.shownIssueDate ||
        historyRows != rows.shownHistoryRows)
        return {Found::IssuedElsewhere, stored.count};
    return {Found::AsShown, stored.count};
}

void IssueRecord::write(const Rows& rows) {
    try {
        if (rows.issue) {
            Restore restore = writeIssueRow(issueConnection(), issueTable(), rows);
            // Kept only with two transactions; in the other modes a rollback takes back both rows
            // by itself.
            if (mode_ == Mode::Two)
                restore_ = restore;
        }
        writePersonRow(*usersConnection_, personTable(), rows);
    } catch (const DbError& e) {
        throw DbError(ServerRefusal::plain(e.error()));
    }
}

// Adds or overwrites the issue row and returns what restoreIssueRow() needs to undo it.
IssueRecord::Restore IssueRecord::writeIssueRow(DbConnection& connection, const QString& table,
                                                const Rows& rows) {
    const QString field = trimBlanks(shared().DataName[1]);
    const QVariantList key{rows.fieldOne, rows.count};
    // The count is fixed by the WHERE, so among several matches the issue date decides which row
    // comes first.
    const auto found = connection.query(
        QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3, %4")
            .arg(table, whereEqual(TableNames::IssueTable, {field, TableNames::Count}),
                 quoteColumn(TableNames::IssueTable, TableNames::Count),
                 quoteColumn(TableNames::IssueTable, TableNames::IssueDate)),
        key);
    QStringList names;
    QVariantList values;
    for (const ColumnWrite& write : *rows.issue) {
        names << quoteIdentifier(write.column);
        values << write.value;
    }
    // Starts out as the undo of an added row: it is known by data field 1 and count, and has no
    // earlier values.
    Restore restore{{{field, TableNames::Count}, key}, std::nullopt};
    if (found->rowCount() == 0) {
        const QStringList marks(names.size(), QStringLiteral("?"));
        connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, names.join(u','), marks.join(u',')),
                           values);
        return restore;
    }
    // The first row found is the one overwritten; under key flag "N" two rows may share data
    // field 1 and 차수, and only this one changes.
    if (shared().DataKey == u"N")
        restore.row = {{TableNames::AutoId}, {found->value(TableNames::AutoId)}};
    // The old values of the whole row, not just of the columns written. Auto_ID is left out so
    // that a restore never sets the key.
    QList<std::pair<QString, QVariant>> before;
    for (int i = 0; i < found->columnCount(); ++i) {
        if (found->columnName(i).compare(TableNames::AutoId, Qt::CaseInsensitive) != 0)
            before.append({found->columnName(i), found->value(i)});
    }
    restore.before = before;
    QStringList sets;
    for (const QString& name : names)
        sets << name + QStringLiteral(" = ?");
    // The new values are bound before the identity, in the order of the marks in SET and WHERE.
    connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(table, sets.join(QStringLiteral(", ")),
                                whereEqual(TableNames::IssueTable, restore.row.columns)),
                       values + restore.row.values);
    return restore;
}

void IssueRecord::writePersonRow(DbConnection& connection, const QString& table, const Rows& rows) {
    // Expects exactly one changed row; 0 or 2 throws before anything is committed, so the issue
    // row can be taken back as well.
    const qint64 changed = connection.execute(
        QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4")
            .arg(table, quoteIdentifier(TableNames::IssueDate), quoteIdentifier(TableNames::Count),
                 whereEqual(TableNames::UserTable, {rows.personKeyColumn})),
        {rows.issueDate, rows.count, rows.personKey});
    // The person was deleted since the desk read the row.
    if (changed != 1)
        throw DbError(AppError::NoCurrentRow, QStringLiteral("No current row"));
}

void IssueRecord::commit() {
    if (const auto& hook = beforeCommit())
        hook();
    // If this commit throws, open_ is still set and the destructor rolls back. The detach has to
    // wait for the commit, as SQLite won't detach a database that is in use by an open
    // transaction.
    if (mode_ != Mode::Two) {
        usersConnection_->commit();
        open_ = false;
        detach();
        endLongWaits();
        return;
    }
    // The issue row goes first because restore_ can undo it; nothing here could undo a committed
    // person row. For a back layout no transaction is open and this is skipped.
    if (issuesConnection_ && issuesConnection_->inTransaction())
        issuesConnection_->commit();
    try {
        usersConnection_->commit();
    } catch (const DbError& e) {
        // The person's failure stays the error reported; a failed restore is only added to its
        // text.
        AppError error = e.error();
        try {
            restoreIssueRow();
        } catch (const DbError& restoring) {
            error.description += QStringLiteral(" (the issue row was not restored: %1)")
                                     .arg(restoring.error().description);
        }
        open_ = false;
        endLongWaits();
        throw DbError(error);
    }
    open_ = false;
    endLongWaits();
}

void IssueRecord::restoreIssueRow() {
    if (!issuesConnection_ || !restore_)
        return;
    const QString table = tableIn({}, TableNames::IssueTable);
    const Identity& row = restore_->row;
    // No earlier values means that write() added the row, so undoing it is a delete.
    if (!restore_->before) {
        issuesConnection_->execute(QStringLiteral("DELETE FROM %1 WHERE %2")
                                       .arg(table, whereEqual(TableNames::IssueTable, row.columns)),
                                   row.values);
        return;
    }
    QStringList sets;
    QVariantList values;
    for (const auto& [name, value] : *restore_->before) {
        sets << quoteIdentifier(name) + QStringLiteral(" = ?");
        values << value;
    }
    // Bound like the update in writeIssueRow(): column values first, then the identity.
    issuesConnection_->execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                   .arg(table, sets.join(QStringLiteral(", ")),
                                        whereEqual(TableNames::IssueTable, row.columns)),
                               values + row.values);
}

void IssueRecord::rollback() {
    // Cleared first, so the destructor doesn't roll back a second time if this throws.
    open_ = false;
    // Held back until both connections are tried, the file is detached and the waits are reset. If
    // both rollbacks fail, the second error is the one thrown.
    std::optional<DbError> failure;
    for (DbConnection* connection : {usersConnection_, issuesConnection_}) {
        if (!connection || !connection->inTransaction())
            continue;
        try {
            connection->rollback();
        } catch (const DbError& e) {
            failure = e;
        }
    }
    detach();
    endLongWaits();
    if (failure)
        throw *failure;
}
