// The register of specified mixes as its master form keeps it, on SQLite, PostgreSQL and PostgreSQL through ODBC:
// delete of a design number (ranges, detail rows, header) in one transaction at the form's site only, the default
// symbol map, the header statements with and without 사용유무, and the design codes products get when they are added
// to a design number.
#include "shipping/register/core/RegisterMaster.h"
#include "ErpPlanFixture.h"

namespace shipping_register_master_test {

namespace {

using namespace shipping;

// Checks the register functions for specified mixes: deleting a design number, its default map,
// the header statements, and the products and codes added to it. Rows are prepared and counted
// through a local connection, while the functions under test run on erp(), which is either that
// connection or a second one through ODBC to the same PostgreSQL database. Rows at a second site
// show that the work stays within the scope's site.
const QString kD = plantest::kDept, kS = plantest::kSite, kOther = QStringLiteral("00002");

// The parameter names the backend. For PgViaOdbc a PostgreSQL database is opened directly as well,
// and the ODBC connection is added beside it.
class RegisterMasterTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        local = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        // The tests expect exact row counts, so rows that a fresh database may already hold are
        // removed first.
        for (const char* t : {"시방배합표", "시방배합표디테일", "혼화재료등록", "QC데이타설정", "제품등록"})
            local->exec("DELETE FROM " + QString::fromUtf8(t));
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            // A fatal failure in SetUp keeps the test body from running. Without it erp() would
            // fall back to the local connection and the ODBC case would pass untested.
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
    }
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *local; }
    void header(const QString& designNo, const QString& site = kS)
    {
        local->exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호) VALUES (?, ?, 3, ?)",
                    {kD, site, designNo});
    }
    void detail(const QString& designNo, const QString& product, const QString& code, const QString& site = kS)
    {
        local->exec("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드) "
                    "VALUES (?, ?, 3, ?, ?, ?)",
                    {kD, site, designNo, product, code});
    }
    void range(const QString& designNo, const QString& start, const QString& site = kS)
    {
        local->exec("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드) VALUES "
                    "(?, ?, 3, ?, ?)",
                    {kD, site, designNo, start});
    }
    // Counts through the local connection. In the ODBC case this sees committed rows alone, so it
    // also shows that the tested function finished its transaction. The table name is joined into
    // the SQL and must be a plain literal.
    int count(const char* table, const QString& designNo, const QString& site = kS)
    {
        return local
            ->scalar("SELECT COUNT(*) FROM " + QString::fromUtf8(table) + " WHERE 설계번호 = ? AND SUBSITE_CD = ?",
                     {designNo, site})
            .toInt();
    }
    // Without inUse the column is stored as NULL, which is a different case from Y or N in the
    // product list.
    void product(const QString& code, const QString& sizeName, const char* inUse = nullptr)
    {
        local->exec("INSERT INTO 제품등록 (부문코드, 제품코드, 규격명, 사용유무) VALUES (?, ?, ?, ?)",
                    {kD, code, sizeName, inUse ? QVariant(QString::fromUtf8(inUse)) : QVariant()});
    }
    // The 3 is the same product kind that the insert helpers write as a literal; change them
    // together or the functions will not find the prepared rows.
    RegisterScope scope{kD, kS, 3};
    std::unique_ptr<qcdb::QcDatabase> local, viaOdbc;
};

TEST_P(RegisterMasterTest, DeleteTakesRangesDetailsAndHeaderOfTheSiteOnly)
{
    for (const QString& site : {kS, kOther}) {
        header("A-1", site);
        detail("A-1", "300123", "0123", site);
        range("A-1", "0001", site);
    }
    header("B-2");
    detail("B-2", "300123", "0123");
    registerDeleteDesign(erp(), scope, "A-1", {}, {}, {});
    for (const char* t : {"시방배합표", "시방배합표디테일", "혼화재료등록"}) {
        EXPECT_EQ(count(t, "A-1"), 0) << t;
        EXPECT_EQ(count(t, "A-1", kOther), 1) << t << " of another site stays";
    }
    // Design B-2 uses the same product and code as A-1, so a delete that matched by those instead
    // of the design number would show here.
    EXPECT_EQ(count("시방배합표디테일", "B-2"), 1);
}

TEST_P(RegisterMasterTest, AFailingDeleteLeavesEverything)
{
    header("A-1");
    detail("A-1", "300123", "0123");
    range("A-1", "0001");
    // The header goes last: a trigger-free way to make it fail is a table the statement cannot reach.
    local->exec("ALTER TABLE 시방배합표 RENAME TO 시방배합표_old");
    EXPECT_THROW(registerDeleteDesign(erp(), scope, "A-1", {}, {}, {}), qcdb::DbError);
    local->exec("ALTER TABLE 시방배합표_old RENAME TO 시방배합표");
    // Ranges and details go before the header, so either count would be 0 if those deletes were
    // not rolled back with the failing one.
    EXPECT_EQ(count("혼화재료등록", "A-1"), 1);
    EXPECT_EQ(count("시방배합표디테일", "A-1"), 1);
}

TEST_P(RegisterMasterTest, DefaultMapOncePerDesignNumber)
{
    registerEnsureDefaultMap(erp(), scope, "A-1");
    registerEnsureDefaultMap(erp(), scope, "A-1");
    registerEnsureDefaultMap(erp(), scope, "");
    registerEnsureDefaultMap(erp(), scope, "");
    const qcdb::RowSet rs = local->select("SELECT 설계번호, 배합5, 배합9, 배합10, 배합18, 배합20, SUBSITE_CD FROM "
                                          "QC데이타설정 WHERE 용도 = '시험실배합NEW' ORDER BY 설계번호");
    // Four calls leave two rows, one per design number, as a repeated call adds nothing. The empty
    // number sorts first, so A-1 is row 1.
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.text(1, "설계번호"), "A-1");
    EXPECT_EQ(rs.text(1, "배합5"), "W3");
    EXPECT_EQ(rs.text(1, "배합9"), "");
    EXPECT_EQ(rs.text(1, "배합10"), "20G");
    EXPECT_EQ(rs.text(1, "배합18"), "");
    EXPECT_EQ(rs.text(1, "배합20"), "B2");
    EXPECT_EQ(rs.text(1, "SUBSITE_CD"), kS);
}

TEST_P(RegisterMasterTest, RegisteredAtTheSiteOnly)
{
    // The same design number at another site does not make it registered here.
    header("A-1", kOther);
    EXPECT_FALSE(registerIsRegistered(erp(), scope, "A-1"));
    header("A-1");
    EXPECT_TRUE(registerIsRegistered(erp(), scope, "A-1"));
}

TEST_P(RegisterMasterTest, HeaderStatementsWithoutInUse)
{
    plantest::shapeColumn(*local, "시방배합표", "사용유무", "VARCHAR(1)", false);
    EXPECT_FALSE(registerHasInUse(erp()));
    const erpgrid::RowStatements& s = registerStatements(false);
    for (const erpgrid::RowStatement* st : {&s.modify, &s.insert, &s.remove})
        EXPECT_FALSE(st->sql.contains("사용유무")) << st->sql.toStdString();
    EXPECT_FALSE(registerListQuery(scope, false).sql.contains("사용유무"));
    // The list reads on a register without the column.
    header("A-1");
    // Runs the shortened query for real, as a text without the column name could still be invalid
    // SQL.
    const erpgrid::ErpQuery q = registerListQuery(scope, false);
    EXPECT_EQ(erp().select(q.sql, q.binds).size(), 1);
    plantest::shapeColumn(*local, "시방배합표", "사용유무", "VARCHAR(1)", true);
    // Asked again on the same connection after the column is back, so an answer remembered from
    // the first call would fail.
    EXPECT_TRUE(registerHasInUse(erp()));
}

TEST(RegisterProductCodes, SearchTextAndDefaultCode)
{
    struct Case
    {
        int kind;
        const char* typed;
        const char* code;
    };
    // Short input is trimmed, padded with zeros to five digits and put behind the kind: 3 and 12
    // give 300012. A full six-digit code is kept.
    for (const Case& c :
         {Case{3, "12", "300012"}, {3, "", "300000"}, {3, " 1", "300001"}, {3, "300123", "300123"}, {2, "5", "200005"}})
        EXPECT_EQ(productSearchCode(c.kind, QString::fromUtf8(c.typed)), QString::fromUtf8(c.code)) << c.typed;
    // The default design code is the last four digits of the product code.
    EXPECT_EQ(productDefaultDesignCode("300123"), "0123");
}

TEST_P(RegisterMasterTest, DesignCodesOfAddedProducts)
{
    // The free default code; the same product again: its highest + 1; a default taken by another product: the design
    // number's highest + 1 ("0007" after "0006"); codes that are no numbers are passed over.
    detail("A-1", "300006", "0006");
    detail("A-1", "300002", "XX");
    EXPECT_EQ(nextDesignCode(erp(), scope, "A-1", "300123"), "0123");
    EXPECT_EQ(nextDesignCode(erp(), scope, "A-1", "300006"), "0007");
    EXPECT_EQ(nextDesignCode(erp(), scope, "A-1", "310006"), "0007");
    // Another site's rows do not count.
    detail("A-1", "300123", "0123", kOther);
    EXPECT_EQ(nextDesignCode(erp(), scope, "A-1", "300123"), "0123");

    int drawn = 0;
    // Stands in for the number draw: it checks the kind and design number passed on and hands out
    // 0, 1, 2.
    const auto draw = [&](qcdb::QcDatabase&, const RegisterScope&, const QString& kind, const QString& designNo) {
        EXPECT_EQ(kind, "레미콘");
        EXPECT_EQ(designNo, "A-1");
        return drawn++;
    };
    // Products added in one go see each other: the second 300123 takes 0124.
    const QList<RegisterAddedRow> added =
        registerAddProducts(erp(), scope, "레미콘", "A-1", {"300123", "300123", "310006"}, draw);
    ASSERT_EQ(added.size(), 3);
    EXPECT_EQ(added[0].designCode, "0123");
    EXPECT_EQ(added[1].designCode, "0124");
    // The default 0006 of 310006 is taken by 300006, so it gets the design number's highest plus
    // one, and that highest is now the 0124 given just before.
    EXPECT_EQ(added[2].designCode, "0125");
    EXPECT_EQ(added[2].serial, 2);
    // Two rows prepared at this site plus the three added; the row of the other site is not
    // counted.
    EXPECT_EQ(count("시방배합표디테일", "A-1"), 5);
}

TEST_P(RegisterMasterTest, AFailedAddWritesNothing)
{
    int n = 0;
    const auto draw = [&n](qcdb::QcDatabase&, const RegisterScope&, const QString&, const QString&) -> int {
        // The first product gets its number and the second draw throws, so a count of 0 shows that
        // the first product is not kept either.
        if (++n == 2)
            throw qcdb::DbError(QStringLiteral("draw failed"));
        return n;
    };
    EXPECT_THROW(registerAddProducts(erp(), scope, "레미콘", "A-1", {"300123", "300124"}, draw), qcdb::DbError);
    EXPECT_EQ(count("시방배합표디테일", "A-1"), 0);
}

TEST_P(RegisterMasterTest, ProductsInUseOfTheKind)
{
    product("300123", "25-24-150");
    product("300124", "25-24-80", "Y");
    product("300125", "25-24-120", "N");
    product("200001", "X");
    detail("A-1", "300123", "0123");
    const QList<RegisterProduct> byCode = registerProducts(erp(), scope, "A-1");
    // 300123 has NULL in use and is listed like the Y of 300124. The N of 300125 and the kind 2
    // product 200001 are left out.
    ASSERT_EQ(byCode.size(), 2);
    EXPECT_EQ(byCode[0].productCode, "300123");
    // Marks products that already have a detail row under this design number, as 300123 does
    // through the row above.
    EXPECT_TRUE(byCode[0].codeUsed);
    EXPECT_FALSE(byCode[1].codeUsed);
    const QList<RegisterProduct> bySizeName = registerProducts(erp(), scope, "A-1", true);
    // Plain ascending text order would put 25-24-150 first, since 1 sorts before 8; this order has
    // to start with 25-24-80.
    EXPECT_EQ(bySizeName[0].sizeName, "25-24-80");
}

// The backend name becomes part of the test name, so it must be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Erp, RegisterMasterTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace shipping_register_master_test
