#include "common/TestDb.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RowsFamily.h"

namespace qcdb_rows_family_list_test {

using namespace qcdb;

namespace {

// A day's rows listed with what their design holds, by a number typed per row: rows of another form and another day
// beside them, and a design table that holds a column of the rows' filter too.
class RowsFamilyListJoin : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(
            "CREATE TABLE QM_TST_0004_DETAIL (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
            "PRODUCT_CD VARCHAR(9) NOT NULL, IN_DT VARCHAR(10) NOT NULL, ISU_SQ VARCHAR(21) NOT NULL, "
            "ORD_NO VARCHAR(20), SERKE_NO VARCHAR(20), SERKE_CD VARCHAR(20), WDIV VARCHAR(1), "
            "PRIMARY KEY (부문코드, SUBSITE_CD, ISU_SQ))");
        db->createTable(
            "CREATE TABLE QM_TST_0004_DESIGN (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
            "PRODUCT_CD VARCHAR(9) NOT NULL, SERKE_NO VARCHAR(20), SERKE_CD VARCHAR(20), KIND VARCHAR(20), "
            "WC VARCHAR(20), WDIV VARCHAR(1))");
        // The design's specified mix, and its field mix that the list must not take.
        db->exec("INSERT INTO QM_TST_0004_DESIGN VALUES ('D', 'S', 'P', 'N1', 'A', '시방배합', '46.0', '2'), "
                 "('D', 'S', 'P', 'N1', 'A', '현장배합', '99.9', NULL), ('D', 'S', 'P', 'N2', 'B', '시방배합', '50.5', "
                 "NULL)");
        // code, planned number, design number, design code: typed out of order, one number twice, one empty and one
        // missing, a row whose design is gone.
        const QList<QStringList> rows{{"R1", "10", "N1", "A"}, {"R2", "9", "N2", "B"}, {"R3", "100", "N1", "A"},
                                      {"R4", "9", "N1", "A"},  {"R5", "", "N2", "B"},  {"R6", "#null", "N1", "A"},
                                      {"R7", "11", "N9", "Z"}, {"R0", "2", "N1", "A"}};
        for (const QStringList& r : rows)
            db->exec(
                "INSERT INTO QM_TST_0004_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_DT, ISU_SQ, ORD_NO, SERKE_NO, "
                "SERKE_CD, WDIV) VALUES ('D', 'S', 'P', '2024-03-01', ?, ?, ?, ?, NULL)",
                {r[0], r[1] == "#null" ? QVariant() : QVariant(r[1]), r[2], r[3]});
        // Not the family's: another form's row of the day (R0 marked so), and a row of another day.
        db->exec("UPDATE QM_TST_0004_DETAIL SET WDIV = '2' WHERE ISU_SQ = 'R0'");
        db->exec("INSERT INTO QM_TST_0004_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_DT, ISU_SQ, ORD_NO, SERKE_NO, "
                 "SERKE_CD) VALUES ('D', 'S', 'P', '2024-03-02', 'X1', '1', 'N1', 'A')");
        RowsFamilyDef f;
        f.table = "QM_TST_0004_DETAIL";
        f.headerTable = "QM_TST_0004";
        f.recordKey = {QStringLiteral("부문코드"), "SUBSITE_CD", "PRODUCT_CD", "IN_DT"};
        f.listKeys = {QStringLiteral("부문코드"), "SUBSITE_CD", "IN_DT"};
        f.rowKey = "ISU_SQ";
        f.rowFilter = "COALESCE(WDIV, '') <> '2'";
        f.listJoin = "QM_TST_0004_DESIGN";
        f.listJoinOn = {QStringLiteral("부문코드"), "SUBSITE_CD", "PRODUCT_CD", "SERKE_NO", "SERKE_CD"};
        f.listJoinValues = {{"KIND", QStringLiteral("시방배합")}};
        f.listExtras = {"B.WC AS WC1"};
        f.listNumberOrder = "ORD_NO";
        f.listNarrowing = {{"AS_SERKE_NO", "SERKE_NO"}};
        registerRowsFamily(f);
    }

    // "code:number:W/C" of each row listed, in the list's order; the inputs by name or, without names, in order.
    QStringList list(const QString& serkeNo, bool named = true)
    {
        ProcCall call(*db, "QM_TST_0004_DETAIL_LST01_SP");
        const QStringList inputs{"AS_BUMUNCODE", "AS_SUBSITE_CD", "AS_IN_DT", "AS_SERKE_NO"};
        const QStringList values{"D", "S", "2024-03-01", serkeNo};
        for (int i = 0; i < inputs.size(); ++i)
            call.addInput(named ? inputs[i] : QStringLiteral("p"), values[i]);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        QStringList out;
        const RowSet& r = call.rows();
        for (int i = 0; i < r.size(); ++i)
            out << r.text(i, "ISU_SQ") + ":" + r.text(i, "ORD_NO") + ":" + r.text(i, "WC1");
        return out;
    }
};

// Shorter numbers first (9 before 10 and 100), equal ones by code, an empty and a missing number together ahead of
// the rest; each row with its design's specified W/C, or none where the design is gone; never another form's row or
// another day's; and the same on every database.
TEST_P(RowsFamilyListJoin, RowsComeByTheirNumberWithTheirDesignsValuesOrEmptyWhereItIsGone)
{
    const QStringList all{"R5::50.5", "R6::46.0", "R2:9:50.5", "R4:9:46.0", "R1:10:46.0", "R7:11:", "R3:100:46.0"};
    EXPECT_EQ(list(QString()), all);
    EXPECT_EQ(list(QString(), false), all) << "the inputs taken in their order";
    const struct
    {
        QString serkeNo;
        QStringList rows;
    } narrowed[] = {
        {"N1", {"R6::46.0", "R4:9:46.0", "R1:10:46.0", "R3:100:46.0"}},
        {" N2 ", {"R5::50.5", "R2:9:50.5"}},
        {"N3", {}},
        {" ", all},
    };
    for (const auto& c : narrowed)
        EXPECT_EQ(list(c.serkeNo), c.rows) << c.serkeNo.toStdString();
}

} // namespace

QC_INSTANTIATE_DB_SUITE(RowsFamilyListJoin);

} // namespace qcdb_rows_family_list_test
