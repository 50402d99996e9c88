#pragma once

#include "framework/records/core/SaveResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// Two users may open the same record on one database. A save (or delete) writes the record as this user's screen
// shows it, so a change another user stored since this user read the record would be overwritten without anyone
// knowing. What the record's stored rows held when it was read is kept as a digest; the write re-reads them inside its
// own transaction and goes on only when they still hold the same. No column is added for it: the stored rows
// themselves are compared, so that a program that does not compare still reads and writes the tables as before.
namespace recordStamp {

// What a record's stored rows hold, as read (every column's name and value, in the order read); none when the
// record is not compared.
using Stored = std::optional<QList<qcdb::RowSet>>;

// The digest of the stored rows: equal exactly when every row set holds the same columns and values. A record of
// which no row is stored (every set empty) has one digest of its own, whatever columns the empty sets name.
QByteArray of(const QList<qcdb::RowSet>& stored);
// No row of the record is stored.
bool nothingStored(const QList<qcdb::RowSet>& stored);

// Takes the write lock of one record (named by key) for the rest of the open transaction of db, so that two users'
// checks and writes of that record take turns: on PostgreSQL a transaction-scoped advisory lock (under READ
// COMMITTED a read after it sees what the user before has committed); SQLite's write transaction holds the whole
// database already.
void lock(qcdb::QcDatabase& db, const QString& key);

// The rows one table holds of a record, by the key columns given with their values: every column, the rows in one
// order whatever order the database hands them in (a row rewritten as it stood is no change). For a form that reads
// and writes its record its own way: what it compares is every table its save and delete write.
using Key = QList<std::pair<QString, QString>>;
// The rows read in one order, whatever order the database handed them in: by every value, as text.
qcdb::RowSet sorted(qcdb::RowSet rows);
qcdb::RowSet rowsOf(qcdb::QcDatabase& db, const QString& table, const Key& key);
// The same of several tables, in the order given.
QList<qcdb::RowSet> rowsOf(qcdb::QcDatabase& db, const QStringList& tables, const Key& key);
// The key most records are kept by: department, site, product and the record's code.
Key recordKey(const QString& buMunCode, const QString& subsiteCd, const QString& productCd, const QString& inCd);

enum class Fate {
    Written, // unchanged since read: the write ran (its result says how it went)
    Changed, // another user stored a change since it was read (or a record of its key where none was): nothing written
    Gone,    // another user removed it since it was read: nothing written
};

struct Outcome
{
    Fate fate = Fate::Written;
    SaveResult result;    // the write's result (Written); a database error of the check is a save that did not run
    QByteArray storedNow; // the digest of what is stored now (Changed): a write told to go on compares with it
};

// One write of a record checked against what was read (read, the digest of stored() when the record was shown): in
// one transaction of db, the record's lock (key), what is stored now, and when that holds what was read, the write;
// the transaction is committed when the write saved and rolled back otherwise. A write inside a transaction the caller
// holds joins it and leaves commit and rollback to the caller.
Outcome writeIfUnchanged(qcdb::QcDatabase& db, const QString& key, const QByteArray& read,
                         const std::function<Stored()>& stored, const std::function<SaveResult()>& write);

} // namespace recordStamp
