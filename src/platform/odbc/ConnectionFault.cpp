/*
 * Sorts database errors into a few connection faults by their SQLSTATE codes, for logins also by
 * message text, and words a fault for the operator. ofStatement and ofLogin share the state tests
 * but read a broken link differently: Lost for a statement, Unreachable for a login. The fault
 * found is then handed to plain, which puts its sentence before the original description.
 */
#include "platform/odbc/ConnectionFault.h"

namespace {

// An error may carry several states and one match is enough; without states the answer is false.
bool anyState(const DbError& error, bool (*matches)(const QString&)) {
    for (const QString& state : error.states()) {
        if (matches(state))
            return true;
    }
    return false;
}

// Class 08 is SQL's connection exception; 57P01 to 57P03 are PostgreSQL's codes for a server
// shutting down, crashed or not yet accepting connections.
bool isLinkState(const QString& state) {
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

// Class 28 is a refused authorization, 42501 a missing privilege.
bool isRightState(const QString& state) {
    return state.startsWith(QLatin1String("28")) || state == QLatin1String("42501");
}

bool isCancelState(const QString& state) {
    // The server ended the statement at the query time-out.
    return state == QLatin1String("57014") || state == QLatin1String("HYT00");
}

bool says(const DbError& error, const char* text) {
    return error.error().description.contains(QLatin1String(text), Qt::CaseInsensitive);
}

QString sentence(ConnectionFault fault) {
    switch (fault) {
        case ConnectionFault::Lost:
            return QStringLiteral(
                "데이타베이스 서버와의 연결이 끊어졌습니다 (%1). 다음 작업 때 "
                "다시 연결합니다.");
        case ConnectionFault::Unreachable:
            return QStringLiteral(
                "데이타베이스 서버에 연결할 수 없습니다 (%1). 서버가 켜져 "
                "있는지, 네트워크가 연결되어 있는지 확인하십시오.");
        case ConnectionFault::TimedOut:
            return QStringLiteral(
                "데이타베이스 서버가 제한 시간 안에 응답하지 않습니다 (%1). "
                "잠시 후 다시 하십시오.");
        case ConnectionFault::NoRight:
            return QStringLiteral(
                "데이타베이스 로그인에 권한이 없습니다 (%1). 로그인 이름과 "
                "암호, 서버의 접속 권한을 확인하십시오.");
        case ConnectionFault::None:
            break;
    }
    return {};
}

}  // namespace

namespace ConnectionFaults {

// The order decides when states of several kinds come together: 42501 along with 08006 gives
// NoRight.
ConnectionFault ofStatement(const DbError& error) {
    if (anyState(error, isRightState))
        return ConnectionFault::NoRight;
    if (anyState(error, isCancelState))
        return ConnectionFault::TimedOut;
    if (anyState(error, isLinkState))
        return ConnectionFault::Lost;
    return ConnectionFault::None;
}

ConnectionFault ofLogin(const DbError& error) {
    // The texts are tested before the link states, because a refused login can arrive under a
    // connection state: 08001 with "password authentication failed" gives NoRight, not
    // Unreachable.
    if (anyState(error, isRightState) || says(error, "authentication failed") ||
        says(error, "permission denied") || says(error, "no pg_hba.conf entry"))
        return ConnectionFault::NoRight;
    if (anyState(error, isCancelState) || says(error, "timeout expired"))
        return ConnectionFault::TimedOut;
    if (anyState(error, isLinkState))
        return ConnectionFault::Unreachable;
    return ConnectionFault::None;
}

bool dropsConnection(const DbError& error) {
    // Looks at the link states alone, so it can be true even where ofStatement reports NoRight or
    // TimedOut.
    return anyState(error, isLinkState);
}

bool isConnectionFault(const DbError& error) {
    return ofStatement(error) != ConnectionFault::None;
}

DbError plain(const DbError& error, ConnectionFault fault, const QString& dataSource) {
    if (fault == ConnectionFault::None)
        return error;
    AppError shown = error.error();
    // The description is added after arg(), so a "%1" inside it stays as it is. Number and states
    // are kept, so the result can still be classified.
    shown.description = sentence(fault).arg(dataSource) + u'\n' + error.error().description;
    return DbError(shown, error.states());
}

}  // namespace ConnectionFaults
