#pragma once

// The ERP's shipping over ten years, as the shipping benches read it: 700,000 planned deliveries (QC_BENCH_PLANS; 192 a
// day) and 3,000,000 dispatched loads (30 for every 7 plans, 822 a day), with one day of 4,000 loads
// (QC_BENCH_BIGDAY_LOADS) in the middle of the ten years. Written once per backend and kept like the other fixtures of
// real scale.

#include "RecordFixture.h"

namespace benchfixture {

constexpr int kPlansPerDay = 192;
constexpr int kLoadsPerDay = 822;
inline const QDate kBigDay(2021, 6, 15);
inline const QDate kOpenDay(2021, 6, 16);

inline int planCount()
{
    return benchCount("QC_BENCH_PLANS", 700000);
}
inline int loadCount()
{
    return int(qint64(planCount()) * 30 / 7);
}
inline int bigDayLoads()
{
    return benchCount("QC_BENCH_BIGDAY_LOADS", 4000);
}

// The days around the open day that the counts fill: kPlansPerDay plans and kLoadsPerDay loads a day, the loads of
// a day going to its plans in turn and leaving at a minute of the working day each, a third of them at each plant.
// Numbers are written as the ERP keeps them (plan numbers "1" … "192" a day, 50 orders of 50 customers).
inline void dispatchFill(qcdb::QcDatabase& db)
{
    minuteTable_Create(db);
    patternTables_Create(db, kLoadsPerDay);
    const auto number = [](const char* expr) {
        return QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(QLatin1String(expr));
    };
    db.exec("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) SELECT ?, 'C' || " + number("SNO + 1") +
                ", '거래처 ' || " + number("SNO + 1") + " FROM BENCH_SERIAL WHERE SNO < 50",
            {kDept});
    db.exec("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명) SELECT ?, 'C' || " +
                number("SNO + 1") + ", 'S1', '납품처 ' || " + number("SNO + 1") + ", '현장 ' || " + number("SNO + 1") +
                " FROM BENCH_SERIAL WHERE SNO < 50",
            {kDept});
    db.exec("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '300123', '레미콘', '25-24-150')",
            {kDept});
    db.exec("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드, 삭제구분) "
            "SELECT ?, 3, 'O' || " +
                number("SNO + 1") + ", 'C' || " + number("SNO + 1") +
                ", 'S1', '300123', '정상' FROM BENCH_SERIAL WHERE SNO < 50",
            {kDept});
    const int days = (planCount() + kPlansPerDay - 1) / kPlansPerDay;
    const int firstDay = qMax(0, int(kFirstDay.daysTo(kOpenDay)) - days / 2);
    db.exec("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, "
            "설계코드, "
            "예정량, 출하량, 첫차시간) SELECT ?, ?, 3, d.DT, s.SNO + 1, " +
                number("s.SNO + 1") + ", 'O' || " + number("s.SNO % 50 + 1") +
                ", '0123', 30, 12, '08:00' FROM BENCH_DAY d CROSS JOIN BENCH_SERIAL s "
                "WHERE s.SNO < ? AND d.DAYNO >= ? AND (d.DAYNO - ?) * ? + s.SNO < ?",
            {kDept, kSite, kPlansPerDay, firstDay, firstDay, kPlansPerDay, planCount()});
    const QString loads =
        "INSERT INTO 배차관리 (부문코드, SUBSITE_CD, 제품구분코드, 등록일, 순번, 예정번호, 예정순번, 주문번호, "
        "설계코드, "
        "차량코드, 출발시, 출하량, 반품량, 회차구분, BP, 매입처코드) SELECT ?, ?, 3, d.DT, s.SNO + 1, " +
        number("s.SNO % 192 + 1") + ", s.SNO % 192 + 1, 'O' || " + number("s.SNO % 192 % 50 + 1") +
        ", '0123', 'V' || " + number("s.SNO % 200 + 1000") +
        ", t.HM, 6, 0, '출하', CASE s.SNO % 3 WHEN 0 THEN 'A' WHEN 1 THEN 'B' ELSE 'C' END, 'C1' "
        "FROM BENCH_DAY d CROSS JOIN BENCH_SERIAL s JOIN BENCH_TIME t ON t.TNO = s.SNO % 720 WHERE ";
    db.exec(
        loads + "s.SNO < ? AND d.DAYNO >= ? AND d.DT <> ? AND (d.DAYNO - ?) * ? + s.SNO < ?",
        {kDept, kSite, kLoadsPerDay, firstDay, kBigDay.toString("yyyy-MM-dd"), firstDay, kLoadsPerDay, loadCount()});
    db.commit();
    patternTables_Drop(db);
    // The big day's loads, over the same plans, from a serial table of their number.
    patternTables_Create(db, bigDayLoads());
    db.exec(loads + "d.DT = ?", {kDept, kSite, kBigDay.toString("yyyy-MM-dd")});
    db.commit();
    patternTables_Drop(db);
    db.exec("DROP TABLE BENCH_TIME");
}

inline std::unique_ptr<qcdb::QcDatabase> openDispatch(const std::string& backend)
{
    return openFixture(backend, QStringLiteral("qcbench_dispatch_%1").arg(planCount()), planCount(), dispatchFill);
}

} // namespace benchfixture
