// The PostgreSQL client's functions the program calls itself (the answer watch, the column reader), loaded with the
// first PostgreSQL connection (qcdb/core/LazyLibrary.h).
#include "qcdb/core/LazyLibrary.h"

#include <libpq-fe.h>

// clang-format off
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQbackendPID, (const PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, void, PQclear, (PGresult *res), (res))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, PostgresPollingStatusType, PQconnectPoll, (PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, PGconn *, PQconnectStartParams, (const char *const *keywords, const char *const *values, int expand_dbname), (keywords, values, expand_dbname))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQconsumeInput, (PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, char *, PQdb, (const PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, void, PQfinish, (PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQflush, (PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, Oid, PQftype, (const PGresult *res, int field_num), (res, field_num))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, PGresult *, PQgetResult, (PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQgetisnull, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQgetlength, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, char *, PQgetvalue, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, char *, PQhost, (const PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQisBusy, (PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQlibVersion, (), ())
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQnfields, (const PGresult *res), (res))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQntuples, (const PGresult *res), (res))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, char *, PQpass, (const PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, char *, PQport, (const PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, ExecStatusType, PQresultStatus, (const PGresult *res), (res))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQsendQueryParams, (PGconn *conn, const char *command, int nParams, const Oid *paramTypes, const char *const *paramValues, const int *paramLengths, const int *paramFormats, int resultFormat), (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, int, PQsocket, (const PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, ConnStatusType, PQstatus, (const PGconn *conn), (conn))
QC_LAZY_FUNCTION(QC_SONAME_LIBPQ, char *, PQuser, (const PGconn *conn), (conn))
// clang-format on
