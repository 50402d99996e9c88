// The ERP stand-in with its demo rows, on every server an ERP reader meets here: SQLite (the demo), PostgreSQL and
// the same PostgreSQL database through psqlODBC (the path a plant's SQL Server takes). The two views join a plan to
// its order's customer, site, product and loads; the demo register carries the QC demo designs; day reads have
// their indexes.
#include "common/TestDb.h"
#include "qcdb/core/ConnectionInfo.h"

namespace qcdb_erp_stand_in_test {

using namespace qcdb;

namespace {

std::vector<std::string> erpBackends()
{
    std::vector<std::string> out = qctest::testBackends();
    if (!qEnvironmentVariable("QC_TEST_PG").isEmpty())
        out.push_back("ODBC");
    return out;
}

class ErpStandInTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "ODBC";
        owner = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam(), true);
        owner->applySchema(SchemaSet::Erp, true);
        if (!odbc)
            return;
        QString conn = withConnectionValue(qctest::lastConnectionString("PostgreSQL"), "Provider", "ODBC");
        QString error;
        reader = QcDatabase::open(withConnectionValue(conn, "Driver", "PostgreSQL Unicode"), &error);
        ASSERT_TRUE(reader) << error.toStdString();
    }
    QcDatabase& erp() { return reader ? *reader : *owner; }
    std::unique_ptr<QcDatabase> owner;  // the database the schema and seed went into
    std::unique_ptr<QcDatabase> reader; // ODBC: the same database through the driver manager
};

TEST_P(ErpStandInTest, PlanViewJoinsTheOrdersCustomerSiteProductAndStaff)
{
    const RowSet rs = erp().select("SELECT * FROM 출하예정표뷰 WHERE 출하예정일 = ? AND 제품명 = ? ORDER BY 예정번호",
                                   {"2026-03-10", QStringLiteral("레미콘")});
    ASSERT_EQ(rs.size(), 2);
    struct Expected
    {
        const char* column;
        const char* first;
        const char* second;
    };
    const Expected expected[] = {
        {"예정번호", "1", "2"},
        {"예정사업장코드", "00001", "00001"},
        {"거래처명", "세종건설(주)", "행복도시개발공사"},
        {"관민구분", "민수", "관급"},
        {"납품처명", "세종 주상복합 신축공사", "6-3생활권 공공주택"},
        {"현장명", "세종시 나성동 2-4 현장", "세종시 반곡동 6-3 현장"},
        {"현장전화", "010-2345-6789", "010-3456-7890"},
        {"제품코드", "300001", "300002"},
        {"규격명", "25-24-150", "25-27-150"},
        {"설계번호", "2026-01", "2026-01"},
        {"설계코드", "0001", "0002"},
        {"혼화제명", "AE감수제", "AE감수제"},
        {"성명", "이서연", "이서연"},
        {"회수수적용", "Y", "N"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.column);
        EXPECT_EQ(rs.text(0, QString::fromUtf8(e.column)), QString::fromUtf8(e.first));
        EXPECT_EQ(rs.text(1, QString::fromUtf8(e.column)), QString::fromUtf8(e.second));
    }
    EXPECT_EQ(rs.value(0, QStringLiteral("예정량")).toDouble(), 120.0);
    // The optional columns the readers probe for are there.
    const QStringList columns = erp().serverColumns(QStringLiteral("출하예정표뷰"));
    for (const char* optional : {"콘크리트구분", "공기량기준", "염화물량", "배합출력", "회수수적용"})
        EXPECT_TRUE(columns.contains(QString::fromUtf8(optional), Qt::CaseInsensitive)) << optional;
    // A table an outside program declared in capitals is found however the server keeps its name.
    EXPECT_TRUE(erp().serverColumns(QStringLiteral("BOM_INF")).size() > 0);
    EXPECT_EQ(erp().serverColumns(QStringLiteral("bom_inf")), erp().serverColumns(QStringLiteral("BOM_INF")));
}

TEST_P(ErpStandInTest, DispatchViewCountsTheDeliveredLoadsAndWhatIsLeft)
{
    // A returned load and a correcting plan row: the first does not count as a trip, the second is left out.
    owner->exec(
        "INSERT INTO 배차관리 (부문코드, SUBSITE_CD, 제품구분코드, 등록일, 순번, 예정번호, 예정순번, 출하량, 반품량, "
        "회차구분, BP) VALUES ('000000000', '00001', 3, '2026-03-10', 6, '1', 1, 6, 6, '반품', 'A')");
    owner->exec(
        "INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 예정량, 출하량, "
        "변경차액출하) VALUES ('000000000', '00001', 3, '2026-03-10', 3, '3', 5, 0, 'Y')");
    const RowSet rs = erp().select("SELECT * FROM 배차출하현황뷰 WHERE (제품구분코드 = ?) AND (출하일 = ?) AND "
                                   "(변경차액출하 IS NULL) ORDER BY 예정번호",
                                   {3, "2026-03-10"});
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.value(0, QStringLiteral("잔량")).toDouble(), 102.0);
    EXPECT_EQ(rs.value(1, QStringLiteral("잔량")).toDouble(), 48.0);
    EXPECT_EQ(rs.value(0, QStringLiteral("운반회수")).toInt(), 3);
    EXPECT_EQ(rs.value(1, QStringLiteral("운반회수")).toInt(), 2);
    EXPECT_EQ(rs.text(1, QStringLiteral("납품처명")), QStringLiteral("6-3생활권 공공주택"));
    EXPECT_EQ(rs.value(0, QStringLiteral("배차간격")).toInt(), 20);
    // Another day has nothing.
    EXPECT_TRUE(erp().select("SELECT * FROM 배차출하현황뷰 WHERE 출하일 = ?", {"2026-03-11"}).isEmpty());
}

// The demo ERP and the demo QC database tell one story: every plan's shipped quantity is the sum of its delivered
// loads, and every register line is a QC demo design of the same number, code, mix code and W/C.
TEST_P(ErpStandInTest, DemoRowsAgreeWithEachOtherAndWithTheQcDemo)
{
    const RowSet plans = owner->select(
        "SELECT p.예정순번, p.출하량, (SELECT SUM(b.출하량) FROM 배차관리 b WHERE b.부문코드 = p.부문코드 AND "
        "b.SUBSITE_CD = p.SUBSITE_CD AND b.등록일 = p.출하예정일 AND b.예정순번 = p.예정순번 AND b.회차구분 = '출하') "
        "AS LOADED FROM 출하예정표 p WHERE p.출하예정일 = '2026-03-10' ORDER BY p.예정순번");
    ASSERT_EQ(plans.size(), 2);
    for (int i = 0; i < plans.size(); ++i)
        EXPECT_EQ(plans.value(i, "LOADED").toDouble(), plans.value(i, QStringLiteral("출하량")).toDouble()) << i;

    const RowSet lines = owner->select(
        "SELECT d.설계번호, d.설계코드, d.WC, g.규격명, q.BEAHAPBI, q.WC AS QC_WC FROM 시방배합표디테일 d "
        "JOIN 제품등록 g ON g.부문코드 = d.부문코드 AND g.제품코드 = d.제품코드 "
        "LEFT JOIN QM_QCG_0001_TABLE q ON q.부문코드 = d.부문코드 AND q.SUBSITE_CD = d.SUBSITE_CD AND "
        "q.SERKE_NO = d.설계번호 AND q.KIND = '시방배합' AND CAST(q.SERKE_CD AS INTEGER) = CAST(d.설계코드 AS INTEGER) "
        "ORDER BY d.설계코드");
    ASSERT_EQ(lines.size(), 2);
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines.text(i, QStringLiteral("규격명")), lines.text(i, "BEAHAPBI")) << i;
        EXPECT_DOUBLE_EQ(lines.value(i, "WC").toDouble(), lines.value(i, "QC_WC").toDouble()) << i;
    }
    // The next running number of the design's lines follows the last one given.
    EXPECT_EQ(owner
                  ->scalar("SELECT 일련번호 FROM 시방배합표디테일_SequenceNumbers WHERE 구분 = ?",
                           {QStringLiteral("레미콘2026-01")})
                  .toInt(),
              owner->scalar("SELECT MAX(일련번호) FROM 시방배합표디테일").toInt());
}

TEST_P(ErpStandInTest, DayReadsUseTheirIndexes)
{
    if (GetParam() == "ODBC")
        GTEST_SKIP() << "the same PostgreSQL plan as without the driver manager";
    if (owner->backend() == Backend::PostgreSQL) {
        // A few demo rows make any plan cheap: ask whether an index can serve at all.
        owner->exec("SET enable_seqscan = off");
        owner->exec("SET enable_sort = off");
    }
    for (const char* sql : {"SELECT * FROM 출하예정표 WHERE 출하예정일 = ? AND 제품구분코드 = ?",
                            "SELECT * FROM 배차관리 WHERE 등록일 = ? AND 제품구분코드 = ?",
                            "SELECT * FROM 배차관리_일일배합표 WHERE 등록일 = ? AND 제품구분코드 = ?"}) {
        const QStringList plan = qctest::queryPlan(*owner, QString::fromUtf8(sql), {"2026-03-10", "3"});
        EXPECT_TRUE(qctest::servedByIndex(plan, owner->backend())) << sql << "\n" << plan.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Erp, ErpStandInTest, ::testing::ValuesIn(erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace qcdb_erp_stand_in_test
