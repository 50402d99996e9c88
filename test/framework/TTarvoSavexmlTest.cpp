/*
 * Tests saving a form's marked grid cells as an XML document that a stored procedure receives. The
 * fixture builds a table, a form, a definition grid naming the procedures and parameters for
 * insert, update and delete, and a header grid holding the values. A test prepares cells, makes a
 * saver that knows the form by its codes and the grids by name, runs a save, then checks the
 * return code, the document, the file or the table rows. Output parameters come back through the
 * definition grid, so it is both input and result.
 */
#include "framework/TTarvoSavexml.h"
#include "common/DataModuleTest.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RecordFamily.h"
#include "widgets/core/QcGridModel.h"

#include <QFile>

namespace framework_t_tarvo_savexml_test {

namespace {

// Column order matters: the tests expect IN_CD, A, B in the document whatever the cell order.
// INSPT_DT is NOT NULL but has a default, so an insert may leave it out; the four key columns have
// none.
const char* kTable = "CREATE TABLE QM_SAV_0001 ("
                     "부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, PRODUCT_CD VARCHAR(9) NOT NULL, "
                     "IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), INSPT_DT VARCHAR(10) NOT NULL DEFAULT '', "
                     "A VARCHAR(20), B VARCHAR(20), LOTNO VARCHAR(20), ITEM_CD VARCHAR(20), "
                     "PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD))";

// A form with a definition grid and a header grid whose cells are marked for the save.
class SaveTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(kTable);
        qcdb::RecordFamilyDef def;
        def.table = "QM_SAV_0001";
        qcdb::registerRecordFamily(def);
        // Deletes all rows before it answers 2000, so a row still present after the call proves
        // the rollback.
        qcdb::ProcRegistry::add("QM_SAV_FAIL_SP", [](qcdb::ProcContext& ctx) {
            ctx.db.exec("DELETE FROM QM_SAV_0001");
            ctx.setOutput("@RS_ERROR", "2000");
            ctx.setOutput("@RS_MSG", QStringLiteral("같은 로트의 자료가 있습니다"));
            return 2000;
        });
        // db is moved away here, so the table has to be created before this line, and later code
        // reaches the database through raw.
        raw = qctest::installDataModule(std::move(db));

        form = new TFmProgram;
        // A saver finds the form by these two codes: its ProgCd and ModuleCd must match them, or
        // the save ends with -1.
        form->MyProgramId = "SAV_0001_01";
        form->MyModuleCd = "QM";
        sp = grid("SP_GR", {"WORK", "NAME", "PARAM", "SIZE", "VALUE"});
        // Row 0 holds the captions, so these start at row 1 and UPDATE_SP, the seventh, sits at
        // row 7, which the failure test overwrites by number. The value "stale" must give way to
        // the 21-character code an insert returns.
        const QStringList rows[] = {
            {"INSERT_SP", "QM_SAV_0001_INS_SP"},
            {"INSERT_PARAM", "Return_Value", "ftInteger,pdReturnValue"},
            {"INSERT_PARAM", "@MYXML", "ftMemo,pdInput"},
            {"INSERT_PARAM", "@RS_ERROR", "ftString,pdoutPut", "4"},
            {"INSERT_PARAM", "@RS_MSG", "pdOutput", "40"},
            {"INSERT_PARAM", "@RS_IN_CD", "ftString,pdoutPut", "21", "stale"},
            {"UPDATE_SP", "QM_SAV_0001_UDT01_SP"},
            {"UPDATE_PARAM", "Return_Value", "ftInteger,pdReturnValue"},
            {"UPDATE_PARAM", "@MYXML", "ftMemo,pdInput"},
            {"UPDATE_PARAM", "@RS_ERROR", "ftString,pdoutPut", "4"},
            {"UPDATE_PARAM", "@RS_MSG", "ftString,pdOutput", "100"},
            {"DELETE_SP", "QM_SAV_0001_DEL_SP"},
            {"DELETE_PARAM", "Return_Value", "ftInteger,pdReturnValue"},
            {"DELETE_PARAM", "@MYXML", "ftMemo,pdInput"},
        };
        sp->setRowCount(1 + int(std::size(rows)));
        for (int r = 0; r < int(std::size(rows)); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                sp->setCellText(c, r + 1, rows[r][c]);
        // An insert takes as many columns as the grid has captions.
        header = grid("a_gr", {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7"});
    }
    void TearDown() override
    {
        // The grids have the form as parent, so this frees them too.
        delete form;
        TERPSetData::destroy();
    }

    // With no fixed rows, row 0 is an ordinary row whose cells can be marked. An empty caption
    // list still gives one column, which the companion grid of the calc test fills.
    QcGridModel* grid(const QString& name, const QStringList& captions)
    {
        auto* g = new QcGridModel(form);
        g->setObjectName(name);
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setColCount(std::max<int>(captions.size(), 1));
        g->setRowCount(1);
        g->setColumnHeaders(captions);
        for (int c = 0; c < captions.size(); ++c)
            g->setCellText(c, 0, captions[c]);
        return g;
    }
    // Tag 100 puts a cell into the save; the hint gives the field name and the text its value.
    void mark(QcGridModel* g, int col, const QString& name, const QString& text)
    {
        g->setCellText(col, 0, text);
        g->setCellTag(col, 0, 100);
        g->setCellHint(col, 0, name);
    }
    TTarvoSavexml saver(const QStringList& grids)
    {
        TTarvoSavexml s;
        s.GridList = grids;
        s.ProgCd = "SAV_0001_01";
        s.ModuleCd = "QM";
        s.XmlFileName = "QM_SAV_0001";
        s.TableName = "QM_SAV_0001";
        return s;
    }
    // Reads an output parameter back from the VALUE column. An unknown name gives "?", which fails
    // both the length check and the "0000" check.
    QString spValue(const QString& name)
    {
        for (int r = 0; r < sp->rowCount(); ++r)
            if (sp->cellText(0, r) == "INSERT_PARAM" && sp->cellText(1, r) == name)
                return sp->cellText(4, r);
        return "?";
    }
    // Sets three of the four key columns; IN_CD is left out because the insert returns it in
    // @RS_IN_CD. Header columns 0 to 3 are taken, so a test adds its own fields from column 4.
    void markKeys()
    {
        mark(header, 0, "PROG_CD", "SAV_0001_01");
        mark(header, 1, QStringLiteral("부문코드"), "D");
        mark(header, 2, "SUBSITE_CD", "S");
        mark(header, 3, "PRODUCT_CD", "P");
    }
    int rows() { return raw->scalar("SELECT COUNT(*) FROM QM_SAV_0001").toInt(); }

    qcdb::QcDatabase* raw = nullptr;
    TFmProgram* form = nullptr;
    QcGridModel* sp = nullptr;
    QcGridModel* header = nullptr;
};

TEST_P(SaveTest, InsertUpdateDeleteThroughTheProcedures)
{
    markKeys();
    mark(header, 4, "B", "2.60");
    mark(header, 5, "X", "not a column");
    mark(header, 6, "A", "first");
    mark(header, 7, "A", "last"); // a name collected twice keeps its last text
    TTarvoSavexml ins = saver({"a_gr"});
    ASSERT_EQ(ins.SaveInsert(), 0) << MessageBox::shownTexts().join("|").toStdString();
    const QString code = spValue("@RS_IN_CD");
    EXPECT_EQ(code.size(), 21);
    EXPECT_EQ(spValue("@RS_ERROR"), "0000");
    // Fields in the table's column order, then the rest.
    const QString doc = qcdb::fromCp949(ins.document());
    // B sits in column 4 and A in column 6, so cell order would put B first.
    EXPECT_LT(doc.indexOf("<A>"), doc.indexOf("<B>"));
    EXPECT_LT(doc.indexOf("<B>"), doc.indexOf("<X>"));
    EXPECT_TRUE(doc.contains("<A><![CDATA[last]]></A>"));
    QFile file(XmlPath + "QM_SAV_0001.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ins.document());
    qcdb::RowSet row = raw->select("SELECT * FROM QM_SAV_0001 WHERE IN_CD = ?", {code});
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row.text(0, "A"), "last");
    EXPECT_EQ(row.text(0, "B"), "2.60");

    // Update touches exactly the marked fields.
    header->setColCount(8);
    // Tags outlive a save: without this, A and X would still be marked for the update.
    for (int c = 0; c < 8; ++c)
        header->setCellTag(c, 0, 0);
    mark(header, 0, "IN_CD", code);
    mark(header, 1, QStringLiteral("부문코드"), "D");
    mark(header, 2, "B", "2.61");
    TTarvoSavexml upd = saver({"a_gr"});
    ASSERT_EQ(upd.SaveUpdate(), 0);
    row = raw->select("SELECT * FROM QM_SAV_0001 WHERE IN_CD = ?", {code});
    EXPECT_EQ(row.text(0, "B"), "2.61");
    EXPECT_EQ(row.text(0, "A"), "last");

    // Delete: the data rows of a list grid whose captions are the key columns.
    QcGridModel* list = grid("b_gr", {"IN_CD", QStringLiteral("부문코드")});
    // Unlike the header grid, this one has a fixed caption row: row 1 is data, no cell is marked,
    // and the hint names the table.
    list->setFixedRows(1);
    list->setRowCount(2);
    list->setHint("QM_SAV_0001");
    list->setCellText(0, 1, code);
    list->setCellText(1, 1, "D");
    TTarvoSavexml del = saver({"b_gr"});
    ASSERT_EQ(del.SaveDelete(), 0);
    EXPECT_TRUE(qcdb::fromCp949(del.document()).contains("<QM_SAV_0001>\r\n<ROW>\r\n<IN_CD>"));
    EXPECT_EQ(rows(), 0);
}

// Every failure writes nothing and shows nothing: the result names why, for the caller to show once.
TEST_P(SaveTest, FailuresWriteNothingShowNothingAndSayWhy)
{
    markKeys();
    TTarvoSavexml first = saver({"a_gr"});
    ASSERT_EQ(first.SaveInsert(), 0);
    EXPECT_TRUE(first.result().ok());
    ASSERT_EQ(rows(), 1);
    // Removes the file the insert wrote, so finding it later would mean a failed save had written
    // one.
    QFile::remove(XmlPath + "QM_SAV_0001.xml");

    // a_gr is valid, but one missing name stops the whole save before the procedure is called.
    TTarvoSavexml missingGrid = saver({"a_gr", "no_such_grid"});
    EXPECT_EQ(missingGrid.SaveUpdate(), -1);
    EXPECT_FALSE(missingGrid.result().ran);
    EXPECT_EQ(saveResult::text(missingGrid.result()), QStringLiteral("저장할 그리드가 없습니다: no_such_grid"));
    TTarvoSavexml other = saver({"a_gr"});
    other.ModuleCd = "XX";
    EXPECT_EQ(other.SaveUpdate(), -1);
    EXPECT_TRUE(saveResult::text(other.result()).contains("SAV_0001_01"));
    EXPECT_FALSE(QFile::exists(XmlPath + "QM_SAV_0001.xml")); // no document either

    // A procedure that answers an error code rolls back what it did; its own message, when it gives one, is the text.
    sp->setCellText(1, 7, "QM_SAV_FAIL_SP");
    TTarvoSavexml refused = saver({"a_gr"});
    EXPECT_EQ(refused.SaveUpdate(), 2000);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(refused.result().ran);
    EXPECT_EQ(refused.result().returnValue, 2000);
    EXPECT_EQ(saveResult::text(refused.result()), QStringLiteral("같은 로트의 자료가 있습니다"));

    // A procedure that cannot run: -1, with the provider's text.
    sp->setCellText(1, 7, "NO_SUCH_SP");
    TTarvoSavexml absent = saver({"a_gr"});
    EXPECT_EQ(absent.SaveUpdate(), -1);
    EXPECT_FALSE(absent.result().ran);
    EXPECT_TRUE(saveResult::text(absent.result()).contains("NO_SUCH_SP"));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
}

TEST_P(SaveTest, ParametersCarryTypeAndDirectionAndNoMarkedCellStillCalls)
{
    QList<qcdb::ProcParam> seen;
    // Copies the parameters as the procedure sees them. Clearing first leaves the latest call
    // alone in seen, which the second SaveUpdate below relies on.
    qcdb::ProcRegistry::add("QM_SAV_PROBE_SP", [&seen](qcdb::ProcContext& ctx) {
        seen.clear();
        for (const char* n : {"Return_Value", "@S", "@N", "@MYXML"})
            seen.append(*ctx.param(n));
        return 7;
    });
    // Keeps just the caption row, so the new rows are 1 UPDATE_SP, 2 Return_Value, 3 @S, 4 @N and
    // 5 @MYXML.
    sp->setRowCount(1);
    const QStringList rows[] = {{"UPDATE_SP", "QM_SAV_PROBE_SP"},
                                {"UPDATE_PARAM", "Return_Value", "ftInteger,pdReturnValue"},
                                {"UPDATE_PARAM", "@S", "ftString", "", "Null"},
                                {"UPDATE_PARAM", "@N", "ftString,pdInput", "9", "abc"},
                                {"UPDATE_PARAM", "@MYXML", "ftMemo,pdInput"}};
    for (const QStringList& r : rows) {
        sp->setRowCount(sp->rowCount() + 1);
        for (int c = 0; c < r.size(); ++c)
            sp->setCellText(c, sp->rowCount() - 1, r[c]);
    }
    TTarvoSavexml s = saver({"a_gr"});
    EXPECT_EQ(s.SaveUpdate(), 7); // the return value reaches the caller
    ASSERT_EQ(seen.size(), 4);
    // "@S" names only its type: the direction carries over from the row before.
    EXPECT_EQ(seen[1].type, qcdb::ParamType::String);
    EXPECT_EQ(seen[1].dir, qcdb::ParamDir::ReturnValue);
    EXPECT_EQ(seen[2].dir, qcdb::ParamDir::Input);
    EXPECT_EQ(seen[2].size, 9);
    EXPECT_EQ(seen[2].value.toString(), "abc");
    EXPECT_EQ(seen[3].type, qcdb::ParamType::Memo);
    EXPECT_EQ(seen[3].size, s.document().size());
    EXPECT_EQ(seen[3].value.toByteArray(), s.document());
    EXPECT_TRUE(qcdb::fromCp949(s.document()).contains("<QM_SAV_0001>\r\n<ROW>\r\n</ROW>")); // no marked cell

    // "Null" in any letter case is NULL; without a return-value row a clean call gives 0 whatever the procedure says.
    sp->setCellText(2, 2, "ftString,pdInput");
    sp->setCellText(4, 3, "nULL");
    EXPECT_EQ(s.SaveUpdate(), 0);
    EXPECT_TRUE(seen[1].value.isNull());
    EXPECT_EQ(seen[1].dir, qcdb::ParamDir::Input);
}

TEST_P(SaveTest, CalcTakesCompanionFieldsBeforeTheTableColumns)
{
    // A caption "[column,row]=name" ties a field to a cell, so no mark is needed. The cells run A,
    // EXTRA, IN_CD, B, unlike the order expected below.
    header->setColumnHeaders({"[1,0]=A", "[2,0]=EXTRA", "[3,0]=IN_CD", "[4,0]=B"});
    header->setHint("QM_SAV_0001");
    header->setCellText(1, 0, "a-val");
    header->setCellText(2, 0, "extra-val");
    header->setCellText(3, 0, "CODE1");
    header->setCellText(4, 0, "b-val");
    // The companion is tied to its grid by name, a_gr plus CALC_FIELD, and its cell lists the
    // field to put first.
    QcGridModel* companion = grid("a_grCALC_FIELD", {});
    companion->setCellText(0, 0, "EXTRA");
    TTarvoSavexml s = saver({"a_gr"});
    s.SaveCalc(); // the update fails for an unknown record; the document is what matters here
    const QString doc = qcdb::fromCp949(s.document());
    // Must be found before comparing: indexOf gives -1 for a missing field, which would pass as
    // standing before IN_CD.
    const int extra = doc.indexOf("<EXTRA><![CDATA[extra-val]]></EXTRA>");
    ASSERT_GE(extra, 0) << doc.toStdString();
    EXPECT_LT(extra, doc.indexOf("<IN_CD>"));
    EXPECT_LT(doc.indexOf("<IN_CD>"), doc.indexOf("<A>"));
    EXPECT_LT(doc.indexOf("<A>"), doc.indexOf("<B>"));
}

QC_INSTANTIATE_DB_SUITE(SaveTest);

} // namespace

} // namespace framework_t_tarvo_savexml_test
