#pragma once

#include "qcdb/core/ConnectionInfo.h"

#include <QString>

class QSqlError;

namespace qcdb {

// What kind of failure a database server's error is, as far as the user needs to know it to act.
enum class ServerFailure {
    None,         // an error of the statement itself (a constraint, a value): the driver's text says it
    Unreachable,  // no connection could be made
    LoginRefused, // the server refused the user name or password
    NoDatabase,   // the server has no database (or file) of that name
    ConnectionLost,
    TableMissing,
};

ServerFailure serverFailure(const QSqlError& error, Backend backend);

// The Korean headline of a failure kind ("데이타베이스 서버와의 연결이 끊어졌습니다." …); empty for None.
QString serverFailureHeadline(ServerFailure failure);

// The headline, then the driver's own text (never a password: drivers do not repeat it). The driver's text alone when
// the failure is of no kind above.
QString serverErrorText(const QSqlError& error, Backend backend);

} // namespace qcdb
