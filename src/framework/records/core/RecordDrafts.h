#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace qcdb {
struct RowSet;
class QcDatabase;
} // namespace qcdb

// Records that 신규등록 of an earlier version wrote in the database before their first save, noted on this computer
// until the user saved them. A program that ended without the save (a crash, a kill, a power cut) left such a record
// behind; the next opening of the form removes it, unless it changed since it was made (then someone saved it, and it
// stays). 신규등록 writes nothing now before the first save: what is read here are journals left by the earlier
// version, forgotten as they are worked off.
namespace recordDrafts {

struct Draft
{
    QString programId;
    QString table;
    QString buMunCode, subsiteCd, productCd;
    QString code;
    QString fingerprint; // of the record as it was made (draftFingerprint)
};

// The first row of a record as read, every column: a record saved since it was made reads otherwise.
QString draftFingerprint(const qcdb::RowSet& record);

// The journal of a database (its connection) in the folder; none when the folder is empty (then nothing is noted).
QString journalPath(const QString& folder, const QString& connection);

void forget(const QString& journal, const QString& table, const QString& code);
// The drafts noted for a program, in the order they were made.
QList<Draft> of(const QString& journal, const QString& programId);

// What the next opening did with a draft's record.
enum class Fate {
    Removed, // still as it was made: deleted
    Kept,    // saved since (or gone already): left as it is
    Failed,  // the delete refused or did not run: nothing changed, the note stays for the next opening
};
// The record read again (read), compared with the draft and deleted (its table's _DEL_SP) in one write, so that a
// save of another client between the read and the delete cannot be lost: on PostgreSQL the record's row is locked
// before it is read; SQLite's write transaction holds the whole database. A database failure throws qcdb::DbError.
Fate dropUnsaved(qcdb::QcDatabase& db, const Draft& draft, const std::function<qcdb::RowSet()>& read);

} // namespace recordDrafts
