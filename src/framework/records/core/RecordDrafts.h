#pragma once

#include <QList>
#include <QString>

namespace qcdb {
struct RowSet;
}

// Records that 신규등록 made in the database before their first save, noted on this computer until the user saves
// them. A program that ends without the save (a crash, a kill, a power cut) leaves such a record behind; the next
// opening of the form removes it, unless it changed since it was made (then someone saved it, and it stays).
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

void note(const QString& journal, const Draft& draft);
void forget(const QString& journal, const QString& table, const QString& code);
// The drafts noted for a program, in the order they were made.
QList<Draft> of(const QString& journal, const QString& programId);

} // namespace recordDrafts
