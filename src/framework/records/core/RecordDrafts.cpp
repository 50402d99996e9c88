/*
 * Works off a text journal of unsaved records, one tab-separated line each, and deletes a noted
 * record when its current content still hashes to the noted fingerprint. The journal and the
 * database are handled apart: dropUnsaved never touches the file, so a caller has to call forget
 * itself once a draft is settled.
 */
#include "framework/records/core/RecordDrafts.h"

#include "framework/records/core/RecordFormDef.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace recordDrafts {

namespace {

const QChar kSep = u'\t';

QList<Draft> readAll(const QString& journal)
{
    QList<Draft> out;
    QFile f(journal);
    // A missing or unreadable journal reads as no drafts, not as an error.
    if (journal.isEmpty() || !f.open(QIODevice::ReadOnly))
        return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList p = line.split(kSep);
        // Empty fields are kept by the split, so a whole line gives seven parts even with blank
        // codes; a line of another length is skipped.
        if (p.size() == 7)
            out.append({p[0], p[1], p[2], p[3], p[4], p[5], p[6]});
    }
    return out;
}

void writeAll(const QString& journal, const QList<Draft>& drafts)
{
    if (journal.isEmpty())
        return;
    if (drafts.isEmpty()) {
        QFile::remove(journal);
        return;
    }
    QDir().mkpath(QFileInfo(journal).absolutePath());
    // QSaveFile writes to a temporary file and replaces the journal at commit, so an interrupted
    // write leaves the old notes whole.
    QSaveFile f(journal);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QString text;
    for (const Draft& d : drafts) {
        QStringList p{d.programId, d.table, d.buMunCode, d.subsiteCd, d.productCd, d.code, d.fingerprint};
        // A tab or line break inside a value would split the line wrongly when it is read back, so
        // each becomes a blank.
        for (QString& v : p)
            v.replace(kSep, u' ').replace(u'\n', u' ');
        text += p.join(kSep) + u'\n';
    }
    f.write(text.toUtf8());
    f.commit();
}

} // namespace

QString draftFingerprint(const qcdb::RowSet& record)
{
    if (record.isEmpty())
        return {};
    QStringList all;
    for (int c = 0; c < record.columns.size(); ++c) {
        const QVariant v = record.rows[0].value(c);
        // The marker keeps a NULL apart from an empty text. Names are upper-cased so that their
        // case does not change the hash, but the order of the columns does.
        all << record.columns[c].toUpper() + u'=' + (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
    }
    return QString::fromLatin1(QCryptographicHash::hash(all.join(u'\x1f').toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString journalPath(const QString& folder, const QString& connection)
{
    if (folder.isEmpty())
        return {};
    // The connection names the database; its hash keeps a login out of the file name.
    const QByteArray hash = QCryptographicHash::hash(connection.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(folder).filePath(QStringLiteral("drafts-%1.txt").arg(QString::fromLatin1(hash)));
}

void forget(const QString& journal, const QString& table, const QString& code)
{
    QList<Draft> all = readAll(journal);
    const qsizetype before = all.size();
    // Table and code identify the note; the program is not compared. The file is rewritten only
    // when something was removed.
    all.removeIf([&](const Draft& d) { return d.table == table && d.code == code; });
    if (all.size() != before)
        writeAll(journal, all);
}

QList<Draft> of(const QString& journal, const QString& programId)
{
    QList<Draft> out;
    for (const Draft& d : readAll(journal))
        if (d.programId == programId)
            out.append(d);
    return out;
}

Fate dropUnsaved(qcdb::QcDatabase& db, const Draft& draft, const std::function<qcdb::RowSet()>& read)
{
    qcdb::WriteTransaction tx(db);
    if (db.backend() == qcdb::Backend::PostgreSQL) {
        bool keyed = false;
        // Naming a column the table lacks would fail and abort the PostgreSQL transaction, so the
        // row is locked only where IN_CD exists.
        for (const qcdb::ColumnDef& c : db.columns(draft.table))
            keyed = keyed || c.name.compare(QStringLiteral("IN_CD"), Qt::CaseInsensitive) == 0;
        if (keyed)
            db.select(QStringLiteral("SELECT IN_CD FROM %1 WHERE IN_CD = ? FOR UPDATE").arg(draft.table), {draft.code});
    }
    // The read has to follow the lock, or another client could still save between the comparison
    // and the delete.
    const qcdb::RowSet now = read();
    if (now.isEmpty() || draftFingerprint(now) != draft.fingerprint)
        return Fate::Kept;
    if (recordDelete(db, draft.table, draft.buMunCode, draft.subsiteCd, draft.productCd, draft.code) != 0)
        return Fate::Failed; // the transaction rolls back whatever the procedure began
    tx.commit();
    return Fate::Removed;
}

} // namespace recordDrafts
