#include "qcdb/core/RowsFamily.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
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

// A family whose save sends every row of the record (a grade's sieve set): a stored row the save does not name is
// gone, the places are the document's, the other product's record is untouched, and a refused row keeps every row
// the record had.
TEST_P(RowsFamilyTest, ASaveOfEveryRowLeavesNoRowItDoesNotName)
{
    RecordFamilyDef def;
    def.table = "QM_TST_0002";
    RowsFamilyDef family;
    family.table = "QM_TST_0002_DETAIL";
    family.place = RowsFamilyDef::Place::FromDocument;
    family.sendsEveryRow = true;
    def.rows = {family};
    registerRecordFamily(def);

    struct Case
    {
        const char* what;
        QList<Fields> sent;
        int result;
        QStringList stored;
    };
    const Case cases[] = {
        {"a new set", {{{"SUB_IN_CD", "A"}, {"ORDNO", "0"}, {"W1", "a"}}, {{"SUB_IN_CD", "B"}, {"ORDNO", "9"}}},
         0, {"A:0:a:", "B:9::"}},
        {"the old row again, the others left out", {{{"SUB_IN_CD", "OLD"}, {"ORDNO", "2"}, {"W2", "w"}}}, 0,
         {"OLD:2::w"}},
        {"a refused row", {{{"SUB_IN_CD", "C"}, {"ORDNO", "1"}}, {{"SUB_IN_CD", "D"}, {"W1", "toolong"}}}, -1,
         {"OLD:2::w"}},
        {"no row", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run("QM_TST_0002_UDT01_SP", update(c.sent)) == 0 ? 0 : -1, c.result);
        EXPECT_EQ(rows(), c.stored);
        EXPECT_EQ(rows("Q"), QStringList({"OLD:1:old:"}));
    }
}

// A named row's delete takes the rows that belong to it in other tables: held under the row's code as their IN_CD,
// or under the record's IN_CD and the row's code in a column of their own. Rows of another row stay.
TEST_P(RowsFamilyTest, ARowDeleteTakesItsDependentRowsOnly)
{
    db->createTable("CREATE TABLE QM_TST_0002_PART (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
                    "IN_CD VARCHAR(21) NOT NULL, SUB_IN_CD VARCHAR(21), V VARCHAR(5))");
    struct Case
    {
        const char* rowKey;  // the dependents' column of the row's code
        QStringList left;    // the rows left, "IN_CD/SUB_IN_CD/V"
    };
    const Case cases[] = {
        {"", {"R1/X/other", "R1/OLD/sub"}},
        {"SUB_IN_CD", {"OLD//code", "R1/X/other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowKey);
        db->exec("DELETE FROM QM_TST_0002_PART");
        db->exec("DELETE FROM QM_TST_0002_DETAIL");
        db->exec("INSERT INTO QM_TST_0002_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, ORDNO) VALUES "
                 "('D', 'S', 'P', 'R1', 'OLD', 1)");
        // Held under the row's code; under the record and the row's code; under the record and another row's.
        db->exec("INSERT INTO QM_TST_0002_PART (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, V) VALUES "
                 "('D', 'S', 'OLD', NULL, 'code'), ('D', 'S', 'R1', 'OLD', 'sub'), ('D', 'S', 'R1', 'X', 'other')");
        RowsFamilyDef family;
        family.table = "QM_TST_0002_DETAIL";
        family.headerTable = "QM_TST_0002";
        family.dependents = {"QM_TST_0002_PART"};
        family.dependentRowKey = c.rowKey;
        registerRowsFamily(family);
        ASSERT_EQ(run("QM_TST_0002_DEL02_SP", doc({{"QM_TST_0002_DETAIL", {key("R1") + Fields{{"SUB_IN_CD", "OLD"}}}}})),
                  0);
        QStringList left;
        const RowSet rs = db->select("SELECT IN_CD, SUB_IN_CD, V FROM QM_TST_0002_PART ORDER BY IN_CD, V");
        for (int r = 0; r < rs.size(); ++r)
            left << rs.text(r, "IN_CD") + "/" + rs.text(r, "SUB_IN_CD") + "/" + rs.text(r, "V");
        EXPECT_EQ(left, c.left);
    }
}

// A list read from a view that gives each row its header's columns, and a list of the set the header chooses (a
// grade's sieves) with what the record stores for each code laid over it: a code not stored keeps the set's values,
// a stored code outside the set is not listed, another record's rows never show.
TEST_P(RowsFamilyTest, AListReadsItsViewOrTheSetTheRecordChooses)
{
    db->exec("INSERT INTO QM_TST_0002 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT) VALUES "
             "('D', 'S', 'P', 'R2', '2024-03-09')");
    db->exec("INSERT INTO QM_TST_0002_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, ORDNO, W1) VALUES "
             "('D', 'S', 'P', 'R1', 'B', 2, 'b'), ('D', 'S', 'P', 'R1', 'C', NULL, 'c'), "
             "('D', 'S', 'P', 'R2', 'B', 1, 'r2')");
    db->exec("CREATE VIEW QM_TST_0002_DATED AS SELECT D.*, H.INSPT_DT FROM QM_TST_0002_DETAIL D JOIN QM_TST_0002 H "
             "ON H.부문코드 = D.부문코드 AND H.SUBSITE_CD = D.SUBSITE_CD AND H.PRODUCT_CD = D.PRODUCT_CD "
             "AND H.IN_CD = D.IN_CD");
    RowsFamilyDef dated;
    dated.table = "QM_TST_0002_DETAIL";
    dated.listFrom = "QM_TST_0002_DATED";
    dated.listProc = "QM_TST_0002_DATED_LST01_SP";
    dated.listKeys = {QStringLiteral("부문코드"), "SUBSITE_CD", "PRODUCT_CD", "IN_CD"};
    registerRowsList(dated);

    RowsFamilyDef chosen;
    chosen.table = "QM_TST_0002_DETAIL";
    chosen.listProc = "QM_TST_0002_SET_LST01_SP";
    chosen.listKeys = {QStringLiteral("부문코드"), "SUBSITE_CD", "IN_CD"};
    chosen.listSetInput = "AI_ITEM_CD";
    chosen.listSetColumn = "ITEM_CD";
    chosen.listSetStored = {"W1"};
    // The set names its rows by the record's keys so that the test sees what it was given.
    chosen.listSet = [](QcDatabase&, const QStringList& keys, const QString& item) {
        RowSet set;
        set.columns = {"SUB_IN_CD", "W2"};
        if (item == "G")
            for (const char* code : {"X", "B", "OLD"})
                set.rows << QVariantList{code, keys.join('/')};
        return set;
    };
    registerRowsList(chosen);

    auto list = [this](const QString& proc, const QString& code, const QString& item) {
        ProcCall call(*db, proc);
        call.addInput("@AS_BUMUNCODE", "D");
        call.addInput("@AS_SUBSITE_CD", "S");
        call.addInput("@AS_PRODUCT_CD", "P");
        call.addInput("@AS_IN_CD", code);
        if (proc.contains("_SET_"))
            call.addInput("@AI_ITEM_CD", item);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        QStringList out;
        for (int r = 0; r < call.rows().size(); ++r) {
            QStringList cells;
            for (const char* c : {"SUB_IN_CD", "ORDNO", "W1", "W2", "INSPT_DT"})
                cells << call.rows().text(r, c);
            out << cells.join(':');
        }
        return out;
    };
    struct Case
    {
        const char* proc;
        const char* code;
        QString item;
        QStringList listed;
    };
    const Case cases[] = {
        // In their places, a row without one last; the header's date from the view.
        {"QM_TST_0002_DATED_LST01_SP", "R1", QString(),
         {"OLD:1:old::2024-03-01", "B:2:b::2024-03-01", "C::c::2024-03-01"}},
        {"QM_TST_0002_DATED_LST01_SP", "R2", QString(), {"B:1:r2::2024-03-09"}},
        // The set's order, the stored W1 over it; C is stored but not in the set.
        {"QM_TST_0002_SET_LST01_SP", "R1", "G", {"X:::D/S/R1:", "B::b:D/S/R1:", "OLD::old:D/S/R1:"}},
        {"QM_TST_0002_SET_LST01_SP", "R2", "G", {"X:::D/S/R2:", "B::r2:D/S/R2:", "OLD:::D/S/R2:"}},
        {"QM_TST_0002_SET_LST01_SP", "R1", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proc) + " " + c.code + " " + c.item.toStdString());
        EXPECT_EQ(list(c.proc, c.code, c.item), c.listed);
    }
}

// A row kept across several tables: the header's update saves the rows of a group named otherwise, a row marked as
// added draws a code whatever it sends, and the rows of the dependent tables are stored under the code their row is
// saved under (linked by its place in the document), with the row's and the header's columns they take. A saved
// row's old dependent rows give way to those sent; another row's stay; a dependent row linked to no row, or without
// what it needs, is not stored.
TEST_P(RowsFamilyTest, AnUpdateStoresEachRowsDependentRowsUnderItsCode)
{
    db->createTable("CREATE TABLE QM_TST_0002_PART (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
                    "IN_CD VARCHAR(21) NOT NULL, SUB_IN_CD VARCHAR(21) NOT NULL, K VARCHAR(5) NOT NULL, V INTEGER, "
                    "W1 VARCHAR(5), INSPT_DT VARCHAR(10))");
    // The stored row's part, and a part of another row of the record that the save does not name.
    db->exec("INSERT INTO QM_TST_0002_PART VALUES ('D', 'S', 'R1', 'OLD', 'k', 1, NULL, NULL), "
             "('D', 'S', 'R1', 'KEEP', 'k', 2, NULL, NULL)");
    RecordFamilyDef def;
    def.table = "QM_TST_0002";
    RowsFamilyDef family;
    family.table = "QM_TST_0002_DETAIL";
    family.headerTable = "QM_TST_0002";
    family.documentGroup = "QM_TST_0002_ROWS";
    family.rowSequence = "TST_0002_02";
    family.rowSequencePrefix = "TST2S";
    family.place = RowsFamilyDef::Place::FromDocument;
    family.isNew = [](const SaveRow& row) { return row.value("W2") == "added"; };
    family.dependents = {"QM_TST_0002_PART"};
    family.dependentRowKey = "SUB_IN_CD";
    family.savedDependents = {{"QM_TST_0002_PART", {"K"}, {"W1"}, {"INSPT_DT"}}};
    def.rows = {family};
    registerRecordFamily(def);

    auto parts = [this] {
        QStringList out;
        const RowSet rs = db->select("SELECT P.SUB_IN_CD, P.K, P.V, P.W1, P.INSPT_DT, D.ORDNO FROM QM_TST_0002_PART P "
                                     "LEFT JOIN QM_TST_0002_DETAIL D ON D.IN_CD = P.IN_CD AND D.SUB_IN_CD = P.SUB_IN_CD "
                                     "AND D.PRODUCT_CD = 'P' ORDER BY P.SUB_IN_CD, P.K");
        for (int r = 0; r < rs.size(); ++r) {
            const QString code = rs.text(r, "SUB_IN_CD");
            out << QStringList{code.startsWith("TST2S") ? "new@" + rs.text(r, "ORDNO") : code, rs.text(r, "K"),
                               rs.text(r, "V"), rs.text(r, "W1"), rs.text(r, "INSPT_DT")}
                       .join(':');
        }
        out.sort();
        return out;
    };
    const QByteArray sent =
        doc({{"QM_TST_0002", {key("R1") + Fields{{"INSPT_DT", "2024-03-07"}}}},
             {"QM_TST_0002_ROWS",
              {{{"ORDNO", "1"}, {"SUB_IN_CD", "OLD"}, {"W1", "s1"}},
               {{"ORDNO", "2"}, {"W1", "g"}},
               {{"ORDNO", "3"}, {"SUB_IN_CD", "OLD2"}, {"W1", "c"}, {"W2", "added"}}}},
             // Sent with the row's place as its code, as the form knows no drawn code yet.
             {"QM_TST_0002_PART",
              {{{"ORDNO", "1"}, {"SUB_IN_CD", "1"}, {"K", "a"}, {"V", "10"}},
               {{"ORDNO", "2"}, {"SUB_IN_CD", "2"}, {"K", "b"}, {"V", ""}},
               {{"ORDNO", "3"}, {"SUB_IN_CD", "3"}, {"K", "c"}},
               {{"ORDNO", "2"}, {"SUB_IN_CD", "2"}, {"V", "5"}},
               {{"ORDNO", "9"}, {"SUB_IN_CD", "9"}, {"K", "z"}}}}});
    ASSERT_EQ(run("QM_TST_0002_UDT01_SP", sent), 0);
    EXPECT_EQ(rows(), QStringList({"OLD:1:s1:", "new:2:g:", "new:3:c:added"}));
    EXPECT_EQ(parts(), QStringList({"KEEP:k:2::", "OLD:a:10:s1:2024-03-07", "new@2:b::g:2024-03-07",
                                    "new@3:c::c:2024-03-07"}));
    // Saved again: the parts of the rows sent are replaced, a refused value keeps everything as it was.
    const QStringList before = parts();
    EXPECT_NE(run("QM_TST_0002_UDT01_SP",
                  doc({{"QM_TST_0002", {key("R1")}},
                       {"QM_TST_0002_ROWS", {{{"ORDNO", "1"}, {"SUB_IN_CD", "OLD"}}}},
                       {"QM_TST_0002_PART", {{{"ORDNO", "1"}, {"K", "x"}, {"V", "many"}}}}})),
              0);
    EXPECT_EQ(parts(), before);
    ASSERT_EQ(run("QM_TST_0002_UDT01_SP", doc({{"QM_TST_0002", {key("R1")}},
                                               {"QM_TST_0002_ROWS", {{{"ORDNO", "1"}, {"SUB_IN_CD", "OLD"}}}},
                                               {"QM_TST_0002_PART", {{{"ORDNO", "1"}, {"K", "x"}}}}})),
              0);
    EXPECT_EQ(parts(), QStringList({"KEEP:k:2::", "OLD:x:::", "new@2:b::g:2024-03-07", "new@3:c::c:2024-03-07"}));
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

// Rows kept in place: a day's reports found by site and code, marked as this form's own, some columns kept when a
// row leaves them out, new codes of a program, and a rule of the form's own.
class RowsUpdatedInPlace : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(
            "CREATE TABLE QM_TST_0003_DETAIL (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
            "IN_DT VARCHAR(10), ISU_SQ VARCHAR(21) NOT NULL, ORD_NO VARCHAR(5), W1 VARCHAR(5), "
            "W2 VARCHAR(20), WDIV VARCHAR(1), PRIMARY KEY (부문코드, SUBSITE_CD, ISU_SQ))");
        // This form's report of the day, and another form's.
        db->exec("INSERT INTO QM_TST_0003_DETAIL VALUES ('D', 'S', '2024-03-01', 'S1', '1', 'old', 'kept', '2'), "
                 "('D', 'S', '2024-03-01', 'O1', '2', 'other', NULL, '1')");
        RowsFamilyDef f;
        f.table = "QM_TST_0003_DETAIL";
        f.recordKey = {QStringLiteral("부문코드"), "SUBSITE_CD", "IN_DT"};
        f.rowKey = "ISU_SQ";
        f.write = RowsFamilyDef::Write::Update;
        f.findBy = {QStringLiteral("부문코드"), "SUBSITE_CD"};
        f.rowFilter = "COALESCE(WDIV, '') = '2'";
        f.kept = {"WDIV"};
        f.clearable = {"W1"};
        f.insertValues = {{"WDIV", "2"}};
        f.codeProgram = "TST_0003_01";
        f.check = [](QcDatabase&, const QVariantList&, const SaveRow& row,
                     const QString&) -> std::optional<RowsRefusal> {
            if (row.value("ORD_NO") == "X")
                return RowsRefusal{2002, "refused"};
            return std::nullopt;
        };
        register_("QM_TST_0003_UDT_SP", f);
        f.updateTakesRecordKey = true;
        f.goneRowKeepsCode = false;
        f.isNew = [](const SaveRow& row) { return row.value("W2") == "copy"; };
        register_("QM_TST_0003_UDT2_SP", f);
    }
    static void register_(const QString& proc, const RowsFamilyDef& f)
    {
        ProcRegistry::add(proc, [f](ProcContext& ctx) {
            const SaveDocument d = procDocument(ctx, QStringLiteral("@MYXML"), DocumentNeed::Required);
            try {
                saveFamilyRows(ctx.db, f, {"D", "S", "2024-03-05"}, documentRows(d, f.table));
            } catch (const RowsRefused& no) {
                return procFinish(ctx, no.refusal.code, no.refusal.message);
            }
            return procFinish(ctx, 0);
        });
    }
    int save(const QString& proc, const QList<Fields>& rows, QString* message = nullptr)
    {
        ProcCall call(*db, proc);
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, doc({{"QM_TST_0003_DETAIL", rows}}));
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 200);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        if (message)
            *message = call.text("@RS_MSG");
        return call.returnValue();
    }
    // "code:day:ORD_NO:W1:W2:WDIV" of every row, by code; a drawn code reads "new".
    QStringList stored()
    {
        const RowSet r = db->select("SELECT * FROM QM_TST_0003_DETAIL ORDER BY ORD_NO, ISU_SQ");
        QStringList out;
        for (int i = 0; i < r.size(); ++i) {
            const QString code = r.text(i, "ISU_SQ");
            out << QStringList{code.startsWith("TST0003") ? "new" : code,
                               r.text(i, "IN_DT"),
                               r.text(i, "ORD_NO"),
                               r.text(i, "W1"),
                               r.text(i, "W2"),
                               r.text(i, "WDIV")}
                       .join(':');
        }
        return out;
    }
};

TEST_P(RowsUpdatedInPlace, NamedRowsAreUpdatedOrAddedAndAnotherFormsRowOrARuleRefusesTheWholeSave)
{
    // A stored row keeps its day, its mark and what it leaves out but the clearable; a row gone meanwhile comes back
    // under its code; a new row draws one; both carry the mark.
    ASSERT_EQ(save("QM_TST_0003_UDT_SP", {{{"ISU_SQ", "S1"}, {"ORD_NO", "1"}, {"WDIV", "9"}},
                                          {{"ISU_SQ", "GONE"}, {"ORD_NO", "3"}, {"W1", "g"}},
                                          {{"ORD_NO", "4"}, {"W2", "n"}}}),
              0);
    const QStringList saved{"S1:2024-03-01:1::kept:2", "O1:2024-03-01:2:other::1", "GONE:2024-03-05:3:g::2",
                            "new:2024-03-05:4::n:2"};
    EXPECT_EQ(stored(), saved);

    // Another form's row, or the form's own rule, refuses the save: rows stored before it in the save go back too.
    QString message;
    for (const auto& [row, code] : {std::pair<Fields, int>{{{"ISU_SQ", "O1"}, {"W1", "x"}}, 2003},
                                    std::pair<Fields, int>{{{"ORD_NO", "X"}}, 2002}}) {
        EXPECT_EQ(save("QM_TST_0003_UDT_SP", {{{"ISU_SQ", "S1"}, {"W1", "y"}}, {{"W1", "z"}}, row}, &message), code);
        EXPECT_EQ(stored(), saved) << message.toStdString();
    }
    EXPECT_EQ(message, "refused");

    // Updated under the record's key: a row moves to the day it is saved under; a row taken over or gone is added
    // under a new code.
    ASSERT_EQ(save("QM_TST_0003_UDT2_SP", {{{"ISU_SQ", "S1"}, {"ORD_NO", "1"}},
                                           {{"ISU_SQ", "GONE2"}, {"ORD_NO", "5"}},
                                           {{"ISU_SQ", "GONE"}, {"ORD_NO", "6"}, {"W2", "copy"}}}),
              0);
    EXPECT_EQ(stored(), QStringList({"S1:2024-03-05:1::kept:2", "O1:2024-03-01:2:other::1", "GONE:2024-03-05:3:g::2",
                                     "new:2024-03-05:4::n:2", "new:2024-03-05:5:::2", "new:2024-03-05:6::copy:2"}));
}

} // namespace

QC_INSTANTIATE_DB_SUITE(RowsFamilyTest);
QC_INSTANTIATE_DB_SUITE(RowsUpdatedInPlace);

} // namespace qcdb_rows_family_test
