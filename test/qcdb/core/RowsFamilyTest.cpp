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
        for (const QString product : {"P", "Q"}) {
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
    ASSERT_EQ(run("QM_TST_0002_UDT01_SP",
                  update({{{"ORDNO", ""}, {"W1", "a"}}, {{"ORDNO", ""}}, {{"ORDNO", ""}, {"W2", "b"}}})),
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
    EXPECT_EQ(
        run("QM_TST_0002_UDT01_SP", doc({{"QM_TST_0002", {key("NONE")}}, {"QM_TST_0002_DETAIL", {{{"W1", "a"}}}}})),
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
    ASSERT_EQ(run("QM_TST_0002_DEL02_SP", doc({{"QM_TST_0002", {key("R1")}},
                                               {"QM_TST_0002_DETAIL", {{{"SUB_IN_CD", b}}, {{"SUB_IN_CD", ""}}}}})),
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
        {"a new set",
         {{{"SUB_IN_CD", "A"}, {"ORDNO", "0"}, {"W1", "a"}}, {{"SUB_IN_CD", "B"}, {"ORDNO", "9"}}},
         0,
         {"A:0:a:", "B:9::"}},
        {"the old row again, the others left out",
         {{{"SUB_IN_CD", "OLD"}, {"ORDNO", "2"}, {"W2", "w"}}},
         0,
         {"OLD:2::w"}},
        {"a refused row",
         {{{"SUB_IN_CD", "C"}, {"ORDNO", "1"}}, {{"SUB_IN_CD", "D"}, {"W1", "toolong"}}},
         -1,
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
        const char* rowKey; // the dependents' column of the row's code
        QStringList left;   // the rows left, "IN_CD/SUB_IN_CD/V"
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
        ASSERT_EQ(
            run("QM_TST_0002_DEL02_SP", doc({{"QM_TST_0002_DETAIL", {key("R1") + Fields{{"SUB_IN_CD", "OLD"}}}}})), 0);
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
        {"QM_TST_0002_DATED_LST01_SP",
         "R1",
         QString(),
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
        const RowSet rs =
            db->select("SELECT P.SUB_IN_CD, P.K, P.V, P.W1, P.INSPT_DT, D.ORDNO FROM QM_TST_0002_PART P "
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
    const QByteArray sent = doc({{"QM_TST_0002", {key("R1") + Fields{{"INSPT_DT", "2024-03-07"}}}},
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
    EXPECT_EQ(parts(),
              QStringList({"KEEP:k:2::", "OLD:a:10:s1:2024-03-07", "new@2:b::g:2024-03-07", "new@3:c::c:2024-03-07"}));
    // Saved again: the parts of the rows sent are replaced, a refused value keeps everything as it was.
    const QStringList before = parts();
    EXPECT_NE(run("QM_TST_0002_UDT01_SP", doc({{"QM_TST_0002", {key("R1")}},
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

// The rows of a record keyed by its date (a day: department, site, product and date): the family saves the day with
// its rows through a procedure of its own, finds a row by the day without the product, keeps another form's column a
// row leaves out, passes over a row without values, and prepares each row in the save's own transaction.
class RowsOfADay : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable("CREATE TABLE QM_TST_0004 (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
                        "PRODUCT_CD VARCHAR(9) NOT NULL, ORD_DT VARCHAR(10) NOT NULL, WRITER VARCHAR(10), "
                        "REMARK VARCHAR(10), PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT))");
        db->createTable("CREATE TABLE QM_TST_0004_ITEMS (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
                        "PRODUCT_CD VARCHAR(9) NOT NULL, ORD_DT VARCHAR(10) NOT NULL, IN_CD VARCHAR(21) NOT NULL, "
                        "ORD_NO VARCHAR(5), W1 VARCHAR(5), W2 VARCHAR(20), OTHER VARCHAR(5), "
                        "PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD))");
        // What the rows' own step registers (a customer met for the first time).
        db->createTable("CREATE TABLE QM_TST_0004_NAMES (NM VARCHAR(20) NOT NULL)");
        const QStringList day{QStringLiteral("부문코드"), "SUBSITE_CD", "ORD_DT"};
        RowsFamilyDef f;
        f.table = "QM_TST_0004_ITEMS";
        f.headerTable = "QM_TST_0004";
        f.recordKey = {QStringLiteral("부문코드"), "SUBSITE_CD", "PRODUCT_CD", "ORD_DT"};
        f.listKeys = day;
        f.rowKey = "IN_CD";
        f.recordNamedOnce = true;
        f.saveProc = "QM_TST_0004_UDT01_SP";
        f.deleteProc = "QM_TST_0004_DEL01_SP";
        f.recordNeeds = day;
        f.noRecord = RowsRefusal{1, "일자 자료가 없습니다"};
        f.write = RowsFamilyDef::Write::Update;
        f.findBy = day;
        f.deleteFindBy = day;
        f.kept = {"PRODUCT_CD"};
        f.keptUnlessSent = {"OTHER"};
        f.codeProgram = "TST_0004_01";
        f.goneRowKeepsCode = false;
        f.emptyRowsPassedOver = true;
        f.prepare = [](QcDatabase& d, const QVariantList& key, const SaveRow& row) {
            SaveRow r = row;
            if (const QString name = row.value("NM"); !name.isEmpty()) {
                d.exec("INSERT INTO QM_TST_0004_NAMES (NM) VALUES (?)", {name});
                r.fields.append({"W2", key.value(1).toString() + ":" + name});
            }
            return r;
        };
        registerRowsFamily(f);
    }

    static Fields day(const QString& date, const QString& product = "P", const QString& site = "S")
    {
        return {{QStringLiteral("부문코드"), "D"}, {"SUBSITE_CD", site}, {"PRODUCT_CD", product}, {"ORD_DT", date}};
    }
    int call(const QString& proc, const QVariant& xml, QString* message = nullptr, const QString& program = {})
    {
        ProcCall c(*db, proc);
        c.addReturnValue();
        if (xml.isValid())
            c.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, xml);
        if (!program.isEmpty())
            c.addInput("@AS_PROG_CD", program, 20);
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 200);
        if (!c.execute()) {
            if (message)
                *message = c.error();
            return -1;
        }
        if (message)
            *message = c.text("@RS_MSG");
        return c.returnValue();
    }
    int save(const Fields& head, const QList<Fields>& rows, const QString& program = {})
    {
        return call("QM_TST_0004_UDT01_SP", doc({{"QM_TST_0004", {head}}, {"QM_TST_0004_ITEMS", rows}}), nullptr,
                    program);
    }
    // "product:date:WRITER:REMARK" of every day record.
    QStringList days()
    {
        const RowSet r = db->select("SELECT * FROM QM_TST_0004 ORDER BY PRODUCT_CD, ORD_DT");
        QStringList out;
        for (int i = 0; i < r.size(); ++i)
            out << QStringList{r.text(i, "PRODUCT_CD"), r.text(i, "ORD_DT"), r.text(i, "WRITER"),
                               r.value(i, "REMARK").isNull() ? "<NULL>" : r.text(i, "REMARK")}
                       .join(':');
        return out;
    }
    // "code:product:date:ORD_NO:W1:W2:OTHER" of every row by plan number; a code drawn reads by its program's prefix.
    QStringList items()
    {
        const RowSet r = db->select("SELECT * FROM QM_TST_0004_ITEMS ORDER BY ORD_NO");
        QStringList out;
        for (int i = 0; i < r.size(); ++i) {
            QString code = r.text(i, "IN_CD");
            if (code.startsWith("TST000401"))
                code = "new1";
            else if (code.startsWith("TST000402"))
                code = "new2";
            out << QStringList{code,
                               r.text(i, "PRODUCT_CD"),
                               r.text(i, "ORD_DT"),
                               r.text(i, "ORD_NO"),
                               r.text(i, "W1"),
                               r.text(i, "W2"),
                               r.text(i, "OTHER")}
                       .join(':');
        }
        return out;
    }
    QString codeOf(const QString& ordNo)
    {
        return db->scalar("SELECT IN_CD FROM QM_TST_0004_ITEMS WHERE ORD_NO = ?", {ordNo}).toString();
    }
    int names() { return db->scalar("SELECT COUNT(*) FROM QM_TST_0004_NAMES").toInt(); }
};

TEST_P(RowsOfADay, TheDayIsSavedWithItsRowsAndTheRowsAreFoundByTheDayWithoutTheProduct)
{
    // Created: the day under its date without the blanks around it; a row without values passed over; a row whose
    // code the table does not hold drawn a new one; the prepared row stored with what its step gave it.
    ASSERT_EQ(save(day(" 2024-03-01 ") + Fields{{"WRITER", "w"}, {"REMARK", "r"}},
                   {{},
                    {{"ORD_NO", " "}},
                    {{"ORD_NO", "1"}, {"W1", "a"}, {"OTHER", "o"}, {"NM", "kim"}},
                    {{"ORD_NO", "2"}, {"IN_CD", "GONE"}, {"W1", "b"}}}),
              0);
    EXPECT_EQ(days(), QStringList{"P:2024-03-01:w:r"});
    EXPECT_EQ(items(), (QStringList{"new1:P:2024-03-01:1:a:S:kim:o", "new1:P:2024-03-01:2:b::"}));
    EXPECT_EQ(names(), 1);
    db->exec("UPDATE QM_TST_0004_ITEMS SET OTHER = 'x' WHERE ORD_NO = '2'");

    // The same day under another product: a day record of its own, while the rows it names are the day's stored ones,
    // updated in place and kept under their product; a column left out is emptied but the other form's, which only a
    // row sending it writes; new rows numbered by the program the call names.
    const QString one = codeOf("1"), two = codeOf("2");
    ASSERT_EQ(save(day("2024-03-01", "Q") + Fields{{"WRITER", "w2"}},
                   {{{"IN_CD", one}, {"ORD_NO", "1"}, {"W2", "b"}, {"PRODUCT_CD", "Z"}, {"부문코드", "X"}},
                    {{"IN_CD", two}, {"ORD_NO", "2"}, {"OTHER", "y"}},
                    {{"ORD_NO", "3"}}},
                   "TST_0004_02"),
              0);
    EXPECT_EQ(days(), (QStringList{"P:2024-03-01:w:r", "Q:2024-03-01:w2:<NULL>"}));
    EXPECT_EQ(items(), (QStringList{"new1:P:2024-03-01:1::b:o", "new1:P:2024-03-01:2:::y", "new2:Q:2024-03-01:3:::"}));
    EXPECT_EQ(codeOf("1"), one);
    EXPECT_EQ(codeOf("2"), two);

    // Saved again under its first product: the header takes what the document sends, the rest emptied.
    ASSERT_EQ(save(day("2024-03-01") + Fields{{"REMARK", "r2"}}, {}), 0);
    EXPECT_EQ(days(), (QStringList{"P:2024-03-01::r2", "Q:2024-03-01:w2:<NULL>"}));

    // A delete names the day once, under any of its products: the rows it names go, found by the day alone (a code
    // with blanks around it too), a code of another day and one without a code leave nothing deleted.
    ASSERT_EQ(save(day("2024-03-02"), {{{"ORD_NO", "9"}}}), 0);
    const QString other = codeOf("9");
    QString message;
    ASSERT_EQ(
        call("QM_TST_0004_DEL01_SP",
             doc({{"QM_TST_0004", {day(" 2024-03-01", "R")}},
                  {"QM_TST_0004_ITEMS",
                   {{{"IN_CD", " " + one + " "}}, {{"IN_CD", ""}}, {{"IN_CD", other}}, {{"IN_CD", codeOf("3")}}}}}),
             &message),
        0)
        << message.toStdString();
    EXPECT_EQ(items(), (QStringList{"new1:P:2024-03-01:2:::y", "new1:P:2024-03-02:9:::"}));
    EXPECT_EQ(days().size(), 3) << "the day records stay";
}

// A document that names no day (no day group, a needed key empty, no document at all) is answered with the family's
// code and message by the save and the delete alike; a row refused in the middle of a save undoes the whole save,
// what the rows' own step registered included.
TEST_P(RowsOfADay, ADocumentWithoutItsDayIsAnsweredAndARefusedRowUndoesTheWholeSave)
{
    ASSERT_EQ(save(day("2024-03-01") + Fields{{"WRITER", "w"}}, {{{"ORD_NO", "1"}, {"W1", "a"}}}), 0);
    const QStringList daysBefore = days(), itemsBefore = items();
    const QList<Fields> rows{{{"ORD_NO", "2"}, {"NM", "lee"}}, {{"IN_CD", codeOf("1")}}};
    struct Case
    {
        const char* what;
        QVariant xml;
    };
    const Case cases[] = {
        {"no day group", doc({{"QM_TST_0004_ITEMS", rows}})},
        {"a blank date", doc({{"QM_TST_0004", {day(" ")}}, {"QM_TST_0004_ITEMS", rows}})},
        {"no site", doc({{"QM_TST_0004", {day("2024-03-01", "P", "")}}, {"QM_TST_0004_ITEMS", rows}})},
        {"no date", doc({{"QM_TST_0004", {day("2024-03-01").mid(0, 3)}}, {"QM_TST_0004_ITEMS", rows}})},
        {"no document", QVariant()},
    };
    for (const Case& c : cases) {
        for (const char* proc : {"QM_TST_0004_UDT01_SP", "QM_TST_0004_DEL01_SP"}) {
            SCOPED_TRACE(std::string(c.what) + " " + proc);
            QString message;
            EXPECT_EQ(call(proc, c.xml, &message), 1);
            EXPECT_EQ(message, "일자 자료가 없습니다");
        }
    }

    // The header changed, a row registered and stored, then a value too long for its column.
    QString message;
    EXPECT_EQ(call("QM_TST_0004_UDT01_SP",
                   doc({{"QM_TST_0004", {day("2024-03-01") + Fields{{"WRITER", "x"}}}},
                        {"QM_TST_0004_ITEMS", {rows[0], {{"IN_CD", codeOf("1")}, {"W1", "a"}}, {{"W1", "toolong"}}}}}),
                   &message),
              -1);
    EXPECT_TRUE(message.contains("W1")) << message.toStdString();
    EXPECT_EQ(days(), daysBefore);
    EXPECT_EQ(items(), itemsBefore);
    EXPECT_EQ(names(), 0);
}

} // namespace

QC_INSTANTIATE_DB_SUITE(RowsFamilyTest);
QC_INSTANTIATE_DB_SUITE(RowsUpdatedInPlace);
QC_INSTANTIATE_DB_SUITE(RowsOfADay);

} // namespace qcdb_rows_family_test
