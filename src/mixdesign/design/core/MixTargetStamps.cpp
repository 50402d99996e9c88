/*
 * Keeps a digest of what each design of a product held per table, and lets a transfer write over a
 * design only while those digests still match. take() fills the map for the whole product,
 * retake() refreshes one design, and write() compares the map with the database before the
 * caller's write runs. Both sides of that comparison go through the same helpers, so a change to
 * how a digest is built must reach them all.
 */
#include "mixdesign/design/core/MixTargetStamps.h"

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

namespace mixdesign {

namespace {

const QStringList& baseDataTables()
{
    static const QStringList t = {
        QStringLiteral("QM_QCG_0001_ST_KIJUN"),    QStringLiteral("QM_QCG_0001_SA_W_KIJUN"),
        QStringLiteral("QM_QCG_0001_SLUMP_KIJUN"), QStringLiteral("QM_QCG_0001_CHISU_KIJUN"),
        QStringLiteral("QM_QCG_0001_KEJUR_KIJUN"), QStringLiteral("QM_QCG_0001_KANGDO_KIJUN")};
    return t;
}
const QString kItems = QStringLiteral("QM_QCG_0001_ITEM_KIJUN");
const QString kOptions = QStringLiteral("QM_QCG_0001_CFG_KIJUN");

// The rows are sorted first because the queries in take() set no order; otherwise the same rows
// returned in another order could give another digest.
QByteArray digestOf(const qcdb::RowSet& rows)
{
    return recordStamp::of({recordStamp::sorted(rows)});
}

// What the write compares: each table's digest, as rows of their own, so that the tables the write does not touch
// are left out of the comparison.
qcdb::RowSet summary(const QStringList& tables, const std::function<QByteArray(const QString&)>& digest)
{
    qcdb::RowSet rs;
    rs.columns = {QStringLiteral("TABLE_NM"), QStringLiteral("DIGEST")};
    for (const QString& t : tables)
        rs.rows << QVariantList{t, QString::fromLatin1(digest(t).toHex())};
    return rs;
}

} // namespace

QString JunSong_Table()
{
    return QStringLiteral("QM_QCG_0001_TABLE");
}

namespace {

// Every table a transfer may write.
QStringList takenTables()
{
    return Kijun_Tables({}) << JunSong_Table();
}

} // namespace

// The list follows a fixed order, base data, materials, options, and is empty when no part is
// ticked.
QStringList Kijun_Tables(const KijunParts& parts)
{
    QStringList out;
    if (parts.baseData)
        out << baseDataTables();
    if (parts.materials)
        out << kItems;
    if (parts.options)
        out << kOptions;
    return out;
}

void MixTargetStamps::take(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product)
{
    m_read.clear();
    const QStringList tables = takenTables();
    for (const QString& table : tables) {
        const qcdb::RowSet all = db.select(
            QStringLiteral("SELECT * FROM %1 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?").arg(table),
            {dept, site, product});
        const int in = all.indexOf(QStringLiteral("IN_CD"));
        // Without an IN_CD column the rows cannot be split by design, so the table gets no entry
        // for any of them.
        if (in < 0)
            continue;
        QHash<QString, qcdb::RowSet> byDesign;
        for (int i = 0; i < all.size(); ++i) {
            // The first row of a design creates its row set here, and later rows of the same IN_CD
            // are added to it.
            qcdb::RowSet& one = byDesign[all.text(i, in)];
            one.columns = all.columns;
            one.rows << all.rows.at(i);
        }
        for (auto it = byDesign.cbegin(); it != byDesign.cend(); ++it)
            m_read[it.key()].insert(table, digestOf(*it));
    }
}

void MixTargetStamps::retake(qcdb::QcDatabase& db, const MixKey& target)
{
    QHash<QString, QByteArray>& read = m_read[target.inCd];
    // Only this design's digests are dropped; a design that was not listed before gets its entry
    // through the reference above.
    read.clear();
    for (const QString& table : takenTables())
        read.insert(table,
                    digestOf(recordStamp::rowsOf(
                        db, table, recordStamp::recordKey(target.dept, target.site, target.product, target.inCd))));
}

recordStamp::Outcome MixTargetStamps::write(qcdb::QcDatabase& db, const MixKey& target, const QStringList& tables,
                                            const std::function<SaveResult()>& write) const
{
    // value() gives an empty hash for a design that was never listed, without adding it to the
    // map.
    const QHash<QString, QByteArray> read = m_read.value(target.inCd);
    const QByteArray none = recordStamp::of({});
    // Only the given tables enter the digest: with just the options ticked, it covers one row, for
    // QM_QCG_0001_CFG_KIJUN, and another user's change to the materials does not stop the write. A
    // table without an entry gets the digest of an empty list.
    const QByteArray readDigest =
        recordStamp::of({summary(tables, [&](const QString& t) { return read.value(t, none); })});
    // The lock a save of that design takes: a transfer and that save take turns.
    const QString key =
        QStringList{QStringLiteral("QM_QCG_0001"), target.dept, target.site, target.product, target.inCd}.join(u'|');
    return recordStamp::writeIfUnchanged(
        db, key, readDigest,
        [&] {
            return recordStamp::Stored(QList<qcdb::RowSet>{summary(tables, [&](const QString& t) {
                return digestOf(recordStamp::rowsOf(
                    db, t, recordStamp::recordKey(target.dept, target.site, target.product, target.inCd)));
            })});
        },
        write);
}

} // namespace mixdesign
