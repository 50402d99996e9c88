#include "qcdb/core/RowsFamily.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RecordFamily.h"

namespace qcdb_rows_family_test {

using namespace qcdb;

namespace {

const char* kHeader = "CREATE TABLE QM_TST_0002 ("
                      "부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, PRODUCT_CD VARCHAR(9) NOT NULL, "
                      "IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), INSPT_DT VARCHAR(10) NOT NULL DEFAULT '', "
                      "LOTNO VARCHAR(50), ITEM_CD VARCHAR(21), REMARK VARCHAR(20), "
                      "PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD))";
const char* kRows = "CREATE TABLE QM_TST_0002_DETAIL ("
                    "부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, PRODUCT_CD VARCHAR(9) NOT NULL, "
                    "IN_CD VARCHAR(21) NOT NULL, SUB_IN_CD VARCHAR(21) NOT NULL, ORDNO INTEGER, "
                    "W1 VARCHAR(5), W2 VARCHAR(20), "
                    "PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD))";

using Fields = QList<QPair<QString, QString>>;

// A grouped document: each group's rows, in order.
QByteArray doc(const QList<QPair<QString, QList<Fields>>>& groups)
{
    QString s = "<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n<QMXML>\r\n";
    for (const auto& [group, rows] : groups) {
        s += "<" + group + ">\r\n";
        for (const Fields& row : rows) {
            s += "<ROW>\r\n";
            for (const auto& [k, v] : row)
                s += "<" + k + "><![CDATA[" + v + "]]></" + k + ">\r\n";
            s += "</ROW>\r\n";
        }
        s += "</" + group + ">\r\n";
    }
    return toCp949(s + "</QMXML>\r\n");
}

Fields key(const QString& code, const QString& product = "P")
{
    return {{QStringLiteral("부문코드"), "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", product}, {"IN_CD", code}};
}

class RowsFamilyTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(kHeader);
        db->createTable(kRows);
        RecordFamilyDef def;
        def.table = "QM_TST_0002";
        def.clearableColumns = {"REMARK"};
        def.dateClearable = true;
        RowsFamilyDef rows;
        rows.table = "QM_TST_0002_DETAIL";
        rows.rowSequence = "TST_0002_02";
        rows.rowSequencePrefix = "TST2S";
        def.rows = {rows};
        registerRecordFamily(def);
        // Two records of the same code under two products, one row each: nothing done to one touches the other.
        for (const QString& product : {"P", "Q"}) {
            db->exec("INSERT INTO QM_TST_0002 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT) VALUES "
                     "('D', 'S', ?, 'R1', '2024-03-01')",
                     {product});
            db->exec("INSERT INTO QM_TST_0002_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, ORDNO, W1) "
                     "VALUES ('D', 'S', ?, 'R1', 'OLD', 1, 'old')",
                     {product});
        }
    }

    int run(const QString& proc, const QByteArray& xml, QString* message = nullptr)
    {
        ProcCall call(*db, proc);
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, xml);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 200);
        if (!call.execute()) {
            if (message)
                *message = call.error();
            return -1;
        }
        if (message)
            *message = call.text("@RS_MSG");
        return call.returnValue();
    }

    // The record's rows as the family lists them: "code:place:W1:W2".
    QStringList rows(const QString& product = "P")
    {
        ProcCall call(*db, "QM_TST_0002_DETAIL_LST01_SP");
        call.addInput("AS_BUMUNCODE", "D");
        call.addInput("AS_SUBSITE_CD", "S");
        call.addInput("AS_IN_CD", "R1");
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        QStringList out;
        for (int r = 0; r < call.rows().size(); ++r) {
            if (call.rows().text(r, "PRODUCT_CD") != product)
                continue;
            const QString code = call.rows().text(r, "SUB_IN_CD");
            out << (code.startsWith("TST2S") ? "new" : code) + ":" + call.rows().text(r, "ORDNO") + ":" +
                       call.rows().text(r, "W1") + ":" + call.rows().text(r, "W2");
        }
        return out;
    }

    QByteArray update(const QList<Fields>& detail, const Fields& header = {{"REMARK", "r"}})
    {
        return doc({{"QM_TST_0002", {key("R1") + header}}, {"QM_TST_0002_DETAIL", detail}});
    }
};

// The save of a header and its rows: rows named are written at their places, a new row draws a code, a blank new row
// is not stored, a row erased cell is emptied, rows not named stay, and the other product's record is untouched.
TEST_P(RowsFamilyTest, AnUpdateSavesTheRowsItNamesWithTheHeader)
{
    ASSERT_EQ(run("QM_TST_0002_UDT01_SP", update({{{"ORDNO", ""}, {"W1", "a"}},
                                                  {{"ORDNO", ""}},
                                                  {{"ORDNO", ""}, {"W2", "b"}}})),
              0);
    EXPECT_EQ(rows(), QStringList({"OLD:1:old:", "new:1:a:", "new:3::b"}));
    EXPECT_EQ(db->scalar("SELECT REMARK FROM QM_TST_0002 WHERE PRODUCT_CD = 'P'").toString(), "r");
    EXPECT_EQ(db->scalar("SELECT INSPT_DT FROM QM_TST_0002 WHERE PRODUCT_CD = 'P'").toString(), ""); // erased: empty
    EXPECT_EQ(db->scalar("SELECT INSPT_DT FROM QM_TST_0002 WHERE PRODUCT_CD = 'Q'").toString(), "2024-03-01");

    // The stored row replaced: its erased W1 does not survive; the place the document gives is kept only when the
    // family says so (here the place among the rows sent).
    ASSERT_EQ(run("QM_TST_0002_UDT01_SP", update({{{"ORDNO", "7"}, {"SUB_IN_CD", "OLD"}, {"W2", "c"}}})), 0);
    EXPECT_EQ(rows().first(), "OLD:1::c");
    EXPECT_EQ(rows("Q"), QStringList({"OLD:1:old:"}));
}

// A refused value, a missing header or one without code writes nothing at all, header nor rows.
TEST_P(RowsFamilyTest, ARefusedSaveWritesNothing)
{
    const QStringList before = rows();
    QString message;
    EXPECT_NE(run("QM_TST_0002_UDT01_SP", update({{{"ORDNO", ""}, {"W1", "a"}}, {{"ORDNO", ""}, {"W1", "toolong"}}}),
                  &message),
              0);
    EXPECT_TRUE(message.contains("W1")) << message.toStdString();
    EXPECT_EQ(run("QM_TST_0002_UDT01_SP", doc({{"QM_TST_0002_DETAIL", {{{"W1", "a"}}}}}), &message), 4001);
    Fields noCode = key("");
    EXPECT_EQ(run("QM_TST_0002_UDT01_SP", doc({{"QM_TST_0002", {noCode}}, {"QM_TST_0002_DETAIL", {{{"W1", "a"}}}}})),
              4001);
    EXPECT_EQ(run("QM_TST_0002_UDT01_SP", doc({{"QM_TST_0002", {key("NONE")}}, {"QM_TST_0002_DETAIL", {{{"W1", "a"}}}}})),
              4002);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(db->scalar("SELECT REMARK FROM QM_TST_0002 WHERE PRODUCT_CD = 'P'").isNull());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_TST_0002_DETAIL").toInt(), 2);
}

// The rows a delete document names go, whether each row carries the record's key or the header's group names it once;
// a row without a code was never stored and is passed over.
TEST_P(RowsFamilyTest, ARowDeleteTakesTheNamedRowsOnly)
{
    ASSERT_EQ(run("QM_TST_0002_UDT01_SP", update({{{"W1", "a"}}, {{"W1", "b"}}})), 0);
    const QString a = db->scalar("SELECT SUB_IN_CD FROM QM_TST_0002_DETAIL WHERE W1 = 'a'").toString();
    const QString b = db->scalar("SELECT SUB_IN_CD FROM QM_TST_0002_DETAIL WHERE W1 = 'b'").toString();

    ASSERT_EQ(run("QM_TST_0002_DEL02_SP", doc({{"QM_TST_0002_DETAIL", {key("R1") + Fields{{"SUB_IN_CD", a}}, {}}}})),
              0);
    EXPECT_EQ(rows(), QStringList({"OLD:1:old:", "new:2:b:"}));
    ASSERT_EQ(run("QM_TST_0002_DEL02_SP",
                  doc({{"QM_TST_0002", {key("R1")}}, {"QM_TST_0002_DETAIL", {{{"SUB_IN_CD", b}}, {{"SUB_IN_CD", ""}}}}})),
              0);
    EXPECT_EQ(rows(), QStringList({"OLD:1:old:"}));
    EXPECT_EQ(rows("Q"), QStringList({"OLD:1:old:"}));
}

// The record's delete takes its rows with it, and only its own.
TEST_P(RowsFamilyTest, ARecordDeleteTakesItsRows)
{
    ProcCall call(*db, "QM_TST_0002_DEL_SP");
    call.addReturnValue();
    call.addInput("@AS_BuMunCode", "D");
    call.addInput("@AS_SUBSITE_CD", "S");
    call.addInput("@AS_PRODUCT_CD", "P");
    call.addInput("@AS_IN_CD", "R1");
    call.addOutput("@RS_ERROR", 4);
    call.addOutput("@RS_MSG", 200);
    ASSERT_TRUE(call.execute()) << call.error().toStdString();
    EXPECT_EQ(call.returnValue(), 0);
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(rows("Q"), QStringList({"OLD:1:old:"}));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_TST_0002").toInt(), 1);
}

} // namespace

QC_INSTANTIATE_DB_SUITE(RowsFamilyTest);

} // namespace qcdb_rows_family_test
