#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// Writing a form's edited rows back into an outside database: the changed, new and deleted rows, each with the form's
// own update, insert or delete statement, all of them in one transaction.
namespace erpgrid {

// One of a form's statements. Its text names its values as ":NAME" (the row's value of the field NAME) or
// ":OLD_NAME" (the value the row was read with, so that a row whose key was edited is found by the key it had); they
// are bound in order, never pasted. Names may be Korean; quoted texts and "::" casts are left alone.
struct RowStatement
{
    struct Param
    {
        QString name;
        bool old = false;
    };
    QString sql; // the text with '?' in place of every named value
    QList<Param> params;

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
    static RowStatement parse(const QString& text);
};

// The three statements of a form's rows (an empty one: rows of that kind are not written).
struct RowStatements
{
    RowStatement modify;
    RowStatement insert;
    RowStatement remove;

    // The usual three on one table: every column set by its new value, the row found by the old values of the keys.
    static RowStatements forTable(const QString& table, const QStringList& columns, const QStringList& keys);
};

// One row to write.
struct RowChange
{
    enum class Kind { Modified, Inserted, Deleted };
    Kind kind = Kind::Modified;
    int row = -1;           // the caller's number for the row (its place in the grid; -1 for a deleted row)
    QVariantHash values;    // by field name
    QVariantHash oldValues; // as read (empty for a new row)
    QString name;           // how a message names the row ("순번 3")
};

// A row whose statement failed.
struct RowError
{
    int change = -1; // its index in the changes
    RowChange::Kind kind = RowChange::Kind::Modified;
    int row = -1;
    QString rowName;
    QString providerText; // the database's own text
    // "<row>: <database's text>", the text the user sees.
    QString message() const;
};

// What a failed row means for the others: Fail rolls the whole write back (nothing of it stays, the error is thrown);
// Skip undoes that row alone, keeps it pending and goes on with the others.
enum class RowErrorAction { Fail, Skip };
using RowErrorHook = std::function<RowErrorAction(const RowError&)>;

struct ApplyOutcome
{
    QList<int> applied;     // indices of the changes written
    QList<int> missing;     // an update or delete that found no row by its old key (the row went meanwhile)
    QList<RowError> failed; // rows the hook skipped
};

// What a save compares before it writes rows of an outside database it changed: another user (another lab, or the
// outside program itself) may have stored other values in them since they were read, and the write would put the
// values this screen read back over them unseen. No column is added for it: the columns the save writes are read again
// by the row's key and compared with the values the row was read with.
struct RowCheck
{
    QString table;        // the table the rows are written into
    QStringList keys;     // its key columns: a row is found by the values it was read with
    QStringList compared; // the columns the save writes
    // The row's field a column is written from, where the names differ ("담당자코드" from "설계자코드").
    QHash<QString, QString> fieldOf;

    bool isEmpty() const { return table.isEmpty(); }
    QString field(const QString& column) const { return fieldOf.value(column, column); }
};

// A value as stored now is the value read: the same text (a fixed-length text's trailing blanks aside), numbers equal
// as numbers, dates as dates, truth values as such; NULL and an empty text are one. A number read as a text with a
// leading zero ("0123") is a text: no other text is the same.
bool sameStoredValue(const QVariant& stored, const QVariant& read);

// Of the changed and deleted rows among changes, those whose compared columns hold other values now than the ones they
// were read with (oldValues): the key and compared columns as stored now, a row each, in the order of the changes.
// Rows no longer stored are left out (the write finds nothing by their key and names them). Call it inside the write's
// transaction: every row is read under the server's row lock (the dialect's selectLocked), held until the transaction
// ends, so nobody changes it between this comparison and the write; on SQLite the write transaction holds the file.
qcdb::RowSet changedMeanwhile(qcdb::QcDatabase& db, const RowCheck& check, const QList<RowChange>& changes);

// The same for a write that asks its own question (no record form around it), called inside the write's transaction:
// empty when the write may go on (no row changed meanwhile, or exactly the changes the user has seen and chose to
// write over: seen, what an earlier call gave); else what to hand as seen to the next write once the user keeps the
// screen. A row changed again after that stops the write again.
QByteArray changedUnseen(qcdb::QcDatabase& db, const RowCheck& check, const QList<RowChange>& changes,
                         const QByteArray& seen);

// Writes the changes in order in one transaction of db (joining one already open). Without a hook the first failing
// row fails the whole write: it is rolled back and thrown as qcdb::DbError, the row named in its text. With a hook,
// each row runs under a savepoint, so a skipped row leaves nothing behind and the others are still written.
ApplyOutcome applyRowChanges(qcdb::QcDatabase& db, const RowStatements& statements, const QList<RowChange>& changes,
                             const RowErrorHook& onError = {});

} // namespace erpgrid
