// The QC day plan's two readers and the dispatch of the site's option value: the ERP's 출하예정표뷰 on SQLite,
// PostgreSQL and PostgreSQL through ODBC (the path a plant's SQL Server takes), the shipping program's CHULHACR in a
// year file (SQLite's stand-in, CI's Firebird), each mapped onto the one row writer; a source that cannot be read names
// itself, changes nothing and stores nothing.
#include "shipping/dayplan/core/DayPlanReaders.h"
#include "DayPlanFixture.h"
#include "ErpPlanFixture.h"
#include "YearFileFixture.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"

#include <QDir>
#include <QFile>

namespace dayplantest {
namespace shipping_day_plan_readers_test {
using namespace shipping;
namespace {

// The day of each plan and CHULHACR row the fixtures below insert. The tests ask for 2026-03-11
// when they need a day without rows, and the year file test names its file SHIP2026.GDB after this
// day's year, so a new date here has to be carried over to both.
const QString kDay = QStringLiteral("2026-03-10");

// The data module of an import: only its alias file, in this program's folder.
void installAliases(const QString& text)
{
    // Destroying first gives each call a new module: the year file test calls this once per case
    // with other aliases, and a kept module could still hold those of the case before. The module
    // is created before its alias file is written, so these tests rely on the aliases being read
    // later, at the import.
    TERPSetData::destroy();
    TERPSetData::create();
    IniPath = qctest::tempDir() + "/INI/";
    QDir().mkpath(IniPath);
    // WriteOnly truncates, so the text replaces the aliases of an earlier call. The local QFile
    // flushes and closes when the function returns, before the caller starts its import. A failed
    // ASSERT here returns from this helper alone; the calling test is marked failed but runs on.
    QFile ini(TERPSetData::aliasFilePath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text.toUtf8());
}

// The parameter names the way to the ERP. ERP tables and QC tables share one database: for
// "PgViaOdbc" the QC side opens it as PostgreSQL and the reader goes through a second connection
// over ODBC; for the other values reader and writer use the same connection. A test reads with
// erp() and writes with qc, never the other way round.
class DayPlanErpReaderTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        odbc = GetParam() == "PgViaOdbc";
        qc = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        qcdb::registerCoreProcedures();
        registerDayPlanProcedures();
        prepareQc(*qc);
        plan = planGrid();
        // Converts the SQL from UTF-8 because the table and column names are Korean. Apostrophes
        // inside the literals are doubled for SQL, so 'O''Neil 건설' is stored as O'Neil 건설, the
        // form the tests compare with.
        auto run = [this](const char* sql, const QVariantList& binds = {}) { qc->exec(QString::fromUtf8(sql), binds); };
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES ('1', 'C01', '가나건설')");
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES ('1', 'C02', 'O''Neil 건설')");
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명, 납품처전화번호) VALUES "
            "('1', 'C01', 'S1', '아파트', '1공구', '02-111')");
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명) VALUES ('1', 'C02', 'S2', "
            "'D''Amico 현장', '')");
        const struct
        {
            const char* code;
            const char* name;
            const char* standard;
        } products[] = {
            {"30000123", "레미콘", "25-24-150"}, {"5", "레미콘", "25-30-180"}, {"400001", "아스콘", "WC-1"}};
        for (const auto& p : products)
            run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES ('1', ?, ?, ?)",
                {p.code, p.name, p.standard});
        // An order ties a plan to its customer, site and product, and through the product to the
        // mix: O1 leads to 25-24-150, O2 to 25-30-180 and O3 to asphalt. A plan row itself carries
        // only the order number, so changing an order here changes what several plans are expected
        // to give.
        const struct
        {
            const char* order;
            const char* customer;
            const char* site;
            const char* product;
        } orders[] = {{"O1", "C01", "S1", "30000123"}, {"O2", "C02", "S2", "5"}, {"O3", "C01", "S1", "400001"}};
        for (const auto& o : orders)
            run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드, 삭제구분) "
                "VALUES ('1', 3, ?, ?, ?, ?, '정상')",
                {o.order, o.customer, o.site, o.product});
        // 007 with its design code and the ERP's own standards; 8 and 9 without a design code.
        const struct
        {
            // Plan 9 has two blanks as its design code, not an empty text, and is still expected
            // to take its code from the product, so blanks count as no code. Plan 10 belongs to
            // the asphalt order O3: four rows are stored and three are read.
            int seq;
            const char* planNo;
            const char* order;
            const char* designCode;
            double planned;
            double shipped;
            const char* air;
        } plans[] = {{1, "007", "O1", "0457", 12, 6.5, "4.5±1.5%"},
                     {2, "8", "O1", "", 20, 0, ""},
                     {3, "9", "O2", "  ", 7.25, 1, ""},
                     {4, "10", "O3", "", 5, 0, ""}};
        for (const auto& p : plans)
            run("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, "
                "설계번호, 설계코드, 예정량, 출하량, 혼화재료1, 혼화재료2, 콘크리트구분, 공기량기준, 염화물량, "
                "혼화제코드, "
                "현장조건) VALUES ('1', '01', 3, ?, ?, ?, ?, 'A-1', ?, ?, ?, 'FA', 'SLAG', '고강도콘크리트', ?, "
                "'0.20 이하', 'AD1', '펌프카')",
                {kDay, p.seq, p.planNo, p.order, p.designCode, p.planned, p.shipped, p.air});
        // The plan rows hold the admixture's code AD1; the grid is expected to show the name
        // stored here, which the ERP's view supplies as 혼화제명.
        run("INSERT INTO 혼화제구분 (혼화제코드, 혼화제명) VALUES ('AD1', '고성능감수제')");
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
    }
    // The data module is global to the process, so aliases left by one test would reach the next.
    // This runs after tests that never created the module as well.
    void TearDown() override { TERPSetData::destroy(); }
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *qc; }
    QString erpConnection() const
    {
        return viaOdbc ? viaOdbc->connectionString() : qctest::lastConnectionString(odbc ? "PostgreSQL" : GetParam());
    }
    DayPlanRead read(DayPlanImportMode mode = DayPlanImportMode::Plan) { return dayPlanReadErp(erp(), kDay, mode); }
    // Writes the deliveries one by one with dayPlanMerge, without the undo of a whole import that
    // dayPlanMergeAll gives. It does not look at r.message: after a failed read nothing is merged,
    // and the caller notices only by the rows it then checks.
    void mergeAll(const DayPlanRead& r)
    {
        for (const DayPlanImportRow& row : r.rows)
            dayPlanMerge(*qc, *plan, context(), row);
    }
    // Searches by the plan number as the grid holds it, so the ERP's "007" has to be asked for as
    // "7". Row 0 is the header and is passed over; -1 means that no row has the number, which a
    // caller must check before it relies on the row.
    int rowOf(const char* planNo) const
    {
        for (int r = 1; r < plan->rowCount(); ++r)
            if (cell(*plan, "ORD_NO", r) == planNo)
                return r;
        return -1;
    }
    // The view with only the columns given (a plant's ERP may lack some).
    void narrowView(const QString& columns)
    {
        // The view is dropped and made again under its own name, so its rows need another source
        // first. The copy keeps every column of the full view and stays in the database, which
        // lets a test build a second view from it with a different set of columns.
        qc->exec("CREATE TABLE 예정원본 AS SELECT * FROM 출하예정표뷰");
        qc->exec("DROP VIEW 출하예정표뷰");
        qc->exec("CREATE VIEW 출하예정표뷰 AS SELECT " + columns + " FROM 예정원본");
    }
    bool odbc = false;
    std::unique_ptr<qcdb::QcDatabase> qc;
    // Null unless the parameter is "PgViaOdbc"; erp() and erpConnection() choose by it. SetUp
    // asserts that it opened, so no test body of the ODBC run falls back to the native connection
    // unnoticed.
    std::unique_ptr<qcdb::QcDatabase> viaOdbc;
    std::unique_ptr<QcGridModel> plan;
};

TEST_P(DayPlanErpReaderTest, TheConcreteRowsOfTheDayMappedOntoThePlan)
{
    const DayPlanRead r = read();
    ASSERT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    ASSERT_EQ(r.rows.size(), 3) << "the asphalt plan is no delivery of concrete";
    mergeAll(r);
    ASSERT_EQ(plan->rowCount() - 1, 3);

    const struct
    {
        // The expected mix shows which source won. Code 0457 under REF-1 is a QC design with mix
        // 25-30-180, but this plan has design number A-1, so the row keeps the product's
        // 25-24-150. The ERP rows bring no slump standard; 150 ± 25 follows from the last figure
        // of that mix.
        const char* planNo;
        const char* column;
        const char* value;
    } cases[] = {
        // "007" is written "7"; the ERP's design number, code and mix; its standards with the air's "%" dropped.
        {"7", "SERKE_NO", "A-1"},
        {"7", "SERKE_CD", "0457"},
        {"7", "JAEPUM_CD", "0123"},
        {"7", "BEAHAPBI", "25-24-150"},
        {"7", "CON_GB", "고강도콘크리트"},
        {"7", "AIR_GM", "4.5±1.5"},
        {"7", "YUMHWAMUL_ST", "0.20 이하"},
        {"7", "SLUMP_ST", "150 ± 25"},
        {"7", "ORD_QT", "12.00"},
        {"7", "ORDOUT_QT", "6.50"},
        {"7", "B1", "FA"},
        {"7", "B2", "SLAG"},
        {"7", "AD1", "고성능감수제"},
        {"7", "CUST_NM", "가나건설"},
        {"7", "FILD_NM", "아파트"},
        {"7", "INFILD_NM", "1공구"},
        {"7", "INFILD_TEL", "02-111"},
        {"7", "REMARK", "펌프카"},
        {"7", "CHK_STR", "N"},
        // An empty design code: the last four characters of an eight-character product code.
        {"8", "SERKE_CD", "0123"},
        {"8", "JAEPUM_CD", "0123"},
        // A one-character product code: three zeros before it as design code, alone as product code.
        {"9", "SERKE_CD", "0005"},
        {"9", "JAEPUM_CD", "5"},
        {"9", "ORD_QT", "7.25"},
        {"9", "CUST_NM", "O'Neil 건설"},
        {"9", "FILD_NM", "D'Amico 현장"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell(*plan, c.column, rowOf(c.planNo)), QString::fromUtf8(c.value)) << c.planNo << " " << c.column;
    // The import registers nothing; the day's save registers the customer with an apostrophe once and stores the row
    // with its codes.
    EXPECT_TRUE(cell(*plan, "CUST_CD", rowOf("9")).isEmpty());
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0);
    const DaySaved saved = saveDay(*qc, *plan);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST WHERE CUST_NM = ?", {"O'Neil 건설"}).toInt(), 1);
    // The join returns the row only if its customer code leads to O'Neil 건설, its site code to
    // D'Amico 현장, and that site is registered under the same customer. A missing code, or a site
    // filed under another customer, would give no row.
    const qcdb::RowSet stored =
        qc->select("SELECT C.CUST_CD, F.FILD_CD FROM QM_QCC_0001_ITEMS I JOIN QM_CUST C ON C.CUST_CD = I.CUST_CD "
                   "JOIN QM_CUST_FILD F ON F.FILD_CD = I.FILD_CD AND F.CUST_CD = C.CUST_CD WHERE I.ORD_NO = '9' "
                   "AND C.CUST_NM = ? AND F.FILD_NM = ?",
                   {"O'Neil 건설", "D'Amico 현장"});
    EXPECT_EQ(stored.size(), 1);
}

TEST_P(DayPlanErpReaderTest, APlanNumberMatchesItsIntegerAndAShippedImportTouchesOnlyTheShippedQuantity)
{
    // The grid holds plan "7", confirmed, with QC's own binder 3; and plan "8".
    setCell(*plan, "ORD_NO", 1, "7");
    // The confirmation serves two checks: the shipped import must leave it at Y, while the later
    // plan import must take it back to N. The design code 0999 differs from the ERP's 0457 for the
    // same reason, so a kept cell and a refilled one can be told apart.
    setCell(*plan, "CHK_STR", 1, "Y");
    setCell(*plan, "B3", 1, "CaCO3");
    setCell(*plan, "SERKE_CD", 1, "0999");
    plan->addRow();
    setCell(*plan, "ORD_NO", 2, "8");
    setCell(*plan, "CHK_STR", 2, "Y");
    setCell(*plan, "ORD_QT", 2, "1.00");

    mergeAll(read(DayPlanImportMode::Shipped));
    ASSERT_EQ(plan->rowCount() - 1, 3) << "\"007\" found row 7; 9 was added";
    EXPECT_EQ(cell(*plan, "ORDOUT_QT", 1), "6.50");
    EXPECT_EQ(cell(*plan, "SERKE_CD", 1), "0999");
    EXPECT_EQ(cell(*plan, "CHK_STR", 1), "Y");
    EXPECT_EQ(cell(*plan, "ORD_QT", 2), "1.00");
    // The ERP's shipped quantity of plan 8 is 0 and is written as "0.00": a zero is a value to
    // store, not a sign to skip the row. The planned 1.00 stays although the ERP has 20, since
    // this mode leaves the planned quantity of a known row alone.
    EXPECT_EQ(cell(*plan, "ORDOUT_QT", 2), "0.00");
    EXPECT_EQ(cell(*plan, "SERKE_CD", 3), "0005") << "a plan the grid does not have comes in full";

    // The plan import refills the rows it finds and keeps the columns the ERP does not bring.
    mergeAll(read(DayPlanImportMode::Plan));
    // The plan import finds 7, 8 and also 9, which the shipped import had added, so the count
    // stays at three. Running both modes in turn on one grid must not double a delivery.
    ASSERT_EQ(plan->rowCount() - 1, 3);
    EXPECT_EQ(cell(*plan, "ORD_NO", 1), "7");
    EXPECT_EQ(cell(*plan, "SERKE_CD", 1), "0457");
    EXPECT_EQ(cell(*plan, "CHK_STR", 1), "N");
    EXPECT_EQ(cell(*plan, "B3", 1), "CaCO3");
}

TEST_P(DayPlanErpReaderTest, AViewWithoutTheOptionalStandardsGivesTheParsedOnesAndOneWithoutAColumnNamesItself)
{
    // The list leaves out 콘크리트구분, 공기량기준 and 염화물량. The ERP's own values differ from the expected
    // ones, 고강도콘크리트 against 보통콘크리트 and 0.20 against 0.30, so a reader that still got them from
    // somewhere would fail here. The air standard differs only in its blanks: 4.5±1.5 from the
    // ERP, 4.5 ± 1.5 when derived.
    narrowView(
        "출하예정일, 제품명, 예정번호, 설계번호, 설계코드, 제품코드, 규격명, 예정량, 출하량, 혼화재료1, 혼화재료2, "
        "혼화제명, 거래처명, 납품처명, 현장전화, 현장명, 현장조건");
    mergeAll(read());
    const int row = rowOf("7");
    ASSERT_GT(row, 0);
    EXPECT_EQ(cell(*plan, "CON_GB", row), "보통콘크리트");
    EXPECT_EQ(cell(*plan, "AIR_GM", row), "4.5 ± 1.5");
    EXPECT_EQ(cell(*plan, "YUMHWAMUL_ST", row), "0.30 이하");

    // This view also lacks 납품처명, which the reader cannot do without: the read gives no rows and
    // names the column, where the three standards left out before were quietly replaced.
    qc->exec("DROP VIEW 출하예정표뷰");
    qc->exec("CREATE VIEW 출하예정표뷰 AS SELECT 출하예정일, 제품명, 예정번호, 설계번호, 설계코드, 제품코드, 규격명, "
             "예정량, 출하량, 혼화재료1, 혼화재료2, 혼화제명, 거래처명, 현장전화, 현장명, 현장조건 FROM 예정원본");
    const DayPlanRead r = read();
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_EQ(r.message, "ERP 출하예정표 자료를 가져올수 없습니다.\n납품처명 항목이 없습니다.");
    // The view still lacks 납품처명 here, yet the answer is that the day has no data. An empty day is
    // therefore reported ahead of a missing column, and the order of the two checks in the reader
    // matters to this line.
    EXPECT_EQ(dayPlanReadErp(erp(), "2026-03-11", DayPlanImportMode::Plan).message,
              "출하예정표자료가 없습니다!\n\r확인하세요!");
}

TEST_P(DayPlanErpReaderTest, TheImportThroughTheDataModulesErpAlias)
{
    installAliases("[TARVOERPPRO]\nConnection=" + erpConnection() + "\n");
    // A number and a confirmation keep row 1 from being the free row. Left empty, it would take
    // the first delivery, and the check that the day's own row survives would have nothing to look
    // at.
    setCell(*plan, "ORD_NO", 1, "1");
    setCell(*plan, "CHK_STR", 1, "Y");
    const DayPlanImportOutcome out = dayPlanImport(*qc, *plan, context(), kDay, "SQL", DayPlanImportMode::Plan);
    EXPECT_TRUE(out.messages.isEmpty()) << out.messages.join('|').toStdString();
    EXPECT_EQ(out.rowsMerged, 3);
    EXPECT_EQ(cell(*plan, "ORD_NO", 1), "1") << "a row of the day before the import stays";
    EXPECT_GT(rowOf("7"), 0);
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS").toInt(), 0) << "nothing is stored by an import";
}

// An import writes nothing; the day's save registers its new customers and sites in the same write as the day's rows.
// A registration the QC database refuses undoes the whole save: no row of the day, no customer or site, the numbering
// as before, and the plan grid keeps the import for the next try. A delivery that fails while it is merged (a read the
// QC database refuses) undoes the whole import, and the message names the delivery.
TEST_P(DayPlanErpReaderTest, ARefusedRegistrationUndoesTheWholeSave)
{
    installAliases("[TARVOERPPRO]\nConnection=" + erpConnection() + "\n");
    // The QC database refuses the registration of the third delivery's customer.
    if (GetParam() == "SQLite") {
        // The trigger refuses only names that begin with O. The save can thus register 가나건설 of the
        // earlier deliveries before it fails, and the counts below check that this finished part
        // is undone too. A trigger refusing every name would fail at the first customer and leave
        // nothing to roll back.
        qc->exec("CREATE TRIGGER QM_CUST_REFUSED BEFORE INSERT ON QM_CUST WHEN NEW.CUST_NM LIKE 'O%' "
                 "BEGIN SELECT RAISE(ABORT, 'customer refused'); END");
    } else {
        // PostgreSQL needs a function for the trigger to call, and it has to exist before CREATE
        // TRIGGER names it. This branch also serves "PgViaOdbc", whose QC database is PostgreSQL.
        qc->exec("CREATE OR REPLACE FUNCTION qm_cust_refused() RETURNS trigger AS $$ BEGIN IF NEW.CUST_NM LIKE 'O%' "
                 "THEN RAISE EXCEPTION 'customer refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        qc->exec("CREATE TRIGGER qm_cust_refused BEFORE INSERT ON QM_CUST FOR EACH ROW EXECUTE FUNCTION "
                 "qm_cust_refused()");
    }
    const QString sequence = "SELECT CURRENT_NM FROM BSSEQUENCE WHERE PROG_CD = 'QB_QMCUST'";
    const QString numberBefore = qc->scalar(sequence).toString();
    // All three deliveries are merged although the trigger is already in place, because the import
    // only looks customers up and leaves inserting them to the save.
    const DayPlanImportOutcome out = dayPlanImport(*qc, *plan, context(), kDay, "SQL", DayPlanImportMode::Plan);
    EXPECT_EQ(out.rowsMerged, 3) << out.messages.join('|').toStdString();
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0);
    EXPECT_EQ(qc->scalar(sequence).toString(), numberBefore);
    // Flattens the grid to a list, header row included: the text of each cell, the state of its
    // check box if it has one, and the changed mark of each row. Comparing two such lists catches
    // a lost tick or mark and an added row, which a comparison of texts alone could miss.
    auto grid = [&] {
        QStringList cells;
        for (int r = 0; r < plan->rowCount(); ++r) {
            for (int c = 0; c < plan->colCount(); ++c)
                cells << plan->cellText(c, r) +
                             (plan->hasCheckBox(c, r) ? (plan->isChecked(c, r) ? "[v]" : "[ ]") : "");
            cells << (plan->changedMark(r) ? "*" : "-");
        }
        return cells;
    };
    const QStringList imported = grid();

    const DaySaved refused = saveDay(*qc, *plan);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message.contains("customer refused")) << refused.message.toStdString();
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0) << "가나건설 of the first two deliveries";
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST_FILD").toInt(), 0);
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS").toInt(), 0);
    EXPECT_EQ(qc->scalar(sequence).toString(), numberBefore) << "the numbering is undone with the registrations";
    // The snapshot dates from after the import and before the save. Equality means the failed save
    // left no new codes in the cells and did not clear the changed marks, so the second save below
    // starts from the same grid.
    EXPECT_EQ(grid(), imported);

    // Once the QC database takes the customer, the same save goes through whole, each customer registered once.
    qc->exec(GetParam() == "SQLite" ? "DROP TRIGGER QM_CUST_REFUSED" : "DROP TRIGGER qm_cust_refused ON QM_CUST");
    const DaySaved again = saveDay(*qc, *plan);
    EXPECT_TRUE(again.ok()) << again.message.toStdString();
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 2);
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS").toInt(), 3);
    EXPECT_EQ(qc->scalar("SELECT COUNT(DISTINCT CUST_CD) FROM QM_QCC_0001_ITEMS WHERE CUST_NM = '가나건설'").toInt(),
              1);
}

TEST_P(DayPlanErpReaderTest, AFailureWhileMergingUndoesTheWholeImport)
{
    // A confirmed row of the day, edited and not yet saved, that the import would have updated.
    setCell(*plan, "ORD_NO", 1, "7");
    // The first delivery of the import has plan number 7 and another customer, so it overwrites
    // this row before the failure, while the second adds a row. The undo has to restore old
    // contents, the tick and the unsaved-change mark as well as remove what was added.
    setCell(*plan, "CUST_NM", 1, "이전거래처");
    setCell(*plan, "CHK_STR", 1, "Y");
    plan->setChecked(Grid_ColByName(*plan, "CHK"), 1, true);
    plan->setChangedMark(1, true);
    auto grid = [&] {
        QStringList cells;
        for (int r = 0; r < plan->rowCount(); ++r) {
            for (int c = 0; c < plan->colCount(); ++c)
                cells << plan->cellText(c, r) +
                             (plan->hasCheckBox(c, r) ? (plan->isChecked(c, r) ? "[v]" : "[ ]") : "");
            cells << (plan->changedMark(r) ? "*" : "-");
        }
        return cells;
    };
    const QStringList gridBefore = grid();
    const QStringList customers{"가나건설", "가나건설", "O'Neil 건설"};
    DayPlanImportOutcome out;
    dayPlanMergeAll(
        *qc, *plan, context(), 3,
        [&](int i, DayPlanImportRow& row, QString*) {
            // The index counts from 0 and the message from 1, so a failure at i == 2 is reported
            // as the 3번째 delivery. Throwing at the last of three means two deliveries are already
            // in the grid, and rowsMerged must still come back as 0.
            if (i == 2)
                throw qcdb::DbError("read refused");
            row.customer = customers[i];
            row.planNo = QString::number(7 + i);
            return true;
        },
        out);
    EXPECT_EQ(out.rowsMerged, 0);
    EXPECT_TRUE(out.merged.isEmpty());
    EXPECT_TRUE(out.summary.isEmpty());
    ASSERT_EQ(out.messages.size(), 1);
    EXPECT_TRUE(out.messages[0].startsWith("3번째 출하자료를 가져오지 못해 가져오기를 취소했습니다. 출하예정표는 "
                                           "가져오기 전 그대로이고, 거래처와 납품처도 등록하지 않았습니다.\n"))
        << out.messages[0].toStdString();
    EXPECT_TRUE(out.messages[0].contains("read refused")) << out.messages[0].toStdString();
    EXPECT_EQ(grid(), gridBefore);
}

TEST_P(DayPlanErpReaderTest, AnUnreachableErpIsNamedAndChangesNothing)
{
    // A port nobody listens on; the connection fails at once.
    installAliases("[TARVOERPPRO]\nConnection=Provider=PostgreSQL;Data Source=127.0.0.1,1;Initial Catalog=erp;"
                   "User ID=qc;Password=qc\n");
    setCell(*plan, "ORD_NO", 1, "3");
    setCell(*plan, "CHK_STR", 1, "Y");
    const DayPlanImportOutcome out = dayPlanImport(*qc, *plan, context(), kDay, "SQL", DayPlanImportMode::Plan);
    ASSERT_EQ(out.messages.size(), 1);
    EXPECT_TRUE(out.messages[0].startsWith("ERP 출하예정표 자료를 가져올수 없습니다.\n"))
        << out.messages[0].toStdString();
    EXPECT_EQ(out.rowsMerged, 0);
    // Two rows are the header and the day's own row. The ERP could not be reached, so nothing was
    // merged, and the confirmed plan 3 is still in its place.
    EXPECT_EQ(plan->rowCount(), 2);
    EXPECT_EQ(cell(*plan, "ORD_NO", 1), "3");
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0);
}

// The parameter itself becomes the end of each test's name. GoogleTest accepts only letters,
// digits and underscores there, so a new backend name must keep to them.
INSTANTIATE_TEST_SUITE_P(Erp, DayPlanErpReaderTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// CHULHACR rows as the year file holds them: a set number or only the product's, with or without a design number of
// their own.
void fillChulhacr(qcdb::QcDatabase& zemo, bool designNoColumn)
{
    // The rows go in as 2, 1, 3, but the checks expect plan 1 in grid row 1, so they depend on the
    // reader ordering by DISPLAYNO. The set numbers cover an empty text, a real code and a single
    // blank; the empty and the blank one both fall back to MARKNUM.
    const struct
    {
        int no;
        const char* setNo;
        const char* markNo;
        const char* designNo;
    } rows[] = {{2, "", "0123", ""}, {1, "0457", "0999", ""}, {3, " ", "0123", "OTHER-2"}};
    for (const auto& r : rows) {
        QString columns = "CREATEDAY, DISPLAYNO, PANMEACHER, NAPPUMCHER, SETMARKNUM, MARKNUM, FUTUREYANG, CHULHAYANG, "
                          "HONJERYO1, HONJERYO2, BIGO, BIGO2";
        QString values = "?, ?, 'O''Neil 건설', '현장''A', ?, ?, 30, 12.5, 'FA', 'SLAG', '02-222', '2공구'";
        QVariantList binds{kDay, r.no, r.setNo, r.markNo};
        // Column, placeholder and value are added together and last, because the binds go by
        // position. The column may be named only if the table was made with it; otherwise the
        // INSERT itself fails.
        if (designNoColumn) {
            columns += ", SERKE_NO";
            values += ", ?";
            binds << r.designNo;
        }
        zemo.exec("INSERT INTO CHULHACR (" + columns + ") VALUES (" + values + ")", binds);
    }
}

// The rows of CHULHACR through the writer, checked by plan number; a year file without SERKE_NO takes the reference
// design number for every row.
void expectChulhacrDay(QcGridModel& plan, bool designNoColumn)
{
    ASSERT_EQ(plan.rowCount() - 1, 3);
    const struct
    {
        // With the optional column present, rows 1 and 2 still expect REF-1 because their design
        // number is empty. Row 3 shows the difference: code 0123 gives 25-21-120 under OTHER-2 and
        // 25-24-150 under REF-1, so the same code leads to another mix when the number is read.
        int row;
        const char* column;
        const char* value;
    } cases[] = {
        {1, "ORD_NO", "1"},
        {1, "SERKE_CD", "0457"}, // the set number
        {1, "JAEPUM_CD", "0999"},
        {1, "SERKE_NO", "REF-1"},
        {1, "BEAHAPBI", "25-30-180"},
        {1, "SLUMP_ST", "180 ± 25"},
        {1, "ORD_QT", "30.00"},
        {1, "ORDOUT_QT", "12.50"},
        {1, "B1", "FA"},
        {1, "B2", "SLAG"},
        {1, "INFILD_TEL", "02-222"},
        {1, "INFILD_NM", "2공구"},
        {1, "CUST_NM", "O'Neil 건설"},
        {1, "FILD_NM", "현장'A"},
        {1, "CHK_STR", "N"},
        {2, "ORD_NO", "2"},
        {2, "SERKE_CD", "0123"}, // an empty set number: the product's
        {2, "BEAHAPBI", "25-24-150"},
        {3, "SERKE_CD", "0123"},
        {3, "SERKE_NO", designNoColumn ? "OTHER-2" : "REF-1"},
        {3, "BEAHAPBI", designNoColumn ? "25-21-120" : "25-24-150"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell(plan, c.column, c.row), QString::fromUtf8(c.value)) << c.row << " " << c.column;
    // New to the QC database: registered by the day's save, not by the import.
    EXPECT_TRUE(cell(plan, "CUST_CD", 1).isEmpty());
    EXPECT_TRUE(cell(plan, "CUST_CD", 3).isEmpty());
}

// The parameter is the backend of the QC database. In the first test that same database also holds
// CHULHACR and plays the year file; in the second the year file is a separate SQLite file whatever
// the parameter is.
class DayPlanYearFileReaderTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prepareQc(*db);
        plan = planGrid();
    }
    void TearDown() override { TERPSetData::destroy(); }
    void mergeAll(const DayPlanRead& r)
    {
        // Stops before merging if the read failed, but returns only from this helper. The calling
        // test goes on, and its later checks may fail as a consequence of this one.
        ASSERT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        for (const DayPlanImportRow& row : r.rows)
            dayPlanMerge(*db, *plan, context(), row);
    }
    std::unique_ptr<QcGridModel> plan;
};

TEST_P(DayPlanYearFileReaderTest, TheDaysRowsByPlanNumberWithTheirDesignsFromTheQcDatabase)
{
    // The basic script makes CHULHACR without SERKE_NO, hence false both for filling and for
    // checking. The optional column has its own script, which the Firebird test runs in addition.
    db->execScript(qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0001_year_file.sql"));
    fillChulhacr(*db, false);
    mergeAll(dayPlanReadInterBase(*db, kDay, DayPlanImportMode::Plan));
    expectChulhacrDay(*plan, false);

    // A shipped-quantity import of the same day changes the shipped quantities only.
    db->exec("UPDATE CHULHACR SET CHULHAYANG = 30, PANMEACHER = '바뀐건설'");
    // The customer was renamed in the source as well, so the rows can only be found again by plan
    // number. The old name staying in the grid shows that the changed customer was read but not
    // written.
    mergeAll(dayPlanReadInterBase(*db, kDay, DayPlanImportMode::Shipped));
    ASSERT_EQ(plan->rowCount() - 1, 3);
    for (int row : {1, 2, 3}) {
        EXPECT_EQ(cell(*plan, "ORDOUT_QT", row), "30.00");
        EXPECT_EQ(cell(*plan, "CUST_NM", row), "O'Neil 건설");
    }
    EXPECT_EQ(dayPlanReadInterBase(*db, "2026-03-11", DayPlanImportMode::Plan).message,
              "출하예정표자료가 없습니다!\n\r확인하세요!");
}

TEST_P(DayPlanYearFileReaderTest, AMissingYearFileOrAliasIsNamedAndChangesNothing)
{
    const QString dir = qctest::tempDir() + "/dayplan-years";
    // Clears what an earlier run left behind. A stale year file in the folder could turn a case
    // that must fail into an import.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    {
        // The inner block closes the year file before an import opens it through the alias, so the
        // fixture's connection cannot hold it open meanwhile.
        QString error;
        auto year = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + dir + "/SHIP2026.GDB", &error);
        ASSERT_TRUE(year) << error.toStdString();
        year->execScript(qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0001_year_file.sql"));
        fillChulhacr(*year, false);
    }
    setCell(*plan, "ORD_NO", 1, "30");
    setCell(*plan, "CHK_STR", 1, "Y");
    // The cases share one grid and one database, so the two that must change nothing come first
    // and the importing one last. The year in the alias's file name gives way to the day's:
    // SHIP2026.GDB asked for 2024-05-02 fails for 2024, while SHIP2024.GDB, which does not exist,
    // works for 2026-03-10 because SHIP2026.GDB is opened.
    const struct
    {
        const char* aliases;
        const char* day;
        const char* message; // nullptr: imported
    } cases[] = {
        {"[TARVOERPPRO]\nConnection=Provider=SQLite;Data Source=erp.db\n", "2026-03-10",
         "출하관리 프로그램이 없습니다. 출하자료를 가져올수 없습니다."},
        {"[ZEMOGDB]\nConnection=Provider=SQLite;Data Source=%1/SHIP2026.GDB\n", "2024-05-02",
         "출하관리 프로그램 자료를 가져올수 없습니다.\n2024년 데이타가 없습니다."},
        {"[ZEMOGDB]\nConnection=Provider=SQLite;Data Source=%1/SHIP2024.GDB\n", "2026-03-10", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        installAliases(QString::fromUtf8(c.aliases).replace("%1", dir));
        const DayPlanImportOutcome out =
            dayPlanImport(*db, *plan, context(), QString::fromUtf8(c.day), "INTERBASE", DayPlanImportMode::Plan);
        if (c.message) {
            EXPECT_EQ(out.messages, QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(plan->rowCount(), 2);
            EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0);
        } else {
            EXPECT_TRUE(out.messages.isEmpty()) << out.messages.join('|').toStdString();
            EXPECT_EQ(out.rowsMerged, 3);
            EXPECT_EQ(cell(*plan, "ORD_NO", 1), "30") << "the day's own row stays";
            // Five rows are the header, the day's own plan 30 and the three deliveries.
            EXPECT_EQ(plan->rowCount(), 5);
        }
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS").toInt(), 0);
}

QC_INSTANTIATE_DB_SUITE(DayPlanYearFileReaderTest);

// CI's Firebird: a year file of the shipping program's own server, with the optional design number.
TEST(DayPlanYearFileFirebird, TheDayOfAYearFileOnTheShippingProgramsServer)
{
    auto zemo = shiptest::openEmptyFirebirdYearFile();
    if (!zemo)
        GTEST_SKIP() << "QC_TEST_FB_SHIPEDIT is not set";
    zemo->execScript(qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0001_year_file.sql"));
    // Runs after the script that creates the table, since it extends that table. With SERKE_NO in
    // place the rows are filled and checked with true, the one run here in which row 3 gets its
    // own design number.
    zemo->execScript(qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0002_optional_columns.sql"));
    fillChulhacr(*zemo, true);
    // Only the year file is on Firebird; the QC database is SQLite here, so the test covers
    // reading from that server and not writing to the plan's own database.
    auto qc = qctest::openFreshDb("SQLite");
    prepareQc(*qc);
    auto plan = planGrid();
    const DayPlanRead r = dayPlanReadInterBase(*zemo, kDay, DayPlanImportMode::Plan);
    ASSERT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    for (const DayPlanImportRow& row : r.rows)
        dayPlanMerge(*qc, *plan, context(), row);
    expectChulhacrDay(*plan, true);
}

TEST(DayPlanImporter, OptionValuesAndTheirImporters)
{
    const struct
    {
        const char* value;
        const char* name; // "": no importer
        // True where the importer comes with a read function. For the vendors' values the dispatch
        // gives a name but a null read, so code that uses an importer must check read before
        // calling it.
        bool readHere;
    } cases[] = {
        {"SQL", "ERP_BTNClick", true},
        {"INTERBASE", "INTERBASE_BTNClick", true},
        {"토벤산업", "TobenSanup_BtnClick", false},
        {"토벤산업(MSSQL)", "TobenSanupSql_BtnClick", false},
        {"KIT", "Kit_BtnClick", false},
        {"부란하이믹스", "Buramix_BtnClick", false},
        {"(주)부란하이믹스 2공장", "Buramix_BtnClick", false}, // by containment
        {"오경정보(파이어버드)", "Okyung_BtnClick", false},
        {"대한시스템", "DehanSystem_BtnClick", false},
        // Exact values: letter case and blanks count.
        {"sql", "", false},
        {"SQL ", "", false},
        {"Interbase", "", false},
        {"토벤", "", false},
        {"", "", false},
    };
    // Containment works in one direction: a value that contains 부란하이믹스 is matched, but 토벤, which
    // is only a part of 토벤산업, is not. The near misses such as "SQL " guard against trimming or
    // folding the value before the comparison.
    for (const auto& c : cases) {
        const DayPlanImporter imp = dayPlanImporter(QString::fromUtf8(c.value));
        EXPECT_EQ(imp.name, QString::fromUtf8(c.name)) << c.value;
        EXPECT_EQ(imp.read != nullptr, c.readHere) << c.value;
    }
    // A value without an importer imports nothing and says so.
    auto plan = planGrid();
    auto qc = qctest::openFreshDb("SQLite");
    TERPSetData::create();
    for (const char* value : {"토벤", "", "없는값"}) {
        const DayPlanImportOutcome out =
            dayPlanImport(*qc, *plan, context(), kDay, QString::fromUtf8(value), DayPlanImportMode::Plan);
        EXPECT_EQ(out.messages, QStringList{"출하자료 가져오기 설정이 안되어있습니다. 관리자에게 문의 하세요!"})
            << value;
        // The grid keeps its header and its one empty row: an unknown option value ends the import
        // before it touches the plan.
        EXPECT_EQ(plan->rowCount(), 2);
    }
    TERPSetData::destroy();
}

} // namespace
} // namespace shipping_day_plan_readers_test
} // namespace dayplantest
