/*
 * Checks the quality-item grid by feeding it text rows and comparing the text that comes back:
 * judging against standards, related standards and result maps, fetching trials from test records,
 * and which cells may be edited. An Item goes through addRow into a QcGridModel, which must
 * already have been laid out with the same column names; a judging or fetching call then changes
 * that grid in place, and the checks read its cells. The fetch tests also share a database and a
 * key through their fixture, and count on the first item landing in row 2.
 */
#include "framework/quality/core/QualityItems.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

namespace framework_quality_items_test {

namespace {

// One item row: the fields a test sets, everything else empty.
struct Item
{
    // Must not be empty: addRow takes an empty name cell as a free row, so the next item would
    // overwrite this one. The tests fill items with designated initializers, which have to follow
    // the order of these declarations.
    QString name = "밀도";
    QString user = "";
    QString standard = "";
    QString allowStd = "";
    QString t1 = "";
    QString t2 = "";
    // Text, not a number: the cases also pass an empty string, 정수 and a stray letter to see how
    // each is handled.
    QString decimals = "1";
    QString method = "평균오차";
    QString kind = "";
    QString table = "";
    QString decision = "";
};

// Puts the item into the last row if its name cell is still empty, otherwise into a new row, and
// returns the row used. The grid needs its layout first, because cells are reached by column name.
int addRow(QcGridModel& g, const ItemGridNames& n, const Item& it)
{
    int row = g.rowCount() - 1;
    if (!Grid_GetCellByCol(g, n.itemName, row).isEmpty()) {
        g.addRow();
        row = g.rowCount() - 1;
    }
    const QList<QPair<QString, QString>> cells = {
        {n.itemName, it.name}, {n.userCd, it.user}, {n.standard, it.standard}, {n.allowStd, it.allowStd},
        {n.trial1, it.t1},     {n.trial2, it.t2},   {n.decimals, it.decimals}, {n.method, it.method},
        {n.kind, it.kind},     {n.table, it.table}, {n.decision, it.decision}};
    // Empty fields are written too, so a reused row keeps nothing in these columns. The mean,
    // allowance and link columns are not among them.
    for (const auto& [col, text] : cells)
        Grid_SetCellByCol(g, col, row, text);
    return row;
}

// Filled by position both in judgeOne and in the expected values. All four members are strings, so
// changing their order would still compile but compare the wrong cells.
struct Judged
{
    QString mean;
    // Depends on the method: for 평균오차 the mean minus each trial, for 차이 the distance between the
    // two trials, and empty when only one trial is a number.
    QString allowance;
    QString decision;
    // Taken from ItemRow_Manual after judging, not from the item's kind cell, so a row entered
    // without 수동 can still come back as judged by hand.
    QString kind;
};

Judged judgeOne(const Item& it, const ItemGridNames& n = {}, const ItemJudgeRules& rules = {})
{
    QcGridModel g;
    ItemGrid_Layout(g, n);
    const int row = addRow(g, n, it);
    // The verdict passed here stands for the header's. The grading row 입 도 is expected to show it,
    // while an ordinary row without a standard stays without a verdict.
    ItemRow_Judge(g, n, 0, "합격", rules);
    return {Grid_GetCellByCol(g, n.mean, row), Grid_GetCellByCol(g, n.allowance, row),
            Grid_GetCellByCol(g, n.decision, row), ItemRow_Manual(g, n, row) ? QStringLiteral("수동") : QString()};
}

} // namespace

// Trials 12 and 13 have the mean 12.5, so the mean errors are 12.5 - 12 = 0.5 and 12.5 - 13 =
// -0.5. With 1e3 and 2.5E-1 the mean is 500.125, shown as 500.1. A limit includes its own value:
// 13 meets "13 이상". Both standards must hold: a mean of 2.63 meets "2.5 이상", but the difference
// 2.65 - 2.61 = 0.04 exceeds 0.02, so the row fails.
TEST(ItemRowJudge, MeansAllowancesAndVerdicts)
{
    // Decimals follow the row's setting with two exceptions: the fineness modulus shows two places
    // even where the setting is 1 or empty (2.851 gives 2.85), and a setting such as "x" gives
    // four places (2.123456 gives 2.1235).
    struct Case
    {
        const char* what;
        Item item;
        Judged want;
    } cases[] = {
        {"mean error", {.t1 = "12", .t2 = "13"}, {"12.5", "0.5 , -0.5", "", ""}},
        {"difference", {.t1 = "12", .t2 = "13", .method = "차이"}, {"12.5", "1.0", "", ""}},
        {"trial 2 alone", {.standard = "13 이상", .allowStd = "0.5 이하", .t2 = "13"}, {"13.0", "", "합격", ""}},
        {"a trial written with an exponent",
         {.standard = "3.0 이하", .t1 = "1e3", .t2 = "2.5E-1", .decimals = "1"},
         {"500.1", "-499.9 , 499.9", "불합격", ""}},
        {"second trial not a number", {.t1 = "2.61", .t2 = "2,7", .decimals = "2"}, {"2.61", "", "", ""}},
        {"against both standards",
         {.standard = "2.5 이상",
          .allowStd = "0.02 이하",
          .t1 = "2.61",
          .t2 = "2.65",
          .decimals = "2",
          .method = "차이"},
         {"2.63", "0.04", "불합격", ""}},
        {"text is judged by hand",
         {.name = "밀도", .standard = "2.5 이상", .t1 = "이상없음", .decision = "합격"},
         {"이상없음", "", "합격", "수동"}},
        {"appearance keeps its text",
         {.name = "겉모양", .t1 = "양호", .kind = "수동", .decision = "합격"},
         {"양호", "", "합격", "수동"}},
        {"dark organic colour fails",
         {.standard = "-", .t1 = "진함", .table = "QM_QCA_0006"},
         {"진함", "", "불합격", "수동"}},
        {"light organic colour passes", {.t1 = "연함", .table = "QM_QCA_0006"}, {"연함", "", "합격", "수동"}},
        {"grading row shows the header verdict", {.name = "입 도", .t1 = "x"}, {"x", "", "합격", ""}},
        {"modulus without a verdict is judged by hand",
         {.user = "조립률(골재)", .standard = "-", .t1 = "2.851", .decimals = ""},
         {"2.85", "", "", "수동"}},
        {"modulus within its range",
         {.user = "조립률(골재)", .standard = "2.3 ~ 3.1", .t1 = "2.85"},
         {"2.85", "", "합격", ""}},
        {"decimals not a whole number leave the mean",
         {.standard = "2.5 이상", .t1 = "2.123456", .decimals = "x"},
         {"2.1235", "", "불합격", ""}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh grid, so no verdict or mean carries over from the case before.
        const Judged got = judgeOne(c.item);
        EXPECT_EQ(got.mean, c.want.mean) << c.what;
        EXPECT_EQ(got.allowance, c.want.allowance) << c.what;
        EXPECT_EQ(got.decision, c.want.decision) << c.what;
        EXPECT_EQ(got.kind, c.want.kind) << c.what;
    }
}

// A single call has to judge all three rows, and an unusual decimals setting in the first must not
// stop the ones after it: 3.4 exceeds "3.0 이하" and fails.
TEST(ItemRowJudge, EveryRowIsJudgedAndCoarseRulesApply)
{
    const ItemGridNames n = ItemGridNames::fieldNames();
    QcGridModel g;
    ItemGrid_Layout(g, n, 220);
    // Judging leaves 2.6 as it is under 정수, whereas fetching a record with that same digit rule
    // rounds to a whole number.
    const int odd = addRow(g, n, {.standard = "2.5 이상", .t1 = "2.6", .decimals = "정수"});
    const int next = addRow(g, n, {.standard = "3.0 이하", .t1 = "3.4", .decimals = "1"});
    const int alkali = addRow(g, n,
                              {.user = "알카리골재반응(골재-부순골재)",
                               .standard = "무해",
                               .t1 = "12.5",
                               .kind = "수동",
                               .decision = "합격"});
    // With alkaliAsText the alkali row keeps its hand-entered 합격 although its trial, 12.5, is a
    // number and its standard, 무해, is a word.
    ItemRow_Judge(g, n, 0, QString(), {.organicColour = false, .alkaliAsText = true});
    EXPECT_EQ(Grid_GetCellByCol(g, "평균", odd), "2.6");
    EXPECT_EQ(Grid_GetCellByCol(g, "DECISION", next), "불합격") << "a row after an odd decimals setting is judged";
    EXPECT_EQ(Grid_GetCellByCol(g, "평균", alkali), "12.5");
    EXPECT_EQ(Grid_GetCellByCol(g, "DECISION", alkali), "합격");
    EXPECT_EQ(Grid_ColByName(g, "INSPT_ITEM_NM"), 1);
    EXPECT_EQ(g.colWidth(1), 220);
}

// The third argument is the answer for a kind that matches no standard. Only 세척사 falls through to
// it here, which is why its two expected values differ; the other kinds must give the same
// standard for both calls.
TEST(RelatedStandard, SyllablesInAnyOrderAndEachMembersDefault)
{
    struct Case
    {
        const char* kind;
        const char* fine;
        const char* coarse;
    } cases[] = {
        {"구조용 경량골재", "KS F 2534", "KS F 2534"},
        {"그래슬 철강 용 도로", "KS F 2535", "KS F 2535"}, // row 2 with its syllables shuffled
        {"콘크리트용 동슬래그 골재", "KS F 2543", "KS F 2543"},
        {"콘크리트용 순환골재", "KS F 2573", "KS F 2573"},
        {"콘크리트용 연슬래그 골재", "KS F 2583", "KS F 2583"},
        {"콘크리트용 고로슬래그 골재", "KS F 2544", "KS F 2544"},
        {"콘크리트용 부순골재", "KS F 2527", "KS F 2527"},
        {"세척사", "KS F 2526", "KS F 2527"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RelatedStandard(c.kind, 7, "KS F 2526"), c.fine) << c.kind;
        EXPECT_EQ(RelatedStandard(c.kind, 6, "KS F 2527"), c.coarse) << c.kind;
    }
}

TEST(ResultMap, MembersAndLinks)
{
    EXPECT_EQ(ResultMap(AggregateKind::Fine).size(), 13);
    EXPECT_EQ(ResultMap(AggregateKind::Coarse).size(), 13);
    // Dereferenced without a check, so a missing entry would crash the test rather than fail it.
    // The next line covers a code that the coarse map does not hold.
    EXPECT_EQ(ResultMap_Find(AggregateKind::Fine, "흡수율(잔골재)")->result2, "RESULT2_4");
    EXPECT_FALSE(ResultMap_Find(AggregateKind::Coarse, "유기불순물(골재)"));
    EXPECT_EQ(ResultMap_Link("마모율(굵은골재)").program, "QCA_0013_01");
    EXPECT_EQ(ResultMap_Link("염화물량(골재)").table, "QM_QCA_0005");
    EXPECT_TRUE(ResultMap_Link("겉모양(골재)").table.isEmpty());
}

// --- Fetch from the test records -------------------------------------------------------------------------------------

namespace {

class TestFetchTest : public qctest::DbTest
{
protected:
    // The results go in as text, unrounded, together with the digit rule that the fetch should
    // apply to them. Division, site and product are fixed to the values in the fixture's key.
    void addDensity(const QString& code, const QString& date, const QString& lot, const QString& r1, const QString& r2,
                    const QString& digits = "2", const QString& item = "1001")
    {
        db->exec("INSERT INTO QM_QCA_0002 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, INSPT_DT, LOTNO, "
                 "RESULT1_2, RESULT2_2, RESULT_UNIT2, DECIMAL2) VALUES ('D', 'S', 'P', ?, ?, ?, ?, ?, ?, 'g/㎤', ?)",
                 {code, item, date, lot, r1, r2, digits});
    }
    void addUnitMass(const QString& code, const QString& date, const QString& state, const QString& r)
    {
        db->exec("INSERT INTO QM_QCA_0004 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, INSPT_DT, LOTNO, "
                 "SAMPLE_STATE, RESULT1_2, DECIMAL2) VALUES ('D', 'S', 'P', ?, '1001', ?, 'L1', ?, ?, '1')",
                 {code, date, state, r});
    }
    void addOrganic(const QString& code, const QString& date, const QString& grade)
    {
        db->exec("INSERT INTO QM_QCA_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, INSPT_DT, LOTNO, GRADE) "
                 "VALUES ('D', 'S', 'P', ?, '1001', ?, 'L1', ?)",
                 {code, date, grade});
    }

    // A grid of the given user codes, each linked to its test table.
    QcGridModel& grid(const QStringList& users)
    {
        ItemGrid_Layout(g, n);
        for (const QString& u : users) {
            // The first trial starts as "keep", so a test can tell a row the fetch left alone from
            // one it filled.
            const int row = addRow(g, n, {.user = u, .t1 = "keep"});
            Grid_SetCellByCol(g, n.table, row, ResultMap_Link(u).table);
        }
        return g;
    }
    QString cell(const QString& col, int row) { return Grid_GetCellByCol(g, col, row); }

    // Matches the records the helpers insert. Tests may change it freely, since googletest builds
    // a new fixture for each test.
    TestFetchKey key{"D", "S", "P", "1001", "2026-03-10", "L1", true};
    ItemGridNames n;
    QcGridModel g;
};

} // namespace

// A2 wins over A0 on the same date by its larger code, although A0 was inserted later. Its lot L0
// differs from the key's L1, so the lot plays no part when matching by date.
TEST_P(TestFetchTest, ByDateTakesTheNewestOnOrBeforeTheInspection)
{
    addDensity("A1", "2026-03-01", "L0", "2.6", "2.61");
    addDensity("A2", "2026-03-05", "L0", "2.6543", "2.6");
    addDensity("A0", "2026-03-05", "L0", "2.1", "2.1"); // same date, smaller code
    addDensity("A3", "2026-03-11", "L1", "2.9", "2.9"); // after the inspection
    grid({"절대건조밀도(잔골재)"});
    EXPECT_EQ(TestResults_Fetch(*db, g, n, AggregateKind::Fine, key), 1);
    EXPECT_EQ(cell("1회", 2), "2.65");
    EXPECT_EQ(cell("2회", 2), "2.60");
    EXPECT_EQ(cell("관련시험코드", 2), "A2");
    EXPECT_EQ(cell("검사일자", 2), "2026-03-05");
    EXPECT_EQ(cell("DECIMALSIZE", 2), "2");
    EXPECT_EQ(cell("단위", 2), "") << "the match by date leaves the unit";

    key.inspectionDate = "2026-03-11";
    TestResults_Fetch(*db, g, n, AggregateKind::Fine, key);
    EXPECT_EQ(cell("관련시험코드", 2), "A3") << "a record of the inspection date itself counts";
}

TEST_P(TestFetchTest, ByLotTakesTheNewestOfTheLotWithItsUnit)
{
    addDensity("B1", "2026-03-01", "L1", "2.6543", "", "정수");
    addDensity("B2", "2026-03-02", "L1", "2.4", "2.4");
    addDensity("B3", "2026-03-09", "L2", "2.8", "2.8");
    grid({"절대건조밀도(잔골재)"});
    key.byDate = false;
    TestResults_Fetch(*db, g, n, AggregateKind::Fine, key);
    EXPECT_EQ(cell("관련시험코드", 2), "B2");
    EXPECT_EQ(cell("단위", 2), "g/㎤");

    db->exec("DELETE FROM QM_QCA_0002 WHERE IN_CD = 'B2'");
    TestResults_Fetch(*db, g, n, AggregateKind::Fine, key);
    EXPECT_EQ(cell("1회", 2), "3") << "digit rule 정수";
    EXPECT_EQ(cell("2회", 2), "2.40") << "an empty result leaves the trial";
}

// U2 is the newer record, yet its sample state lacks 실적률, so U1 has to be chosen under both ways
// of matching.
TEST_P(TestFetchTest, SolidVolumeOnlyFromRecordsThatMeasuredIt)
{
    addUnitMass("U1", "2026-03-01", "절건상태+실적률", "61.2");
    addUnitMass("U2", "2026-03-08", "기건상태", "70.0");
    for (bool byDate : {true, false}) {
        grid({"실적률(골재)"});
        key.byDate = byDate;
        TestResults_Fetch(*db, g, n, AggregateKind::Fine, key);
        EXPECT_EQ(cell("관련시험코드", 2), "U1") << byDate;
        EXPECT_EQ(cell("1회", 2), "61.2");
    }
}

// Grade B reads as 연함 and D as 진함, the words the judging of organic colour works on. A linked row
// without a record loses its link code but keeps its trial; a row with no table is left untouched.
TEST_P(TestFetchTest, OrganicGradesNoMatchAndUnknownTables)
{
    addOrganic("O1", "2026-03-01", "B");
    grid({"유기불순물(골재)", "안정성(골재)", "겉모양(골재)"});
    Grid_SetCellByCol(g, n.linkCode, 3, "OLD");
    Grid_SetCellByCol(g, n.table, 4, QString());
    TestResults_Fetch(*db, g, n, AggregateKind::Fine, key);
    EXPECT_EQ(cell("1회", 2), "연함");
    // No soundness record of the material: the row's link is cleared.
    EXPECT_EQ(cell("관련시험코드", 3), "");
    EXPECT_EQ(cell("1회", 4), "keep");

    db->exec("UPDATE QM_QCA_0006 SET GRADE = 'D'");
    TestResults_Fetch(*db, g, n, AggregateKind::Fine, key);
    EXPECT_EQ(cell("1회", 2), "진함");
    db->exec("DELETE FROM QM_QCA_0006");
    TestResults_Fetch(*db, g, n, AggregateKind::Fine, key);
    EXPECT_EQ(cell("1회", 2), "진함") << "no record keeps the trial";
    EXPECT_EQ(cell("관련시험코드", 2), "");
}

// This table keeps its value and digits in RESULT1 and DECIMAL1, not in the RESULT1_2 and DECIMAL2
// used for density: 3.14 at one decimal gives 3.1.
TEST_P(TestFetchTest, TablesOfTheSecondAggregateSeriesOnceDeclared)
{
    db->exec("INSERT INTO QM_QCA_0012 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, INSPT_DT, LOTNO, RESULT1, "
             "RESULT_UNIT1, DECIMAL1) VALUES ('D', 'S', 'P', 'N1', '1001', '2026-03-02', 'L1', '3.14', '%', '1')");
    grid({"안정성(골재)"});
    TestResults_Fetch(*db, g, n, AggregateKind::Fine, key);
    EXPECT_EQ(cell("1회", 2), "3.1");
    EXPECT_EQ(cell("관련시험코드", 2), "N1");
}

// Three stages that build on each other: no option gives an empty rule, a defined option without a
// site value gives 검사일자, and a value stored for the site replaces that.
TEST_P(TestFetchTest, MatchingRuleOfTheSite)
{
    EXPECT_EQ(MatchingRule_Read(*db, "D", "S"), "") << "option not defined";
    db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM) VALUES ('0000000960', '골재인수검사재료시험결과매칭기준')");
    EXPECT_EQ(MatchingRule_Read(*db, "D", "S"), "검사일자");
    db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', '0000000960', "
             "'로트번호')");
    EXPECT_EQ(MatchingRule_Read(*db, "D", "S"), "로트번호");
}

// Without an instantiation the TEST_P bodies above would have no parameter to run with.
QC_INSTANTIATE_DB_SUITE(TestFetchTest);

// A verdict can be typed only in rows judged by hand. The fineness modulus goes the other way for
// its trial, which is locked and grey, and a hidden column is neither editable nor grey, so grey
// is not simply the opposite of editable.
TEST(ItemCells, EditingAndGreyByColumnAndRow)
{
    const ItemGridNames n;
    QcGridModel g;
    ItemGrid_Layout(g, n);
    const int plain = addRow(g, n, {.t1 = "2.6"});
    const int manual = addRow(g, n, {.t1 = "이상없음", .kind = "수동"});
    const int modulus = addRow(g, n, {.user = "조립률(골재)", .kind = "수동"});
    auto col = [&](const QString& name) { return Grid_ColByName(g, name); };
    struct Case
    {
        QString column;
        int row;
        bool editable;
        bool grey;
    } cases[] = {
        {"1회", plain, true, false},           {"2회", plain, true, false},      {"판정", plain, false, true},
        {"판정", manual, true, false},         {"품질기준", plain, false, true}, {"평균", plain, false, true},
        {"허용차", plain, false, true},        {"검사일자", plain, false, true}, {"비고", plain, true, false},
        {"1회", modulus, false, true},         {"판정", modulus, true, false},   {"비고", modulus, true, false},
        {"관련시험코드", plain, false, false}, // hidden
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemCell_CanEdit(g, n, col(c.column), c.row), c.editable) << c.column.toStdString() << c.row;
        EXPECT_EQ(ItemCell_Grey(g, n, col(c.column), c.row), c.grey) << c.column.toStdString() << c.row;
    }
}

} // namespace framework_quality_items_test
