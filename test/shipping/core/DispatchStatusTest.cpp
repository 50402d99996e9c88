// The dispatch status's lists and totals read from the ERP stand-in: the plan list with its order and the rows it
// leaves out, the trucks of a plan numbered from the earliest departure, the loads of one plant, the day's totals.
#include "shipping/erpplan/core/DispatchStatus.h"
#include "YearFileFixture.h"
#include "common/TestDb.h"

#include <QFile>

namespace shipping_dispatch_status_test {

using namespace shipping;

namespace {

const char* const kDay = "2026-03-10";

class DispatchErp : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        auto run = [this](const char* sql, const QVariantList& binds) { db->exec(QString::fromUtf8(sql), binds); };
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES (?, ?, ?)", {"1", "C01", "가나건설"});
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES (?, ?, ?)", {"1", "C02", "다라산업"});
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES (?, ?, ?)", {"1", "P01", "운송사"});
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명) VALUES (?, ?, ?, ?, ?)",
            {"1", "C01", "S1", "아파트현장", "1공구"});
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명) VALUES (?, ?, ?, ?, ?)",
            {"1", "C02", "S1", "교량현장", "2공구"});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 규격명) VALUES (?, ?, ?)", {"1", "300123", "25-24-150"});
        for (auto [no, cust, deleted] : {std::tuple{"O1", "C02", "정상"}, {"O2", "C01", "정상"}, {"O3", "C01", "삭제"}})
            run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드, 삭제구분) "
                "VALUES (?, 3, ?, ?, 'S1', '300123', ?)",
                {"1", no, cust, deleted});
        // Plan 1 of 다라산업, plan 2 of 가나건설, plan 3 a correcting row, plan 4 of an order deleted.
        auto plan = [&](int seq, const char* no, const char* order, double qty, double shipped, const QVariant& diff) {
            run("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, "
                "설계코드, 예정량, 출하량, 변경차액출하) VALUES ('1', '01', 3, ?, ?, ?, ?, '0123', ?, ?, ?)",
                {kDay, seq, no, order, qty, shipped, diff});
        };
        plan(1, "1", "O1", 60, 18, QVariant());
        plan(2, "2", "O2", 30.5, 6, QVariant());
        plan(3, "3", "O2", 5, 0, QStringLiteral("Y"));
        plan(4, "4", "O3", 100, 0, QVariant());
        // Plan 1's loads, entered out of order; one of another day and one of asphalt that no list may show.
        auto load = [&](const char* day, int cls, int seq, const char* planNo, const char* order, const char* car,
                        const QVariant& dep, double qty, const char* trip, const char* bp) {
            run("INSERT INTO 배차관리 (부문코드, SUBSITE_CD, 제품구분코드, 등록일, 순번, 예정번호, 주문번호, 설계코드, "
                "차량코드, 출발시, 출하량, 반품량, 회차구분, BP, 매입처코드, 예정순번) "
                "VALUES ('1', '01', ?, ?, ?, ?, ?, '0123', ?, ?, ?, 0, ?, ?, 'P01', ?)",
                {cls, day, seq, planNo, order, car, dep, qty, trip, bp, QString::fromUtf8(planNo).toInt()});
        };
        load(kDay, 3, 1, "1", "O1", "V0101", "09:00", 6, "출하", "A");
        load(kDay, 3, 2, "1", "O1", "V0102", "08:10", 6, "출하", "B");
        load(kDay, 3, 3, "1", "O1", "V0103", "10:30", 6, "출하", "A");
        load(kDay, 3, 4, "2", "O2", "V0104", "11:00", 6, "출하", "C");
        load(kDay, 3, 5, "2", "O2", "V0105", "11:20", 6, "회송", "A");
        load("2026-03-11", 3, 1, "1", "O1", "V0106", "07:00", 6, "출하", "A");
        load(kDay, 4, 1, "1", "O1", "V0107", "07:00", 6, "출하", "A");
        source = erpDispatchSource(*db, QStringLiteral("3"), false, false);
    }
    std::unique_ptr<DispatchSource> source;
};

QStringList column(const DispatchRows& rows, const QList<DispatchColumn>& columns, const QString& name)
{
    int at = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            at = i;
    QStringList out;
    for (const QStringList& r : rows.rows)
        out.append(r.value(at));
    return out;
}

TEST_P(DispatchErp, PlanListLeavesOutCorrectionsAndKeepsTheChosenOrder)
{
    const DispatchRows byNumber = source->plans(QString::fromUtf8(kDay), QStringLiteral("예정번호"));
    const QList<DispatchColumn> cols = source->planColumns();
    EXPECT_EQ(column(byNumber, cols, QStringLiteral("예정번호")), (QStringList{"1", "2", "4"}));
    const DispatchRows byCustomer = source->plans(QString::fromUtf8(kDay), QStringLiteral("거래처명"));
    EXPECT_EQ(column(byCustomer, cols, QStringLiteral("거래처명")).mid(1), (QStringList{"가나건설", "다라산업"}));
    // The product code's last four characters; quantities with two decimals on every server; 설계번호 stays empty.
    EXPECT_EQ(column(byNumber, cols, QStringLiteral("제품코드")).first(), QStringLiteral("0123"));
    EXPECT_EQ(column(byNumber, cols, QStringLiteral("예정량")).at(1), QStringLiteral("30.50"));
    EXPECT_EQ(column(byNumber, cols, QStringLiteral("잔량")).at(1), QStringLiteral("24.50"));
    EXPECT_EQ(column(byNumber, cols, QStringLiteral("회수")).first(), QStringLiteral("3"));
    EXPECT_EQ(column(byNumber, cols, QStringLiteral("설계번호")).first(), QString());
}

TEST_P(DispatchErp, TrucksOfAPlanLatestFirstNumberedFromTheEarliest)
{
    const DispatchRows cars = source->cars(QString::fromUtf8(kDay), QStringLiteral("1"));
    const QList<DispatchColumn> cols = source->carColumns();
    EXPECT_EQ(column(cars, cols, QStringLiteral("출발시")), (QStringList{"10:30", "09:00", "08:10"}));
    EXPECT_EQ(column(cars, cols, QStringLiteral("NO")), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(column(cars, cols, QStringLiteral("차량코드")), (QStringList{"0103", "0101", "0102"}));
    // A returned trip is not a truck of the plan unless it shipped and came back with a part.
    EXPECT_TRUE(source->cars(QString::fromUtf8(kDay), QStringLiteral("2")).rows.size() == 1);
}

TEST_P(DispatchErp, LoadsOfOnePlantOrOfAll)
{
    const QList<DispatchColumn> cols = source->loadColumns();
    const DispatchRows all = source->loads(QString::fromUtf8(kDay), QStringLiteral("전체"));
    EXPECT_EQ(column(all, cols, QStringLiteral("출발시")), (QStringList{"11:20", "11:00", "10:30", "09:00", "08:10"}));
    const DispatchRows a = source->loads(QString::fromUtf8(kDay), QStringLiteral("A"));
    EXPECT_EQ(column(a, cols, QStringLiteral("BP")), (QStringList{"A", "A", "A"}));
    EXPECT_EQ(column(a, cols, QStringLiteral("매입처명")).first(), QStringLiteral("운송사"));
    EXPECT_EQ(column(a, cols, QStringLiteral("현장명")).last(), QStringLiteral("2공구"));
}

TEST_P(DispatchErp, TotalsOfTheDayAndPerPlant)
{
    const DispatchTotals t = source->totals(QString::fromUtf8(kDay));
    // The correcting row and the deleted order's plan are not counted; the returned trip is no plant's delivery.
    EXPECT_DOUBLE_EQ(t.planned, 90.5);
    EXPECT_DOUBLE_EQ(t.shipped, 24);
    EXPECT_EQ(dispatchQuantityText(t.remaining), QStringLiteral("66.50"));
    EXPECT_DOUBLE_EQ(t.plantA, 12);
    EXPECT_DOUBLE_EQ(t.plantB, 6);
    EXPECT_DOUBLE_EQ(t.plantC, 6);
    const DispatchTotals none = source->totals(QStringLiteral("2026-03-12"));
    EXPECT_EQ(dispatchQuantityText(none.planned), QStringLiteral("0.00"));
    EXPECT_EQ(dispatchQuantityText(none.plantA), QStringLiteral("0.00"));
    EXPECT_EQ(dispatchQuantityText(12345.678), QStringLiteral("12,345.68"));
}

QC_INSTANTIATE_DB_SUITE(DispatchErp);

// The shipping program's year file: its tables laid into the test database (the year file's own DDL), a day of two
// plans and their loads.
// Two plans of the day and their loads in a year file whose tables are laid in.
void fillZemoDay(qcdb::QcDatabase& db)
{
    db.execScript(qcdb::QcDatabase::resourceScript(QStringLiteral(":/erpdb/shipping/0001_year_file.sql")));
    auto run = [&db](const char* sql, const QVariantList& binds) { db.exec(QString::fromUtf8(sql), binds); };
    run("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, PANMEACHER, NAPPUMCHER, MARKNUM, MARKNAME, SETMARKNUM, "
        "FUTUREYANG, FIRSTTIME, GISINUM) VALUES (?, 1, '하늘건설', '가현장', '300123', '25-24-150', '0123', 30, "
        "'08:00', 'G1')",
        {kDay});
    run("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, PANMEACHER, NAPPUMCHER, MARKNUM, MARKNAME, SETMARKNUM, "
        "FUTUREYANG) VALUES (?, 2, '가람건설', '나현장', '300124', '25-21-150', '0124', 12.5)",
        {kDay});
    auto load = [&](int plan, int count, const QVariant& time, double qty, const char* bp) {
        run("INSERT INTO BEACAR (CREATEDAY, DISPLAYNO, DISPLAYCOUNT, CARNUM, FIRSTTIME, CHULHAYANG, BPGUBUN, "
            "PANMEACHER, MARKNUM) VALUES (?, ?, ?, ?, ?, ?, ?, '하늘건설', '300123')",
            {kDay, plan, count, QStringLiteral("V%1%2").arg(plan).arg(count), time, qty, bp});
    };
    load(1, 1, "08:10", 6, "A");
    load(1, 2, "09:00", 6, "B");
    load(1, 3, QVariant(), 6, "A");
    load(2, 1, "10:00", 4.25, "D");
}

void checkZemoDay(DispatchSource& source)
{
    const QString day = QString::fromUtf8(kDay);
    const DispatchRows plans = source.plans(day, QStringLiteral("거래처명"));
    const QList<DispatchColumn> pc = source.planColumns();
    EXPECT_EQ(column(plans, pc, QStringLiteral("예정번호")), (QStringList{"2", "1"}));
    // The whole product code; the remainder as a plain number.
    EXPECT_EQ(column(plans, pc, QStringLiteral("제품코드")).last(), QStringLiteral("300123"));
    EXPECT_EQ(column(plans, pc, QStringLiteral("출하량")), (QStringList{"4.25", "18"}));
    EXPECT_EQ(column(plans, pc, QStringLiteral("잔량")), (QStringList{"8.25", "12"}));
    EXPECT_EQ(column(plans, pc, QStringLiteral("지시번호")).last(), QStringLiteral("G1"));

    // The truck without a departure time is at the bottom: the numbers stay in list order.
    const DispatchRows cars = source.cars(day, QStringLiteral("1"));
    const QList<DispatchColumn> cc = source.carColumns();
    EXPECT_EQ(column(cars, cc, QStringLiteral("차량코드")), (QStringList{"V12", "V11", "V13"}));
    EXPECT_EQ(column(cars, cc, QStringLiteral("NO")), (QStringList{"1", "2", "3"}));

    EXPECT_EQ(source.loads(day, QStringLiteral("전체")).rows.size(), 4);
    EXPECT_EQ(column(source.loads(day, QStringLiteral("A")), source.loadColumns(), QStringLiteral("차량코드")),
              (QStringList{"V11", "V13"}));

    // Every plant's loads count in the day's shipped total, those of a letter other than A, B, C included.
    const DispatchTotals t = source.totals(day);
    EXPECT_DOUBLE_EQ(t.planned, 42.5);
    EXPECT_DOUBLE_EQ(t.shipped, 22.25);
    EXPECT_DOUBLE_EQ(t.remaining, 20.25);
    EXPECT_DOUBLE_EQ(t.plantA, 12);
    EXPECT_DOUBLE_EQ(t.plantC, 0);
}

// The shipping program's year file: its tables laid into the test database (the year file's own DDL).
class DispatchZemo : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        fillZemoDay(*db);
        source = zemoDispatchSource(*db);
    }
    std::unique_ptr<DispatchSource> source;
};

TEST_P(DispatchZemo, PlansTrucksLoadsAndTotalsOfTheYearFile)
{
    checkZemoDay(*source);
}

// The same day on the shipping program's own server (CI's Firebird; a year file of this suite's own).
TEST(DispatchZemoFirebird, PlansTrucksLoadsAndTotalsOfTheYearFile)
{
    auto db = shiptest::openEmptyFirebirdYearFile();
    if (!db)
        GTEST_SKIP() << "QC_TEST_FB_SHIPEDIT is not set";
    fillZemoDay(*db);
    checkZemoDay(*zemoDispatchSource(*db));
}

QC_INSTANTIATE_DB_SUITE(DispatchZemo);

TEST(DispatchCarNumbers, CountedUpFromTheBottomUntilADepartureIsMissing)
{
    struct Case
    {
        QStringList departures;
        QList<int> numbers;
    };
    const Case cases[] = {
        {{"10:30", "09:00", "08:10"}, {3, 2, 1}},
        {{"10:30", "09:00", ""}, {1, 2, 3}},
        {{"10:30", " ", "08:10", "07:00"}, {1, 2, 2, 1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.departures.join(',').toStdString());
        EXPECT_EQ(dispatchCarNumbers(c.departures), c.numbers);
    }
}

} // namespace

} // namespace shipping_dispatch_status_test
