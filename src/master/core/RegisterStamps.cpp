/*
 * Stamps the stored rows of one register table and lets a row's write go through a comparison with
 * its stamp. take() reads the whole department and site at once and also remembers both codes,
 * which keyOf() needs, so it has to run before retake() and write(). Row codes are trimmed on
 * storing and on lookup alike, so padding in the database does not hide a row.
 */
#include "master/core/RegisterStamps.h"

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

recordStamp::Key RegisterStamps::keyOf(const QString& code) const
{
    return {{QStringLiteral("부문코드"), m_buMunCode},
            {QStringLiteral("SUBSITE_CD"), m_subsiteCd},
            {m_codeColumn, code.trimmed()}};
}

void RegisterStamps::take(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    m_buMunCode = buMunCode;
    m_subsiteCd = subsiteCd;
    m_read.clear();
    const qcdb::RowSet all = recordStamp::rowsOf(
        db, m_table, {{QStringLiteral("부문코드"), buMunCode}, {QStringLiteral("SUBSITE_CD"), subsiteCd}});
    const int code = all.indexOf(m_codeColumn);
    // Without the code column no row can be named: the map stays empty, and write() runs
    // uncompared for a code that is not in it.
    if (code < 0)
        return;
    for (int i = 0; i < all.size(); ++i) {
        // One row as the read of that row alone gives it: the same columns, the same values.
        qcdb::RowSet one;
        one.columns = all.columns;
        one.rows << all.rows.at(i);
        m_read.insert(all.text(i, code).trimmed(), recordStamp::of({one}));
    }
}

void RegisterStamps::retake(qcdb::QcDatabase& db, const QString& code)
{
    m_read.insert(code.trimmed(), recordStamp::of({recordStamp::rowsOf(db, m_table, keyOf(code))}));
}

recordStamp::Outcome RegisterStamps::write(qcdb::QcDatabase& db, const QString& code,
                                           const std::function<SaveResult()>& write)
{
    const auto read = m_read.constFind(code.trimmed());
    if (read == m_read.cend()) {
        recordStamp::Outcome out;
        out.result = write();
        return out;
    }
    const QString key = QStringList{m_table, m_buMunCode, m_subsiteCd, QString(), code.trimmed()}.join(u'|');
    // The row is read again through the same keyOf() as in retake(), so both sides describe the
    // same single row.
    return recordStamp::writeIfUnchanged(
        db, key, *read,
        [&] { return recordStamp::Stored(QList<qcdb::RowSet>{recordStamp::rowsOf(db, m_table, keyOf(code))}); }, write);
}
