// The ERP's shipment plan of a day read for the editor and its changed rows written back: on SQLite, PostgreSQL and
// PostgreSQL through ODBC (the path a plant's SQL Server takes), the optional columns only where the ERP has them, a
// row whose key went meanwhile named, a failed save written not at all.
#include "shipping/erpplan/core/ErpPlanDay.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"

namespace shipping_erp_plan_day_test {

using namespace shipping;

namespace {

const QString kDay = QStringLiteral("2026-03-10");

class ErpPlanDayTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        local = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        auto run = [this](const char* sql, const QVariantList& binds = {}) {
            local->exec(QString::fromUtf8(sql), binds);
        };
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명, 관민) VALUES ('1', 'C01', '가나건설', '민수')");
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명) VALUES ('1', 'C01', 'S1', "
            "'아파트', '1공구')");
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES ('1', '300123', '레미콘', '25-24-150')");
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES ('1', '400001', '아스콘', 'WC-1')");
        run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드, 삭제구분) "
            "VALUES ('1', 3, 'O1', 'C01', 'S1', '300123', '정상')");
        run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드, 삭제구분) "
            "VALUES ('1', 3, 'O2', 'C01', 'S1', '400001', '정상')");
        for (int n : {2, 1})
            run("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, "
                "설계번호, "
                "설계코드, 예정량, 출하량, 콘크리트구분, 혼화제코드, 배합출력) VALUES ('1', '01', 3, ?, ?, ?, 'O1', "
                "'A-1', "
                "'0123', 12, 6.5, '보통콘크리트', 'AD1', 'N')",
                {kDay, n, QString::number(n)});
        // An asphalt plan of the same day, which the concrete editor never shows.
        run("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호) "
            "VALUES ('1', '01', 3, ?, 3, '3', 'O2')",
            {kDay});
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
    }
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *local; }
    QString stored(const char* column, const char* planNo)
    {
        return local
            ->scalar(QStringLiteral("SELECT %1 FROM 출하예정표 WHERE 예정번호 = ?").arg(QString::fromUtf8(column)),
                     {QString::fromUtf8(planNo)})
            .toString();
    }
    std::unique_ptr<qcdb::QcDatabase> local;
    std::unique_ptr<qcdb::QcDatabase> viaOdbc;
};

TEST_P(ErpPlanDayTest, ADayReadAsTheEditorShowsIt)
{
    const ErpPlanShape shape = ErpPlan_Shape(erp());
    EXPECT_TRUE(shape.concreteClass);
    EXPECT_TRUE(shape.tableMixPrint && shape.viewMixPrint && shape.tableRecovered && shape.viewRecovered);
    const QList<ErpPlanRow> rows = ErpPlan_ReadDay(erp(), kDay, shape);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("예정번호"), "1");
    EXPECT_EQ(rows[0].value("제품코드"), "0123");
    EXPECT_EQ(rows[0].value("예정량"), "12.00");
    EXPECT_EQ(rows[0].value("출하량"), "6.50");
    EXPECT_EQ(rows[0].value("관민구분"), "민수");
    EXPECT_EQ(rows[0].value("콘크리트구분"), "보통콘크리트");
    EXPECT_EQ(rows[0].value("배합출력"), "N");
    EXPECT_EQ(rows[0].value("제품구분코드"), "3");
    EXPECT_TRUE(ErpPlan_ReadDay(erp(), QStringLiteral("2026-03-11"), shape).isEmpty());

    // An ERP without the optional columns: they are neither read nor part of the editor.
    const ErpPlanShape bare;
    const ErpPlanRow row = ErpPlan_ReadDay(erp(), kDay, bare).value(0);
    EXPECT_FALSE(row.contains("콘크리트구분"));
    EXPECT_FALSE(row.contains("배합출력"));
    EXPECT_FALSE(ErpPlan_Columns(bare).contains("회수수적용"));
    EXPECT_TRUE(ErpPlan_Columns(shape).contains("회수수적용"));
}

TEST_P(ErpPlanDayTest, ChangedRowsWrittenBackAndReadAgain)
{
    const ErpPlanShape shape = ErpPlan_Shape(erp());
    QList<ErpPlanRow> rows = ErpPlan_ReadDay(erp(), kDay, shape);
    ErpPlanRow& first = rows[0];
    first["설계번호"] = "B-7";
    first["설계코드"] = "0457";
    first["혼화재료1"] = "FA";
    first["시멘트종류1"] = "1종";
    first["염화물량"] = "0.30 이하";
    first["혼화제명"] = "고성능감수제"; // shown only: the code carries the choice
    first["혼화제코드"] = "AD2";
    first["배합출력"] = "";
    first["거래처명"] = "바뀐이름"; // read-only: never written
    const ErpPlanSaveOutcome out = ErpPlan_SaveRows(erp(), kDay, shape, {first});
    EXPECT_TRUE(out.missing.isEmpty());
    const QList<ErpPlanRow> again = ErpPlan_ReadDay(erp(), kDay, shape);
    EXPECT_EQ(again[0].value("설계번호"), "B-7");
    EXPECT_EQ(again[0].value("설계코드"), "0457");
    EXPECT_EQ(again[0].value("혼화재료1"), "FA");
    EXPECT_EQ(again[0].value("염화물량"), "0.30 이하");
    EXPECT_EQ(again[0].value("혼화제코드"), "AD2");
    EXPECT_EQ(again[0].value("배합출력"), "");
    EXPECT_EQ(again[0].value("거래처명"), "가나건설");
    // The row not handed over keeps what the ERP had.
    EXPECT_EQ(again[1].value("설계번호"), "A-1");

    // Without the view's optional columns, a value the row carries for them is not written.
    ErpPlanRow second = again[1];
    second["콘크리트구분"] = "고강도콘크리트";
    second["배합출력"] = "Y";
    second["설계코드"] = "0999";
    ErpPlan_SaveRows(erp(), kDay, ErpPlanShape{}, {second});
    EXPECT_EQ(stored("콘크리트구분", "2"), "보통콘크리트");
    EXPECT_EQ(stored("배합출력", "2"), "N");
    EXPECT_EQ(stored("설계코드", "2"), "0999");
}

TEST_P(ErpPlanDayTest, ARowGoneMeanwhileIsNamedAndAFailedSaveWritesNothing)
{
    const ErpPlanShape shape = ErpPlan_Shape(erp());
    QList<ErpPlanRow> rows = ErpPlan_ReadDay(erp(), kDay, shape);
    rows[0]["설계코드"] = "0111";
    rows[1]["설계코드"] = "0222";
    local->exec("DELETE FROM 출하예정표 WHERE 예정번호 = '2'");
    const ErpPlanSaveOutcome out = ErpPlan_SaveRows(erp(), kDay, shape, rows);
    EXPECT_EQ(out.missing, QStringList{"2"});
    EXPECT_EQ(stored("설계코드", "1"), "0111");

    // A column the ERP lost since the shape was read: the save fails and nothing of it stays.
    rows[0]["설계코드"] = "0333";
    local->exec("ALTER TABLE 출하예정표 RENAME COLUMN 혼화제코드 TO 혼화제코드X");
    EXPECT_THROW(ErpPlan_SaveRows(erp(), kDay, shape, {rows[0]}), qcdb::DbError);
    EXPECT_EQ(stored("설계코드", "1"), "0111");
}

// What a save compares before it writes: of the rows it changed (as read), those whose written columns another user
// or the ERP stored other values in since, found by the plan's key (its product class a number in the ERP). A column
// the save never writes (the shipped quantity the ERP counts on), a row left alone, and a plan gone are not among them.
TEST_P(ErpPlanDayTest, ChangedMeanwhileAreTheChangedPlansWhoseWrittenColumnsMoved)
{
    const ErpPlanShape shape = ErpPlan_Shape(erp());
    const QList<ErpPlanRow> read = ErpPlan_ReadDay(erp(), kDay, shape);
    ASSERT_EQ(read.size(), 2); // plans 1 and 2
    const auto changedOf = [&](const QList<ErpPlanRow>& rows) {
        QStringList out;
        const qcdb::RowSet rs = ErpPlan_ChangedMeanwhile(erp(), kDay, shape, rows);
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, "예정번호") + " " + rs.text(i, "설계번호");
        return out;
    };
    EXPECT_EQ(changedOf(read), QStringList{});
    local->exec("UPDATE 출하예정표 SET 출하량 = 9 WHERE 예정번호 IN ('1', '2')");
    EXPECT_EQ(changedOf(read), QStringList{});
    local->exec("UPDATE 출하예정표 SET 설계번호 = 'B-2' WHERE 예정번호 = '2'");
    EXPECT_EQ(changedOf(read), QStringList{"2 B-2"});
    EXPECT_EQ(changedOf({read[0]}), QStringList{});
    local->exec("DELETE FROM 출하예정표 WHERE 예정번호 = '2'");
    EXPECT_EQ(changedOf(read), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Erp, ErpPlanDayTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_erp_plan_day_test
