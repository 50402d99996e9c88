/*
 * Drives the registered test-record procedures against a test database and checks what reaches the
 * tables for the two density records and the reference note. A record starts with
 * insertSkeleton(), whose returned code keys the later reads, lists and deletes. Edits go into
 * header and test grids, markedDocument() flattens these into one XML row, and save() hands it to
 * the insert or update procedure. A second fixture works on demo records instead, recomputing
 * results from stored readings and comparing them with the stored ones. The procedures have to be
 * registered before the first call in either fixture.
 */
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "testrecords/core/TestRecordQueries.h"
#include "widgets/core/QcGridModel.h"

namespace testrecords_procedures_test {

using namespace qcdb;

namespace {

// The save document of the marked cells of a record's grids, as the definition-grid save writes it.
QByteArray markedDocument(const QString& table, const QList<QcGridModel*>& grids)
{
    // The two lists run in parallel: the value at index i belongs to the name at index i, and both
    // end up in column i of the collecting grid.
    QStringList names;
    QStringList values;
    for (QcGridModel* g : grids) {
        for (int r = 0; r < g->rowCount(); ++r) {
            for (int c = 0; c < g->colCount(); ++c) {
                // Only cells tagged 100 are saved. A tagged cell that is empty is still added, so
                // the lists keep equal length.
                if (g->cellTag(c, r) != 100)
                    continue;
                // The hint gives the field name. Without one, the name is worked out from the
                // cell's position in the grid.
                QString name = g->cellHint(c, r);
                if (name.isEmpty())
                    name = CellTag_NameAt(*g, c, r);
                names << name;
                values << g->cellText(c, r);
            }
        }
    }
    // With no fixed columns or rows the grid holds nothing but data, so column c can line up with
    // names[c] from 0.
    QcGridModel collect;
    collect.setFixedCols(0);
    collect.setFixedRows(0);
    collect.setColCount(names.size());
    collect.setRowCount(1);
    for (int c = 0; c < names.size(); ++c)
        collect.setCellText(c, 0, values[c]);
    return SaveXml_Flat(collect, table, "ROW", &names, QString());
}

class TestRecordProceduresTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerTestRecordProcedures();
    }

    // Serves both the insert and the update procedures, which share these parameters. The result
    // is the procedure's return value, which the tests compare with 0; newCode is filled only when
    // a pointer is given.
    int save(const QString& proc, const QByteArray& doc, QString* newCode = nullptr)
    {
        ProcCall call(*db, proc);
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, doc);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        call.addOutput("@RS_IN_CD", 21);
        // A failure is recorded without leaving the function: the ASSERT macros need a void
        // function, and this one returns a value. Callers therefore still check the result.
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        if (newCode)
            *newCode = call.text("@RS_IN_CD");
        return call.returnValue();
    }

    // A new record as the new-record button inserts it: the keys, the version and the decimals.
    QString insertSkeleton(const TestRecordDef& def)
    {
        QcGridModel xml;
        xml.setFixedCols(0);
        xml.setFixedRows(0);
        // Names and values pair up by position, so both lists must change together. IN_CD goes out
        // empty, and the new code comes back through @RS_IN_CD.
        const QStringList names = {"PROG_CD", "부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD",
                                   "V_DIV",   "DECIMAL1", "DECIMAL2",   "DECIMAL3",   "DECIMAL4"};
        const QStringList values = {def.programId, "D", "S", "1-52P", "", "1", "2", "2", "2", "2"};
        xml.setColCount(names.size());
        xml.setRowCount(1);
        for (int c = 0; c < names.size(); ++c)
            xml.setCellText(c, 0, values[c]);
        QString code;
        EXPECT_EQ(save(def.table + "_INS_SP", SaveXml_Flat(xml, def.table, "ROW", &names, QString()), &code), 0);
        return code;
    }

    // The date and code together are the row to page from; left empty with "=NEXT" they give the
    // first page. The fixed keys are the ones insertSkeleton() stores.
    QStringList listCodes(const TestRecordDef& def, const QString& work, const QString& date = {},
                          const QString& code = {})
    {
        const RowSet rs = recordListPage(*db, def.table, "D", "S", "1-52P", date, code, work, {}, {});
        QStringList out;
        for (int r = 0; r < rs.size(); ++r)
            out << rs.text(r, "IN_CD");
        return out;
    }
};

// Takes each record type through insert, save, clearing save and delete. The list must hold
// exactly the new code at the start and nothing at the end.
TEST_P(TestRecordProceduresTest, NewSaveReloadEditAndDeleteOfBothTables)
{
    for (const TestRecordDef* def : {&FineDensityDef(), &CoarseDensityDef()}) {
        SCOPED_TRACE(def->table.toStdString());
        const QString code = insertSkeleton(*def);
        ASSERT_EQ(code.size(), 21);
        EXPECT_EQ(listCodes(*def, "=NEXT"), QStringList{code});

        QcGridModel a, c;
        setupHeaderGrid(a);
        setupTestGrid(*def, c);
        // Only the first entry spells out its type. The element type is deduced from it and the
        // other braced entries convert to it, so it has to stay first or pass the type on.
        for (auto [name, value] : {std::pair{"IN_CD", code},
                                   {"부문코드", "D"},
                                   {"SUBSITE_CD", "S"},
                                   {"PRODUCT_CD", "1-52P"},
                                   {"V_DIV", "1"},
                                   {"INSPT_DT", "2024-05-02"},
                                   {"LOTNO", "L-7"},
                                   {"ITEM_CD", "101"},
                                   {"SPMEMO", "첫째 줄\n둘째 줄"},
                                   {"DECISION", "합격"}})
            Grid_SetNamed(a, name, value);
        // The first name is the column, the second the row. The trial number becomes part of the
        // stored field: 1회 with A is read back as A1, 2회 with C as C2, and 1회 with 표면밀도 as
        // RESULT1_1.
        Grid_SetCellByNames(c, "1회", "시험온도", "20");
        Grid_SetCellByNames(c, "1회", "A", "495.0");
        Grid_SetCellByNames(c, "2회", "C", "961");
        Grid_SetCellByNames(c, "1회", "표면밀도", "2.63");
        Grid_SetCellByNames(c, "품질기준", "흡수율", "3.0 이하");
        ASSERT_EQ(save(def->table + "_UDT01_SP", markedDocument(def->table, {&a, &c})), 0);

        RowSet rec = recordRead(*db, def->table, "D", "S", "1-52P", code);
        ASSERT_EQ(rec.size(), 1);
        EXPECT_EQ(rec.text(0, "TEST_TEMPERA1"), "20");
        EXPECT_EQ(rec.text(0, "A1"), "495.0"); // the text as typed
        EXPECT_EQ(rec.text(0, "C2"), "961");
        EXPECT_EQ(rec.text(0, "RESULT1_1"), "2.63");
        EXPECT_EQ(rec.text(0, "INSPTITEM_ST4"), "3.0 이하");
        EXPECT_EQ(rec.text(0, "SPMEMO"), "첫째 줄\n둘째 줄");
        // The test sets PROG_CD only in the skeleton, so it must have survived the update.
        EXPECT_EQ(rec.text(0, "PROG_CD"), def->programId);
        EXPECT_EQ(rec.text(0, "V_DIV"), "1");

        // Erased reading, result, lot and verdict are cleared by the next save; the rest stays.
        Grid_SetCellByNames(c, "1회", "A", "");
        Grid_SetCellByNames(c, "1회", "표면밀도", "");
        Grid_SetNamed(a, "LOTNO", "");
        Grid_SetNamed(a, "DECISION", "");
        ASSERT_EQ(save(def->table + "_UDT01_SP", markedDocument(def->table, {&a, &c})), 0);
        rec = recordRead(*db, def->table, "D", "S", "1-52P", code);
        EXPECT_EQ(rec.text(0, "A1"), "");
        EXPECT_EQ(rec.text(0, "RESULT1_1"), "");
        EXPECT_EQ(rec.text(0, "LOTNO"), "");
        EXPECT_EQ(rec.text(0, "DECISION"), "");
        EXPECT_EQ(rec.text(0, "TEST_TEMPERA1"), "20");
        EXPECT_EQ(rec.text(0, "INSPT_DT"), "2024-05-02");

        EXPECT_EQ(recordDelete(*db, def->table, "D", "S", "1-52P", code), 0);
        EXPECT_TRUE(recordRead(*db, def->table, "D", "S", "1-52P", code).isEmpty());
        EXPECT_TRUE(listCodes(*def, "=NEXT").isEmpty());
    }
}

TEST_P(TestRecordProceduresTest, ListPagesNewestFirst)
{
    const TestRecordDef& def = FineDensityDef();
    QStringList codes; // oldest first
    for (int i = 1; i <= 55; ++i) {
        codes << insertSkeleton(def);
        // Integer division gives neighbours the same date: i = 1 falls on the 1st, i = 2 and 3 on
        // the 2nd, i = 54 and 55 on the 28th. Within a date the order has to come from the code.
        db->exec("UPDATE QM_QCA_0002 SET INSPT_DT = ? WHERE IN_CD = ?",
                 {QString("2024-01-%1").arg(1 + i / 2, 2, 10, QChar('0')), codes.last()});
    }
    const QStringList first = listCodes(def, "=NEXT");
    ASSERT_EQ(first.size(), 50);
    EXPECT_EQ(first.first(), codes.last());
    // The next page starts from the date and code of the last row shown. The first page took 50 of
    // the 55 records, codes[54] down to codes[5], so codes[4] to codes[0] remain.
    const RowSet last = recordRead(*db, def.table, "D", "S", "1-52P", first.last());
    const QStringList next = listCodes(def, "NEXT", last.text(0, "INSPT_DT"), first.last());
    EXPECT_EQ(next, (QStringList{codes[4], codes[3], codes[2], codes[1], codes[0]}));
    // Paging back from the top of the second page must give the first page again, in the same
    // order and not reversed.
    const RowSet top = recordRead(*db, def.table, "D", "S", "1-52P", next.first());
    EXPECT_EQ(listCodes(def, "PRE", top.text(0, "INSPT_DT"), next.first()), first);
    EXPECT_TRUE(listCodes(def, "NEXT", "2024-01-01", codes[0]).isEmpty());
}

TEST_P(TestRecordProceduresTest, ReferenceNoteIsKeptPerProgram)
{
    auto note = [](const QString& prog, const QString& text) {
        QString s = "<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n<QM_REF_MEMO>\r\n<ROW>\r\n"
                    "<부문코드><![CDATA[D]]></부문코드>\r\n<SUBSITE_CD><![CDATA[S]]></SUBSITE_CD>\r\n"
                    "<PRODUCT_CD><![CDATA[1-52P]]></PRODUCT_CD>\r\n<TB_NM><![CDATA[" +
                    prog + "]]></TB_NM>\r\n<V_DIV><![CDATA[1]]></V_DIV>\r\n<REF_MEMO><![CDATA[" + text +
                    "]]></REF_MEMO>\r\n</ROW>\r\n</QM_REF_MEMO>\r\n";
        return s;
    };
    // The order matters: the third save repeats the first program, so it must replace that note,
    // leaving two rows from three saves.
    for (auto [prog, text] :
         {std::pair{"QCA_0002_01", "잔골재\r\n메모"}, {"QCA_0003_01", "굵은골재"}, {"QCA_0002_01", "잔골재 고침"}}) {
        ProcCall call(*db, "QM_REF_MEMO_UDT01_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, note(prog, text));
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        ASSERT_TRUE(call.execute()) << call.error().toStdString();
        EXPECT_EQ(call.returnValue(), 0);
    }
    // Sorting by TB_NM puts QCA_0002_01 in row 0 and QCA_0003_01 in row 1.
    const RowSet rs = db->select("SELECT TB_NM, REF_MEMO FROM QM_REF_MEMO ORDER BY TB_NM");
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.text(0, "REF_MEMO"), "잔골재 고침");
    EXPECT_EQ(rs.text(1, "REF_MEMO"), "굵은골재");
}

// The demo records hold the results the forms compute from their readings.
class DemoDensityRecordsTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
};

TEST_P(DemoDensityRecordsTest, StoredResultsMatchTheCalculation)
{
    // This fixture has no SetUp() of its own, so the test registers the procedures itself.
    registerTestRecordProcedures();
    for (const TestRecordDef* def : {&FineDensityDef(), &CoarseDensityDef()}) {
        const RowSet list = recordListPage(*db, def->table, "000000000", "00001", "1-52P", {}, {}, "=NEXT", {}, {});
        ASSERT_FALSE(list.isEmpty()) << def->table.toStdString();
        for (int i = 0; i < list.size(); ++i) {
            const RowSet rec = recordRead(*db, def->table, "000000000", "00001", "1-52P", list.text(i, "IN_CD"));
            QcGridModel a, c;
            setupHeaderGrid(a);
            setupTestGrid(*def, c);
            Grid_SetNamed(a, "V_DIV", rec.text(0, "V_DIV"));
            for (const TestItemRow& r : def->rows) {
                // Only readings are copied. The result rows stay as the grid setup left them, so a
                // match below has to come from the calculation.
                if (r.reading)
                    for (int n = 1; n <= 2; ++n)
                        Grid_SetCellByNames(c, n == 1 ? "1회" : "2회", r.name,
                                            rec.text(0, trialFieldName(r.trialField, n)));
            }
            def->calc(a, c, 2);
            // Results are compared as text, so the number of decimals must agree as well as the
            // value.
            for (const TestItemRow* r : def->resultRows())
                for (int n = 1; n <= 2; ++n)
                    EXPECT_EQ(Grid_GetCellByRow(c, Grid_ColByName(c, n == 1 ? "1회" : "2회"), r->name),
                              rec.text(0, trialFieldName(r->trialField, n)))
                        << def->table.toStdString() << " " << i << " " << r->name.toStdString() << n;
        }
    }
}

} // namespace

// A TEST_P suite runs nothing until it is instantiated, so each fixture needs its own line here.
QC_INSTANTIATE_DB_SUITE(TestRecordProceduresTest);
QC_INSTANTIATE_DB_SUITE(DemoDensityRecordsTest);

} // namespace testrecords_procedures_test
