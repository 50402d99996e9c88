#pragma once

// Ten years of the field mix per shipping-day plan, as the plan form reads it: 180,000 planned deliveries
// (QC_BENCH_PLAN_DELIVERIES; fifty a day, WDIV '2' in QM_QCC_0008_DETAIL, the day headers in QM_QCC_0008) with two or
// three grading rows each (QM_QCC_0006_2, about 2.76 a delivery: ~497,000 rows), and one busy day in the middle of the
// ten years with 200 deliveries of two grading rows each, the first of them also carrying 100 more grading rows of
// its own (a delivery sampled all day long: the print of 100 certificate pages). Deliveries take the demo designs
// ("2026-01", design codes 1 and 2; the number grown to 850 design codes, as a plant's are) and the demo
// process-option set "1"; every grading row holds one fine and one coarse aggregate of the demo plant with their 5 mm
// values, moistures, usage ratios and print labels, as the grading page saves them. Written by the database itself
// (INSERT … SELECT over the day and serial tables of RecordFixture.h) once per backend and kept like the other fixtures
// of real scale.

#include "MixDesignFixture.h"
#include "RecordFixture.h"

namespace pfmbench {

using benchfixture::kDept;
using benchfixture::kProduct;
using benchfixture::kSite;

constexpr int kDeliveriesPerDay = 50;
constexpr int kBusyDayDeliveries = 200;
constexpr int kBusyDayGradings = 2;     // grading rows of each delivery of the busy day
constexpr int kPrintDeliveryRows = 100; // further grading rows of the busy day's first delivery
inline const QDate kBusyDay = benchfixture::kFirstDay.addDays(benchfixture::kDays / 2);

inline int deliveryCount()
{
    return benchfixture::benchCount("QC_BENCH_PLAN_DELIVERIES", 180000);
}

inline QString fixtureName()
{
    return QStringLiteral("qcbench_plan_field_mix_%1_codes850").arg(deliveryCount());
}

// The delivery code (ISU_SQ) of the n-th delivery (1 …) of a day.
inline QString deliveryCode(const QDate& day, int n)
{
    return QStringLiteral("QCC000802%1%2").arg(day.toString("yyyyMMdd")).arg(n, 4, 10, QChar('0'));
}
// The busy day's first delivery: 2 + 100 grading rows.
inline QString printDelivery()
{
    return deliveryCode(kBusyDay, 1);
}

// Writes the deliveries and their grading rows (the demo days keep theirs and get none).
inline void fill(qcdb::QcDatabase& db)
{
    const int perDay = kDeliveriesPerDay;
    benchfixture::patternTables_Create(db, std::max(kBusyDayDeliveries, kPrintDeliveryRows));
    const QString busy = kBusyDay.toString("yyyy-MM-dd");
    // The demo days keep their own header and deliveries: the ten years pass over them.
    db.exec("DELETE FROM BENCH_DAY WHERE DT IN (SELECT IN_DT FROM QM_QCC_0008 WHERE 부문코드 = ? AND SUBSITE_CD = ?)",
            {kDept, kSite});
    // Day headers: every day that has a delivery, and the busy day.
    db.exec("INSERT INTO QM_QCC_0008 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_DT, MER_CD, MER_NM, OPTION_CD) "
            "SELECT ?, ?, ?, d.DT, '4', '최유진', '1' FROM BENCH_DAY d WHERE d.DAYNO * ? < ? OR d.DT = ?",
            {kDept, kSite, kProduct, perDay, deliveryCount(), busy});
    // The deliveries: plan numbers "1" … of the day, customers and sites in turn, the two demo designs.
    const QString columns =
        "INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, ISU_SQ, PRODUCT_CD, IN_DT, ISU_DIV, ISU_RP, ISU_DT, "
        "RP_NM, ORD_NO, ORD_DT, CUST_CD, CUST_NM, FILD_CD, FILD_NM, SERKE_NO, SERKE_CD, ORD_QT, BP_DIV, WC, AIR_GM, "
        "CON_GB, SPMEMO, CHK, PR_DIV, WDIV, SNO) ";
    const QString serial4 = "SUBSTR(s.S9, 6, 4)";
    const QString values = "SELECT ?, ?, 'QCC000802' || d.DTC || " + serial4 +
                           ", ?, d.DT, '발행', 'FAX', d.DT, '거래처 ' || CAST(s.SNO % 40 + 1 AS VARCHAR(5)), "
                           "CAST(s.SNO + 1 AS VARCHAR(5)), d.DT, 'C' || CAST(s.SNO % 40 + 1 AS VARCHAR(5)), "
                           "'거래처 ' || CAST(s.SNO % 40 + 1 AS VARCHAR(5)), 'F' || CAST(s.SNO % 30 + 1 AS "
                           "VARCHAR(5)), '현장 ' || CAST(s.SNO % 30 + 1 AS VARCHAR(5)), '2026-01', "
                           "CAST(s.SNO % 2 + 1 AS VARCHAR(1)), '60', CASE WHEN s.SNO % 3 = 0 THEN '2호기' ELSE "
                           "'1호기' END, 'W/C', '4.5 ± 1.5', '보통콘크리트', '타설 전 슬럼프 확인', 'Y', "
                           "CASE WHEN s.SNO % 2 = 1 THEN '*' ELSE '' END, '2', s.SNO + 1 "
                           "FROM BENCH_DAY d CROSS JOIN BENCH_SERIAL s ";
    db.exec(columns + values + "WHERE s.SNO < ? AND d.DAYNO * ? + s.SNO < ? AND d.DT <> ?",
            {kDept, kSite, kProduct, perDay, perDay, deliveryCount(), busy});
    db.exec(columns + values + "WHERE s.SNO < ? AND d.DT = ?", {kDept, kSite, kProduct, kBusyDayDeliveries, busy});

    // Grading rows: two or three a delivery of the ten years (the third for 19 deliveries in 25), two a delivery of
    // the busy day; numbered within the day after the delivery's serial.
    const QString gColumns =
        "INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, INSPT_DT, ORD_NO, OPTION_CD, SNO, PR_DIV, "
        "ISU_DIV, ISU_RP, ISU_DT, BP_DIV, INSPT_TIME, A0, B0, C0, D0, AD_WATER, SOLID_C, W1_BI, SG1_BI, BG1_BI, "
        "S1_ITEM_CD, S1_ITEM_NM, S1_ITEMG_CD, S1_ITEMG_NM, BG1_ITEM_CD, BG1_ITEM_NM, BG1_ITEMG_CD, BG1_ITEMG_NM, "
        "LBL_CEMENT1, LBL_WATER1, LBL_SG1, LBL_BG1, LBL_AD1, LBL_A0, LBL_B0, LBL_C0, LBL_D0) ";
    const QString gValues =
        "SELECT t.부문코드, t.SUBSITE_CD, t.ISU_SQ, 'QCC000602' || SUBSTR(t.ISU_SQ, 10, 8) || "
        "SUBSTR(CAST(10000 + %1 AS VARCHAR(5)), 2), t.IN_DT, t.ORD_NO, '1', %2, CASE WHEN %2 = 1 THEN '*' ELSE '' "
        "END, '발행', 'FAX', t.IN_DT, t.BP_DIV, %3, "
        "CAST(3.0 + (t.SNO % 5) * 0.1 AS VARCHAR(8)), '4.5', CAST(4.5 + (g.SNO % 4) * 0.2 AS VARCHAR(8)), '0.6', "
        "'', '', '100', '100', '100', '1001', '세척사(서해 태안)', '1010', '세척사', '2001', '부순자갈 "
        "25mm(세종석산)', "
        "'2010', '부순굵은골재 25mm', 'C', 'W', 'S', 'G', 'AD', 'a', 'b', 'c', 'd' "
        "FROM QM_QCC_0008_DETAIL t CROSS JOIN BENCH_SERIAL g ";
    const QString time = "CASE g.SNO WHEN 0 THEN '08:30' WHEN 1 THEN '13:00' ELSE '16:30' END";
    db.exec(gColumns + gValues.arg("(t.SNO - 1) * 3 + g.SNO", "g.SNO + 1", time) +
                "WHERE t.WDIV = '2' AND t.ISU_SQ LIKE 'QCC000802%' AND t.IN_DT <> ? AND g.SNO < 3 AND "
                "(g.SNO < 2 OR t.SNO % 25 < 19)",
            {busy});
    db.exec(gColumns + gValues.arg("(t.SNO - 1) * 3 + g.SNO", "g.SNO + 1", time) +
                "WHERE t.WDIV = '2' AND t.ISU_SQ LIKE 'QCC000802%' AND t.IN_DT = ? AND g.SNO < ?",
            {busy, kBusyDayGradings});
    db.exec(gColumns + gValues.arg("1000 + g.SNO", "g.SNO + 3", "'15:00'") + "WHERE t.ISU_SQ = ? AND g.SNO < ?",
            {printDelivery(), kPrintDeliveryRows});
    // The demo design number holds what a plant's numbers hold: 850 design codes, the demo's first.
    const int held =
        db.scalar("SELECT MAX(I_NO) FROM QM_QCG_0001_TABLE WHERE IN_CD = ?", {mixbench::kDemoSpecified}).toInt();
    mixbench::appendMixRows(db, kProduct, mixbench::kDemoSpecified, QStringLiteral("2026-01"), held + 1, 850);
    db.commit();
    benchfixture::patternTables_Drop(db);
}

// The fixture database of one backend ("SQLite", or "PostgreSQL" on the server QC_TEST_PG names).
inline std::unique_ptr<qcdb::QcDatabase> open(const std::string& backend)
{
    return benchfixture::openFixture(backend, fixtureName(), deliveryCount(), fill);
}

} // namespace pfmbench
