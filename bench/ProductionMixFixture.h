#pragma once

// Ten years of production mix checks: 100,000 records (QC_BENCH_PRODUCTION_MIX sets another count) of the demo site,
// the same number each day, each with ten delivered batches (QM_QCC_0024 with ten QM_QCC_0024_DETAIL rows: 1,000,000
// batch rows at full scale), copied from the demo check of 2026-03-12 (process-option set 3, the demo designs
// "2026-01" codes 1 and 2, their grading and moisture, the weighed masses), on SQLite or on the PostgreSQL server
// named by QC_TEST_PG. Written by the database itself (INSERT … SELECT over the day and serial tables of
// RecordFixture.h) once per backend and kept like the other fixtures of real scale.
// Beside the checks, the site's ten-year mix table (MixDesignFixture.h, 450,000 rows; QC_BENCH_MIX_ROWS) that the
// screens read their designs' mixes from.

#include "MixDesignFixture.h"
#include "RecordFixture.h"

namespace pmbench {

using benchfixture::kDays;
using benchfixture::kDept;
using benchfixture::kFirstDay;
using benchfixture::kProduct;
using benchfixture::kSite;

constexpr int kBatchesPerRecord = 10;
inline const QString kDemoRecord = QStringLiteral("QCC002401202603120001");
inline const QString kPattern = QStringLiteral("PMBENCHPATTERN0000001");

inline int recordCount()
{
    return benchfixture::benchCount("QC_BENCH_PRODUCTION_MIX", 100000);
}

inline int perDay()
{
    return (recordCount() + kDays - 1) / kDays;
}

inline QString fixtureName()
{
    return QStringLiteral("qcbench_production_mix_%1_mix%2").arg(recordCount()).arg(mixbench::siteMixRows());
}

// The code of the record of serial n (0 …) of day `day` (0 … kDays - 1), and its work date.
inline QString recordCode(int day, int n)
{
    return QStringLiteral("QCC0024B1") + kFirstDay.addDays(day).toString("yyyyMMdd") +
           QStringLiteral("%1").arg(n + 1, 4, 10, QChar('0'));
}
inline QString recordDate(int day)
{
    return kFirstDay.addDays(day).toString("yyyy-MM-dd");
}
inline int middleDay()
{
    return std::min(kDays / 2, (recordCount() - 1) / perDay());
}

inline void fill(qcdb::QcDatabase& db)
{
    benchfixture::patternTables_Create(db, perDay());
    // The pattern: the demo check's header and its three batches, repeated to ten in the order 1, 2, 3, 1, 2, 3 …
    auto copy = [&](const QString& table, const QHash<QString, QString>& own, const QString& where,
                    const QVariantList& binds) {
        QStringList names, values;
        for (const qcdb::ColumnDef& c : db.columns(table)) {
            names << c.name;
            values << own.value(c.name, c.name);
        }
        db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table +
                    " WHERE " + where,
                binds);
    };
    const QString pattern = QStringLiteral("'%1'").arg(kPattern);
    copy(QStringLiteral("QM_QCC_0024"), {{"IN_CD", pattern}}, "IN_CD = ?", {kDemoRecord});
    for (int to = 1; to <= kBatchesPerRecord; ++to) {
        const int from = (to - 1) % 3 + 1;
        copy(QStringLiteral("QM_QCC_0024_DETAIL"),
             {{"IN_CD", pattern},
              {"SUB_IN_CD", QStringLiteral("'P%1'").arg(to)},
              {"ORDNO", QString::number(to)},
              {"INSPT_TIME", QStringLiteral("'%1:%2'").arg(8 + to, 2, 10, QChar('0')).arg(from * 10)}},
             "IN_CD = ? AND ORDNO = ?", {kDemoRecord, from});
    }

    const QString code = "'QCC0024B1' || d.DTC || SUBSTR(s.S9, 6, 4)";
    benchfixture::patternRows_Repeat(db, "QM_QCC_0024", kPattern, {{"IN_CD", code}, {"INSPT_DT", "d.DT"}}, perDay(),
                                     recordCount());
    benchfixture::patternRows_Repeat(
        db, "QM_QCC_0024_DETAIL", kPattern,
        {{"IN_CD", code}, {"SUB_IN_CD", "'QC24S' || d.DTC || SUBSTR(s.S9, 6, 4) || t.SUB_IN_CD"}, {"ORD_DT", "d.DT"}},
        perDay(), recordCount());
    db.exec("DELETE FROM QM_QCC_0024_DETAIL WHERE IN_CD = ?", {kPattern});
    db.exec("DELETE FROM QM_QCC_0024 WHERE IN_CD = ?", {kPattern});
    db.commit();
    benchfixture::patternTables_Drop(db);
    // The site's ten-year mix table, which the screen reads its designs' mixes from.
    mixbench::fillSiteMixTable(db, mixbench::siteMixRows(), kProduct);
}

// The fixture database of one backend ("SQLite", or "PostgreSQL" on the server QC_TEST_PG names).
inline std::unique_ptr<qcdb::QcDatabase> open(const std::string& backend)
{
    return benchfixture::openFixture(backend, fixtureName(), recordCount(), fill);
}

} // namespace pmbench
