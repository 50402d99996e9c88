// The mix given to each dispatched load: the row of one load built from its plan, the register's row and the plant's
// reading of the recovered water (the water split and the solids worked out); the day rebuilt in one transaction of
// the ERP on SQLite, PostgreSQL and PostgreSQL through ODBC, read back in the form's sorts.
#include "shipping/erpplan/core/DailyMix.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"
#include "qcdb/core/DbError.h"

namespace shipping_daily_mix_test {

using namespace shipping;

namespace {

const QStringList kTableColumns{
    "부문코드", "제품구분코드", "등록일", "순번", "SUBSITE_CD", "예정번호",   "예정순번", "주문번호",
    "설계번호", "설계코드",     "WB",     "WC",   "SA",         "C1",         "C2",       "C3",
    "W1",       "W2",           "W3",     "B1",   "B2",         "B3",         "S1",       "S2",
    "S3",       "S4",           "G1",     "G2",   "G3",         "G4",         "AD1",      "AD2",
    "AD3",      "AD4",          "AD5",    "AD6",  "슬러지농도", "회수수비율", "고형분율", "고형분율보정기준"};

// The transfer form's default list (the coarse aggregates by their size names).
MixSlotList transferSlots()
{
    MixSlotList l;
    l.count = 20;
    l.symbols = QStringList{"C1",   "C2",   "C3",   "B1",   "B2",  "W1",  "W2",  "S1",  "S2",  "S3",
                            "25mm", "40mm", "20mm", "15mm", "AD1", "AD2", "AD3", "AD4", "AD5", "AD6"};
    l.columns = QList<int>{1, 2, 3, 19, 20, 4, 5, 6, 7, 8, 11, 12, 10, 9, 13, 14, 15, 16, 17, 18};
    return l;
}

// A register row: cement 300 in 배합1, binder 50 in 배합19, W1 and W2 in 배합4 and 배합5, 25G 900 in 배합11.
DailyMixRecord registerRow(double w1, double w2)
{
    return {{"WC", 52.5},  {"SA", 47.1},    {"배합1", 300}, {"배합19", 50},   {"배합4", w1},
            {"배합5", w2}, {"배합11", 900}, {"배합6", 800}, {"배합13", "2.1"}};
}

DailyMixInput input(double w1, double w2, const QString& recovered, double r, double s, DailyMixSolids& reading)
{
    DailyMixInput in;
    in.load = {{"부문코드", "000000001"}, {"제품구분코드", 3}, {"등록일", "2026-03-10"}, {"순번", 7},
               {"SUBSITE_CD", "00001"},   {"예정번호", "P7"},  {"예정순번", 2},          {"주문번호", "O1"},
               {"설계코드", "LOAD"}};
    in.plan = {"D-1", "300123", "0123", "", recovered};
    in.codeBasis = "설계코드";
    in.registerFound = true;
    in.registerRow = registerRow(w1, w2);
    reading = {"08:00", s, r, 1.5};
    in.solids = &reading;
    in.slotList = transferSlots();
    in.tableColumns = kTableColumns;
    return in;
}

TEST(DailyMixBuildRow, RecoveredWaterSplitAndSolids)
{
    struct Case
    {
        const char* name;
        double w1, w2;
        const char* recovered;
        double r, s;
        double wantW1, wantW2, wantSolids;
        QVariant wantSludge;
    } cases[] = {
        // Wt 185 split 30 %: W2 55.5 → 56, W1 129; solids 56 × 5 % = 2.8 go back into W1 → 132; 2.8 / 350 = 0.8 %.
        {"split", 150, 35, "Y", 30, 5, 132, 56, 0.8, 5.0},
        // No ratio and no sludge: the register's waters stay.
        {"none", 150, 35, "", 0, 0, 150, 35, 0, 0.0},
        // No ratio: the register's W2 carries the sludge (1.75 → W1 151.75 → 152).
        {"register W2", 150, 35, "Y", 0, 5, 152, 35, 0.5, 5.0},
        // The plan uses no recovered water: all of it is fresh; the reading is not stored.
        {"plan N", 150, 35, "N", 30, 5, 185, 0, 0, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyMixSolids reading;
        const DailyMixRow row = DailyMix_BuildRow(input(c.w1, c.w2, c.recovered, c.r, c.s, reading));
        EXPECT_DOUBLE_EQ(row.value("W1").toDouble(), c.wantW1);
        EXPECT_DOUBLE_EQ(row.value("W2").toDouble(), c.wantW2);
        EXPECT_DOUBLE_EQ(row.value("고형분율").toDouble(), c.wantSolids);
        EXPECT_EQ(row.value("슬러지농도"), c.wantSludge);
        EXPECT_FALSE(row.designMissing);
    }
}

TEST(DailyMixBuildRow, ColumnsValuesAndTheMissingRegister)
{
    DailyMixSolids reading;
    DailyMixInput in = input(150, 35, "Y", 30, 5, reading);
    DailyMixRow row = DailyMix_BuildRow(in);
    // Key and plan values, the register's W/C as W/B too, the basis k, 25mm in G1.
    EXPECT_EQ(row.value("순번").toInt(), 7);
    EXPECT_EQ(row.value("설계번호").toString(), "D-1");
    EXPECT_EQ(row.value("설계코드").toString(), "0123");
    EXPECT_DOUBLE_EQ(row.value("WB").toDouble(), 52.5);
    EXPECT_DOUBLE_EQ(row.value("WC").toDouble(), 52.5);
    EXPECT_DOUBLE_EQ(row.value("SA").toDouble(), 47.1);
    EXPECT_DOUBLE_EQ(row.value("고형분율보정기준").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(row.value("G1").toDouble(), 900);
    EXPECT_DOUBLE_EQ(row.value("AD1").toDouble(), 2.1);
    EXPECT_EQ(row.columns.mid(13, 4), QStringList({"C1", "C2", "C3", "B1"}));
    EXPECT_FALSE(row.columns.contains("코드기준"));
    EXPECT_FALSE(row.columns.contains("S4")); // no slot names it

    // 57G names G1 as well; a symbol whose column the table lacks and an empty one are left out.
    in.slotList.symbols[10] = "57G";
    in.slotList.symbols[11] = "X9";
    in.slotList.symbols[12] = "";
    in.tableColumns << "코드기준";
    in.codeBasis = "제품코드";
    row = DailyMix_BuildRow(in);
    EXPECT_DOUBLE_EQ(row.value("G1").toDouble(), 900);
    EXPECT_FALSE(row.columns.contains("X9"));
    EXPECT_FALSE(row.columns.contains("G3"));
    EXPECT_EQ(row.value("코드기준").toString(), "제품코드");
    EXPECT_EQ(row.columns.last(), "코드기준");

    // No register row: no materials, zero ratios, and a warning unless the plan prints no mix.
    in.registerFound = false;
    in.registerRow.clear();
    row = DailyMix_BuildRow(in);
    EXPECT_TRUE(row.designMissing);
    EXPECT_TRUE(row.value("C1").isNull());
    EXPECT_DOUBLE_EQ(row.value("WC").toDouble(), 0);
    in.plan.mixPrint = "N";
    EXPECT_FALSE(DailyMix_BuildRow(in).designMissing);
}

TEST(DailyMixBuildRow, DesignCodeByBasis)
{
    struct Case
    {
        const char* basis;
        const char* product;
        const char* mode;
        const char* want;
    } cases[] = {
        {"제품코드", "300123", "예정기준", "0123"},
        {"제품코드", "", "예정기준", "PLAN"}, // no product code: the plan's design code
        {"설계코드", "300123", "예정기준", "PLAN"},
        {"설계코드", "300123", "배차기준", "LOAD"}, // another mode: the load's own
    };
    for (const Case& c : cases) {
        DailyMixPlan p;
        p.productCode = QString::fromUtf8(c.product);
        p.designCode = "PLAN";
        EXPECT_EQ(dailyMixDesignCode(p, QString::fromUtf8(c.basis), QString::fromUtf8(c.mode), "LOAD"),
                  QString::fromUtf8(c.want))
            << c.basis << " " << c.product << " " << c.mode;
    }
}

TEST(DailyMixBuildRow, ReadingOfThePlantAtTheDeparture)
{
    const QList<DailyMixSolids> readings{{"08:00", 1, 1, 0}, {"10:00", 2, 2, 0}, {"13:00", 3, 3, 0}};
    struct Case
    {
        const char* departure;
        double want; // the sludge of the reading taken; 0 for none
    } cases[] = {{"09:30", 1}, {"10:00", 2}, {"17:00", 3}, {"07:10", 1}, {"", 1}};
    for (const Case& c : cases) {
        const DailyMixSolids* s = dailyMixSolidsFor(readings, QString::fromUtf8(c.departure));
        ASSERT_TRUE(s) << c.departure;
        EXPECT_EQ(s->sludge, c.want) << c.departure;
    }
    EXPECT_EQ(dailyMixSolidsFor({}, "09:00"), nullptr);
    // None at all: s = r = k = 0.
    DailyMixSolids unused;
    DailyMixInput in = input(150, 35, "Y", 30, 5, unused);
    in.solids = nullptr;
    const DailyMixRow row = DailyMix_BuildRow(in);
    EXPECT_DOUBLE_EQ(row.value("W1").toDouble(), 150);
    EXPECT_DOUBLE_EQ(row.value("회수수비율").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row.value("고형분율보정기준").toDouble(), 0);
}

// ---- the day in the ERP ----

const QString kDay = QStringLiteral("2026-03-10");

class DailyMixDayTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        local = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        auto run = [this](const char* sql, const QVariantList& binds = {}) {
            local->exec(QString::fromUtf8(sql), binds);
        };
        const QString dept = plantest::kDept;
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES (?, 'C01', '가나건설')", {dept});
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명) VALUES (?, 'C01', 'S1', '아파트')",
            {dept});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '300123', '레미콘', '25-24-150')",
            {dept});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '300456', '레미콘', '25-30-150')",
            {dept});
        run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드) VALUES (?, 3, "
            "'O1', "
            "'C01', 'S1', '300123')",
            {dept});
        run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드) VALUES (?, 3, "
            "'O2', "
            "'C01', 'S1', '300456')",
            {dept});
        // Plan 1 has a register row and recovered water; plan 2's design code is not registered.
        run("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, "
            "설계번호, "
            "설계코드, 배합출력, 회수수적용) VALUES (?, '00001', 3, ?, 1, 'P1', 'O1', 'D-1', '0123', '', 'Y')",
            {dept, kDay});
        run("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, "
            "설계번호, "
            "설계코드, 배합출력, 회수수적용) VALUES (?, '00001', 3, ?, 2, 'P2', 'O2', 'D-1', '9999', ?, 'Y')",
            {dept, kDay, mixPrint2()});
        run("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, WC, SA, "
            "배합1, 배합19, "
            "배합4, 배합5, 배합11) VALUES (?, '00001', 3, 'D-1', '300123', '0123', 52.5, 47.1, 300, 50, 150, 35, 900)",
            {dept});
        // Plant A's readings: at 08:00 and 12:00; plant B none.
        run("INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시, "
            "슬러지농도, "
            "회수수비율, 고형분율보정기준) VALUES (?, 3, '00001', ?, 'A', '08:00', 5, 30, 1.5)",
            {dept, kDay});
        run("INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시, "
            "슬러지농도, "
            "회수수비율, 고형분율보정기준) VALUES (?, 3, '00001', ?, 'A', '12:00', 0, 0, 0)",
            {dept, kDay});
        // Loads: 1 and 2 of plan 1 (plant A, 07:30 → the earliest reading; 12:30 → none of recovered water), 3 of plan
        // 2 at plant B.
        addLoad(1, 1, "P1", "A", "07:30");
        addLoad(2, 1, "P1", "A", "12:30");
        addLoad(3, 2, "P2", "B", "09:00");
        // A row of a load no longer dispatched stays; a row of load 1 is replaced.
        run("INSERT INTO 배차관리_일일배합표 (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 설계코드, W1) VALUES "
            "(?, 3, ?, "
            "9, '00001', 'OLD', 1)",
            {dept, kDay});
        run("INSERT INTO 배차관리_일일배합표 (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 설계코드, W1) VALUES "
            "(?, 3, ?, "
            "1, '00001', 'OLD', 1)",
            {dept, kDay});
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
    }
    virtual QString mixPrint2() const { return {}; }
    void addLoad(int no, int planLine, const char* planNo, const char* bp, const char* departure)
    {
        local->exec(
            "INSERT INTO 배차관리 (부문코드, SUBSITE_CD, 제품구분코드, 등록일, 순번, 현장순번, 예정번호, 예정순번, "
            "주문번호, 설계코드, 차량코드, 출발시, BP) VALUES (?, '00001', 3, ?, ?, ?, ?, ?, ?, 'LOAD', 'K1234', ?, ?)",
            {plantest::kDept, kDay, no, no, QString::fromUtf8(planNo), planLine,
             planLine == 1 ? QStringLiteral("O1") : QStringLiteral("O2"), QString::fromUtf8(departure),
             QString::fromUtf8(bp)});
    }
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *local; }
    DailyMixDay day() const { return {plantest::kDept, "00001", kDay}; }
    QVariant stored(int load, const char* column)
    {
        return local->scalar(QStringLiteral("SELECT %1 FROM 배차관리_일일배합표 WHERE 순번 = ? AND 등록일 = ?")
                                 .arg(QString::fromUtf8(column)),
                             {load, kDay});
    }
    int rows() { return local->scalar("SELECT COUNT(*) FROM 배차관리_일일배합표").toInt(); }
    std::unique_ptr<qcdb::QcDatabase> local;
    std::unique_ptr<qcdb::QcDatabase> viaOdbc;
};

TEST_P(DailyMixDayTest, RebuildReplacesTheLoadsRowsAndCountsMissingDesigns)
{
    EXPECT_EQ(dailyMixRebuildDay(erp(), day(), transferSlots(), "설계코드"), 1); // load 3's design code
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(stored(9, "설계코드").toString(), "OLD");
    // Load 1 departs before the first reading: the earliest (s 5, r 30) splits the water.
    EXPECT_EQ(stored(1, "설계코드").toString(), "0123");
    EXPECT_DOUBLE_EQ(stored(1, "W1").toDouble(), 132);
    EXPECT_DOUBLE_EQ(stored(1, "W2").toDouble(), 56);
    EXPECT_DOUBLE_EQ(stored(1, "고형분율").toDouble(), 0.8);
    EXPECT_DOUBLE_EQ(stored(1, "G1").toDouble(), 900);
    EXPECT_DOUBLE_EQ(stored(1, "WB").toDouble(), 52.5);
    EXPECT_EQ(stored(1, "예정번호").toString(), "P1");
    // Load 2 takes the 12:00 reading: no recovered water.
    EXPECT_DOUBLE_EQ(stored(2, "W1").toDouble(), 150);
    EXPECT_DOUBLE_EQ(stored(2, "W2").toDouble(), 35);
    // Load 3: no register row, no reading at its plant.
    EXPECT_TRUE(stored(3, "C1").isNull());
    EXPECT_DOUBLE_EQ(stored(3, "WC").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(3, "회수수비율").toDouble(), 0);

    // Again, on the product code's basis and with 코드기준 added: the same rows, the basis stored.
    EXPECT_TRUE(dailyMixEnsureCodeBasis(erp()));
    EXPECT_FALSE(dailyMixEnsureCodeBasis(erp()));
    EXPECT_EQ(stored(9, "코드기준").toString(), "설계코드");
    EXPECT_EQ(dailyMixRebuildDay(erp(), day(), transferSlots(), "제품코드"), 1);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(stored(1, "코드기준").toString(), "제품코드");
    EXPECT_EQ(stored(1, "설계코드").toString(), "0123");
}

// A register row without any amount (a mix registered without quantities) is taken as the register holds it, and
// named to the user, once however many loads took it; registered mixes with amounts are not named.
TEST_P(DailyMixDayTest, RebuildNamesTheRegisterRowsWithoutAmounts)
{
    QStringList empty{"stale"};
    dailyMixRebuildDay(erp(), day(), transferSlots(), "설계코드", &empty);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(dailyMixEmptyMixesMessage(empty).isEmpty());

    local->exec("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, WC, SA, "
                "배합1, 배합4) VALUES (?, '00001', 3, 'D-1', '300456', '9999', 0, 0, 0, NULL)",
                {plantest::kDept});
    addLoad(4, 2, "P2", "B", "10:00");
    EXPECT_EQ(dailyMixRebuildDay(erp(), day(), transferSlots(), "설계코드", &empty), 0);
    EXPECT_EQ(empty, QStringList{QStringLiteral("설계번호 D-1 설계코드 9999")});
    EXPECT_EQ(dailyMixEmptyMixesMessage(empty),
              QStringLiteral("시방배합표에 배합량이 모두 0인 배합이 있습니다. 해당 배차의 배합자료를 확인하세요!\n"
                             "설계번호 D-1 설계코드 9999"));
    EXPECT_EQ(rows(), 5);
    EXPECT_DOUBLE_EQ(stored(3, "C1").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(1, "C1").toDouble(), 300) << "the other loads' rows as before";
}

TEST_P(DailyMixDayTest, ReadInEachSortWithTheLoadsNames)
{
    dailyMixRebuildDay(erp(), day(), transferSlots(), "설계코드");
    struct Case
    {
        const char* sort;
        QList<int> loads;
    } cases[] = {{"출발시간", {1, 3, 2}},
                 {"예정번호", {1, 2, 3}},
                 {"규격명", {1, 2, 3}},
                 {"BP", {1, 2, 3}},
                 {"설계코드", {1, 2, 3}}};
    for (const Case& c : cases) {
        const qcdb::RowSet rs = dailyMixReadDay(erp(), day(), QString::fromUtf8(c.sort));
        QList<int> got;
        for (int i = 0; i < rs.size(); ++i)
            got << rs.value(i, "순번").toInt();
        EXPECT_EQ(got, c.loads) << c.sort; // the row of load 9 has no load: not listed
    }
    const qcdb::RowSet rs = dailyMixReadDay(erp(), day(), "출발시간");
    EXPECT_EQ(rs.text(0, "거래처명"), "가나건설");
    EXPECT_EQ(rs.text(0, "납품처명"), "아파트");
    EXPECT_EQ(rs.text(0, "규격명"), "25-24-150");
    EXPECT_EQ(rs.text(0, "차량코드"), "1234");
    EXPECT_EQ(rs.text(0, "제품코드"), "0123");
    EXPECT_EQ(rs.text(1, "BP"), "B");
}

TEST_P(DailyMixDayTest, AFailingLoadLeavesTheDayAsItWas)
{
    // The table refuses load 3's row (its design code), as a server would refuse a value.
    local->exec("DROP TABLE 배차관리_일일배합표");
    local->exec("CREATE TABLE 배차관리_일일배합표 (부문코드 VARCHAR(9) NOT NULL, 제품구분코드 INTEGER NOT NULL, 등록일 "
                "VARCHAR(10) NOT NULL, 순번 INTEGER NOT NULL, SUBSITE_CD VARCHAR(5) NOT NULL, 예정번호 VARCHAR(20), "
                "예정순번 INTEGER, 주문번호 VARCHAR(20), 설계번호 VARCHAR(14), 설계코드 VARCHAR(10) CHECK (설계코드 <> "
                "'9999'), WB NUMERIC(18,5), WC NUMERIC(18,5), SA NUMERIC(18,5), C1 NUMERIC(18,5), W1 NUMERIC(18,5), "
                "W2 NUMERIC(18,5), 슬러지농도 NUMERIC(18,5), 회수수비율 NUMERIC(18,5), 고형분율 NUMERIC(18,5), "
                "고형분율보정기준 NUMERIC(18,5), PRIMARY KEY (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD))");
    for (int load : {1, 2})
        local->exec("INSERT INTO 배차관리_일일배합표 (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 설계코드, W1) "
                    "VALUES (?, 3, ?, ?, '00001', 'OLD', 7)",
                    {plantest::kDept, kDay, load});
    EXPECT_THROW(dailyMixRebuildDay(erp(), day(), transferSlots(), "설계코드"), qcdb::DbError);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(stored(1, "설계코드").toString(), "OLD");
    EXPECT_DOUBLE_EQ(stored(2, "W1").toDouble(), 7);
    // The connection goes on working.
    EXPECT_EQ(dailyMixReadDay(erp(), day(), "BP").size(), 2);
}

// A plan that prints no mix: its missing design code is no warning.
class DailyMixNoPrintTest : public DailyMixDayTest
{
protected:
    QString mixPrint2() const override { return QStringLiteral("N"); }
};

TEST_P(DailyMixNoPrintTest, NoWarning)
{
    EXPECT_EQ(dailyMixRebuildDay(erp(), day(), transferSlots(), "설계코드"), 0);
    EXPECT_EQ(rows(), 4);
}

auto backendName = [](const ::testing::TestParamInfo<std::string>& i) { return i.param; };
INSTANTIATE_TEST_SUITE_P(Erp, DailyMixDayTest, ::testing::ValuesIn(plantest::erpBackends()), backendName);
INSTANTIATE_TEST_SUITE_P(Erp, DailyMixNoPrintTest, ::testing::ValuesIn(qctest::testBackends()), backendName);

} // namespace

} // namespace shipping_daily_mix_test
