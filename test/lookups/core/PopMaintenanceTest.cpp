/*
 * Runs the add and delete routines for customers, their sites, staff and vehicles against a test
 * database, then reads the tables back with SQL. An add returns its messages, empty on success,
 * together with a reload flag and the column and value that locate the new row. The main fixture
 * works on the demo seed, so the expected codes and row counts build on the demo rows. A second
 * fixture starts without that seed to cover the first codes and a numbering that cannot be drawn.
 */
#include "lookups/core/PopMaintenance.h"
#include "common/TestDb.h"
#include "lookups/core/PopKinds.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"

#include <QSet>
#include <thread>

namespace lookups_pop_maintenance_test {

namespace {

// The first two values match 부문코드 and SUBSITE_CD in the SQL below, so rows inserted with '00002'
// belong to another site. The third is stored as PRODUCT_CD on new vehicles.
const PopContext kCtx{"000000000", "00001", "1-52P"};
// Passed in instead of being read from the clock, so the stored IN_DATE and IN_DT can be compared
// exactly.
const QString kToday = "2026-03-15";

class PopMaintenanceTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
    }
    // The entry's fields are, in order, code, name, site code and site name; an empty code asks
    // for a drawn one. The kind must be one that popKind knows, because its result is dereferenced
    // unchecked.
    PopEditResult addCust(const char* kind, const PopEntry& e)
    {
        return popAddCustomer(*db, *popKind(kind), kCtx, e, kToday);
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return db->scalar(sql, binds).toInt(); }
    int sitesOf(const QString& cust) { return count("SELECT COUNT(*) FROM QM_CUST_FILD WHERE CUST_CD = ?", {cust}); }
};

TEST_P(PopMaintenanceTest, SupplierWithoutPlantGetsDrawnCodesAndOneUnnamedPlant)
{
    const PopEditResult r = addCust("제조자명", {"", "유진기업(주)", "", ""});
    ASSERT_TRUE(r.messages.isEmpty()) << r.messages.join("|").toStdString();
    EXPECT_TRUE(r.reload);
    // The demo numbering stands at 20 for both keys.
    EXPECT_EQ(r.locateColumn, "FILD_CD");
    // The located value is the new site's code, not the customer's. Both are 21 here only because
    // the two separate numberings stand at the same value.
    EXPECT_EQ(r.locateValue, "21");
    const qcdb::RowSet c = db->select("SELECT * FROM QM_CUST WHERE CUST_NM = '유진기업(주)'");
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c.text(0, "CUST_CD"), "21");
    EXPECT_EQ(c.text(0, "CUST_KIND"), "자재");
    EXPECT_EQ(c.text(0, "KIND"), "원자재");
    EXPECT_EQ(c.text(0, "IN_DATE"), kToday);
    EXPECT_EQ(c.text(0, "UYN"), "Y");
    const qcdb::RowSet f = db->select("SELECT * FROM QM_CUST_FILD WHERE CUST_CD = '21'");
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f.text(0, "FILD_CD"), "21");
    EXPECT_EQ(f.text(0, "FILD_NM"), "");
    // The customer's name is copied onto the site row, even when the site itself has no name.
    EXPECT_EQ(f.text(0, "CUST_NM"), "유진기업(주)");
}

TEST_P(PopMaintenanceTest, DrawnCodesSkipCodesInUseAnywhere)
{
    // Starting the numbering from zero makes the first numbers drawn collide with codes already in
    // use.
    db->exec("UPDATE BSSEQUENCE SET CURRENT_NM = '0'");
    // Code 5 is used by a customer of another site: the whole table counts.
    db->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND) VALUES ('000000000', '00002', "
             "'5', '타공장 거래처', '영업')");
    const PopEditResult r = addCust("거래처명(영업)", {"", "(주)한양", "", "세종 행복청 현장"});
    ASSERT_TRUE(r.messages.isEmpty());
    // Customers 1-7 of the demo site and 5 of the other are taken.
    EXPECT_EQ(db->scalar("SELECT CUST_CD FROM QM_CUST WHERE CUST_NM = '(주)한양'").toString(), "8");
    // Unlike a supplier, which gets 원자재, a sales customer leaves KIND empty.
    EXPECT_EQ(db->scalar("SELECT KIND FROM QM_CUST WHERE CUST_NM = '(주)한양'").toString(), "");
    EXPECT_EQ(r.locateValue, "9"); // sites 1-8 are taken
}

TEST_P(PopMaintenanceTest, NamesAndCodesAreCheckedBeforeAnythingIsWritten)
{
    db->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND) VALUES ('000000000', "
             "'00002', '40', '타공장 공급사', '자재', '원자재')");
    // Counted after the extra supplier is inserted, so any later difference can only come from the
    // adds below.
    const int custs = count("SELECT COUNT(*) FROM QM_CUST");
    const int sites = count("SELECT COUNT(*) FROM QM_CUST_FILD");
    struct Case
    {
        // The kind also selects the wording: the last two cases hold the same entry but expect
        // different messages.
        const char* kind;
        PopEntry entry;
        const char* message;
    } cases[] = {
        {"제조자명", {"", "  ", "", "공장"}, "제조자명을 입력하시고 신규등록을 하세요!"},
        {"거래처명(영업)", {"", "", "", ""}, "거래처명을 입력하시고 신규등록을 하세요!"},
        {"생산공장명2", {"", "", "", ""}, "생산공장명을 입력하시고 신규등록을 하세요!"},
        // the same supplier name, whatever site holds it
        {"제조자명", {"", "타공장 공급사", "", ""}, "동일한 제조자명이 등록되있습니다. 다른이름으로 등록하세요!"},
        // a typed code held by another name
        {"제조자명", {"2", "다른이름", "", ""}, "동일한 코드코드가 등록되있습니다. 다른코드로 등록하세요!"},
        // a typed site code the customer already has
        {"제조자명", {"1", "쌍용C&E(주)", "2", "새공장"}, "동일한 코드가 등록되있습니다. 다른코드로 등록하세요!"},
        // a site name the customer already has
        {"제조자명",
         {"1", "쌍용C&E(주)", "", "동해공장"},
         "동일한 생산공장명이 등록되있습니다. 다른이름으로 등록하세요!"},
        {"생산공장명2",
         {"1", "쌍용C&E(주)", "", "동해공장"},
         "동일한 도시명이 등록되있습니다. 다른이름으로 등록하세요!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const PopEditResult r = addCust(c.kind, c.entry);
        EXPECT_FALSE(r.reload);
        // Comparing the whole list also proves that a refused add reports exactly one message.
        EXPECT_EQ(r.messages, QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CUST"), custs);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CUST_FILD"), sites);
    // Refused adds drew no numbers.
    EXPECT_EQ(db->scalar("SELECT CURRENT_NM FROM BSSEQUENCE WHERE PROG_CD = 'QB_QMCUST'").toString(), "20");
}

TEST_P(PopMaintenanceTest, SameNameInTheOtherTradeKindAndTypedCodesOfTheSameCustomer)
{
    // A sales customer's name can still be a supplier.
    EXPECT_TRUE(addCust("제조자명", {"", "(주)대림건설", "", "대림 레미콘공장"}).messages.isEmpty());
    // One row is the demo sales customer, the other the supplier just added under the same name.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CUST WHERE CUST_NM = '(주)대림건설'"), 2);
    // A typed code of an existing customer with its own name only adds a site; a typed code is stored whole.
    const PopEditResult r = addCust("제조자명", {"0001", "쌍용C&E(주)", "0031", "삼척공장"});
    ASSERT_TRUE(r.messages.isEmpty());
    // Typed codes lose their leading zeros: "0001" finds customer 1 instead of creating a second
    // one, and "0031" is stored as site 31.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CUST WHERE CUST_CD = '1'"), 1);
    // The two demo sites of customer 1 plus the one just added.
    EXPECT_EQ(sitesOf("1"), 3);
    EXPECT_EQ(r.locateValue, "31");
    // A new typed code makes a new customer with that code.
    EXPECT_TRUE(addCust("거래처명(영업)", {"77", "(주)세종산업개발", "", "금남 물류센터"}).messages.isEmpty());
    EXPECT_EQ(db->scalar("SELECT CUST_KIND FROM QM_CUST WHERE CUST_CD = '77'").toString(), "영업");
}

TEST_P(PopMaintenanceTest, FailedSiteInsertKeepsTheNewCustomerAndReportsTheProvidersText)
{
    // Site code 11 is taken by another customer of the same site: the primary key refuses it.
    const PopEditResult r = addCust("제조자명", {"", "성신양회(주)", "11", "단양공장"});
    // The text depends on the database provider, so only its presence is checked.
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_FALSE(r.messages[0].isEmpty());
    // Unlike a refused add, this one has already written the customer, so the list must be
    // reloaded despite the message.
    EXPECT_TRUE(r.reload);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CUST WHERE CUST_NM = '성신양회(주)'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CUST_FILD WHERE FILD_NM = '단양공장'"), 0);
}

TEST_P(PopMaintenanceTest, DeletingTheLastSiteDeletesTheCustomer)
{
    // The arguments after the context are customer code, then site code. Customer 1 starts with
    // sites 1 and 2, so this first delete must leave the customer in place.
    EXPECT_TRUE(popDeleteCustomerSite(*db, kCtx, "1", "1").isEmpty());
    EXPECT_EQ(sitesOf("1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CUST WHERE CUST_CD = '1'"), 1);
    EXPECT_TRUE(popDeleteCustomerSite(*db, kCtx, "1", "2").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CUST WHERE CUST_CD = '1'"), 0);
    // A customer listed without a site (empty site code) goes at once.
    db->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND) VALUES ('000000000', "
             "'00001', '50', '현장없는 공급사', '자재', '원자재')");
    EXPECT_TRUE(popDeleteCustomerSite(*db, kCtx, "50", "").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CUST WHERE CUST_CD = '50'"), 0);
}

TEST_P(PopMaintenanceTest, StaffCodesFollowTheHighestNumberOfTheWholeTable)
{
    // "10" sorts below "5" as text; the next code still follows the highest number.
    db->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER) VALUES ('000000000', '00002', '10', '한지민')");
    PopEditResult r = popAddStaff(*db, kCtx, {"", "윤서준", "", ""});
    ASSERT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(r.locateColumn, "MER");
    EXPECT_EQ(r.locateValue, "윤서준");
    // The numeric maximum is 10, which gives 11; a text maximum of "5" would have given 6.
    EXPECT_EQ(db->scalar("SELECT MER_CD FROM QM_MER WHERE MER = '윤서준'").toString(), "11");
    // Staff rows leave UYN empty, whereas a new customer gets "Y".
    EXPECT_TRUE(db->select("SELECT * FROM QM_MER WHERE MER = '윤서준'").text(0, "UYN").isEmpty());

    // This name belongs to the row inserted above for site 00002.
    EXPECT_EQ(popAddStaff(*db, kCtx, {"", "한지민", "", ""}).messages,
              QStringList{"동일한 자료가 등록되있습니다. 다른이름으로 등록하세요!"});
    EXPECT_EQ(popAddStaff(*db, kCtx, {"3", "강하늘", "", ""}).messages,
              QStringList{"동일한 담당자코드가 등록되있습니다. 다른코드로 등록하세요!"});
    // A name made only of spaces counts as missing.
    EXPECT_EQ(popAddStaff(*db, kCtx, {"", " ", "", ""}).messages,
              QStringList{"담당자명을 입력하시고 신규등록을 하세요!"});
    // The same name was refused above because of its code, so it succeeds now only if that attempt
    // wrote nothing.
    r = popAddStaff(*db, kCtx, {"0020", "강하늘", "", ""});
    ASSERT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(db->scalar("SELECT MER_CD FROM QM_MER WHERE MER = '강하늘'").toString(), "20");

    EXPECT_TRUE(popDeleteStaff(*db, kCtx, "20").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_MER WHERE MER = '강하늘'"), 0);
}

TEST_P(PopMaintenanceTest, VehiclesAddAndDelete)
{
    PopEditResult r = popAddVehicle(*db, kCtx, {"", "세종56다7890", "", ""}, kToday);
    ASSERT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(r.locateColumn, "CAR_NM");
    const qcdb::RowSet rs = db->select("SELECT * FROM QM_CAR WHERE CAR_NM = '세종56다7890'");
    ASSERT_EQ(rs.size(), 1);
    // The demo seed holds three vehicles, and the next code is 4.
    EXPECT_EQ(rs.text(0, "CAR_CD"), "4");
    EXPECT_EQ(rs.text(0, "PRODUCT_CD"), "1-52P");
    EXPECT_EQ(rs.text(0, "IN_DT"), kToday);
    EXPECT_EQ(popAddVehicle(*db, kCtx, {"", "세종56다7890", "", ""}, kToday).messages,
              QStringList{"동일한 자료가 등록되있습니다. 다른번호로 등록하세요!"});
    EXPECT_EQ(popAddVehicle(*db, kCtx, {"2", "세종99라0000", "", ""}, kToday).messages,
              QStringList{"동일한 차량코드가 등록되있습니다. 다른코드로 등록하세요!"});
    EXPECT_EQ(popAddVehicle(*db, kCtx, {"", "", "", ""}, kToday).messages,
              QStringList{"차량번호를 입력하시고 신규등록을 하세요!"});
    EXPECT_TRUE(popDeleteVehicle(*db, kCtx, "4").isEmpty());
    // Back to the three demo vehicles: the refused adds left no rows behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CAR"), 3);
}

TEST_P(PopMaintenanceTest, TwoClientsAddingAtOnceNeverShareACode)
{
    constexpr int kEach = 15;
    const QString connection = qctest::lastConnectionString(GetParam());
    // Each thread opens its own connection and writes only to its own error list, so the lists
    // need no lock.
    auto addMany = [&](const QString& prefix, QStringList* errors) {
        QString error;
        auto conn = qcdb::QcDatabase::open(connection, &error);
        if (!conn) {
            *errors << error;
            return;
        }
        for (int i = 0; i < kEach; ++i) {
            // Caught inside the loop because an exception that leaves a thread's function ends the
            // whole process; the remaining adds still run.
            try {
                // The prefix keeps the two threads' names apart, so the duplicate name check
                // cannot refuse an add and only the codes compete.
                PopEditResult r = popAddVehicle(*conn, kCtx, {"", prefix + QString::number(i), "", ""}, kToday);
                *errors << r.messages;
                r = popAddStaff(*conn, kCtx, {"", prefix + "담당" + QString::number(i), "", ""});
                *errors << r.messages;
            } catch (const qcdb::DbError& e) {
                *errors << e.text();
            }
        }
    };
    QStringList errorsA, errorsB;
    std::thread a(addMany, "A", &errorsA);
    std::thread b(addMany, "B", &errorsB);
    // Both threads must finish before their error lists are read and the rows counted.
    a.join();
    b.join();
    EXPECT_TRUE(errorsA.isEmpty()) << errorsA.join("|").toStdString();
    EXPECT_TRUE(errorsB.isEmpty()) << errorsB.join("|").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_CAR"), 3 + 2 * kEach);
    // With 15 adds per thread both counts must be 3 + 30 = 33; a code used twice would make the
    // distinct count smaller than the row count.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT CAR_CD) FROM QM_CAR"), 3 + 2 * kEach);
    // Five demo staff plus 30 added ones gives 35 distinct codes.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT MER_CD) FROM QM_MER"), 5 + 2 * kEach);
}

QC_INSTANTIATE_DB_SUITE(PopMaintenanceTest);

// Does not request the demo seed or register procedures in its set-up; a test that needs them
// registers them itself.
class PopEmptyMaintenanceTest : public qctest::DbTest
{
};

TEST_P(PopEmptyMaintenanceTest, FirstCodesOfEmptyTablesAreOne)
{
    EXPECT_TRUE(popAddStaff(*db, kCtx, {"", "홍길동", "", ""}).messages.isEmpty());
    EXPECT_TRUE(popAddVehicle(*db, kCtx, {"", "세종11가1111", "", ""}, kToday).messages.isEmpty());
    // No WHERE is needed, since the row just added is the only one in the table.
    EXPECT_EQ(db->scalar("SELECT MER_CD FROM QM_MER").toString(), "1");
    EXPECT_EQ(db->scalar("SELECT CAR_CD FROM QM_CAR").toInt(), 1);
}

TEST_P(PopEmptyMaintenanceTest, UnregisteredNumberingStopsTheAddWithAMessage)
{
    qcdb::registerCoreProcedures();
    const PopEditResult r = popAddCustomer(*db, *popKind("제조자명"), kCtx, {"", "유진기업(주)", "", ""}, kToday);
    EXPECT_EQ(r.messages, QStringList{"거래처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!"});
    // When no customer code can be drawn, the add ends before the customer row is written.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0);
}

QC_INSTANTIATE_DB_SUITE(PopEmptyMaintenanceTest);

} // namespace

} // namespace lookups_pop_maintenance_test
