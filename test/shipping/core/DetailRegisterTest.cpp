// The detail rows of one design number of the ERP register: REMARK and AIR_GM added once; the rows read under the
// form's site in the three orders; new rows numbered 0, 1, 2 in the saving transaction; repeated (product part,
// design code) pairs found before saving; a key clash with a row saved meanwhile named while the others are
// written; any other failure leaving the ERP and the edits as they were.
#include "shipping/register/core/DetailRegister.h"
#include "common/TestDb.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/core/ErpRows.h"

namespace shipping_detail_register_test {

using namespace shipping;

namespace {

const QString kD = QStringLiteral("D01"), kS = QStringLiteral("00002");

class DetailRegisterTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        ensureDetailColumns(*db);
        const QList<QPair<QString, QString>> products{
            {"300123", "25-24-150"}, {"300124", "25-24-80"}, {"310123", "25-21-120"}, {"300125", "25-24-8"}};
        for (const auto& p : products)
            db->exec("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, ?, '레미콘', ?)",
                     {kD, p.first, p.second});
        design.department = kD;
        design.site = kS;
        design.designNo = "25-01";
    }
    // A new row of the product with the design code, as the product search appends it.
    void add(const QString& product, const QString& code, double wc = 50)
    {
        const int r = rows.appendRow();
        rows.setValue(r, "등록제품코드", product);
        rows.setValue(r, "제품코드", product.mid(2, 4));
        rows.setValue(r, "설계코드", code);
        rows.setValue(r, "WC", wc);
        rows.post();
    }
    QStringList stored(const QString& site = kS)
    {
        QStringList out;
        const qcdb::RowSet rs =
            db->select("SELECT 제품코드, 설계코드, 일련번호, WC FROM 시방배합표디테일 WHERE 부문코드 = "
                       "? AND SUBSITE_CD = ? AND 설계번호 = ? ORDER BY 제품코드, 설계코드",
                       {kD, site, design.designNo});
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, "제품코드") + "/" + rs.text(i, "설계코드") + "#" + rs.text(i, "일련번호") + " " +
                       QString::number(rs.value(i, "WC").toDouble());
        return out;
    }
    DetailDesign design;
    erpgrid::ErpRows rows;
};

TEST_P(DetailRegisterTest, MissingColumnsAddedOnce)
{
    // The fixture's call added them; a second call finds both.
    EXPECT_TRUE(ensureDetailColumns(*db).isEmpty());
    const QStringList cols = db->serverColumns("시방배합표디테일");
    EXPECT_TRUE(cols.contains("REMARK", Qt::CaseInsensitive));
    EXPECT_TRUE(cols.contains("AIR_GM", Qt::CaseInsensitive));
}

TEST_P(DetailRegisterTest, NewRowsNumberedPerDesignAndSite)
{
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    add("300123", "0001");
    add("300124", "0001");
    EXPECT_TRUE(saveDetailRows(*db, design, rows).clashes.isEmpty());
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    add("300125", "0002");
    saveDetailRows(*db, design, rows);
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 50", "300124/0001#1 50", "300125/0002#2 50"}));
    // Deleting a row does not lower the counter.
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    rows.deleteRow(2);
    saveDetailRows(*db, design, rows);
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    add("300125", "0003");
    saveDetailRows(*db, design, rows);
    EXPECT_EQ(stored().last(), "300125/0003#3 50");
    // Nothing lands under another site, and the other site reads none of these rows.
    EXPECT_TRUE(stored("00001").isEmpty());
    DetailDesign other = design;
    other.site = "00001";
    openDetailRows(*db, other, DetailOrder::ProductCode, rows);
    EXPECT_EQ(rows.rowCount(), 0);
}

TEST_P(DetailRegisterTest, ThreeOrders)
{
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    add("300123", "0002");
    add("300124", "0003");
    add("300125", "0001");
    saveDetailRows(*db, design, rows);
    struct Case
    {
        DetailOrder order;
        QStringList codes;
    } cases[] = {
        {DetailOrder::ProductCode, {"0123", "0124", "0125"}},
        {DetailOrder::DesignCode, {"0125", "0123", "0124"}},
        {DetailOrder::SpecName, {"0125", "0124", "0123"}}, // 25-24-008, 25-24-080, 25-24-150
    };
    for (const Case& c : cases) {
        openDetailRows(*db, design, c.order, rows);
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << rows.text(r, "제품코드");
        EXPECT_EQ(got, c.codes) << detailOrderText(c.order).toStdString();
    }
    EXPECT_EQ(detailOrderFromText("규격명"), DetailOrder::SpecName);
    EXPECT_EQ(detailOrderFromText("x"), DetailOrder::None);
}

TEST_P(DetailRegisterTest, RepeatedPairsFoundByProductPart)
{
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    add("300123", "0001");
    add("300124", "0001");
    EXPECT_EQ(detailDuplicateMessage(rows), "");
    // 310123's characters 3 to 6 are those of 300123.
    add("310123", "0001");
    EXPECT_EQ(detailDuplicateMessage(rows), "제품코드 0123에 대한 똑같은 설계코드가 존재합니다!");
}

TEST_P(DetailRegisterTest, KeyClashNamedOthersWritten)
{
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    add("300123", "0001");
    add("300124", "0001");
    saveDetailRows(*db, design, rows);
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    // Another workstation registers 300123/0009 and 300124/0005 meanwhile.
    erpgrid::ErpRows other;
    openDetailRows(*db, design, DetailOrder::ProductCode, other);
    for (const auto& [product, code] : QList<QPair<QString, QString>>{{"300123", "0009"}, {"300124", "0005"}}) {
        const int r = other.appendRow();
        other.setValue(r, "등록제품코드", product);
        other.setValue(r, "제품코드", product.mid(2, 4));
        other.setValue(r, "설계코드", code);
        other.post();
    }
    saveDetailRows(*db, design, other);

    rows.setValue(0, "설계코드", "0009"); // clashes
    rows.setValue(0, "WC", 44);
    rows.post();
    rows.setValue(1, "WC", 47); // written
    rows.post();
    add("300124", "0005"); // clashes as a new row
    add("300125", "0001"); // written
    const DetailSaveOutcome out = saveDetailRows(*db, design, rows);
    EXPECT_EQ(out.clashes, QStringList({"제품코드 0123설계코드 0001을 0009변경시 자료가 중복됩니다!",
                                        "제품코드 0124설계코드 0005등록시  중복된 자료가 존재합니다!"}));
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 50", "300123/0009#2 0", "300124/0001#1 47", "300124/0005#3 0",
                                     "300125/0001#5 50"}));
}

TEST_P(DetailRegisterTest, OtherFailureKeepsErpAndEdits)
{
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    add("300123", "0001");
    saveDetailRows(*db, design, rows);
    openDetailRows(*db, design, DetailOrder::ProductCode, rows);
    add("300124", "0001");
    rows.setValue(0, "WC", 40);
    rows.setValue(0, "설계코드", QVariant()); // the key may not be NULL: not a clash, the whole save fails
    rows.post();
    EXPECT_THROW(saveDetailRows(*db, design, rows), qcdb::DbError);
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 50"}));
    EXPECT_TRUE(rows.hasPendingChanges());
    EXPECT_EQ(rows.rowCount(), 2);
    // The number drawn for the failed save is drawn again.
    rows.setValue(0, "설계코드", "0001");
    rows.post();
    saveDetailRows(*db, design, rows);
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 40", "300124/0001#1 50"}));
}

TEST_P(DetailRegisterTest, DefaultSymbolMapWrittenOnce)
{
    EXPECT_TRUE(ensureDefaultSymbolMap(*db, kD, 3));
    EXPECT_FALSE(ensureDefaultSymbolMap(*db, kD, 3));
    const qcdb::RowSet rs =
        db->select("SELECT 배합5, 배합9, 배합10, 배합17, 배합20 FROM QC데이타설정 WHERE 부문코드 = ?", {kD});
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.text(0, "배합5"), "W3");
    EXPECT_EQ(rs.text(0, "배합9"), "");
    EXPECT_EQ(rs.text(0, "배합10"), "20G");
    EXPECT_EQ(rs.text(0, "배합17"), "AD5");
    EXPECT_EQ(rs.text(0, "배합20"), "B2");
}

QC_INSTANTIATE_DB_SUITE(DetailRegisterTest);

} // namespace

} // namespace shipping_detail_register_test
