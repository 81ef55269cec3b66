#include "platform/odbc/SchemaWatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <map>
#include <mutex>

#include "platform/odbc/OdbcCore.h"

namespace {

// One read of the first text column of `sql`'s first row; empty when it gives none.
QString firstValue(SQLHDBC dbc, const char* sql, int column = 0) {
    odbc::Statement statement(dbc);
    statement.runDirect(QString::fromLatin1(sql), {});
    if (!statement.fetch())
        return {};
    return statement.value(column, odbc::ValueKind::Text).toString();
}

// A descriptor for reading the header of the file at `path`, one per file for the whole
// process and never closed: closing any descriptor of a file drops every lock the process
// holds on it, SQLite's own included.
int headerReader(const QString& path) {
    static std::mutex mutex;
    static std::map<std::pair<dev_t, ino_t>, int> readers;
    const QByteArray name = path.toLocal8Bit();
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return -1;
    std::lock_guard lock(mutex);
    const auto key = std::make_pair(info.st_dev, info.st_ino);
    if (const auto found = readers.find(key); found != readers.end())
        return found->second;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        readers.emplace(key, fd);
    return fd;
}

// The file change counter of an SQLite database: four bytes at offset 24, big-endian, moved
// by every commit in the rollback journal modes.
bool readCounter(int fd, quint32& counter) {
    unsigned char bytes[4];
    if (::pread(fd, bytes, sizeof bytes, 24) != static_cast<ssize_t>(sizeof bytes))
        return false;
    counter = (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) |
              quint32(bytes[3]);
    return true;
}

}  // namespace

std::unique_ptr<SchemaWatch> SchemaWatch::of(SQLHDBC dbc) {
    char name[64] = {};
    SQLSMALLINT length = 0;
    if (!odbc::succeeded(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &length)) ||
        QString::fromUtf8(name).compare(QLatin1String("SQLite"), Qt::CaseInsensitive) != 0)
        return nullptr;
    try {
        // Rows of (seq, name, file); the file is empty for a database in memory, which no
        // other connection reaches.
        const QString file = firstValue(dbc, "PRAGMA database_list", 2);
        if (file.isEmpty())
            return nullptr;
        const bool wal = firstValue(dbc, "PRAGMA journal_mode")
                             .compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        const int fd = wal ? -1 : headerReader(file);
        std::unique_ptr<SchemaWatch> watch(new SchemaWatch(dbc, fd, wal || fd < 0));
        watch->changed();
        return watch;
    } catch (const DbError&) {
        // Without a way to tell, every kept read asks the database.
        return std::unique_ptr<SchemaWatch>(new SchemaWatch(dbc, -1, true));
    }
}

SchemaWatch::SchemaWatch(SQLHDBC dbc, int file, bool everyTime)
    : dbc_(dbc), file_(file), everyTime_(everyTime) {}

qint64 SchemaWatch::schemaVersion() {
    return firstValue(dbc_, "PRAGMA schema_version").toLongLong();
}

bool SchemaWatch::changed() {
    if (!everyTime_) {
        quint32 counter = 0;
        if (!readCounter(file_, counter) || counter == counter_)
            return false;
        counter_ = counter;
    }
    const qint64 version = schemaVersion();
    const bool moved = version != version_;
    version_ = version;
    return moved;
}
