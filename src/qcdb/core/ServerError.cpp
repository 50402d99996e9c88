/*
 * Sorts a database error into a ServerFailure kind and builds the message text for it.
 * serverErrorText joins the parts: it cleans the driver's text, has serverFailure pick the kind
 * for the given backend, and puts the Korean headline of that kind on top. No state is kept
 * between calls. Inside a backend's case the first match wins, so the order of the tests decides
 * when an error fits more than one kind.
 */
#include "qcdb/core/ServerError.h"

#include <QSqlError>
#include <QStringList>

namespace qcdb {

namespace {

// One matching part is enough, in any letter case. A test that needs two fragments together
// therefore joins two calls with &&.
bool has(const QString& text, std::initializer_list<const char*> parts)
{
    for (const char* p : parts)
        if (text.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

ServerFailure serverFailure(const QSqlError& error, Backend backend)
{
    if (error.type() == QSqlError::NoError)
        return ServerFailure::None;
    const QString code = error.nativeErrorCode().trimmed();
    const QString text = error.text();
    // The codes first (PostgreSQL's SQLSTATE, MySQL's error number); the drivers' texts where a driver gives no code
    // (a failed connect of PostgreSQL, Firebird's status texts, ODBC's SQLSTATE inside its text).
    switch (backend) {
    case Backend::PostgreSQL:
        if (code == u"28P01" || code == u"28000" ||
            has(text, {"password authentication failed", "no password supplied"}))
            return ServerFailure::LoginRefused;
        // Both fragments are required: a text such as relation "x" does not exist has only the
        // second and must go on to the test for a missing table.
        if (code == u"3D000" || (has(text, {"database \""}) && has(text, {"does not exist"})))
            return ServerFailure::NoDatabase;
        if (code == u"42P01")
            return ServerFailure::TableMissing;
        // Whole groups of codes are matched by prefix: 57P01 and 57P02 both count as a lost
        // connection, while 57014 does not.
        if (code.startsWith(u"08") || code.startsWith(u"57P") ||
            has(text, {"server closed the connection", "no connection to the server", "terminating connection",
                       "connection to server was lost", "SSL SYSCALL"}))
            return ServerFailure::ConnectionLost;
        if (has(text, {"could not connect", "connection refused", "timeout expired", "could not translate host",
                       "Connection timed out"}))
            return ServerFailure::Unreachable;
        break;
    case Backend::MySQL: {
        // toInt gives 0 for an empty or non-numeric code, which equals none of the numbers below,
        // so the text test at the end of this case decides.
        const int n = code.toInt();
        if (n == 1045 || n == 1698)
            return ServerFailure::LoginRefused;
        if (n == 1049 || n == 1044)
            return ServerFailure::NoDatabase;
        if (n == 1146)
            return ServerFailure::TableMissing;
        if (n == 2006 || n == 2013 || n == 2055 || n == 4031 || n == 1053 || n == 1927)
            return ServerFailure::ConnectionLost;
        if (n == 2002 || n == 2003 || n == 2005)
            return ServerFailure::Unreachable;
        if (has(text, {"server has gone away", "Lost connection"}))
            return ServerFailure::ConnectionLost;
        break;
    }
    case Backend::Firebird:
        if (has(text, {"user name and password are not defined"}))
            return ServerFailure::LoginRefused;
        if (has(text, {"Table unknown"}))
            return ServerFailure::TableMissing;
        if (has(text, {"Error reading data from the connection", "Error writing data to the connection",
                       "connection lost", "connection shutdown", "connection rejected"}))
            return ServerFailure::ConnectionLost;
        // Tested before the I/O error below, so a text holding both a network failure and an I/O
        // error is reported as Unreachable and not as a missing database.
        if (has(text, {"Unable to complete network request", "Failed to establish a connection"}))
            return ServerFailure::Unreachable;
        if (has(text, {"I/O error", "No such file"}))
            return ServerFailure::NoDatabase;
        break;
    case Backend::Odbc:
        if (has(text, {"28000", "Login failed", "password authentication failed"}))
            return ServerFailure::LoginRefused;
        // ODBC can lead to different servers, so PostgreSQL's code and wording stand beside the
        // others. The codes are searched for inside the text; the native error code is not used in
        // this case.
        if (has(text, {"42S02", "42P01", "Invalid object name"}) ||
            (has(text, {"relation \""}) && has(text, {"does not exist"})))
            return ServerFailure::TableMissing;
        if (has(text, {"08S01", "08003", "08007", "server closed the connection", "no connection to the server",
                       "Communication link failure"}))
            return ServerFailure::ConnectionLost;
        if (has(text, {"08001", "Unable to connect", "could not connect", "Connection refused"}))
            return ServerFailure::Unreachable;
        break;
    case Backend::SQLite:
        if (has(text, {"no such table"}))
            return ServerFailure::TableMissing;
        break;
    }
    // None also stands for an error that matched nothing above; serverErrorText then gives the
    // driver's text without a headline.
    return ServerFailure::None;
}

QString serverFailureHeadline(ServerFailure failure)
{
    switch (failure) {
    case ServerFailure::None:
        return {};
    case ServerFailure::Unreachable:
        return QStringLiteral("데이타베이스 서버에 접속할 수 없습니다.");
    case ServerFailure::LoginRefused:
        return QStringLiteral("데이타베이스 서버가 로그인을 거부했습니다. 사용자와 비밀번호를 확인하십시오.");
    case ServerFailure::NoDatabase:
        return QStringLiteral("데이타베이스 서버에 해당 데이타베이스가 없습니다.");
    case ServerFailure::ConnectionLost:
        return QStringLiteral("데이타베이스 서버와의 연결이 끊어졌습니다.");
    case ServerFailure::TableMissing:
        return QStringLiteral("데이타베이스에 해당 테이블이 없습니다.");
    }
    return {};
}

QString serverErrorText(const QSqlError& error, Backend backend)
{
    QString text = error.databaseText().trimmed();
    // Qt's PostgreSQL driver puts the error's SQLSTATE in brackets after the server's text: a connection that the
    // server ended carries none, which left an empty "()" at the end of the message.
    if (text.endsWith(QLatin1String("()")))
        text = text.chopped(2).trimmed();
    // The database text may be empty, or have held only the brackets removed above; the error's
    // full text then supplies the wording.
    if (text.isEmpty())
        text = error.text().trimmed();
    const QString headline = serverFailureHeadline(serverFailure(error, backend));
    return headline.isEmpty() ? text : headline + QStringLiteral("\n") + text;
}

} // namespace qcdb
