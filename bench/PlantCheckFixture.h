#pragma once

// Ten years of plant equipment checks: for each table of the family, copies of one demo record (and of its detail
// rows) the same number each day, 100,000 records per table by default (QC_BENCH_PLANT_CHECKS sets another count), on
// SQLite or on the PostgreSQL server named by QC_TEST_PG. Written by the database itself (INSERT … SELECT over the day
// and serial tables of RecordFixture.h) once per backend and kept like the other fixtures of real scale. A member's
// table joins by a PlantCheckTable entry in tables().

#include "RecordFixture.h"

namespace plantbench {

using benchfixture::kDays;
using benchfixture::kDept;
using benchfixture::kFirstDay;
using benchfixture::kProduct;
using benchfixture::kSite;

// A record table of the family, the demo record its copies are made of, the prefix of their codes ("QCC0012B1"), and
// the detail table whose rows of the demo record go with each copy (empty when the member has none).
struct PlantCheckTable
{
    QString table;
    QString demo;
    QString codePrefix;
    QString detailTable;
};

inline QList<PlantCheckTable> tables()
{
    return {{QStringLiteral("QM_QCC_0002"), QStringLiteral("QCC000201202603040001"), QStringLiteral("QCC0002B1"),
             QString()},
            {QStringLiteral("QM_QCC_0012"), QStringLiteral("QCC001201202603020001"), QStringLiteral("QCC0012B1"),
             QStringLiteral("QM_QCC_0012_DETAIL")}};
}

inline int recordCount()
{
    return benchfixture::benchCount("QC_BENCH_PLANT_CHECKS", 100000);
}
inline int perDay()
{
    return (recordCount() + kDays - 1) / kDays;
}
inline QString fixtureName()
{
    return QStringLiteral("qcbench_plant_checks_%1").arg(recordCount());
}
// The code of the record of serial n (0 …) of day `day` of a table, its work date and lot, and the middle day.
inline QString recordCode(const PlantCheckTable& t, int day, int n)
{
    return t.codePrefix + kFirstDay.addDays(day).toString("yyyyMMdd") +
           QStringLiteral("%1").arg(n + 1, 4, 10, QChar('0'));
}
inline QString recordDate(int day)
{
    return kFirstDay.addDays(day).toString("yyyy-MM-dd");
}
inline QString recordLot(int day, int n)
{
    return QStringLiteral("L-") + kFirstDay.addDays(day).toString("yyyyMMdd") + "-" +
           QStringLiteral("%1").arg(n + 1, 4, 10, QChar('0'));
}
inline int middleDay()
{
    return std::min(kDays / 2, (recordCount() - 1) / perDay());
}

inline void fill(qcdb::QcDatabase& db)
{
    benchfixture::patternTables_Create(db, perDay());
    for (const PlantCheckTable& t : tables()) {
        const QString code = "'" + t.codePrefix + "' || d.DTC || SUBSTR(s.S9, 6, 4)";
        benchfixture::patternRows_Repeat(
            db, t.table, t.demo,
            {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", "'L-' || d.DTC || '-' || SUBSTR(s.S9, 6, 4)"}}, perDay(),
            recordCount());
        if (!t.detailTable.isEmpty())
            benchfixture::patternRows_Repeat(
                db, t.detailTable, t.demo,
                {{"IN_CD", code}, {"SUB_IN_CD", "'B' || d.DTC || SUBSTR(s.S9, 6, 4) || SUBSTR(t.SUB_IN_CD, 19, 3)"}},
                perDay(), recordCount());
    }
    db.commit();
    benchfixture::patternTables_Drop(db);
}

inline std::unique_ptr<qcdb::QcDatabase> open(const std::string& backend)
{
    return benchfixture::openFixture(backend, fixtureName(), recordCount(), fill);
}

} // namespace plantbench
