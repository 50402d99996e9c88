#include "common/TestDb.h"
#include "fieldmix/daily/core/DayPlanImport.h"
#include "framework/core/GridAccess.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"
#include "shipping/dayplan/core/DayPlanRules.h"
#include "widgets/core/QcGridModel.h"

#include <QSet>

namespace shipping_day_plan_store_test {

using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace dayplanstore {

// ---- rules

struct OptionCase
{
    const char* value;
    QList<DayPlanColumnWidth> shown;
};

class DayPlanColumnOptionTest : public ::testing::TestWithParam<OptionCase>
{
};

TEST_P(DayPlanColumnOptionTest, ShowsExactlyTheNamedColumns)
{
    const OptionCase& c = GetParam();
    const QList<DayPlanColumnWidth> shown = dayPlanColumnOption(QString::fromUtf8(c.value));
    ASSERT_EQ(shown.size(), c.shown.size()) << c.value;
    for (int i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].column, c.shown[i].column) << c.value;
        EXPECT_EQ(shown[i].width, c.shown[i].width) << c.value;
        // Every shown column is one of the eleven the grid hides first.
        EXPECT_TRUE(dayPlanOptionalColumns().contains(shown[i].column));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, DayPlanColumnOptionTest,
    ::testing::Values(OptionCase{"결합재1,혼화제1 현장명", {{"B1", 160}, {"AD1", 160}, {"INFILD_NM", 180}}},
                      OptionCase{"", {}}, OptionCase{"   ", {}},
                      // Quoted items, blanks around items and unknown items; the concrete class is shown wider than its
                      // hidden width.
                      OptionCase{" \"콘크리트구분\" , 거래처코드,,없는항목 납품처코드",
                                 {{"CON_GB", 90}, {"CUST_CD", 60}, {"FILD_CD", 60}}},
                      // Items match exactly: neither a longer text nor a part of one shows a column.
                      OptionCase{"결합재1결합재2,혼화제,\"현장명 \"", {}},
                      OptionCase{"결합재2 결합재3 혼화제2 혼화제3 제품코드",
                                 {{"B2", 160}, {"B3", 160}, {"AD2", 160}, {"AD3", 160}, {"JAEPUM_CD", 60}}}));

TEST(DayPlanRulesTest, ElevenOptionalColumns)
{
    const QStringList cols = dayPlanOptionalColumns();
    EXPECT_EQ(QSet<QString>(cols.begin(), cols.end()),
              (QSet<QString>{"CUST_CD", "FILD_CD", "B1", "B2", "B3", "AD1", "AD2", "AD3", "CON_GB", "INFILD_NM",
                             "JAEPUM_CD"}));
    EXPECT_EQ(cols.size(), 11);
}

struct DigitCase
{
    const char* code;
    int place;
    const char* digit;
    const char* expected;
};

class DayPlanBulkDigitTest : public ::testing::TestWithParam<DigitCase>
{
};

TEST_P(DayPlanBulkDigitTest, FixesThePlaceAndDropsLeadingZeros)
{
    const DigitCase& c = GetParam();
    EXPECT_EQ(dayPlanBulkDigit(QString::fromUtf8(c.code), c.place, QString::fromUtf8(c.digit)),
              QString::fromUtf8(c.expected))
        << c.code << " place " << c.place << " digit " << c.digit;
}

INSTANTIATE_TEST_SUITE_P(Digits, DayPlanBulkDigitTest,
                         ::testing::Values(DigitCase{"12", 3, "5", "512"},      // 백단위
                                           DigitCase{"0123", 3, "5", "523"},    //
                                           DigitCase{"", 3, "5", "500"},        //
                                           DigitCase{"12", 1, "9", "19"},       // 단단위
                                           DigitCase{"12", 2, "0", "2"},        // 십단위: a leading zero goes
                                           DigitCase{"20481", 4, "7", "7481"},  // 천단위, a longer code's last four
                                           DigitCase{" 34 ", 4, "1", "1034"},   // blanks around the code
                                           DigitCase{"1,2", 1, "5", "15"},      // a comma is dropped after the digit
                                           DigitCase{"ab", 3, "5", "0"},        // no number
                                           DigitCase{"12", 3, "57", "512"},     // the digit's first character
                                           DigitCase{"0123", 0, "5", "0123"},   // rule off: the code as it is
                                           DigitCase{"0123", 3, " ", "0123"})); // no digit: as it is

// A plan grid with the standards' columns by name (one fixed row of names, one data row).
void planGrid(QcGridModel& g, const QStringList& values)
{
    const QStringList names{"", "BEAHAPBI", "CON_GB", "AIR_GM", "SLUMP_ST", "YUMHWAMUL_ST"};
    g.setColCount(int(names.size()));
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders(names);
    for (int i = 0; i < values.size(); ++i)
        g.setCellText(i + 2, 1, values[i]);
}

QStringList standardsOf(const QcGridModel& g)
{
    QStringList out;
    for (const char* c : {"CON_GB", "AIR_GM", "SLUMP_ST", "YUMHWAMUL_ST"})
        out << Grid_GetCellByCol(g, c, 1);
    return out;
}

TEST(DayPlanRulesTest, FillStandardsFillsOnlyBlankCells)
{
    QcGridModel empty;
    planGrid(empty, {"", "  ", "", ""});
    PlanRow_FillStandards("25-24-150", empty, 1);
    EXPECT_EQ(standardsOf(empty), (QStringList{"보통콘크리트", "4.5 ± 1.5", "150 ± 25", "0.30 이하"}));

    QcGridModel typed;
    planGrid(typed, {"경량콘크리트", "", "180", ""});
    PlanRow_FillStandards("25-40-150", typed, 1);
    EXPECT_EQ(standardsOf(typed), (QStringList{"경량콘크리트", "3.5 ± 1.5", "180", "0.30 이하"}));

    // No mix code: nothing to fill from, the cells stay blank.
    QcGridModel none;
    planGrid(none, {"", "", "", ""});
    PlanRow_FillStandards("", none, 1);
    EXPECT_EQ(standardsOf(none), (QStringList{"", "", "", ""}));
}

TEST(DayPlanRulesTest, AirStandardLosesItsUnit)
{
    EXPECT_EQ(dayPlanAirText("4.5 ± 1.5%"), "4.5 ± 1.5");
    EXPECT_EQ(dayPlanAirText("%4.5%±1.5"), "4.5±1.5");
    EXPECT_EQ(dayPlanAirText(""), "");
}

// The air standard a source gives a plan row keeps a tolerance the product inspection can judge (±, 이하, 이상): a bare
// centre takes the row's or the mix code's standard of the same centre; anything else stands as the source wrote it.
TEST(DayPlanRulesTest, AirStandardKeepsAToleranceTheInspectionCanJudge)
{
    const struct
    {
        const char* source;
        const char* kept;
        const char* mix;
        const char* expected;
    } cases[] = {
        {"5.0 ± 1.0", "4.5 ± 1.5", "25-24-150", "5.0 ± 1.0"}, // the source's own tolerance
        {"6 이하", "4.5 ± 1.5", "", "6 이하"},
        {"3 이상%", "", "", "3 이상"},
        {"4.5", "4.5 ± 1.5", "", "4.5 ± 1.5"},          // the row's standard of that centre
        {"4.5%", "", "25-24-150", "4.5 ± 1.5"},         // the mix code's
        {"4.50", "4.5±1.0", "25-24-150", "4.5±1.0"},    // the row's first
        {"3.5", "4.5 ± 1.5", "40-50-150", "3.5 ± 1.5"}, // a high-strength mix's centre
        {"6", "4.5 ± 1.5", "25-24-150", "6"},           // no standard of that centre: as written
        {"", "4.5 ± 1.5", "25-24-150", "4.5 ± 1.5"},    // nothing given: the row's
        {"", "", "25-24-150", "4.5 ± 1.5"},
        {"", "", "", ""},
        {"약 4.5", "4.5 ± 1.5", "", "약 4.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " / " + c.kept + " / " + c.mix);
        EXPECT_EQ(dayPlanAirStandard(QString::fromUtf8(c.source), QString::fromUtf8(c.kept), QString::fromUtf8(c.mix)),
                  QString::fromUtf8(c.expected));
    }
    for (const char* judgeable : {"4.5 ± 1.5", "6 이하", "3 이상"})
        EXPECT_TRUE(dayPlanAirJudgeable(QString::fromUtf8(judgeable)));
    for (const char* bare : {"4.5", "", "4.5 +- 1.5"})
        EXPECT_FALSE(dayPlanAirJudgeable(QString::fromUtf8(bare)));
}

// ---- procedures

const QString kDept = "000000000";
const QString kSite = "00001";
const QString kProduct = "1-52P";

using Fields = QList<QPair<QString, QString>>;

QString xmlRow(const Fields& fields)
{
    QString s = "<ROW>";
    for (const auto& [name, value] : fields)
        if (!value.isEmpty())
            s += "<" + name + "><![CDATA[" + value + "]]></" + name + ">";
    return s + "</ROW>";
}

// The grouped document the day plan sends: the day record, then its rows (empty values left out).
QString dayDocument(const Fields& day, const QList<Fields>& rows)
{
    QString s = "<?xml version=\"1.0\" encoding=\"EUC-KR\"?><QMXML><QM_QCC_0001>" + xmlRow(day) + "</QM_QCC_0001>";
    s += "<QM_QCC_0001_ITEMS>";
    for (const Fields& r : rows)
        s += xmlRow(r);
    return s + "</QM_QCC_0001_ITEMS></QMXML>";
}

Fields dayKey(const QString& date)
{
    return {{"부문코드", kDept}, {"SUBSITE_CD", kSite}, {"PRODUCT_CD", kProduct}, {"ORD_DT", date}};
}

class DayPlanProceduresTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerDayPlanProcedures();
    }

    struct Result
    {
        bool ran = false;
        int rv = -1;
        QString error;
    };

    Result call(const QString& proc, const QString& doc, bool withProg = true)
    {
        qcdb::ProcCall c(*db, proc);
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, doc);
        if (withProg)
            c.addInput("@AS_PROG_CD", "QCC_0001_03", 20);
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        Result r;
        r.ran = c.execute();
        r.rv = c.returnValue();
        r.error = c.error();
        return r;
    }
    Result save(const QString& date, const QList<Fields>& rows, const Fields& header = {})
    {
        return call("QM_QCC_0001_UDT01_SP", dayDocument(dayKey(date) + header, rows));
    }
    Result remove(const QString& date, const QStringList& codes)
    {
        QList<Fields> rows;
        for (const QString& c : codes)
            rows << Fields{{"IN_CD", c}};
        return call("QM_QCC_0001_DEL01_SP", dayDocument(dayKey(date), rows), false);
    }
    qcdb::RowSet day(const QString& date)
    {
        return db->select("SELECT * FROM QM_QCC_0001_ITEMS WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT = ? "
                          "ORDER BY ORD_NO",
                          {kDept, kSite, date});
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return db->scalar(sql, binds).toInt(); }
};

TEST_P(DayPlanProceduresTest, SaveStoresTheDayAndGivesNewRowsTheirCodes)
{
    const Result first = save("2026-03-11",
                              {{{"CHK", "Y"}, {"ORD_NO", "1"}, {"CUST_NM", "(주)대림건설"}, {"ORD_QT", "120"}},
                               {{"CHK", "N"}, {"ORD_NO", "2"}, {"CUST_NM", "O'Neil 건설"}, {"B1", "슬래그"}}},
                              {{"ORDER_CD", "7"}, {"ORDER_NM", "김품질"}, {"REMARK", "첫 저장"}});
    ASSERT_TRUE(first.ran) << first.error.toStdString();
    ASSERT_EQ(first.rv, 0);

    const qcdb::RowSet head = db->select("SELECT * FROM QM_QCC_0001 WHERE ORD_DT = '2026-03-11'");
    ASSERT_EQ(head.size(), 1);
    EXPECT_EQ(head.text(0, "PRODUCT_CD"), kProduct);
    EXPECT_EQ(head.text(0, "ORDER_NM"), "김품질");
    EXPECT_EQ(head.text(0, "REMARK"), "첫 저장");

    qcdb::RowSet rows = day("2026-03-11");
    ASSERT_EQ(rows.size(), 2);
    const QString code1 = rows.text(0, "IN_CD"), code2 = rows.text(1, "IN_CD");
    EXPECT_FALSE(code1.isEmpty());
    EXPECT_NE(code1, code2);
    EXPECT_EQ(code1.size(), qcdb::kDocNumberWidth);
    // The rows take the day's key from the day record.
    EXPECT_EQ(rows.text(1, "PRODUCT_CD"), kProduct);
    EXPECT_EQ(rows.text(1, "CUST_NM"), "O'Neil 건설");
    EXPECT_EQ(rows.text(0, "CHK"), "Y");

    // Another form set the public/private class of row 1; the day plan does not send it.
    db->exec("UPDATE QM_QCC_0001_ITEMS SET CD_DIV = '관급' WHERE IN_CD = ?", {code1});

    // Second save: row 1 updated by its code (ORD_QT emptied, CHK turned off), row 2 not sent, a third row new;
    // the header's remark emptied.
    const Result second = save("2026-03-11",
                               {{{"IN_CD", code1}, {"CHK", "N"}, {"ORD_NO", "1"}, {"CUST_NM", "(주)대림건설"}},
                                {{"CHK", "Y"}, {"ORD_NO", "3"}, {"CUST_NM", "금강종합건설(주)"}}},
                               {{"ORDER_CD", "7"}, {"ORDER_NM", "김품질"}});
    ASSERT_TRUE(second.ran) << second.error.toStdString();
    ASSERT_EQ(second.rv, 0);
    rows = day("2026-03-11");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.text(0, "IN_CD"), code1);
    EXPECT_EQ(rows.text(0, "CHK"), "N");
    EXPECT_EQ(rows.text(0, "ORD_QT"), "");
    EXPECT_EQ(rows.text(0, "CD_DIV"), "관급");
    EXPECT_EQ(rows.text(1, "IN_CD"), code2);
    EXPECT_EQ(rows.text(1, "B1"), "슬래그");
    EXPECT_FALSE(rows.text(2, "IN_CD").isEmpty());
    EXPECT_FALSE(QStringList({code1, code2}).contains(rows.text(2, "IN_CD")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0001"), 1);
    EXPECT_EQ(db->scalar("SELECT REMARK FROM QM_QCC_0001").toString(), "");
}

TEST_P(DayPlanProceduresTest, AnItemPartWithoutValuesStoresTheHeaderAlone)
{
    const Result r = save("2026-03-12", {Fields{}}, {{"REMARK", "비고만"}});
    ASSERT_TRUE(r.ran) << r.error.toStdString();
    EXPECT_EQ(r.rv, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0001 WHERE REMARK = '비고만'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS"), 0);
    // The same for the delete: nothing listed, nothing deleted.
    ASSERT_TRUE(save("2026-03-12", {{{"ORD_NO", "1"}}}).ran);
    const Result d = remove("2026-03-12", {""});
    ASSERT_TRUE(d.ran) << d.error.toStdString();
    EXPECT_EQ(d.rv, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS"), 1);
}

TEST_P(DayPlanProceduresTest, AFailedRowLeavesTheWholeDayUnwritten)
{
    ASSERT_EQ(save("2026-03-13", {{{"ORD_NO", "1"}, {"CUST_NM", "처음"}}}, {{"REMARK", "처음"}}).rv, 0);
    const QString code = day("2026-03-13").text(0, "IN_CD");
    // The second row's plan number is longer than its column: header, update and insert all give way.
    const Result r = save(
        "2026-03-13",
        {{{"IN_CD", code}, {"ORD_NO", "1"}, {"CUST_NM", "바뀜"}}, {{"ORD_NO", QString(21, '9')}, {"CUST_NM", "새 행"}}},
        {{"REMARK", "바뀜"}});
    EXPECT_FALSE(r.ran && r.rv == 0);
    EXPECT_EQ(db->scalar("SELECT REMARK FROM QM_QCC_0001").toString(), "처음");
    const qcdb::RowSet rows = day("2026-03-13");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.text(0, "CUST_NM"), "처음");
}

TEST_P(DayPlanProceduresTest, ADocumentWithoutItsDayIsRefused)
{
    const QString noDay = "<QMXML><QM_QCC_0001_ITEMS><ROW><ORD_NO>1</ORD_NO></ROW></QM_QCC_0001_ITEMS></QMXML>";
    for (const char* proc : {"QM_QCC_0001_UDT01_SP", "QM_QCC_0001_DEL01_SP"}) {
        const Result r = call(proc, noDay);
        ASSERT_TRUE(r.ran) << proc << r.error.toStdString();
        EXPECT_NE(r.rv, 0) << proc;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS"), 0);
}

TEST_P(DayPlanProceduresTest, DeleteTakesTheListedRowsOfThatDayOnly)
{
    ASSERT_EQ(save("2026-03-14", {{{"ORD_NO", "1"}}, {{"ORD_NO", "2"}}, {{"ORD_NO", "3"}}}).rv, 0);
    ASSERT_EQ(save("2026-03-15", {{{"ORD_NO", "1"}}}).rv, 0);
    const qcdb::RowSet rows = day("2026-03-14");
    const QString other = day("2026-03-15").text(0, "IN_CD");
    // Rows 1 and 3 of the day, and a code of another day that this day's document lists by mistake.
    const Result r = remove("2026-03-14", {rows.text(0, "IN_CD"), rows.text(2, "IN_CD"), other});
    ASSERT_TRUE(r.ran) << r.error.toStdString();
    EXPECT_EQ(r.rv, 0);
    const qcdb::RowSet left = day("2026-03-14");
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.text(0, "ORD_NO"), "2");
    EXPECT_EQ(day("2026-03-15").size(), 1);
    // The day record stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0001 WHERE ORD_DT = '2026-03-14'"), 1);
}

TEST_P(DayPlanProceduresTest, StoredRowByPlanNumberComparesIntegersWithoutFailing)
{
    ASSERT_EQ(save("2026-03-16", {{{"ORD_NO", "007"}, {"CUST_NM", "칠"}},
                                  {{"ORD_NO", "12"}, {"CUST_NM", "십이"}},
                                  {{"ORD_NO", "x1"}, {"CUST_NM", "글자"}},
                                  {{"CUST_NM", "번호없음"}}})
                  .rv,
              0);
    // Another day's row with the same number is never matched.
    ASSERT_EQ(save("2026-03-17", {{{"ORD_NO", "5"}, {"CUST_NM", "다른날"}}}).rv, 0);
    auto nameOf = [&](const QString& planNo) {
        const QString code = dayPlanStoredRowCode(*db, kDept, kSite, "2026-03-16", planNo);
        if (code.isEmpty())
            return QString();
        return db->scalar("SELECT CUST_NM FROM QM_QCC_0001_ITEMS WHERE IN_CD = ?", {code}).toString();
    };
    const QList<QPair<QString, QString>> cases{{"7", "칠"},        {"0007", "칠"},
                                               {"12", "십이"},     {" 12 ", "십이"},
                                               {"0", "번호없음"},  {"x1", ""},
                                               {"1.5", ""},        {"5", ""},
                                               {"", ""},           {"1'; DROP TABLE QM_QCC_0001_ITEMS --", ""},
                                               {"99999999999", ""}};
    for (const auto& [planNo, name] : cases)
        EXPECT_EQ(nameOf(planNo), name) << planNo.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS"), 5);
}

QC_INSTANTIATE_DB_SUITE(DayPlanProceduresTest);

// The demo site as a new user finds it: the ERP stand-in as its shipment-data source with every other source offered,
// the day plan's options in its 환경설정, and a saved day whose chosen rows the field mix takes over; saving that day
// again through the day plan's procedure changes what the field mix takes exactly as the check boxes say.
class DayPlanDemoTest : public DayPlanProceduresTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DayPlanProceduresTest::SetUp();
        registerLookupProcedures();
    }
    QStringList chosenDesigns()
    {
        QcGridModel mixes;
        mixes.setColCount(7);
        mixes.setRowCount(3);
        mixes.setFixedRows(2);
        mixes.setFixedCols(1);
        mixes.setColumnHeaders({"", "삭제", "SERKE_NO", "SERKE_CD", "BEAHAPBI", "C1", "SUB_IN_CD"});
        QStringList out;
        for (int row : DayPlan_ImportMixes(*db, kDept, kSite, kProduct, "2026-03-10", mixes))
            out << Grid_GetCellByCol(mixes, "SERKE_CD", row);
        return out;
    }
};

TEST_P(DayPlanDemoTest, DemoSiteOffersItsSourcesAndADayTheFieldMixTakes)
{
    const qcdb::RowSet link =
        db->select("SELECT A.CFG_VAL FROM BSCONFIG_SITE A LEFT OUTER JOIN BSCONFIG B ON "
                   "A.CFG_CD = B.CFG_CD WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND B.CFG_NM = ?",
                   {kDept, kSite, QString("출하데이타연동")});
    ASSERT_EQ(link.size(), 1);
    EXPECT_EQ(link.text(0, "CFG_VAL"), "SQL");
    QStringList choices;
    const qcdb::RowSet cb = db->select("SELECT CB_F1 FROM BSCONFIG_CB WHERE CFG_CD = '0000000520' ORDER BY CB_NO");
    for (int i = 0; i < cb.size(); ++i)
        choices << cb.text(i, "CB_F1");
    EXPECT_EQ(choices,
              (QStringList{"SQL",  "사용안함",   "INTERBASE", "토벤산업",   "토벤산업(MSSQL)",  "베단",
                           "누벨", "토벤시멘트", "KIT",       "세론",       "부란하이믹스",     "피엘시멘트",
                           "키온", "프리엔터",   "라벤산업",  "지벨레미콘", "코렌레미콘(데본)", "오경정보(파이어버드)",
                           "기맥", "무카레미콘", "대한시스템"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BSCONFIG_PRO WHERE PROG_CD = 'QCC_0001_03' AND CFG_CD IN "
                    "('0000000520', '0000000138')"),
              2);
    const QString columns = db->scalar("SELECT CFG_VAL FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                       "CFG_CD = '0000000138'",
                                       {kDept, kSite})
                                .toString();
    EXPECT_EQ(dayPlanColumnOption(columns),
              (QList<DayPlanColumnWidth>{{"B1", 160}, {"AD1", 160}, {"CON_GB", 90}, {"INFILD_NM", 180}}));

    // The saved day: its record and its rows as the day plan lists them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0001 WHERE ORD_DT = '2026-03-10' AND ORDER_NM <> ''"), 1);
    qcdb::ProcCall list(*db, "QM_QCC_0001_ITEMS_LST01_SP");
    list.addInput("AS_BUMUNCODE", kDept);
    list.addInput("AS_SUBSITE_CD", kSite);
    list.addInput("AS_ORD_DT", "2026-03-10");
    ASSERT_TRUE(list.execute()) << list.error().toStdString();
    const qcdb::RowSet rows = list.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(chosenDesigns(), (QStringList{"1", "2"}));

    // The second delivery unchosen: the field mix takes the first design only.
    Fields second;
    for (const QString& c : rows.columns)
        second.append({c, rows.text(1, c)});
    for (auto& f : second)
        if (f.first.compare("CHK", Qt::CaseInsensitive) == 0)
            f.second = "N";
    ASSERT_EQ(save("2026-03-10", {second}, {{"ORDER_CD", "1"}, {"ORDER_NM", "김민준"}}).rv, 0);
    EXPECT_EQ(chosenDesigns(), QStringList{"1"});
    // A new chosen delivery of design 2 brings it back.
    ASSERT_EQ(save("2026-03-10", {{{"CHK", "Y"}, {"ORD_NO", "3"}, {"SERKE_NO", "2026-01"}, {"SERKE_CD", "2"}}}).rv, 0);
    EXPECT_EQ(chosenDesigns(), (QStringList{"1", "2"}));
    EXPECT_EQ(day("2026-03-10").size(), 3);
}

QC_INSTANTIATE_DB_SUITE(DayPlanDemoTest);

} // namespace dayplanstore

} // namespace shipping_day_plan_store_test
