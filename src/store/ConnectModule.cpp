#include "store/ConnectModule.h"

#include "platform/AppExit.h"
#include "platform/Codepage.h"
#include "platform/Dialogs.h"
#include "platform/odbc/DbConnection.h"
#include "store/ODBCSET.h"
#include "store/SharedState.h"

namespace {

// unixODBC takes data-source names of at most 32 bytes; a longer organisation name is cut at
// a character boundary so that its data sources can still be registered and opened.
QString dataSourceName(const QString& prefix) {
    constexpr int MaxBytes = 32;
    QString name = prefix;
    for (qsizetype i = 0; i < shared().UnivName.size();) {
        const qsizetype len =
            (shared().UnivName.at(i).isHighSurrogate() && i + 1 < shared().UnivName.size()) ? 2 : 1;
        const QString next = shared().UnivName.mid(i, len);
        if ((name + next).toUtf8().size() > MaxBytes)
            break;
        name += next;
        i += len;
    }
    return name;
}

}  // namespace

QString ConnectModule::UserDataSource() {
    return dataSourceName(QStringLiteral("USER_"));
}

QString ConnectModule::IssueDataSource() {
    return dataSourceName(QStringLiteral("ISSUE_"));
}

std::shared_ptr<DbConnection> ConnectModule::openDataSource(const QString& dataSource) {
    return DbConnection::open(dataSource, trimBlanks(shared().DBUserID),
                              trimBlanks(shared().DBPassword));
}

static void reportRegistration(const std::optional<AppError>& error) {
    if (error)
        Dialogs::message(QStringLiteral("ODBC 등록오류 : ") + QString::number(error->number) +
                         QStringLiteral("  ") + error->description);
}

static bool connect(const QString& dataSource, std::shared_ptr<DbConnection>& target) {
    try {
        target = ConnectModule::openDataSource(dataSource);
        return true;
    } catch (const DbError& e) {
        Dialogs::message(QStringLiteral("DB접속오류 : ") + QString::number(e.number()) +
                         QStringLiteral("  ") + e.error().description);
        AppExit::request();
        return false;
    }
}

bool ConnectModule::DBConnect() {
    SharedState& s = shared();
    if (s.OdbcRegister)
        reportRegistration(ODBCSET::UserDSN_Set());
    if (!connect(UserDataSource(), s.UserConn))
        return false;
    if (s.OdbcRegister)
        reportRegistration(ODBCSET::IssueDSN_Set());
    return connect(IssueDataSource(), s.IssueConn);
}
