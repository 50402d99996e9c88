#pragma once

// Ten years of material weighing checks: 100,000 records (QC_BENCH_WEIGHING_CHECKS sets another count) of the demo
// site, the same number each day, each a lot of five weighed batches (QM_QCC_0009 with five QM_QCC_0009_DETAIL rows:
// 500,000 weighings at full scale), copied from the demo lot of 2026-03-10 (process-option set 3, the demo designs
// "2026-01" codes 1 and 2, its grading and moisture, its weighed masses), on SQLite or on the PostgreSQL server
// named by QC_TEST_PG. Written by the database itself (INSERT … SELECT over the day and serial tables of
// RecordFixture.h) once per backend and kept like the other fixtures of real scale.
// Beside the checks, the site's ten-year mix table (MixDesignFixture.h, 450,000 rows; QC_BENCH_MIX_ROWS) that the
// screens read their designs' mixes from.

#include "MixDesignFixture.h"
#include "RecordFixture.h"

namespace wcbench {

using benchfixture::kDays;
using benchfixture::kDept;
using benchfixture::kFirstDay;
using benchfixture::kProduct;
using benchfixture::kSite;

constexpr int kWeighingsPerRecord = 5;
inline const QString kDemoRecord = QStringLiteral("QCC000901202603100001");
inline const QString kPattern = QStringLiteral("WCBENCHPATTERN0000001");

inline int recordCount()
{
    return benchfixture::benchCount("QC_BENCH_WEIGHING_CHECKS", 100000);
}

inline int perDay()
{
    return (recordCount() + kDays - 1) / kDays;
}

inline QString fixtureName()
{
    return QStringLiteral("qcbench_weighing_checks_%1_mix%2").arg(recordCount()).arg(mixbench::siteMixRows());
}

// The code of the record of serial n (0 …) of day `day` (0 … kDays - 1), and its work date.
inline QString recordCode(int day, int n)
{
    return QStringLiteral("QCC0009B1") + kFirstDay.addDays(day).toString("yyyyMMdd") +
           QStringLiteral("%1").arg(n + 1, 4, 10, QChar('0'));
}
inline QString recordDate(int day)
{
    return kFirstDay.addDays(day).toString("yyyy-MM-dd");
}
// The day in the middle of the ten years, and a record of it.
inline int middleDay()
{
    return std::min(kDays / 2, (recordCount() - 1) / perDay());
}

inline void fill(qcdb::QcDatabase& db)
{
    benchfixture::patternTables_Create(db, perDay());
    // The pattern: the demo lot's header and its three weighings, then the first two again later that day.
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
    copy(QStringLiteral("QM_QCC_0009"), {{"IN_CD", pattern}}, "IN_CD = ?", {kDemoRecord});
    auto copyRow = [&](int from, int to, const QString& time) {
        copy(QStringLiteral("QM_QCC_0009_DETAIL"),
             {{"IN_CD", pattern},
              {"SUB_IN_CD", QStringLiteral("'P%1'").arg(to)},
              {"ORDNO", QString::number(to)},
              {"INSPT_TIME", QStringLiteral("'%1'").arg(time)}},
             "IN_CD = ? AND ORDNO = ?", {kDemoRecord, from});
    };
    copyRow(1, 1, "08:40");
    copyRow(2, 2, "10:15");
    copyRow(3, 3, "13:05");
    copyRow(1, 4, "14:20");
    copyRow(2, 5, "15:40");

    const QString code = "'QCC0009B1' || d.DTC || SUBSTR(s.S9, 6, 4)";
    benchfixture::patternRows_Repeat(
        db, "QM_QCC_0009", kPattern,
        {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", "'L-' || d.DTC || '-' || SUBSTR(s.S9, 6, 4)"}}, perDay(),
        recordCount());
    benchfixture::patternRows_Repeat(
        db, "QM_QCC_0009_DETAIL", kPattern,
        {{"IN_CD", code}, {"SUB_IN_CD", "'QCC9S' || d.DTC || SUBSTR(s.S9, 6, 4) || t.SUB_IN_CD"}}, perDay(),
        recordCount());
    db.exec("DELETE FROM QM_QCC_0009_DETAIL WHERE IN_CD = ?", {kPattern});
    db.exec("DELETE FROM QM_QCC_0009 WHERE IN_CD = ?", {kPattern});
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

} // namespace wcbench
