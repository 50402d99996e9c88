/*
 * Checks the lookup kinds below the popup: which columns each kind has, which rows loadPopRows
 * returns for a site and a filter, and which filters it refuses. One table of expected results is
 * run through a single loop on the demo data, and further tests insert rows of their own to probe
 * the selection rules. A second fixture runs the kinds on unseeded tables, where a query must work
 * without finding anything. The prefix search is tested last, on plain lists without a database.
 */
#include "lookups/core/PopKinds.h"
#include "common/TestDb.h"
#include "lookups/core/PopMaintenance.h"
#include "lookups/core/PopQuery.h"
#include "qcdb/core/QcDatabase.h"

#include <algorithm>
#include <stdexcept>

namespace lookups_pop_kinds_test {

namespace {

// The division, site and product keys of the demo rows. Rows inserted below must carry the same
// keys, or the kinds will not list them.
const PopContext kCtx{"000000000", "00001", "1-52P"};

// One expected listing: the columns must match in name and position, and each row holds its cells
// as text in that column order.
struct KindCase
{
    const char* kind;
    PopFilter filter;
    QStringList columns;
    QList<QStringList> rows;
    bool ordered; // false: Korean names whose order depends on the server's collation
};

// The literals must equal the demo data to the character, so a change to that data has to be
// repeated here.
QList<KindCase> kindCases()
{
    const QStringList staffCols = {"MER_CD", "MER"};
    const QList<QStringList> staff = {
        {"1", "김민준"}, {"2", "이서연"}, {"3", "박지훈"}, {"4", "최유진"}}; // 정현우 is no longer in use
    QList<KindCase> cases;
    // Seven roles share one staff list; neither the columns nor the people depend on the role.
    for (const char* k : {"검사자", "설계자", "시험자", "관리자", "작성자", "채취자", "결재자"})
        cases.append({k, {}, staffCols, staff, false});
    // One row per plant, so a supplier with two plants appears twice: six suppliers give seven
    // rows.
    const QList<QStringList> suppliers = {
        {"1", "쌍용C&E(주)", "1", "동해공장"},    {"1", "쌍용C&E(주)", "2", "영월공장"},
        {"2", "(주)한라시멘트", "3", "옥계공장"}, {"3", "금남골재산업(주)", "4", "금남채석장"},
        {"5", "세종석산(주)", "6", "세종공장"},   {"6", "서해골재(주)", "7", "태안공장"},
        {"7", "대덕골재(주)", "8", "대덕공장"}};
    for (const char* k : {"제조자명", "생산공장", "생산공장명2"})
        cases.append({k, {}, {"CUST_CD", "CUST_NM", "FILD_CD", "FILD_NM"}, suppliers, false});
    cases.append({"거래처명(영업)",
                  {},
                  {"CUST_CD", "CUST_NM", "FILD_CD", "FILD_NM", "ADDR"},
                  {{"11", "(주)대림건설", "11", "세종 6-4생활권 공동주택 현장", "세종특별자치시 반곡동 산 47"},
                   {"11", "(주)대림건설", "12", "대평동 근린생활시설 현장", "세종특별자치시 대평동 264-3"},
                   {"12", "금강종합건설(주)", "13", "조치원 복합청사 현장", "세종특별자치시 조치원읍 군청로 93"},
                   {"13", "세종특별자치시청", "14", "연기면 도로확장 현장", "세종특별자치시 연기면 세종리 120"}},
                  false});
    // The same customers without their sites, so each appears once: three rows instead of the four
    // above.
    cases.append({"거래처명2(영업)",
                  {},
                  {"CUST_CD", "CUST_NM"},
                  {{"11", "(주)대림건설"}, {"12", "금강종합건설(주)"}, {"13", "세종특별자치시청"}},
                  false});
    // The customer condition leaves two of the twelve sites that load without it.
    cases.append({"납품처코드",
                  PopFilter().equal("CUST_CD", "11"),
                  {"FILD_CD", "FILD_NM", "CUST_CD"},
                  {{"12", "대평동 근린생활시설 현장", "11"}, {"11", "세종 6-4생활권 공동주택 현장", "11"}},
                  false});
    cases.append({"관민구분", {}, {"CB_F1"}, {{"관급"}, {"민수"}}, true});
    const QStringList mixCols = {"SERKE_CD", "BEAHAPBI", "T_IN_CD"};
    // SERKE_NO may be filtered on although it is not a listed column: the columns a kind accepts
    // in conditions and those it shows are separate sets.
    cases.append({"시방배합표",
                  PopFilter().equal("SERKE_NO", "2026-01"),
                  mixCols,
                  {{"1", "25-24-150", "QCGT20260105000000001"},
                   {"2", "25-27-150", "QCGT20260105000000002"},
                   {"3", "25-35-150", "QCGT20260105000000003"}},
                  true});
    cases.append({"시험배합표",
                  {},
                  mixCols,
                  {{"1", "25-30-180", "QCGT20260106000000003"}, {"2", "25-24-150", "QCGT20260106000000004"}},
                  true});
    // Two conditions must both hold: the design alone would admit several mixes, and the mix name
    // narrows them to number 2.
    cases.append({"전체배합표",
                  PopFilter().equal("IN_CD", "QCG202601050000000001").equal("BEAHAPBI", "25-27-150"),
                  mixCols,
                  {{"2", "25-27-150", "QCGT20260105000000002"}},
                  true});
    // SERKE_CD sorts before the date: the 2026-01-19 report of mix 2 comes after the 2026-01-12
    // report of mix 1.
    cases.append({"참고자료",
                  {},
                  {"SERKE_CD", "BEAHAPBI", "SIHUM_DT", "S_IN_CD"},
                  {{"1", "25-24-150", "2026-01-20", "QCGS20260105000000010"},
                   {"1", "25-30-180", "2026-01-12", "QCGS20260106000000001"},
                   {"2", "25-24-150", "2026-01-19", "QCGS20260106000000002"}},
                  true});
    cases.append({"설계번호", {}, {"SERKE_NO"}, {{"2026-01"}}, true});
    // The first column is put together from the last two: "2026-01" and "1" give "2026-01-1".
    cases.append({"설계번호2",
                  {},
                  {"설계번호", "KIND", "SERKE_IN_CD", "SERKE_NO", "SERKE_NO2"},
                  {{"2026-01-1", "시방배합", "QCG202601050000000001", "2026-01", "1"},
                   {"2026-02-1", "시험배합", "QCG202601060000000002", "2026-02", "1"}},
                  true});
    // from() and to() may both name the same column and then bound a range, here February 2026,
    // which takes in 2026-02-03.
    cases.append({"배합보고서발송현황",
                  PopFilter().equal("CUST_CD", "11").from("PRN_DT", "2026-02-01").to("PRN_DT", "2026-02-28"),
                  {"CUST_NM", "FILD_NM", "BEAHAPBI", "SERKE_NO", "SERKE_CD", "PRN_DT"},
                  {{"(주)대림건설", "세종 6-4생활권 공동주택 현장", "25-24-150", "2026-01", "1", "2026-02-03"}},
                  true});
    cases.append({"배합보고서자재옵션", {}, {"ITEMCFG_NM", "ITEMCFG_CD"}, {{"1", "QCG920260105000000001"}}, true});
    // entry() passes a bare value without a column; this kind takes it as the day of the schedule.
    cases.append({"믹서트럭출하예정표",
                  PopFilter::entry("2026-03-10"),
                  {"CUST_NM", "FILD_NM", "SERKE_NO", "SERKE_CD", "BEAHAPBI"},
                  {{"(주)대림건설", "세종 6-4생활권 공동주택 현장", "2026-01", "1", "25-24-150"},
                   {"금강종합건설(주)", "조치원 복합청사 현장", "2026-01", "2", "25-27-150"}},
                  true});
    cases.append({"B/P구분", {}, {"CB_F1"}, {{"1호기"}, {"2호기"}}, true});
    // Newest set first, so number 2 precedes number 1.
    cases.append({"제품검사옵션NO",
                  {},
                  {"OPTION_NO", "OPTION_IN_CD"},
                  {{"2", "QCD520260301000000002"}, {"1", "QCD520260102000000001"}},
                  true});
    cases.append({"공정관리골재입도시험자료선택",
                  {},
                  {"INSPT_DT", "LOTNO", "IN_CD"},
                  {{"2026-03-05", "L-260305", "QCC520260305000000002"},
                   {"2026-03-02", "L-260302", "QCC520260302000000001"},
                   {"2026-02-26", "L-260226", "QCC520260226000000003"}},
                  true});
    cases.append({"자재사용량검사_자재선택",
                  {},
                  {"ITEM_NM", "ITEM_UNIT", "ITEM_KIND", "ITEM_ERROR"},
                  {{"보통포틀랜드시멘트", "kg", "시멘트", "-1 ~ +2"},
                   {"고로슬래그미분말", "kg", "혼화재", "± 2"},
                   {"부순골재 25mm", "kg", "골재", "± 3"},
                   {"감수제(표준형)", "kg", "혼화제", "± 3"}},
                  true});
    cases.append({"차량번호",
                  {},
                  {"CAR_CD", "CAR_NM"},
                  {{"1", "세종12가3456"}, {"2", "세종34나7890"}, {"3", "충남80사1234"}},
                  true});
    // Here the entry is no condition: it is added as a further choice at the end of the fixed
    // list.
    cases.append({"콘크리트구분",
                  PopFilter::entry("출력안함"),
                  {"CON_GB"},
                  {{""}, {"보통콘크리트"}, {"고강도콘크리트"}, {"포장콘크리트"}, {"기타콘크리트"}, {"출력안함"}},
                  true});
    cases.append({"공기량기준", {}, {"AIR_GM"}, {{""}, {"4.5 ± 1.5"}, {"3.5 ± 1.5"}, {"5.5 ± 1.5"}}, true});
    cases.append({"배합출력", {}, {"BEAHAP_PRN"}, {{""}, {"N"}}, true});
    cases.append({"회수수적용", {}, {"HESUSU_GUBUN"}, {{""}, {"N"}}, true});
    // Some tolerances start with a blank and some do not. The comparison is exact, so those blanks
    // are part of the expected text.
    cases.append({"자재사용량검사_자재종류",
                  {},
                  {"자재종류", "계량오차"},
                  {{"시멘트: -1% ~ +2%", "-1 ~ +2"},
                   {"골재: ±3%", "±3"},
                   {"물: -2% ~ +1%", " -2 ~ +1"},
                   {"혼화제: ±3%", " ±3"},
                   {"혼화재: ±2%", " ±2"}},
                  true});
    cases.append({"제품생산배합량검사_검사주기", {}, {"검사주기"}, {{"심사당일"}, {"3개월이전"}}, true});
    return cases;
}

// Keeps the column order, so comparing the result with KindCase::columns checks positions as well
// as names.
QStringList columnNames(const PopKind& k)
{
    QStringList names;
    for (const PopColumn& c : k.columns)
        names << c.name;
    return names;
}

class PopDemoTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerLookupProcedures();
    }
    // The test database serves as both the lookup and the ERP connection, so ERP tables can be
    // filled through db as well.
    QList<QStringList> load(const QString& kind, const PopFilter& filter = {})
    {
        const PopKind* k = popKind(kind);
        // A misspelled kind ends the test with an exception instead of dereferencing null.
        if (!k)
            throw std::invalid_argument("unknown kind");
        return loadPopRows(*k, kCtx, filter, db.get(), db.get());
    }
};

TEST_P(PopDemoTest, EveryKindListsItsColumnsOnTheDemoData)
{
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.kind);
        const PopKind* k = popKind(c.kind);
        // ASSERT rather than EXPECT, because the next line dereferences k.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(columnNames(*k), c.columns);
        QList<QStringList> rows = load(c.kind, c.filter);
        QList<QStringList> expected = c.rows;
        // Sorting both sides the same way removes the server's collation from the comparison;
        // missing, extra or duplicate rows still show.
        if (!c.ordered) {
            std::sort(rows.begin(), rows.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(rows, expected);
    }
}

TEST_P(PopDemoTest, ProcessOptionsListOnlySetsInUseWithTheirHiddenMaterialColumns)
{
    const PopKind* k = popKind("공정관리옵션NO");
    const QList<QStringList> rows = load("공정관리옵션NO");
    // Stops here if the list is empty, since rows[0] is read below.
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(k->columns.size(), 33); // OPTION_CD, SERKE_NO, BJ1-BJ3, 27 slots, BP
    EXPECT_EQ(rows[0][k->columnIndex("OPTION_CD")], "1");
    EXPECT_EQ(rows[0][k->columnIndex("BJ1")], "입도보정1");
    EXPECT_EQ(rows[0][k->columnIndex("AD1")], "AD");
    EXPECT_EQ(rows[0][k->columnIndex("BP")], "");
}

TEST_P(PopDemoTest, CustomerKindsKeepTradeKindAndClassApart)
{
    // A sales customer's site list and a supplier of class "부자재" stay out of the supplier list, and a customer
    // without a site is listed once with empty site cells.
    db->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND) VALUES ('000000000', "
             "'00001', '30', '신규공급사', '자재', '원자재')");
    // The seven demo rows plus the supplier just inserted.
    const QList<QStringList> rows = load("제조자명");
    EXPECT_EQ(rows.size(), 8);
    EXPECT_TRUE(rows.contains(QStringList{"30", "신규공급사", "", ""}));
    for (const QStringList& r : rows)
        EXPECT_NE(r[1], "(주)동남케미칼");
    // Another site's rows never show.
    EXPECT_TRUE(loadPopRows(*popKind("검사자"), {"000000000", "00002", ""}, {}, db.get(), db.get()).isEmpty());
}

TEST_P(PopDemoTest, SitesOfAllCustomersWithoutAConditionAndDesignNumbersOnce)
{
    EXPECT_EQ(load("납품처코드").size(), 12);
    // A second specified design under the same number, and a trial design: the number is listed once.
    db->exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO, SERKE_NO2) VALUES "
             "('000000000', '00001', '1-52P', 'QCG202601070000000003', '시방배합', '2026-01', '2')");
    EXPECT_EQ(load("설계번호"), (QList<QStringList>{{"2026-01"}}));
    // The new design makes two of kind 시방배합, 2026-01-1 and 2026-01-2; the condition leaves out the
    // trial design 2026-02-1.
    EXPECT_EQ(load("설계번호2", PopFilter().equal("KIND", "시방배합")).size(), 2);
}

// Four material classes with one material each, so that every rule is tried by itself: 11 and 12
// qualify, 13 fails on its product and 21 on its material kind.
TEST_P(PopDemoTest, ErpMaterialsAreRawMaterialsOfReadyMixedOrCommonProducts)
{
    db->exec("INSERT INTO 자재분류등록 (부문코드, 자재분류코드, 자재구분명, 제품구분명) VALUES ('000000000', '11', "
             "'원자재', '레미콘')");
    db->exec("INSERT INTO 자재분류등록 (부문코드, 자재분류코드, 자재구분명, 제품구분명) VALUES ('000000000', '12', "
             "'원자재', '공통')");
    db->exec("INSERT INTO 자재분류등록 (부문코드, 자재분류코드, 자재구분명, 제품구분명) VALUES ('000000000', '13', "
             "'원자재', '아스콘')");
    db->exec("INSERT INTO 자재분류등록 (부문코드, 자재분류코드, 자재구분명, 제품구분명) VALUES ('000000000', '21', "
             "'부자재', '레미콘')");
    const char* ins = "INSERT INTO 자재등록 (부문코드, 자재분류코드, 자재코드, 자재명, 호칭, 규격명, 단위) VALUES (?, "
                      "?, ?, ?, ?, ?, ?)";
    db->exec(ins, {"000000000", "11", "001", "보통포틀랜드시멘트", "1종", "KS L 5201", "톤"});
    db->exec(ins, {"000000000", "12", "001", "감수제", "표준형", "KS F 2560", "kg"});
    db->exec(ins, {"000000000", "13", "001", "아스팔트", "AP-5", "", "톤"});
    db->exec(ins, {"000000000", "21", "001", "시험용 몰드", "", "", "개"});
    const QList<QStringList> rows = load("자재사용량검사_ERP자재연결");
    // The listed code joins class and material code: "11" and "001" give "11001".
    EXPECT_EQ(rows, (QList<QStringList>{{"11001", "보통포틀랜드시멘트", "1종", "KS L 5201", "톤"},
                                        {"12001", "감수제", "표준형", "KS F 2560", "kg"}}));
    // Without an ERP connection the kind reports an error instead of an empty list.
    EXPECT_THROW(loadPopRows(*popKind("자재사용량검사_ERP자재연결"), kCtx, {}, db.get(), nullptr), qcdb::DbError);
}

TEST_P(PopDemoTest, CallerConditionsAreBoundAndLimitedToTheKindsColumns)
{
    // A value that looks like SQL is only ever a value.
    EXPECT_TRUE(load("납품처코드", PopFilter().equal("CUST_CD", "11' OR '1'='1")).isEmpty());
    // Design 2026-02 exists, but as a trial design, so the list of specified mixes has nothing for
    // it.
    EXPECT_TRUE(load("시방배합표", PopFilter().equal("SERKE_NO", "2026-02")).isEmpty());
    // A column the kind does not offer is refused before anything reaches the database.
    EXPECT_THROW(load("납품처코드", PopFilter().equal("1=1 OR CUST_CD", "11")), std::invalid_argument);
    // MER is a listed column of this kind, yet it is not offered for conditions, so being shown is
    // not enough.
    EXPECT_THROW(load("검사자", PopFilter().equal("MER", "김민준")), std::invalid_argument);
}

QC_INSTANTIATE_DB_SUITE(PopDemoTest);

// Leaves demoSeed() alone, unlike PopDemoTest, so the tables hold no demo rows.
class PopEmptyTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerLookupProcedures();
    }
};

TEST_P(PopEmptyTest, EveryDatabaseKindRunsOnEmptyTables)
{
    // Walks the registered names rather than a list kept here, so a new kind is covered as soon as
    // it is registered. The filter is empty, so each kind must also run without any condition.
    for (const QString& name : popKindNames()) {
        SCOPED_TRACE(name.toStdString());
        const PopKind* k = popKind(name);
        const QList<QStringList> rows = loadPopRows(*k, kCtx, {}, db.get(), db.get());
        // Fixed kinds bring their rows along without a table, so for them it is only checked that
        // loading raises no error.
        if (k->source != PopSource::Fixed) {
            EXPECT_TRUE(rows.isEmpty());
        }
    }
}

// Each fixture needs its own instantiation; without it the TEST_P bodies above have no parameter
// to run with.
QC_INSTANTIATE_DB_SUITE(PopEmptyTest);

TEST(PopSearch, PrefixMatchIgnoringCase)
{
    const QList<QStringList> rows = {{"1", "Alpha"}, {"2", "alpine"}, {"3", "Beta"}, {"4", ""}};
    // The results are zero-based positions in rows, in list order: "al" finds "Alpha" at 0 and
    // "alpine" at 1.
    EXPECT_EQ(popMatchingRows(rows, 1, "al"), (QList<int>{0, 1}));
    EXPECT_EQ(popMatchingRows(rows, 1, "BET"), (QList<int>{2}));
    EXPECT_TRUE(popMatchingRows(rows, 1, "x").isEmpty());
    // The rows have two cells, so column 5 does not exist; that counts as no match and must not
    // read past the end of a row.
    EXPECT_TRUE(popMatchingRows(rows, 5, "a").isEmpty());
}

} // namespace

} // namespace lookups_pop_kinds_test
