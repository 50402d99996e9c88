// The process-control log's grading and moisture of the day, on every backend: which test is the source (by date or
// by lot), which row of a half day wins, where an aggregate's material comes from, and what the log's grids show.
#include "plant/processlog/core/ProcessDayTests.h"

#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_process_day_tests_test {

using namespace processCheck;
using namespace Qt::StringLiterals;

namespace {

const QString kDept = u"B01"_s, kSite = u"S01"_s;

int aggregate(const QString& mark)
{
    return int(dayAggregateMarks().indexOf(mark));
}

class DayTestDb : public qctest::DbTest
{
protected:
    // A test record of a date and lot; its rows are added with grading() and moisture().
    void test(const QString& inCd, const QString& date, const QString& lot)
    {
        db->exec("INSERT INTO QM_QCC_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO) "
                 "VALUES (?, ?, 'P01', ?, ?, ?)",
                 {kDept, kSite, inCd, date, lot});
    }
    // A grading row: the 5-mm value goes to SIEVE_RM for a fine aggregate, SIEVE_PA for a coarse one.
    void grading(const QString& inCd, const QString& subInCd, const QString& mark, const QString& time, double value,
                 const QString& item = u"I1"_s, const QString& name = u"모래"_s, const QString& group = u"모래"_s)
    {
        const QString column = mark.startsWith('S') ? u"SIEVE_RM"_s : u"SIEVE_PA"_s;
        db->exec(
            "INSERT INTO QM_QCC_0005_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, AGG_MARK, ITEM_CD, "
            "ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, " +
                column + ") VALUES (?, ?, 'P01', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {kDept, kSite, inCd, subInCd, mark, item, name, u"G"_s + item, group, time, value});
    }
    void moisture(const QString& inCd, const QString& subInCd, int subNo, const QString& mark, const QString& date,
                  const QString& time, double value)
    {
        const QString table = mark.startsWith('S') ? u"QM_QCC_0005_S_WATER"_s : u"QM_QCC_0005_B_WATER"_s;
        db->exec("INSERT INTO " + table +
                     " (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, SUB_NO, AGG_MARK, INSPT_DT, INSPT_TIME, BP_H) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {kDept, kSite, inCd, subInCd, subNo, mark, date, time, value});
    }
    DayTests fetch(const QString& date, const QString& lot = QString(), SourceMode mode = SourceMode::ByDate)
    {
        return DayTest_Fetch(*db, kDept, kSite, date, lot, mode);
    }
};

} // namespace

TEST_P(DayTestDb, NoonDividesTheDayAndTheLatestRowOfAHalfWins)
{
    test(u"T1"_s, u"2026-03-02"_s, u"L1"_s);
    // S1: two morning gradings and the noon one; S2: two at the same time, the larger row code wins.
    grading(u"T1"_s, u"R01"_s, u"S1"_s, u"09:10"_s, 2.1);
    grading(u"T1"_s, u"R02"_s, u"S1"_s, u"11:59"_s, 2.2);
    grading(u"T1"_s, u"R03"_s, u"S1"_s, u"12:00"_s, 2.3);
    grading(u"T1"_s, u"R05"_s, u"S2"_s, u"10:30"_s, 5.5);
    grading(u"T1"_s, u"R04"_s, u"S2"_s, u"10:30"_s, 4.4);
    // 25G in the afternoon, its moisture measured twice at one time (the later number wins), and in the morning.
    grading(u"T1"_s, u"R06"_s, u"25G"_s, u"13:10"_s, 5);
    moisture(u"T1"_s, u"R06"_s, 1, u"25G"_s, u"2026-03-02"_s, u"13:20"_s, 0.8);
    moisture(u"T1"_s, u"R06"_s, 2, u"25G"_s, u"2026-03-02"_s, u"13:20"_s, 0.9);
    moisture(u"T1"_s, u"R06"_s, 3, u"25G"_s, u"2026-03-02"_s, u"08:00"_s, 0.5);
    moisture(u"T1"_s, u"R01"_s, 1, u"S1"_s, u"2026-03-02"_s, u"11:59"_s, 3.5);

    const DayTests t = fetch(u"2026-03-02"_s);
    ASSERT_EQ(t.sourceDate, u"2026-03-02"_s);
    const DayTestHalf& s1am = t.morning[aggregate(u"S1"_s)];
    const DayTestHalf& s1pm = t.afternoon[aggregate(u"S1"_s)];
    EXPECT_EQ(s1am.gradingTime, u"11:59"_s);
    EXPECT_EQ(s1am.fiveMm.toDouble(), 2.2);
    EXPECT_EQ(s1am.moistureTime, u"11:59"_s);
    EXPECT_EQ(s1am.moisture.toDouble(), 3.5);
    EXPECT_EQ(s1pm.gradingTime, u"12:00"_s);
    EXPECT_EQ(s1pm.fiveMm.toDouble(), 2.3);
    EXPECT_EQ(s1pm.moisture, QString());
    EXPECT_EQ(t.morning[aggregate(u"S2"_s)].fiveMm.toDouble(), 5.5);
    const int g = aggregate(u"25G"_s);
    EXPECT_EQ(t.afternoon[g].fiveMm.toDouble(), 5);
    EXPECT_EQ(t.afternoon[g].moisture.toDouble(), 0.9);
    EXPECT_EQ(t.morning[g].moisture.toDouble(), 0.5);
    EXPECT_EQ(t.morning[g].fiveMm, QString());
    // Aggregates without rows stay empty.
    EXPECT_EQ(t.afternoon[aggregate(u"13G"_s)].gradingTime + t.afternoon[aggregate(u"13G"_s)].moisture, QString());
    EXPECT_EQ(t.material[g].itemNm, u"모래"_s);
}

TEST_P(DayTestDb, ADayWithoutTestsShowsTheNewestEarlierDay)
{
    test(u"T1"_s, u"2026-03-01"_s, u"L1"_s);
    grading(u"T1"_s, u"R01"_s, u"S1"_s, u"08:00"_s, 1);
    test(u"T2"_s, u"2026-03-03"_s, u"L2"_s);
    grading(u"T2"_s, u"R02"_s, u"S1"_s, u"14:00"_s, 3);
    test(u"T3"_s, u"2026-03-09"_s, u"L3"_s); // later than the log: never taken
    grading(u"T3"_s, u"R03"_s, u"S1"_s, u"09:00"_s, 9);

    const DayTests t = fetch(u"2026-03-05"_s);
    EXPECT_EQ(t.sourceDate, u"2026-03-03"_s);
    EXPECT_EQ(t.afternoon[0].fiveMm.toDouble(), 3);
    EXPECT_EQ(t.morning[0].fiveMm, QString());

    // Every date cell of the log shows that day; ipdo_gr holds the afternoon.
    QcGridModel J, ipdo;
    J.setColCount(14);
    J.setRowCount(11);
    J.setColumnHeaders({u""_s, u"작업일자"_s, u"남은율작업일자"_s, u"남은율작업시간"_s, u"남은율"_s,
                        u"잔골재표면수작업일자"_s, u"잔골재표면수작업시간"_s, u"잔골재표면수"_s, u"통과율작업일자"_s,
                        u"통과율작업시간"_s, u"통과율"_s, u"굵은골재표면수작업일자"_s, u"잔골재"_s, u"관리주기"_s});
    J.setRowHeaders({u""_s, u"골재1오전"_s, u"골재1오후"_s, u"골재2오전"_s, u"골재2오후"_s, u"골재3오전"_s,
                     u"골재3오후"_s, u"골재4오전"_s, u"골재4오후"_s, u"고형분율오전"_s, u"고형분율오후"_s});
    Grid_SetCellByNames(J, u"잔골재"_s, u"골재1오전"_s, u"S1"_s);
    Grid_SetCellByNames(J, u"잔골재표면수"_s, u"고형분율오전"_s, u"슬러지의 고형분율(%)"_s);
    Grid_SetCellByNames(J, u"관리주기"_s, u"골재1오전"_s, u"1회/일"_s);
    Grid_SetCellByNames(J, u"통과율"_s, u"골재4오후"_s, u"stale"_s);
    ipdo.setColCount(12);
    ipdo.setRowCount(9);
    ipdo.setColumnHeaders({u""_s, u"규격명"_s, u"작업일자"_s, u"입도측정시간"_s, u"표면수측정시간"_s, u"A"_s, u"B"_s,
                           u"C"_s, u"ITEM_NM"_s, u"ITEM_CD"_s, u"ITEMG_NM"_s, u"ITEMG_CD"_s});
    DayTests_Show(t, J, ipdo);
    for (const QString& row : {u"골재1오전"_s, u"골재1오후"_s, u"골재4오전"_s})
        for (const QString& col :
             {u"남은율작업일자"_s, u"잔골재표면수작업일자"_s, u"통과율작업일자"_s, u"굵은골재표면수작업일자"_s})
            EXPECT_EQ(Grid_GetCellByRow(J, Grid_ColByName(J, col), row), u"2026-03-03"_s) << row.toStdString();
    EXPECT_EQ(Grid_GetCellByRow(J, 1, u"골재1오전"_s), u"2026-03-03"_s);
    EXPECT_EQ(Grid_GetCellByRow(J, Grid_ColByName(J, u"남은율"_s), u"골재1오후"_s).toDouble(), 3);
    EXPECT_EQ(Grid_GetCellByRow(J, Grid_ColByName(J, u"통과율"_s), u"골재4오후"_s), QString());
    // The labels stay; the log's own cells are emptied for the caller to write back.
    EXPECT_EQ(Grid_GetCellByRow(J, Grid_ColByName(J, u"잔골재"_s), u"골재1오전"_s), u"S1"_s);
    EXPECT_EQ(Grid_GetCellByRow(J, Grid_ColByName(J, u"잔골재표면수"_s), u"고형분율오전"_s), u"슬러지의 고형분율(%)"_s);
    EXPECT_EQ(Grid_GetCellByRow(J, Grid_ColByName(J, u"관리주기"_s), u"골재1오전"_s), QString());
    EXPECT_EQ(Grid_GetCellByCol(ipdo, u"작업일자"_s, 1), u"2026-03-03"_s);
    EXPECT_EQ(Grid_GetCellByCol(ipdo, u"입도측정시간"_s, 1), u"14:00"_s);
    EXPECT_EQ(Grid_GetCellByCol(ipdo, u"규격명"_s, 1), u"모래"_s);
    // An aggregate with no afternoon data has only its date.
    EXPECT_EQ(Grid_GetCellByCol(ipdo, u"작업일자"_s, 5), u"2026-03-03"_s);
    EXPECT_EQ(Grid_GetCellByCol(ipdo, u"규격명"_s, 5) + Grid_GetCellByCol(ipdo, u"B"_s, 5), QString());

    // Nothing on or before the date: both grids stay empty.
    const DayTests none = fetch(u"2026-02-01"_s);
    EXPECT_EQ(none.sourceDate, QString());
    DayTests_Show(none, J, ipdo);
    EXPECT_EQ(Grid_GetCellByRow(J, 1, u"골재1오전"_s), QString());
    EXPECT_EQ(Grid_GetCellByCol(ipdo, u"작업일자"_s, 1), QString());
}

TEST_P(DayTestDb, AfternoonMoistureWithoutGradingTakesTheMaterialOfItsRow)
{
    test(u"T1"_s, u"2026-03-02"_s, u"L1"_s);
    grading(u"T1"_s, u"R01"_s, u"25G"_s, u"08:00"_s, 5, u"I25"_s, u"부순자갈 25mm"_s, u"부순굵은골재"_s);
    moisture(u"T1"_s, u"R01"_s, 1, u"25G"_s, u"2026-03-02"_s, u"15:00"_s, 0.7);
    // 40G's moisture points at no grading row: its material stays empty.
    moisture(u"T1"_s, u"R09"_s, 1, u"40G"_s, u"2026-03-02"_s, u"15:00"_s, 0.6);

    const DayTests t = fetch(u"2026-03-02"_s);
    const int g25 = aggregate(u"25G"_s), g40 = aggregate(u"40G"_s);
    EXPECT_EQ(t.afternoon[g25].moisture.toDouble(), 0.7);
    EXPECT_EQ(t.afternoon[g25].fiveMm, QString());
    EXPECT_EQ(t.afternoon[g25].gradingTime, QString());
    EXPECT_EQ(t.material[g25].itemCd, u"I25"_s);
    EXPECT_EQ(t.material[g25].sizeName(), u"부순자갈 25mm/부순굵은골재"_s);
    EXPECT_EQ(t.afternoon[g40].moisture.toDouble(), 0.6);
    EXPECT_EQ(t.material[g40].itemCd + t.material[g40].itemNm, QString());
}

TEST_P(DayTestDb, LotModeTakesTheLotsNewestTest)
{
    // Lot L1 was tested on two days; another lot on a later day.
    test(u"T1"_s, u"2026-03-02"_s, u"L1"_s);
    grading(u"T1"_s, u"R01"_s, u"S1"_s, u"10:00"_s, 1.5);
    moisture(u"T1"_s, u"R01"_s, 1, u"S1"_s, u"2026-03-02"_s, u"10:00"_s, 4);
    test(u"T2"_s, u"2026-03-04"_s, u"L1"_s);
    grading(u"T2"_s, u"R02"_s, u"S2"_s, u"09:00"_s, 2.5);
    grading(u"T2"_s, u"R03"_s, u"S2"_s, u"13:00"_s, 2.7);
    moisture(u"T2"_s, u"R02"_s, 1, u"S2"_s, u"2026-03-04"_s, u"09:30"_s, 3);
    test(u"T3"_s, u"2026-03-06"_s, u"L2"_s);
    grading(u"T3"_s, u"R04"_s, u"S1"_s, u"10:00"_s, 9);

    const DayTests t = fetch(u"2026-03-06"_s, u"L1"_s, SourceMode::ByLot);
    EXPECT_EQ(t.sourceDate, u"2026-03-04"_s);
    // The morning grading of any test of the lot; the morning moisture only of the newest test.
    EXPECT_EQ(t.morning[0].fiveMm.toDouble(), 1.5);
    EXPECT_EQ(t.morning[0].moisture, QString());
    EXPECT_EQ(t.morning[1].fiveMm.toDouble(), 2.5);
    EXPECT_EQ(t.morning[1].moisture.toDouble(), 3);
    // The afternoon of the newest test's date.
    EXPECT_EQ(t.afternoon[1].fiveMm.toDouble(), 2.7);
    EXPECT_EQ(t.afternoon[0].fiveMm, QString());

    EXPECT_EQ(fetch(u"2026-03-06"_s, QString(), SourceMode::ByLot).sourceDate, QString());
    EXPECT_EQ(fetch(u"2026-03-06"_s, u"L9"_s, SourceMode::ByLot).sourceDate, QString());
    // The mode follows the site's option exactly.
    EXPECT_EQ(sourceMode(u"로트번호"_s), SourceMode::ByLot);
    for (const QString& other : {QString(), u"작업일자"_s, u"로트번호 "_s})
        EXPECT_EQ(sourceMode(other), SourceMode::ByDate);
}

QC_INSTANTIATE_DB_SUITE(DayTestDb);

namespace {

bool sameHalf(const DayTestHalf& a, const DayTestHalf& b)
{
    return a.gradingTime == b.gradingTime && a.fiveMm == b.fiveMm && a.moistureTime == b.moistureTime &&
           a.moisture == b.moisture;
}

// Everything a log shows of its day, field by field.
bool sameDay(const DayTests& a, const DayTests& b)
{
    if (a.sourceDate != b.sourceDate)
        return false;
    for (size_t n = 0; n < a.morning.size(); ++n) {
        const DayTestMaterial &ma = a.material[n], &mb = b.material[n];
        if (!sameHalf(a.morning[n], b.morning[n]) || !sameHalf(a.afternoon[n], b.afternoon[n]) ||
            ma.itemCd != mb.itemCd || ma.itemNm != mb.itemNm || ma.itemgCd != mb.itemgCd || ma.itemgNm != mb.itemgNm)
            return false;
    }
    return true;
}

} // namespace

// A batch print reads the days of all its logs at once: every log must still get its own day (or the newest earlier
// day), never a neighbour's rows, whatever the order and repetition of the logs.
TEST_P(DayTestDb, LogsReadTogetherEachGetTheirOwnDay)
{
    // Three test days with values of their own; 03-05 has none (its logs show 03-04), 03-09 comes after every log.
    test(u"T1"_s, u"2026-03-02"_s, u"L1"_s);
    grading(u"T1"_s, u"R01"_s, u"S1"_s, u"09:00"_s, 1.1);
    grading(u"T1"_s, u"R02"_s, u"S1"_s, u"14:00"_s, 1.2);
    moisture(u"T1"_s, u"R01"_s, 1, u"S1"_s, u"2026-03-02"_s, u"09:10"_s, 3.1);
    test(u"T2"_s, u"2026-03-03"_s, u"L2"_s);
    grading(u"T2"_s, u"R03"_s, u"S1"_s, u"10:00"_s, 2.1);
    grading(u"T2"_s, u"R04"_s, u"25G"_s, u"08:00"_s, 7, u"I25"_s, u"자갈"_s, u"자갈"_s);
    // An afternoon moisture without grading: its material from its own row, not from another day's.
    moisture(u"T2"_s, u"R04"_s, 1, u"25G"_s, u"2026-03-03"_s, u"15:00"_s, 0.7);
    test(u"T3"_s, u"2026-03-04"_s, u"L3"_s);
    grading(u"T3"_s, u"R05"_s, u"S1"_s, u"13:00"_s, 4.2);
    grading(u"T3"_s, u"R06"_s, u"25G"_s, u"13:00"_s, 8, u"I26"_s, u"부순자갈"_s, u"부순굵은골재"_s);
    test(u"T9"_s, u"2026-03-09"_s, u"L1"_s);
    grading(u"T9"_s, u"R09"_s, u"S1"_s, u"09:00"_s, 9.9);

    struct Case
    {
        SourceMode mode;
        QList<LogDay> logs;
        QStringList sources; // each log's source date, in order
    };
    const QList<Case> cases = {
        {SourceMode::ByDate,
         {{u"2026-03-04"_s, {}},
          {u"2026-03-02"_s, {}},
          {u"2026-03-05"_s, {}},
          {u"2026-03-03"_s, {}},
          {u"2026-03-02"_s, {}},
          {u"2026-03-01"_s, {}}},
         {u"2026-03-04"_s, u"2026-03-02"_s, u"2026-03-04"_s, u"2026-03-03"_s, u"2026-03-02"_s, QString()}},
        // Lot mode: L1's newest test is T9; a blank or unknown lot finds nothing.
        {SourceMode::ByLot,
         {{u"2026-03-10"_s, u"L2"_s},
          {u"2026-03-10"_s, u"L1"_s},
          {u"2026-03-10"_s, QString()},
          {u"2026-03-10"_s, u"L3"_s},
          {u"2026-03-10"_s, u"L7"_s}},
         {u"2026-03-03"_s, u"2026-03-09"_s, QString(), u"2026-03-04"_s, QString()}},
    };
    for (const Case& c : cases) {
        const QList<DayTests> all = DayTest_FetchAll(*db, kDept, kSite, c.logs, c.mode);
        ASSERT_EQ(all.size(), c.logs.size());
        for (int i = 0; i < c.logs.size(); ++i) {
            SCOPED_TRACE(u"log %1 of %2 / %3"_s.arg(i).arg(c.logs[i].date, c.logs[i].lotNo).toStdString());
            EXPECT_EQ(all[i].sourceDate, c.sources[i]);
            EXPECT_TRUE(sameDay(all[i], fetch(c.logs[i].date, c.logs[i].lotNo, c.mode)));
        }
    }
    // The values themselves, day by day.
    const QList<DayTests> days = DayTest_FetchAll(
        *db, kDept, kSite, {{u"2026-03-02"_s, {}}, {u"2026-03-03"_s, {}}, {u"2026-03-04"_s, {}}}, SourceMode::ByDate);
    const int s1 = aggregate(u"S1"_s), g25 = aggregate(u"25G"_s);
    EXPECT_EQ(days[0].morning[s1].fiveMm.toDouble(), 1.1);
    EXPECT_EQ(days[0].afternoon[s1].fiveMm.toDouble(), 1.2);
    EXPECT_EQ(days[0].morning[s1].moisture.toDouble(), 3.1);
    EXPECT_EQ(days[1].morning[s1].fiveMm.toDouble(), 2.1);
    EXPECT_EQ(days[1].afternoon[s1].fiveMm, QString());
    EXPECT_EQ(days[1].morning[s1].moisture, QString());
    EXPECT_EQ(days[1].afternoon[g25].moisture.toDouble(), 0.7);
    EXPECT_EQ(days[1].material[g25].itemCd, u"I25"_s);
    EXPECT_EQ(days[2].afternoon[s1].fiveMm.toDouble(), 4.2);
    EXPECT_EQ(days[2].afternoon[g25].moisture, QString());
    EXPECT_EQ(days[2].material[g25].itemCd, u"I26"_s);
    EXPECT_EQ(days[0].material[g25].itemCd, QString());
}

} // namespace plant_process_day_tests_test
