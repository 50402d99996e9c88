#pragma once

// The QC day plan over the ten years (QM_QCC_0001, a record a day; QM_QCC_0001_ITEMS, a row a planned delivery), the
// one builder of this kind of data: the day plan's own bench and the product checks' fixture (a planned row for every
// checked delivery and a few nobody checked) write their plans through it. The caller gives the rows of one day; they
// are inserted under a pattern date, the database copies them to every day from benchfixture::kFirstDay by
// INSERT … SELECT (the day's date, and row codes of the day as the program numbers them) in one transaction, and the
// pattern day is removed.

#include "RecordFixture.h"
#include "qcdb/core/RecordFamily.h"

namespace dayplanbench {

using Fields = QList<QPair<QString, QString>>;

inline const QString kPatternDay = QStringLiteral("1999-01-05");

// The code of a planned row: "QCC", the day as yyyyMMdd and the row's serial of the day (1 …) in ten digits.
inline QString rowCode(const QDate& day, int serial)
{
    return QStringLiteral("QCC") + day.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 10, 10, QChar('0'));
}

// Writes the plan of the first `count` rows of days of rows.size() rows each: the day record (its columns past the
// keys in dayRecord) and the rows (their columns past the keys 부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT and IN_CD).
// The last day holds what is left of the count.
inline void fillPlanDays(qcdb::QcDatabase& db, const Fields& dayRecord, const QList<Fields>& rows, qint64 count)
{
    using namespace benchfixture;
    const int perDay = int(rows.size());
    const int days = int(std::min<qint64>(kDays, (count + perDay - 1) / perDay));
    const QDate pattern = QDate::fromString(kPatternDay, Qt::ISODate);
    const Fields keys{{"부문코드", kDept}, {"SUBSITE_CD", kSite}, {"PRODUCT_CD", kProduct}, {"ORD_DT", kPatternDay}};
    db.beginWrite();
    qcdb::insertRecordRows(db, "QM_QCC_0001", {keys + dayRecord});
    QList<Fields> items;
    for (int i = 0; i < perDay; ++i) {
        items << keys + Fields{{"IN_CD", rowCode(pattern, i + 1)}} + rows[i];
        if (items.size() >= 500 || i == perDay - 1) {
            qcdb::insertRecordRows(db, "QM_QCC_0001_ITEMS", items);
            items.clear();
        }
    }
    db.commit();

    patternTables_Create(db, 1); // BENCH_DAY (DAYNO, DT, DTC); the write stays open for the copies
    auto copy = [&](const QString& table, const QHash<QString, QString>& own, const QString& limit,
                    const QVariantList& limitBinds) {
        QStringList names, values;
        for (const qcdb::ColumnDef& col : db.columns(table)) {
            names << col.name;
            values << own.value(col.name, "t." + col.name);
        }
        db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table +
                    " t CROSS JOIN BENCH_DAY d WHERE t.부문코드 = ? AND t.SUBSITE_CD = ? AND t.PRODUCT_CD = ? AND "
                    "t.ORD_DT = ? AND " +
                    limit + " ORDER BY d.DAYNO" + (table.endsWith("ITEMS") ? ", t.IN_CD" : ""),
                QVariantList{kDept, kSite, kProduct, kPatternDay} + limitBinds);
    };
    copy("QM_QCC_0001", {{"ORD_DT", "d.DT"}}, "d.DAYNO < ?", {days});
    // The serial is the code's last ten digits: the rows of a day past the count are left out.
    copy("QM_QCC_0001_ITEMS", {{"ORD_DT", "d.DT"}, {"IN_CD", "'QCC' || d.DTC || SUBSTR(t.IN_CD, 12)"}},
         "d.DAYNO * ? + CAST(SUBSTR(t.IN_CD, 12) AS INTEGER) <= ?", {perDay, count});
    for (const char* t : {"QM_QCC_0001_ITEMS", "QM_QCC_0001"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT = ?")
                    .arg(QLatin1String(t)),
                {kDept, kSite, kProduct, kPatternDay});
    db.commit();
    patternTables_Drop(db);
}

} // namespace dayplanbench
