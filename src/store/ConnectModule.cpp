#include "store/ConnectModule.h"

#include "platform/AppExit.h"
#include "platform/Codepage.h"
#include "platform/Dialogs.h"
#include "platform/odbc/DbConnection.h"
#include "store/ODBCSET.h"
#include "store/SharedState.h"

QString ConnectModule::UserDataSource() {
    return QStringLiteral("USER_") + shared().UnivName;
}

QString ConnectModule::IssueDataSource() {
    return QStringLiteral("ISSUE_") + shared().UnivName;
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
