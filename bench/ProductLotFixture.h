#pragma once

// Ten years of product checks at real scale (the product-check benches, and the charts that read the same lots):
// 500,000 checked deliveries by default (QC_BENCH_PRODUCT_DELIVERIES sets another count), the same number of
// deliveries each day of the ten years, each with two lots and every lot with its full strength sheet of 24 rows:
// 1,000,000 lots and 24,000,000 strength rows. Every day has its QC day plan (DayPlanFixture.h): a planned row for each
// checked delivery and five planned rows nobody checked.
//
// One pattern day is saved through the product check's own save (QM_QCD_0001_UDT01_SP), so that its rows are what the
// form stores; the database then repeats them for every day by INSERT … SELECT with each day's date, codes and lot
// numbers, in one transaction per table, and the pattern day is removed. openOrBuild analyses the tables after.

#include "DayPlanFixture.h"
#include "RecordFixture.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "shipping/product/core/ProductCheckRecords.h"

#include <QHash>
#include <cmath>

namespace plbench {

using namespace benchfixture;

inline const QString kKind = QStringLiteral("제품내부");
inline const QString kPatternDay = QStringLiteral("1999-01-04");
constexpr int kLotsPerDelivery = 2;
constexpr int kUncheckedPlans = 5; // planned rows of a day without a check

inline int deliveryCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_PRODUCT_DELIVERIES", &ok);
    return ok && n > 0 ? n : 500000;
}

inline QString productFixtureName()
{
    return QStringLiteral("qcbench_product_lots_%1").arg(deliveryCount());
}

// Checked deliveries a day: the count spread over the ten years, at least one.
inline int deliveriesPerDay()
{
    return std::max(1, int(std::lround(double(deliveryCount()) / kDays)));
}

inline QString dayOf(int dayNo)
{
    return kFirstDay.addDays(dayNo).toString(QStringLiteral("yyyy-MM-dd"));
}

// The plan number of delivery i of a day (the day plan numbers its rows from 1001).
inline QString ordNoOf(int i)
{
    return QString::number(1001 + i);
}

// The mix codes the plant ships most, taken in turn.
inline QString mixOf(int i)
{
    static const char* mixes[] = {"25-24-150", "25-21-150", "25-27-180", "25-30-150", "20-24-120", "25-18-80"};
    return QString::fromLatin1(mixes[i % 6]);
}

// A lot as the form saves it after a full check: fresh readings judged, the 28-day and 7-day sheets read.
inline shipping::ProductLot patternLot(const QString& lotNo, int i)
{
    shipping::ProductLot l;
    l.marked = true;
    auto set = [&](const QString& name, const QString& v) { l.cells.set(name, v); };
    set(QStringLiteral("LOT_NO"), lotNo);
    set(QStringLiteral("LOT_SIZE"), QStringLiteral("450.00"));
    set(QStringLiteral("CAR_NM"), QString::number(1000 + i));
    set(QStringLiteral("CHECK_TIME"), QStringLiteral("10:30"));
    set(QStringLiteral("ONDO"), QStringLiteral("18"));
    set(QStringLiteral("MER_NM"), QStringLiteral("김채취"));
    set(QStringLiteral("CHECKER_NM"), QStringLiteral("이시험"));
    for (int k = 1; k <= 3; ++k) {
        set(QStringLiteral("SLUMP_%1").arg(k), QString::number(150 + 5 * k));
        set(QStringLiteral("AIR_%1").arg(k), QStringLiteral("4.%1").arg(k));
    }
    for (int k = 1; k <= 4; ++k)
        set(QStringLiteral("YUMHWAMUL_%1").arg(k), QStringLiteral("0.02%1").arg(k));
    set(QStringLiteral("SLUMP_CNT"), QStringLiteral("3"));
    set(QStringLiteral("SLUMP_AVG"), QStringLiteral("160"));
    set(QStringLiteral("SLUMP_DECISION"), QStringLiteral("합격"));
    set(QStringLiteral("AIR_CNT"), QStringLiteral("3"));
    set(QStringLiteral("AIR_AVG"), QStringLiteral("4.2"));
    set(QStringLiteral("AIR_DECISION"), QStringLiteral("합격"));
    set(QStringLiteral("YUMHWAMUL_CNT"), QStringLiteral("4"));
    set(QStringLiteral("YUMHWAMUL_AVG"), QStringLiteral("0.025"));
    set(QStringLiteral("YUMHWAMUL_DECISION"), QStringLiteral("합격"));
    set(QStringLiteral("LOT_DECISION"), QStringLiteral("합격"));
    set(QStringLiteral("KANGDO_DECISION"), QStringLiteral("합격"));
    set(QStringLiteral("KANGDO28_CNT"), QStringLiteral("3"));
    set(QStringLiteral("KANGDO00_CNT"), QStringLiteral("3"));
    // Every sheet row holds readings, so that each lot keeps its 24 rows.
    for (const QString& code : shipping::productStrengthSheetCodes()) {
        shipping::ProductStrengthRow row{code, {}};
        if (code.endsWith(QStringLiteral("_AVG"))) {
            row.cells.set(QStringLiteral("NAVG"), QStringLiteral("24.17"));
            row.cells.set(QStringLiteral("PAVG"), QStringLiteral("2301"));
            row.cells.set(QStringLiteral("N_DECISION"), QStringLiteral("합격"));
        } else {
            row.cells.set(QStringLiteral("N1"), QStringLiteral("24.5"));
            row.cells.set(QStringLiteral("N2"), QStringLiteral("23.0"));
            row.cells.set(QStringLiteral("N3"), QStringLiteral("25.0"));
            row.cells.set(QStringLiteral("P1"), QStringLiteral("2300"));
            row.cells.set(QStringLiteral("P2"), QStringLiteral("2305"));
            row.cells.set(QStringLiteral("P3"), QStringLiteral("2298"));
            row.cells.set(QStringLiteral("NAVG"), QStringLiteral("24.17"));
            row.cells.set(QStringLiteral("INSPT_DT"), QStringLiteral("1999-02-01"));
        }
        l.strength << row;
    }
    return l;
}

inline shipping::ProductDay patternDay(int deliveries)
{
    shipping::ProductDay d;
    d.dept = kDept;
    d.site = kSite;
    d.product = kProduct;
    d.ordDt = kPatternDay;
    d.kind = kKind;
    const QString prefix = kPatternDay.mid(2, 2) + kPatternDay.mid(5, 2) + kPatternDay.mid(8, 2);
    for (int i = 0; i < deliveries; ++i) {
        shipping::ProductDelivery del;
        del.marked = true;
        auto set = [&](const QString& name, const QString& v) { del.cells.set(name, v); };
        const QString ordNo = ordNoOf(i);
        set(QStringLiteral("ORD_NO"), ordNo);
        set(QStringLiteral("ORD_DT"), kPatternDay);
        set(QStringLiteral("KIND"), kKind);
        set(QStringLiteral("CD_DIV"), QStringLiteral("출하"));
        set(QStringLiteral("CUST_NM"), QStringLiteral("대한건설%1").arg(i % 40));
        set(QStringLiteral("CUST_CD"), QStringLiteral("C%1").arg(i % 40, 4, 10, QChar('0')));
        set(QStringLiteral("FILD_NM"), QStringLiteral("한빛아파트 %1공구").arg(i + 1));
        set(QStringLiteral("BEAHAPBI"), mixOf(i));
        set(QStringLiteral("SERKE_NO"), QStringLiteral("2026-01"));
        set(QStringLiteral("SERKE_CD"), QString::number(1 + i % 160));
        set(QStringLiteral("ORDOUT_QT"), QStringLiteral("900"));
        set(QStringLiteral("CON_GB"), QStringLiteral("보통콘크리트"));
        set(QStringLiteral("SLUMP_ST"), QStringLiteral("150 ± 25"));
        set(QStringLiteral("AIR_GM"), QStringLiteral("4.5 ± 1.5"));
        set(QStringLiteral("YUMHWAMUL_ST"), QStringLiteral("0.30 이하"));
        set(QStringLiteral("KITAKANGDO_JEARUNGDAY"), QStringLiteral("7"));
        set(QStringLiteral("DECISION"), QStringLiteral("합격"));
        for (int k = 0; k < kLotsPerDelivery; ++k)
            del.lots << patternLot(prefix + ordNo.right(3) + QString::number(k + 1), k);
        d.deliveries << del;
    }
    return d;
}

// Repeats the pattern rows of a table for every day d of BENCH_DAY (and the joins given): the columns in own take the
// expressions given, the others the pattern's values.
inline void repeatForDays(qcdb::QcDatabase& db, const QString& table, const QString& joins,
                          const QHash<QString, QString>& own, const QString& order)
{
    QStringList names, values;
    for (const qcdb::ColumnDef& col : db.columns(table)) {
        names << col.name;
        values << own.value(col.name, "t." + col.name);
    }
    db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table +
                " t " + joins +
                " CROSS JOIN BENCH_DAY d WHERE t.부문코드 = ? AND t.SUBSITE_CD = ? AND t.PRODUCT_CD = ? "
                "AND t.ORD_DT = ? ORDER BY d.DAYNO, " +
                order,
            {kDept, kSite, kProduct, kPatternDay});
}

inline void fillProductLots(qcdb::QcDatabase& db)
{
    const int perDay = deliveriesPerDay();
    const int days = std::max(1, std::min(kDays, int(std::ceil(double(deliveryCount()) / perDay))));
    // The pattern day, saved as the form saves it, and its plan.
    const shipping::ProductDay pattern = patternDay(perDay);
    const SaveResult saved = shipping::productDaySave(db, pattern);
    if (!saved.ok())
        throw qcdb::DbError(QStringLiteral("pattern day not saved: ") + saved.message);
    // The days, and the pattern's record codes numbered: a day's codes are "QCDB"/"QCDL", its date and the number.
    db.beginWrite();
    db.createTable("CREATE TABLE BENCH_DAY (DAYNO INTEGER, ORD_DT VARCHAR(10), DKEY VARCHAR(8), YMD6 VARCHAR(6))");
    db.createTable("CREATE TABLE BENCH_PCODE (OLD_CD VARCHAR(21), NO5 VARCHAR(5))");
    for (int k = 0; k < days; ++k) {
        const QDate date = kFirstDay.addDays(k);
        db.exec("INSERT INTO BENCH_DAY (DAYNO, ORD_DT, DKEY, YMD6) VALUES (?, ?, ?, ?)",
                {k, date.toString("yyyy-MM-dd"), date.toString("yyyyMMdd"), date.toString("yyMMdd")});
    }
    const qcdb::RowSet codes = db.select(
        "SELECT IN_CD FROM QM_QCD_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT = ? "
        "UNION ALL SELECT LOT_IN_CD FROM QM_QCD_0001_LOT WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? "
        "AND IN_CD IN (SELECT IN_CD FROM QM_QCD_0001 WHERE ORD_DT = ?)",
        {kDept, kSite, kProduct, kPatternDay, kDept, kSite, kProduct, kPatternDay});
    for (int i = 0; i < codes.size(); ++i)
        db.exec("INSERT INTO BENCH_PCODE (OLD_CD, NO5) VALUES (?, ?)",
                {codes.text(i, 0), QStringLiteral("%1").arg(i + 1, 5, 10, QChar('0'))});
    db.commit();

    const QString dayCode = QStringLiteral("'QCDB' || d.DKEY || p.NO5");
    const QString lotCode = QStringLiteral("'QCDL' || d.DKEY || pl.NO5");
    const QString byDelivery = QStringLiteral("JOIN BENCH_PCODE p ON p.OLD_CD = t.IN_CD");
    db.beginWrite();
    repeatForDays(db, "QM_QCD_0001_MAIN", QString(), {{"ORD_DT", "d.ORD_DT"}}, "t.KIND");
    repeatForDays(db, "QM_QCD_0001", byDelivery, {{"ORD_DT", "d.ORD_DT"}, {"IN_CD", dayCode}}, "t.IN_CD");
    db.commit();
    // Lots and sheets carry no date of their own: the pattern's are those whose delivery is of the pattern day.
    auto repeatLots = [&](const QString& table, const QHash<QString, QString>& own, const QString& order) {
        QStringList names, values;
        for (const qcdb::ColumnDef& col : db.columns(table)) {
            names << col.name;
            values << own.value(col.name, "t." + col.name);
        }
        db.beginWrite();
        db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table +
                    " t JOIN BENCH_PCODE p ON p.OLD_CD = t.IN_CD JOIN BENCH_PCODE pl ON pl.OLD_CD = "
                    "t.LOT_IN_CD CROSS JOIN BENCH_DAY d ORDER BY d.DAYNO, " +
                    order,
                {});
        db.commit();
    };
    repeatLots("QM_QCD_0001_LOT",
               {{"IN_CD", dayCode}, {"LOT_IN_CD", lotCode}, {"LOT_NO", "d.YMD6 || SUBSTR(t.LOT_NO, 7)"}},
               "t.LOT_IN_CD");
    repeatLots("QM_QCD_0001_KANGDO", {{"IN_CD", dayCode}, {"LOT_IN_CD", lotCode}}, "t.LOT_IN_CD, t.INSPT_CD");
    db.beginWrite();
    // The pattern day is no day of the ten years.
    const QVariantList key{kDept, kSite, kProduct};
    for (const char* t : {"QM_QCD_0001_KANGDO", "QM_QCD_0001_LOT"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD IN "
                               "(SELECT OLD_CD FROM BENCH_PCODE)")
                    .arg(QLatin1String(t)),
                key);
    for (const char* t : {"QM_QCD_0001", "QM_QCD_0001_MAIN"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT = ?")
                    .arg(QLatin1String(t)),
                key + QVariantList{kPatternDay});
    db.commit();
    for (const char* t : {"BENCH_DAY", "BENCH_PCODE"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    // The day's plan: a planned row for every checked delivery and a few nobody checked.
    QList<dayplanbench::Fields> plan;
    for (int i = 0; i < perDay + kUncheckedPlans; ++i) {
        const shipping::ProductDelivery& d = pattern.deliveries[i % perDay];
        dayplanbench::Fields row{{"CHK", "Y"}, {"ORD_NO", ordNoOf(i)}, {"ORD_QT", "1000"}};
        for (const char* name :
             {"CD_DIV", "CUST_CD", "CUST_NM", "FILD_NM", "SERKE_NO", "SERKE_CD", "BEAHAPBI", "ORDOUT_QT"})
            row << QPair<QString, QString>{QString::fromLatin1(name), d.cells.value(QString::fromLatin1(name))};
        plan << row;
    }
    dayplanbench::fillPlanDays(db, {{"REMARK", QStringLiteral("출하예정")}}, plan,
                               qint64(days) * (perDay + kUncheckedPlans));
    qInfo("%s: %lld deliveries, %lld lots, %lld strength rows, %lld plan rows", qPrintable(productFixtureName()),
          db.scalar("SELECT COUNT(*) FROM QM_QCD_0001").toLongLong(),
          db.scalar("SELECT COUNT(*) FROM QM_QCD_0001_LOT").toLongLong(),
          db.scalar("SELECT COUNT(*) FROM QM_QCD_0001_KANGDO").toLongLong(),
          db.scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS").toLongLong());
}

// The fixture of one backend, built when missing or incomplete.
inline std::unique_ptr<qcdb::QcDatabase> openProductLots(const std::string& backend)
{
    return openFixture(backend, productFixtureName(), deliveryCount(), [](qcdb::QcDatabase& db) {
        // The demo's product checks and plans are no records of the ten years.
        for (const char* t : {"QM_QCD_0001_KANGDO", "QM_QCD_0001_LOT", "QM_QCD_0001", "QM_QCD_0001_MAIN",
                              "QM_QCC_0001_ITEMS", "QM_QCC_0001"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        fillProductLots(db);
    });
}

} // namespace plbench
