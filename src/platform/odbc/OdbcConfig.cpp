#include "platform/odbc/OdbcConfig.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <QFileInfo>
#include <QUrl>

#include <odbcinst.h>
#include <sqlext.h>

QString OdbcConfig::sqliteDriver() {
    return QStringLiteral("SQLite3");
}

QString OdbcConfig::sqliteFileConnection(const QString& path) {
    // The driver splits a connection string at ";" and knows no quoting; as a "file:" URI
    // with percent escapes the path holds no character that the parser would see.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/");
    return QStringLiteral("DRIVER=%1;Database=%2;NoCreat=0")
        .arg(sqliteDriver(), QString::fromLatin1(uri));
}

static QString profileString(const QByteArray& section, const char* key, const char* file) {
    char value[1024] = {};
    const int length =
        SQLGetPrivateProfileString(section.constData(), key, "", value, sizeof value, file);
    return length > 0 ? QString::fromUtf8(value, length) : QString();
}

std::optional<QString> OdbcConfig::dataSourceDriver(const QString& name) {
    const QByteArray section = name.toUtf8();
    SQLSetConfigMode(ODBC_BOTH_DSN);
    // Without a key the answer lists the section's keys: empty when there is no section.
    if (profileString(section, nullptr, "odbc.ini").isEmpty())
        return std::nullopt;
    return profileString(section, "Driver", "odbc.ini");
}

QString OdbcConfig::dataSourceKey(const QString& name, const QString& key) {
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return profileString(name.toUtf8(), key.toUtf8().constData(), "odbc.ini");
}

std::optional<QString> OdbcConfig::sqliteFile(const QString& name) {
    const std::optional<QString> driver = dataSourceDriver(name);
    if (!driver || !isSqliteDriver(*driver))
        return std::nullopt;
    const QString file = dataSourceKey(name, QStringLiteral("Database"));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

bool OdbcConfig::isSqliteDriver(const QString& driver) {
    if (driver.compare(sqliteDriver(), Qt::CaseInsensitive) == 0)
        return true;
    const QString library = profileString(sqliteDriver().toUtf8(), "Driver", "odbcinst.ini");
    return !library.isEmpty() && QFileInfo(driver).fileName() == QFileInfo(library).fileName();
}

// The user's odbc.ini as unixODBC finds it: $ODBCINI, else ~/.odbc.ini of the password
// database's home.
static QByteArray userIniPath() {
    const QByteArray named = qgetenv("ODBCINI");
    if (!named.isEmpty())
        return named;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? QByteArray(user->pw_dir) + "/.odbc.ini" : QByteArray();
}

// The driver honours keys that load code (loadext): nobody but the owner may change the
// file. unixODBC creates it under the umask and rewrites it in place, so it is created
// owner-only here and kept so; a read-only file stays read-only.
static void keepIniOwnerOnly() {
    const QByteArray path = userIniPath();
    if (path.isEmpty())
        return;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077))
        ::chmod(path.constData(), st.st_mode & 0700);
}

static AppError installerError(const QString& name) {
    DWORD code = 0;
    char message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
    WORD length = 0;
    QString text;
    if (SQLInstallerError(1, &code, message, sizeof message, &length) == SQL_SUCCESS)
        text = QString::fromUtf8(message);
    if (text.isEmpty())
        text = QStringLiteral("The data source cannot be written to odbc.ini");
    return {code ? static_cast<int>(code) : ODBC_ERROR_REQUEST_FAILED,
            name + QStringLiteral(": ") + text};
}

std::optional<AppError> OdbcConfig::writeUserDataSource(const QString& name,
                                                        const Entries& entries) {
    const QByteArray section = name.toUtf8();
    if (section.size() > SQL_MAX_DSN_LENGTH)
        return AppError{ODBC_ERROR_INVALID_DSN,
                        name + QStringLiteral(": Data source name too long (more than ") +
                            QString::number(SQL_MAX_DSN_LENGTH) + QStringLiteral(" bytes)")};
    // The installer checks the name only when a whole data source is written, and lets
    // control characters through: a line break would write a section of its own.
    const bool control = std::any_of(name.cbegin(), name.cend(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    if (control || !SQLValidDSN(section.constData()))
        return AppError{ODBC_ERROR_INVALID_DSN, name + QStringLiteral(": Invalid DSN")};
    for (const auto& entry : entries) {
        if (entry.second.contains(u'\n') || entry.second.contains(u'\r'))
            return AppError{ODBC_ERROR_INVALID_KEYWORD_VALUE,
                            name + QStringLiteral(": Invalid value for ") + entry.first};
    }

    std::optional<AppError> error;
    keepIniOwnerOnly();
    SQLSetConfigMode(ODBC_USER_DSN);
    for (const auto& entry : entries) {
        const QByteArray key = entry.first.toUtf8();
        const QByteArray value = entry.second.toUtf8();
        if (!SQLWritePrivateProfileString(section.constData(), key.constData(), value.constData(),
                                          "odbc.ini")) {
            error = installerError(name);
            break;
        }
    }
    SQLSetConfigMode(ODBC_BOTH_DSN);
    keepIniOwnerOnly();
    return error;
}
