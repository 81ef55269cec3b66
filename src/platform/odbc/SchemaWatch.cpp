#include "platform/odbc/SchemaWatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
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

// Descriptors for reading the headers of database files, one per file shared by the
// connections that watch it and closed only when the last of them goes: closing any
// descriptor of a file drops every lock the process holds on it, SQLite's own included.
struct HeaderReaders {
    std::mutex mutex;
    std::map<std::pair<dev_t, ino_t>, std::pair<int, int>> open;  // file -> (fd, watchers)
};

HeaderReaders& headerReaders() {
    static HeaderReaders readers;
    return readers;
}

int acquireReader(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return -1;
    HeaderReaders& readers = headerReaders();
    std::lock_guard lock(readers.mutex);
    const auto key = std::make_pair(info.st_dev, info.st_ino);
    if (const auto found = readers.open.find(key); found != readers.open.end()) {
        ++found->second.second;
        return found->second.first;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        readers.open.emplace(key, std::make_pair(fd, 1));
    return fd;
}

void releaseReader(int fd) {
    HeaderReaders& readers = headerReaders();
    std::lock_guard lock(readers.mutex);
    for (auto it = readers.open.begin(); it != readers.open.end(); ++it) {
        if (it->second.first == fd) {
            if (--it->second.second == 0) {
                ::close(fd);
                readers.open.erase(it);
            }
            return;
        }
    }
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
        const int fd = wal ? -1 : acquireReader(file);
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

SchemaWatch::~SchemaWatch() {
    if (file_ >= 0)
        releaseReader(file_);
}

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
