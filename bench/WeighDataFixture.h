#pragma once

// Ten years of a batching plant's stored batches in the weighing-data database's 배차BP자료: 22,000,000 batches
// (QC_BENCH_WEIGH_BATCHES sets another count) of the demo department, about 6,000 a day, two batches a load
// (11,000,000 loads, 1,100,000 a year), the same number every day from benchfixture::kFirstDay, loads alternating
// between plants A and B, each batch weighing 15 materials (S1-S2, G1-G3, C1-C3, W1-W3, AD1-AD4) against their set
// values, ten loads a shipment plan. On SQLite or on the PostgreSQL server named by QC_TEST_PG (the QC and ERP schemas
// are there too, so that benches of the panel-record form find its criteria and approvals beside the batches).
// Written by the database itself (one pattern day copied to each day by INSERT … SELECT) once per backend and kept
// like the other fixtures.

#include "RecordFixture.h"
#include "erpdb/core/BatchDaySums.h"

#include <QTime>

namespace wdbench {

using benchfixture::kDays;
using benchfixture::kDept;
using benchfixture::kFirstDay;
using benchfixture::kSite;

constexpr int kBatchesPerLoad = 2;
constexpr int kLoadsPerPlan = 10;
inline const QString kPatternDate = QStringLiteral("PATTERN");

// The weighed slots and the masses the pattern sets for them (the weighed mass swings a little around the set one).
inline const QList<QPair<QString, double>>& weighedSlots()
{
    static const QList<QPair<QString, double>> list = {
        {"S1", 420}, {"S2", 390}, {"G1", 500}, {"G2", 320},  {"G3", 160},  {"C1", 300},  {"C2", 30},  {"C3", 20},
        {"W1", 150}, {"W2", 20},  {"W3", 5},   {"AD1", 3.3}, {"AD2", 1.1}, {"AD3", 0.5}, {"AD4", 0.2}};
    return list;
}

inline int batchCount()
{
    return benchfixture::benchCount("QC_BENCH_WEIGH_BATCHES", 22000000);
}

// The days the batches are spread over: the ten years, or fewer (QC_BENCH_WEIGH_DAYS) for a fixture of a day's full
// fan-out without the ten years' disk (2,200,000 batches over 365 days are about 6,000 a day, as 22,000,000 over ten
// years are).
inline int spreadDays()
{
    return std::min(kDays, benchfixture::benchCount("QC_BENCH_WEIGH_DAYS", kDays));
}

// Batches a day (even: whole loads).
inline int perDay()
{
    int n = (batchCount() + spreadDays() - 1) / spreadDays();
    return n + n % kBatchesPerLoad;
}

inline int dayCount()
{
    return std::min(spreadDays(), (batchCount() + perDay() - 1) / perDay());
}

inline QString fixtureName()
{
    if (spreadDays() != kDays)
        return QStringLiteral("qcbench_weigh_batches_%1_days%2").arg(batchCount()).arg(spreadDays());
    return QStringLiteral("qcbench_weigh_batches_%1").arg(batchCount());
}

inline QString dayText(int day)
{
    return kFirstDay.addDays(day).toString("yyyyMMdd");
}

// The day in the middle of the fixture's days; its month and year run from benchfixture::kFirstDay's calendar.
inline int middleDay()
{
    return dayCount() / 2;
}

// Batch serial s (1 …) of the pattern day: its load, plant, time and plan.
inline int loadOf(int serial)
{
    return (serial - 1) / kBatchesPerLoad;
}
inline QString plantOf(int serial)
{
    return loadOf(serial) % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B");
}

inline void fill(qcdb::QcDatabase& db)
{
    db.applySchema(qcdb::SchemaSet::Weigh);
    db.exec("DELETE FROM 배차BP자료");
    // The pattern day: every batch of a day, spread over the working day from 06:00.
    QStringList names{"부문코드",  "SUBSITE_CD", "제품구분코드", "P_CODE", "P_DATE", "P_PLANT", "P_NO",     "P_BNO",
                      "P_TIME",    "P_CNO",      "P_SNO",        "P_TYPE", "P_M3",   "P_YNO",   "P_PANNAP", "P_PANNAME",
                      "P_NAPNAME", "CODE",       "P_MOS1",       "P_MOS2", "P_MOG1", "P_MOG2"};
    for (const auto& [slot, mass] : weighedSlots())
        names << "P_" + slot << "S_" + slot << "Q_" + slot;
    const int n = perDay();
    const int secondsPerBatch = std::max(1, 14 * 3600 / n);
    db.beginWrite();
    const QString one = "(" + QStringList(names.size(), "?").join(", ") + ")";
    constexpr int kRowsPerStatement = 50;
    for (int first = 1; first <= n; first += kRowsPerStatement) {
        const int last = std::min(n, first + kRowsPerStatement - 1);
        QStringList groups;
        QVariantList binds;
        for (int s = first; s <= last; ++s) {
            const int load = loadOf(s);
            const int plan = load / kLoadsPerPlan + 1;
            groups << one;
            binds << kDept << kSite << "3"
                  << "0017_02" << kPatternDate << plantOf(s) << s << (s - 1) % kBatchesPerLoad + 1
                  << QTime(6, 0).addSecs((s - 1) * secondsPerBatch).toString("HH:mm:ss")
                  << QStringLiteral("%1").arg(1000 + load % 40) << QStringLiteral("M%1").arg(load % 6 + 1)
                  << QStringLiteral("25-24-150") << 3.0 << QString::number(plan) << QString()
                  << QStringLiteral("거래처%1").arg(plan % 30) << QStringLiteral("현장%1").arg(plan)
                  << QString::number(s) << 4.5 << 5.0 << 0.5 << 0.7;
            for (const auto& [slot, mass] : weighedSlots()) {
                const double set = mass * 3;
                const double swing = ((s * 7 + slot.size() * 3) % 9 - 4) * set / 400.0; // within ±1 %
                binds << set + swing << set << mass;
            }
        }
        db.exec("INSERT INTO 배차BP자료 (" + names.join(", ") + ") VALUES " + groups.join(", "), binds);
    }
    db.commit();

    db.createTable("CREATE TABLE BENCH_WEIGH_DAY (DAYNO INTEGER, DTC VARCHAR(8))");
    db.beginWrite();
    for (int day = 0; day < dayCount(); ++day)
        db.exec("INSERT INTO BENCH_WEIGH_DAY (DAYNO, DTC) VALUES (?, ?)", {day, dayText(day)});
    db.commit();
    QStringList values;
    for (const qcdb::ColumnDef& c : db.columns("배차BP자료"))
        values << (c.name == "P_DATE" ? QStringLiteral("d.DTC") : "t." + c.name);
    QStringList all;
    for (const qcdb::ColumnDef& c : db.columns("배차BP자료"))
        all << c.name;
    // The pattern day in a table of its own, and a statement a day copying it: a day's batches need no sort of any
    // size (one statement over the ten years sorted 22 million rows through temporary files of twice the table's
    // size), and a day's copy reads the 6,000 pattern rows, not the growing table (whose statistics are those of its
    // first rows while it is written). Committed every hundred days, so that the write-ahead log stays small.
    db.exec(QStringLiteral("CREATE TABLE BENCH_WEIGH_PATTERN AS SELECT * FROM 배차BP자료 WHERE P_DATE = '%1'")
                .arg(kPatternDate));
    db.beginWrite();
    db.exec("DELETE FROM 배차BP자료 WHERE P_DATE = ?", {kPatternDate});
    db.commit();
    const QString copy = "INSERT INTO 배차BP자료 (" + all.join(", ") + ") SELECT " + values.join(", ") +
                         " FROM BENCH_WEIGH_PATTERN t CROSS JOIN BENCH_WEIGH_DAY d WHERE d.DAYNO = ? AND "
                         "d.DAYNO * ? + t.P_NO - 1 < ? ORDER BY t.P_NO";
    constexpr int kDaysPerCommit = 100;
    for (int day = 0; day < dayCount(); ++day) {
        if (day % kDaysPerCommit == 0)
            db.beginWrite();
        db.exec(copy, {day, n, batchCount()});
        if (day % kDaysPerCommit == kDaysPerCommit - 1 || day == dayCount() - 1)
            db.commit();
    }
    db.exec("DROP TABLE BENCH_WEIGH_PATTERN");
    db.exec("DROP TABLE BENCH_WEIGH_DAY");
    // Written by the database itself, past the import: the day sums are taken from the batches at the end.
    db.beginWrite();
    erpdb::batchDaySums_RefreshAll(db);
    db.commit();
}

// The fixture database of one backend ("SQLite", or "PostgreSQL" on the server QC_TEST_PG names).
inline std::unique_ptr<qcdb::QcDatabase> open(const std::string& backend)
{
    auto db = benchfixture::openFixture(backend, fixtureName(), batchCount(), fill);
    db->applySchema(qcdb::SchemaSet::Weigh);
    return db;
}

} // namespace wdbench
