/*
 * Runs the customer and site procedures on a test database and checks the result by reading it
 * back through the search calls or by plain SQL. The fixture seeds the two numbering rows that the
 * code draws advance, and its helpers insert through the same document calls a save would use.
 * Direct SQL plants rows of other departments and sites, options, and numbering states. Codes
 * drawn depend on what was drawn or inserted earlier in the same test, so the order of steps
 * inside a test matters.
 */
#include "master/core/Customers.h"
#include "MasterCoreFixture.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"

#include <QDir>

namespace master_customers_test {

using namespace qcdb;

namespace {

// References bound to the fixture's constants copy nothing, and the binding does not depend on
// when the strings themselves are constructed.
const QString& kDept = qctest::kMasterDept;
const QString& kSite = qctest::kMasterSite;

// Holds the numbering rows and insert helpers the tests share. The helpers return the call's
// result instead of asserting on it, so a test can also expect a refusal.
class CustomersTest : public qctest::MasterCoreTest
{
protected:
    void SetUp() override
    {
        // The base set-up must run first: it registers the master procedures and points XmlPath at
        // the layout folder.
        MasterCoreTest::SetUp();
        // CURRENT_NM starts at 0, so the first code drawn for a key is 1. Customers and sites have
        // a row each, which keeps their counters apart.
        db->exec(
            "INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QB_QMCUST', 'C', '', '0')");
        db->exec(
            "INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QB_QMCUST_FILD', 'F', '', "
            "'0')");
    }

    // A customer row in grid order with the given code, name and kind; the rest filled.
    static QStringList customer(const QString& code, const QString& name, const QString& kind = "영업")
    {
        // The values are matched to Cust_Columns() by position. Tests rely on the name at index 2
        // and the in-use flag at the end, so a new column has to be added here in the same place.
        return {kind,     "민수", name,   code,    "02-1",       "02-2", "a@b.kr",
                "홍길동", "010",  "서울", "04524", "2026-03-02", "Y"};
    }

    DocCallResult insertCustomer(const QStringList& row)
    {
        // Department and site are appended to the column names and to the values alike; the two
        // lists must keep the same length and order, or values end up under the wrong column.
        return Document_Call(*db, "QM_CUST_INS_01_SP", "QM_CUST_INS_01_SP.xml", "QM_CUST",
                             Cust_Columns() + QStringList{"부문코드", "SUBSITE_CD"}, {row + QStringList{kDept, kSite}},
                             false);
    }

    DocCallResult insertSite(const QString& custCd, const QString& custNm, const QString& fildCd, const QString& name)
    {
        QStringList row;
        // Walking Fild_Columns() keeps the values in that list's order even if it is rearranged.
        // Columns without a value here go in as empty text.
        for (const QString& c : Fild_Columns())
            row << (c == "FILD_CD" ? fildCd : c == "FILD_NM" ? name : c == "UYN" ? "Y" : c == "ORD_NM" ? "발주" : "");
        return Document_Call(*db, "QM_CUST_FILD_INS_01_SP", "QM_CUST_FILD_INS_01_SP.xml", "QM_CUST",
                             Fild_Columns() + QStringList{"부문코드", "SUBSITE_CD", "CUST_CD", "CUST_NM"},
                             {row + QStringList{kDept, kSite, custCd, custNm}}, false);
    }
};

TEST_P(CustomersTest, NumberingSkipsCodesUsedAnywhereInTheTable)
{
    // Codes 1 and 2 are taken, one of them by another department: the numbering hands out 3.
    ASSERT_TRUE(insertCustomer(customer("1", "가")).ok);
    // The row belongs to another department and site, so a check limited to the caller's own rows
    // would hand out 2.
    db->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM) VALUES ('999999999', '00009', '2', '타')");
    const CodeDraw first = Cust_DrawCode(*db, "QB_QMCUST", "QM_CUST", "CUST_CD", "2026-03-02");
    // Code 3 is drawn but never inserted. The next draw still gives 4, which shows that the
    // counter itself moves on and not just the search for a free code.
    EXPECT_EQ(first.code, "3");
    EXPECT_TRUE(first.message.isEmpty());
    // Each draw gives a new code.
    EXPECT_EQ(Cust_DrawCode(*db, "QB_QMCUST", "QM_CUST", "CUST_CD", "2026-03-02").code, "4");
    // Sites count separately.
    EXPECT_EQ(Cust_DrawCode(*db, "QB_QMCUST_FILD", "QM_CUST_FILD", "FILD_CD", "2026-03-02").code, "1");
}

TEST_P(CustomersTest, NumberingOfAnUnknownKeyGivesNoCodeAndTheMessage)
{
    // Table and column are valid ones; only the key has no row in BSSEQUENCE, so the message can
    // come from nothing else.
    const CodeDraw d = Cust_DrawCode(*db, "QB_NOPE", "QM_CUST", "CUST_CD", "2026-03-02");
    EXPECT_EQ(d.message, "프로그램이 등록되어있지 않습니다.");
    EXPECT_TRUE(d.code.isEmpty()); // 21 zeros are no code
}

TEST_P(CustomersTest, TypedCodesAreStoredAsWholeNumbers)
{
    // Leading zeros and thousands commas are dropped, so 00012 and 12 mean the same customer. Text
    // that is no number becomes 0, not an empty code.
    const struct
    {
        const char* typed;
        const char* stored;
    } cases[] = {{"00012", "12"}, {"1,200", "1200"}, {"7", "7"}, {"x5", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(Cust_CodeText(c.typed), c.stored) << c.typed;
}

TEST_P(CustomersTest, CustomerInsertUpdateDeleteRoundTrip)
{
    ASSERT_TRUE(insertCustomer(customer("12", "(주)대림건설")).ok);
    // The same code twice for the same site is refused with a message.
    const DocCallResult again = insertCustomer(customer("12", "다른이름"));
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.message.contains("동일한 거래처코드")) << again.message.toStdString();

    QList<QStringList> rows = Cust_Search(*db, kDept, kSite, "전체", false);
    // Stops the test before rows[0] is read from an empty list.
    ASSERT_EQ(rows.size(), 1);
    // Comparing the whole row also proves that the search returns its columns in the order
    // customer() fills them.
    EXPECT_EQ(rows[0], customer("12", "(주)대림건설"));

    // An update that empties the fax clears it in the table.
    QStringList changed = customer("12", "(주)대림건설(본사)");
    // The position is looked up by column name, so the test keeps clearing the fax if the columns
    // are reordered.
    changed[Cust_Columns().indexOf("CUST_FAX")] = "";
    const DocCallResult upd = Document_Call(*db, "QM_CUST_UDT_01_SP", "QM_CUST_UDT_01_SP.xml", "QM_CUST",
                                            Cust_Columns() + QStringList{"부문코드", "SUBSITE_CD"},
                                            {changed + QStringList{kDept, kSite}}, true);
    ASSERT_TRUE(upd.ok) << upd.message.toStdString();
    rows = Cust_Search(*db, kDept, kSite, "전체", false);
    EXPECT_EQ(rows[0], changed);

    // Updating a customer that is gone reports it.
    QStringList ghost = customer("99", "없음");
    const DocCallResult none = Document_Call(*db, "QM_CUST_UDT_01_SP", "QM_CUST_UDT_01_SP.xml", "QM_CUST",
                                             Cust_Columns() + QStringList{"부문코드", "SUBSITE_CD"},
                                             {ghost + QStringList{kDept, kSite}}, true);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.returnValue, 1);
    EXPECT_FALSE(none.message.isEmpty());

    // Parameter names and values are paired by position: department, site, customer code.
    EXPECT_TRUE(Positional_Call(*db, "QM_CUST_DEL_01_SP", {"@AS_BuMunCode", "@AS_SUBSITE_CD", "@AN_CUST_CD"},
                                {kDept, kSite, "12"})
                    .ok);
    EXPECT_TRUE(Cust_Search(*db, kDept, kSite, "전체", false).isEmpty());
}

TEST_P(CustomersTest, SearchFiltersByKindAndUse)
{
    // Codes and names are deliberately in different orders: by code the list would begin with 나자재,
    // by name it begins with 가영업.
    insertCustomer(customer("1", "나자재", "자재"));
    insertCustomer(customer("2", "가영업", "영업"));
    QStringList unused = customer("3", "다영업", "영업");
    // The last value is the in-use flag.
    unused.last() = "N";
    insertCustomer(unused);
    // Same department but site 00002, so only the site condition can keep this row out of the
    // results.
    db->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND) VALUES ('000000000', '00002', "
             "'4', '라', '영업')");

    auto names = [](const QList<QStringList>& rows) {
        QStringList n;
        for (const QStringList& r : rows)
            n << r[2];
        return n;
    };
    EXPECT_EQ(names(Cust_Search(*db, kDept, kSite, "전체", false)), QStringList({"가영업", "나자재", "다영업"}));
    // The other kind drops out, while 다영업 stays although it is not in use, because the last
    // argument is false.
    EXPECT_EQ(names(Cust_Search(*db, kDept, kSite, "영업", false)), QStringList({"가영업", "다영업"}));
    // With true, only rows in use remain, which removes 다영업.
    EXPECT_EQ(names(Cust_Search(*db, kDept, kSite, "영업", true)), QStringList({"가영업"}));
}

TEST_P(CustomersTest, SitesBelongToTheirCustomerAndBlockItsDeletion)
{
    ASSERT_TRUE(insertCustomer(customer("11", "대림")).ok);
    ASSERT_TRUE(insertSite("11", "대림", "2", "세종 현장").ok);
    ASSERT_TRUE(insertSite("11", "대림", "10", "대평 현장").ok);
    // A site needs a name. The count of two below confirms that the refused call left no row
    // behind.
    const DocCallResult noName = insertSite("11", "대림", "12", "");
    EXPECT_FALSE(noName.ok);

    const QList<QStringList> sites = Fild_List(*db, kDept, kSite, "11");
    ASSERT_EQ(sites.size(), 2);
    EXPECT_EQ(sites[0][0], "세종 현장"); // numeric order: 2 before 10
    EXPECT_EQ(sites[1][Fild_Columns().indexOf("ORD_NM")], "발주");
    // The site row carries its own copy of the customer's name, taken from the value passed to the
    // insert.
    EXPECT_EQ(db->scalar("SELECT CUST_NM FROM QM_CUST_FILD WHERE FILD_CD = '10'").toString(), "대림");
    // An empty customer code gives no sites, not the sites of all customers.
    EXPECT_TRUE(Fild_List(*db, kDept, kSite, "").isEmpty());

    // Customer 11 still has sites 2 and 10, so the delete is refused and the customer stays in the
    // search.
    const DocCallResult refused = Positional_Call(
        *db, "QM_CUST_DEL_01_SP", {"@AS_BuMunCode", "@AS_SUBSITE_CD", "@AN_CUST_CD"}, {kDept, kSite, "11"});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(Cust_Search(*db, kDept, kSite, "전체", false).size(), 1);

    // Once both sites are gone the same customer delete succeeds, which shows that the sites were
    // what blocked it.
    for (const QString f : {"2", "10"})
        ASSERT_TRUE(Positional_Call(*db, "QM_CUST_FILD_DEL_01_SP", {"@AS_BuMunCode", "@AS_SUBSITE_CD", "@AN_FILD_CD"},
                                    {kDept, kSite, f})
                        .ok);
    EXPECT_TRUE(Positional_Call(*db, "QM_CUST_DEL_01_SP", {"@AS_BuMunCode", "@AS_SUBSITE_CD", "@AN_CUST_CD"},
                                {kDept, kSite, "11"})
                    .ok);
}

TEST_P(CustomersTest, KindChoicesComeFromTheSiteOption)
{
    // BSCONFIG defines the option and BSCONFIG_CB its two choices. Neither makes the choices
    // visible until BSCONFIG_SITE assigns the option to a site.
    db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM) VALUES ('0000000901', '거래처(영업)관민구분')");
    db->exec("INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1) VALUES ('0000000901', '거래처(영업)관민구분', 0, "
             "'관급')");
    db->exec("INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1) VALUES ('0000000901', '거래처(영업)관민구분', 1, "
             "'민수')");
    EXPECT_TRUE(Cust_KindChoices(*db, kDept, kSite).isEmpty()); // the site does not use the option
    db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD) VALUES ('000000000', '00001', '0000000901')");
    EXPECT_EQ(Cust_KindChoices(*db, kDept, kSite).size(), 2);
}

// An import meets customers and sites by name: a name already known (whatever its department or site) gives its
// code, a new one is registered once with one draw of the numbering. Names with apostrophes are values like any other.
TEST_P(CustomersTest, ImportFindsOrRegistersCustomersAndSites)
{
    // Reads the counter, which starts at 0 and goes up by one for a draw, so its value tells how
    // many draws were made.
    auto asks = [&](const char* key) {
        return db->scalar("SELECT CURRENT_NM FROM BSSEQUENCE WHERE PROG_CD = ?", {QString(key)}).toInt();
    };
    db->exec(
        "INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM) VALUES ('999999999', '00009', '7', '타지점')");

    // The cases run in order on the same table: the second finds what the first registered, and
    // asksAfter is the running total of draws, not the draws of one case.
    const struct
    {
        const char* name;
        const char* code;
        int asksAfter;
    } customers[] = {
        {"O'Neil 건설", "1", 1}, // new: drawn
        {"O'Neil 건설", "1", 1}, // known now: no draw
        {"타지점", "7", 1},      // another site's customer keeps its code
        {"o'neil 건설", "2", 2}, // names compare exactly
        {"", "", 2},             // no name, nothing registered
    };
    for (const auto& c : customers) {
        const CodeDraw d = Cust_FindOrRegister(*db, kDept, kSite, c.name, "2026-03-10");
        EXPECT_EQ(d.code, c.code) << c.name;
        EXPECT_TRUE(d.message.isEmpty()) << c.name;
        EXPECT_EQ(asks("QB_QMCUST"), c.asksAfter) << c.name;
    }
    // The caller gave only a name and a date; kind 영업, the own department and the in-use flag were
    // filled in by the registration.
    const RowSet cust = db->select("SELECT * FROM QM_CUST WHERE CUST_CD = '1'");
    ASSERT_EQ(cust.size(), 1);
    EXPECT_EQ(cust.text(0, "CUST_NM"), "O'Neil 건설");
    EXPECT_EQ(cust.text(0, "부문코드"), kDept);
    EXPECT_EQ(cust.text(0, "CUST_KIND"), "영업");
    EXPECT_EQ(cust.text(0, "IN_DATE"), "2026-03-10");
    EXPECT_EQ(cust.text(0, "UYN"), "Y");

    // These also build on one another. A site is identified by customer code and site name
    // together, and an empty site name counts as a name of its own, found again as code 3.
    const struct
    {
        const char* custCd;
        const char* site;
        const char* code;
    } sites[] = {
        {"1", "세종 'A'블록 현장", "1"},
        {"1", "세종 'A'블록 현장", "1"},
        {"7", "세종 'A'블록 현장", "2"}, // the same name under another customer is another site
        {"1", "", "3"},                  // the customer's unnamed site
        {"1", "", "3"},                  //
        {"", "어디", ""},                // no customer, no site
    };
    for (const auto& c : sites) {
        const CodeDraw d = CustFild_FindOrRegister(*db, kDept, kSite, c.custCd, "O'Neil 건설", c.site, "2026-03-10");
        EXPECT_EQ(d.code, c.code) << c.custCd << "/" << c.site;
        EXPECT_TRUE(d.message.isEmpty());
    }
    // Six calls lead to three draws and three rows: repeats and the call without a customer cost
    // no number.
    EXPECT_EQ(asks("QB_QMCUST_FILD"), 3);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST_FILD").toInt(), 3);
    EXPECT_EQ(db->scalar("SELECT CUST_NM FROM QM_CUST_FILD WHERE FILD_CD = '1'").toString(), "O'Neil 건설");
}

// A numbering that keeps handing out taken codes is asked a bounded number of times; the import then has the text's
// message and goes on, with nothing registered.
TEST_P(CustomersTest, RegistrationAsksTheNumberingABoundedNumberOfTimes)
{
    db->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM) VALUES (?, ?, '5', '있음')", {kDept, kSite});
    int calls = 0;
    // Replaces the numbering procedure with one that always answers 5, a code already taken above.
    // The lambda refers to the local counter, so it must not stay registered after this test.
    qcdb::ProcRegistry::add("Get_BsSequence", [&calls](ProcContext& ctx) {
        ++calls;
        ctx.setOutput("@rs_Values", "5");
        return 0;
    });
    const CodeDraw d = Cust_FindOrRegister(*db, kDept, kSite, "새 거래처", "2026-03-10");
    // Puts the real procedures back before the checks; the last step below and later tests need
    // the real numbering.
    qcdb::registerCoreProcedures();
    EXPECT_EQ(d.code, "");
    EXPECT_EQ(d.message, "거래처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!");
    // The limit is reached exactly, so neither an early stop nor an extra draw passes.
    EXPECT_EQ(calls, kCodeDrawAsks);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST WHERE CUST_NM = '새 거래처'").toInt(), 0);

    // A key that is not registered answers at once with its message.
    db->exec("DELETE FROM BSSEQUENCE WHERE PROG_CD = 'QB_QMCUST_FILD'");
    // Customer 5 exists, so the lookup gets as far as drawing a site code, and the numbering's own
    // message comes back unchanged.
    const CodeDraw f = CustFild_FindOrRegister(*db, kDept, kSite, "5", "있음", "현장", "2026-03-10");
    EXPECT_EQ(f.message, "프로그램이 등록되어있지 않습니다.");
}

// GoogleTest runs TEST_P cases only for a suite that is instantiated, so this line is what puts
// the tests above into the run.
QC_INSTANTIATE_DB_SUITE(CustomersTest);

} // namespace

} // namespace master_customers_test
