// The process-control aggregate test's documents and procedures, on every backend.
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "DemoAggregateRows.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "lookups/core/GradingMoisturePick.h"
#include "plant/aggregate/core/AggregateTestDocs.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "widgets/core/QcGridModel.h"

namespace plant_aggregate_test_procedures_test {

using qcdb::SaveDocument;

namespace {

// The document builders, the reads and the deletes below share these three keys. A record made by
// insert() is found again only because every later call names the same ones.
const QString kD = "000000000", kS = "00001", kP = "1-52P";

// Only the code, date, plant and the two methods vary between tests. A method left empty selects
// the mass layouts of Measurement_Layout, and an empty bp leaves BP_DIV out of the document, so
// that the column is stored as NULL.
QList<QPair<QString, QString>> header(const QString& inCd, const QString& date, const QString& bp,
                                      const QString& sMethod = QString(), const QString& gMethod = QString())
{
    return {{"INSPT_DT", date},     {"LOTNO", "L-1"},       {"BP_DIV", bp},     {"OPTION_CD", "1"},
            {"부문코드", kD},       {"SUBSITE_CD", kS},     {"PRODUCT_CD", kP}, {"IN_CD", inCd},
            {"S_WMETHOD", sMethod}, {"G_WMETHOD", gMethod}, {"V_DIV", "1"}};
}

// The result points into doc.groups, so it must be looked up again after doc is assigned a new
// document. It is null for a name the document does not have.
const qcdb::SaveGroup* group(const SaveDocument& doc, const QString& name)
{
    for (const qcdb::SaveGroup& g : doc.groups)
        if (g.name == name)
            return &g;
    return nullptr;
}

// Keeps the order of the document and lists only the fields that were written, so a comparison
// shows both a wrong order and a value that was left out.
QStringList names(const qcdb::SaveRow& r)
{
    QStringList out;
    for (const qcdb::SaveField& f : r.fields)
        out << f.name;
    return out;
}

// A fine row of sand 1001 (sieves 0120 … 0200 and the pan) and a coarse row of gravel 2001.
AggregateRowCells sandRow(const QString& sub = QString())
{
    AggregateRowCells r;
    r.changed = true;
    // CHYN plus a sieve code marks a sieve the material owns, CH its mass, CHR_MAX and CHR_MIN its
    // limits; a leading "1_", "2_" or "3_" is the number of the moisture measurement. The row
    // yields four sieve entries (0120, 0130, 0140 and the pan) and three fine tests, the third
    // holding nothing but a remark. The counts in the tests below rest on these numbers.
    r.cells = {{"AGG_MARK", "S1"},
               {"ITEM_CD", "1001"},
               {"ITEM_NM", "세척사(서해 태안)"},
               {"ITEMG_CD", "1010"},
               {"ITEMG_NM", "세척사"},
               {"INSPT_TIME", "08:30"},
               {"SIEVE_RM", "2.0"},
               {"SIEVE_PA", "98.0"},
               {"FM", "2.88"},
               {"FM_EDIT", "N"},
               {"INSPT_SIEVE_YN", "Y"},
               {"SUB_IN_CD", sub},
               {"V_DIV", "1"},
               {"CHYN0120", "Y"},
               {"CH0120", "0"},
               {"CHR_MAX0120", "100"},
               {"CHR_MIN0120", "100"},
               {"CHYN0130", "Y"},
               {"CH0130", "10"},
               {"CHR_MAX0130", "100"},
               {"CHR_MIN0130", "95"},
               {"CHYN0140", "Y"},
               {"CH0140", "60"},
               {"PAN", "20"},
               {"1_INSPT_TIME", "09:00"},
               {"1_M1", "500"},
               {"1_M2", "700.0"},
               {"1_M3", "1000.0"},
               {"1_DS", "2.60"},
               {"1_H_AVG", "2.6"},
               {"1_BP_H", "2.6"},
               {"2_INSPT_TIME", "09:00"},
               {"2_H_AVG", "2.6"},
               {"2_BP_H", "2.6"},
               {"3_REMARK", "우천"}};
    return r;
}

// One owned sieve and the pan give two sieve entries, and the single measurement gives one coarse
// test. There is no SUB_IN_CD cell, so a save treats the row as new until a test sets one.
AggregateRowCells gravelRow()
{
    AggregateRowCells r;
    r.changed = true;
    r.cells = {{"AGG_MARK", "25G"},
               {"ITEM_CD", "2001"},
               {"ITEM_NM", "부순자갈 25mm(세종석산)"},
               {"INSPT_TIME", "13:10"},
               {"SIEVE_RM", "95.0"},
               {"SIEVE_PA", "5.0"},
               {"FM", "6.47"},
               {"FM_EDIT", "N"},
               {"INSPT_SIEVE_YN", "Y"},
               {"CHYN0130", "Y"},
               {"CH0130", "2250"},
               {"PAN", "50"},
               {"1_INSPT_TIME", "13:20"},
               {"1_M1", "2040"},
               {"1_M2", "1260.0"},
               {"1_DS", "2.65"},
               {"1_H_AVG", "0.8"},
               {"1_BP_H", "0.8"}};
    return r;
}

TEST(AggregateTestDocs, MeasurementElementsByKindAndMethod)
{
    // The column lists are compared in order. An empty method stands for the mass method, and a
    // coarse aggregate stores the moisture content method under the QA, QB, QD names where a fine
    // one uses HC_A, HC_B, HC_D.
    struct Case
    {
        bool fine;
        const char* method;
        QStringList columns;
    };
    const Case cases[] = {
        {true, "용적법", {"M1", "V1", "V2", "DS", "Q_H", "REMARK", "INSPT_TIME", "BP_H", "H_AVG"}},
        {true, "신속측정법", {"QA", "QB", "QAVG", "REMARK", "INSPT_TIME", "BP_H"}},
        {true, "함수율측정법", {"HC_A", "HC_B", "HC_D", "HC_AVG", "REMARK", "INSPT_TIME", "BP_H"}},
        {true, "", {"M1", "M2", "M3", "DS", "Q_H", "REMARK", "INSPT_TIME", "BP_H", "H_AVG"}},
        {false, "함수율측정법", {"QA", "QB", "QD", "QAVG", "REMARK", "INSPT_TIME", "BP_H"}},
        {false, "", {"M1", "M2", "DS", "Q_H", "REMARK", "INSPT_TIME", "BP_H", "H_AVG"}},
    };
    for (const Case& c : cases) {
        const MeasurementLayout m = Measurement_Layout(c.fine, c.method);
        QStringList cols;
        for (const auto& e : m.elements)
            cols << e.first;
        EXPECT_EQ(cols, c.columns) << c.method;
        EXPECT_EQ(m.table, c.fine ? "QM_QCC_0005_S_WATER" : "QM_QCC_0005_B_WATER");
    }
    // In an element, first is the stored column and second the name of the grid cell it is read
    // from. They agree for M1 but not for the coarse QA.
    EXPECT_EQ(Measurement_Layout(false, "").elements.at(0).second, "M1");
    EXPECT_EQ(Measurement_Layout(false, "함수율측정법").elements.at(0).second, "BQA"); // QA from the coarse cell
}

// The sieve arithmetic of the shared sieve grid, as the process test lays it out, with its percentage option read as
// a rule (a name such as "2자리" rounds to two decimals rather than to none).
TEST(AggregateTestSieve, PassingPercentagesAndModulusByTheOptionsRule)
{
    struct Case
    {
        const char* option;
        QStringList passing;
    };
    // The masses below add up to 1000, so 100 is 10 %. Retained cumulatively they make 0, 10, 30,
    // 60, 85 and 100, which leaves 100, 90, 70, 40, 15 and 0 passing. The option changes the
    // decimals of the values in between, while the two ends stay "100" and "0".
    const Case cases[] = {{"", {"100", "90.0", "70.0", "40.0", "15.0", "0"}},
                          {"2자리", {"100", "90.00", "70.00", "40.00", "15.00", "0"}},
                          {"정수", {"100", "90", "70", "40", "15", "0"}}};
    for (const Case& c : cases) {
        QcGridModel g;
        const SieveGridNames names = SieveGridNames::processNames();
        qcdb::RowSet rs;
        rs.columns = {"SIEVE_CD", "ORDNO",    "LOGNO", "R_MAX",     "R_MIN", "GUP",
                      "GDOWN",    "SIEVE_NM", "JORIP", "SIEVE_AMT", "UYN"};
        const QList<QPair<QString, QString>> masses{{"0130", "0"},   {"0140", "100"}, {"0160", "200"},
                                                    {"0170", "300"}, {"0190", "250"}, {"9000", "150"}};
        // Each list must follow rs.columns position by position: the code serves as SIEVE_CD,
        // ORDNO and SIEVE_NM, and the five empty strings are LOGNO, the two limits, GUP and GDOWN.
        // The pan, 9000, is the one row without the "*" in JORIP.
        for (const auto& [code, mass] : masses)
            rs.rows << QVariantList{code, code, "", "", "", "", "", code, code == "9000" ? "" : "*", mass, "Y"};
        // The order matters: the grid is laid out first, then filled with the masses, and only
        // then can the calculation write its percentages beside them.
        Sieve_GridInit(g, names);
        Sieve_Fill(g, names, rs, QString());
        const SieveCalcResult r = Sieve_Calc(g, names, c.option);
        QStringList passing;
        // The six masses sit in rows 2 to 7 in the order of the row set, and the modulus follows
        // in row 8.
        for (int row = 2; row < 8; ++row)
            passing << Grid_GetCellByCol(g, "통과율", row);
        EXPECT_EQ(passing, c.passing) << c.option;
        EXPECT_EQ(r.modulusText, "2.85");                 // (0 + 10 + 30 + 60 + 85 + 100 for the missing 0.15 mm) / 100
        EXPECT_EQ(Grid_GetCellByCol(g, "남은율", 8), ""); // the process test's modulus row carries no verdict
    }
}

// Each TEST_P below runs on this fixture. The helpers wrap the procedures in the calls the tests
// share and report a failed call through EXPECT, so a test goes on after it; run() instead hands
// the failure back, because some tests expect one.
class AggregateTestDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, as the helpers work on the db it provides; the procedures
        // must be registered before any test calls them by name.
        DbTest::SetUp();
        registerAggregateTestProcedures();
    }
    // The seed brings the two demo lots that the seeding test reads and saves again.
    bool demoSeed() const override { return true; }

    // Makes a record that has no aggregate rows yet and returns its drawn code. The date the tests
    // rely on is set by the update that follows, not here.
    QString insert()
    {
        qcdb::ProcCall c(*db, "QM_QCC_0005_INS_SP");
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                   AggregateTest_InsertDocument("QCC_0005_01", kD, kS, kP, QString()));
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 40);
        // The declared size is the full length of a record code, which
        // FullLotRoundTripsAndIsTheLatestForTheReaders checks to be 21 characters.
        c.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        EXPECT_EQ(c.returnValue(), 0);
        return c.text("@RS_IN_CD");
    }
    // Runs a document procedure; the return value, -1 with the provider's text when it failed.
    int run(const QString& proc, const QByteArray& doc, QString* error = nullptr)
    {
        // Fits the update and the row delete, which take the same parameters. A call that cannot
        // be executed gives -1, while a procedure that ran gives its own return value, so 0 alone
        // means success.
        qcdb::ProcCall c(*db, proc);
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, doc);
        c.addInput("@AS_PROG_CD", "QCC_0005_01", 20);
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        if (!c.execute()) {
            if (error)
                *error = c.error();
            return -1;
        }
        return c.returnValue();
    }
    // One line per aggregate of the record, with header columns such as BP_DIV repeated on it. The
    // tests match line i to the i-th row they saved, so they depend on the saved order coming
    // back.
    qcdb::RowSet rows(const QString& inCd)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0005_SIEVE_WATER_LST01_SP");
        c.addInput("@AS_BUMUNCODE", kD);
        c.addInput("@AS_SUBSITE_CD", kS);
        c.addInput("@AS_IN_CD", inCd);
        EXPECT_TRUE(c.execute());
        return c.rows();
    }
    // Needs the drawn row code as well as the material, because the sieve set comes from the
    // material and the masses from the saved row.
    qcdb::RowSet sieves(const QString& inCd, const QString& sub, const QString& item)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0005_SIEVE_LST01_SP");
        c.addInput("@AS_BUMUNCODE", kD);
        c.addInput("@AS_SUBSITE_CD", kS);
        c.addInput("@AS_IN_CD", inCd);
        c.addInput("@AS_SUB_IN_CD", sub);
        c.addInput("@AI_ITEM_CD", item);
        EXPECT_TRUE(c.execute());
        return c.rows();
    }
    // The sieves a document may carry. The pan's code 9000 is not among them: the update document
    // adds it from the PAN cell.
    QStringList sieveCodes()
    {
        qcdb::ProcCall c(*db, "QMSSIEVESIZE_LIST01_SP");
        c.addInput("@AS_BUMUNCODE", kD);
        c.addInput("@AS_SUBSITE_CD", kS);
        EXPECT_TRUE(c.execute());
        QStringList out;
        for (int i = 0; i < c.rows().size(); ++i)
            out << c.rows().text(i, "SIEVE_CD");
        return out;
    }
};

TEST_P(AggregateTestDb, DocumentsCarryWhatTheFormHolds)
{
    // One empty row marked changed: ORDNO "1", "추가", and an empty ROW in each of the other groups.
    AggregateRowCells empty;
    empty.changed = true;
    SaveDocument doc =
        SaveDocument::parse(AggregateTest_UpdateDocument(*db, header("X", "2026-03-02", ""), {empty}, sieveCodes()));
    ASSERT_EQ(doc.root, "QMXML");
    QStringList order;
    for (const auto& g : doc.groups)
        order << g.name;
    // Besides the order, this proves that all five groups are there, which the unchecked group()
    // lookups below need.
    EXPECT_EQ(order, (QStringList{"QM_QCC_0005", "QM_QCC_0005_SIEVE_WATER", "QM_QCC_0005_SIEVE", "QM_QCC_0005_S_WATER",
                                  "QM_QCC_0005_B_WATER"}));
    const auto* agg = group(doc, "QM_QCC_0005_SIEVE_WATER");
    ASSERT_EQ(agg->rows.size(), 1);
    EXPECT_EQ(agg->rows[0].value("ORDNO"), "1");
    EXPECT_EQ(agg->rows[0].value("WORK_DIV"), "추가");
    for (const char* g : {"QM_QCC_0005_SIEVE", "QM_QCC_0005_S_WATER", "QM_QCC_0005_B_WATER"}) {
        ASSERT_EQ(group(doc, g)->rows.size(), 1) << g;
        EXPECT_TRUE(group(doc, g)->rows[0].fields.isEmpty()) << g;
    }

    // A saved unchanged row and a changed new one; the sieves the material owns, the pan; the remark-only test.
    AggregateRowCells saved = sandRow("SUB1");
    // An unchanged row is still written in full and still takes its number, so the gravel after it
    // gets ORDNO 2. Only the WORK_DIV mark is missing.
    saved.changed = false;
    doc = SaveDocument::parse(
        AggregateTest_UpdateDocument(*db, header("X", "2026-03-02", "", "질량법"), {saved, gravelRow()}, sieveCodes()));
    agg = group(doc, "QM_QCC_0005_SIEVE_WATER");
    ASSERT_EQ(agg->rows.size(), 2);
    EXPECT_EQ(agg->rows[0].value("WORK_DIV"), "");
    EXPECT_EQ(names(agg->rows[0]).first(), "ORDNO"); // an empty WORK_DIV is left out like every empty value
    EXPECT_EQ(names(agg->rows[1]).mid(0, 3), (QStringList{"WORK_DIV", "ORDNO", "AGG_MARK"}));
    EXPECT_EQ(agg->rows[1].value("WORK_DIV"), "추가");
    EXPECT_EQ(agg->rows[1].value("ORDNO"), "2");
    const auto* sv = group(doc, "QM_QCC_0005_SIEVE");
    QStringList codes;
    for (const auto& r : sv->rows)
        codes << r.value("ORDNO") + ":" + r.value("SIEVE_CD") + "=" + r.value("SIEVE_AMT");
    // ORDNO ties a sieve to its aggregate. The mass "0" of sieve 0120 is kept, since only empty
    // values are left out, and the gravel sends just the one sieve marked Y and its pan.
    EXPECT_EQ(codes, (QStringList{"1:0120=0", "1:0130=10", "1:0140=60", "1:9000=20", "2:0130=2250", "2:9000=50"}));
    // Sieve 0120 is used because it has both limits, so R_MAX and R_MIN appear among the names.
    EXPECT_EQ(names(sv->rows[0]), (QStringList{"ORDNO", "SUB_IN_CD", "SIEVE_CD", "SIEVE_AMT", "R_MAX", "R_MIN"}));
    const auto* fine = group(doc, "QM_QCC_0005_S_WATER");
    ASSERT_EQ(fine->rows.size(), 3); // measurements 1, 2 and the remark-only 3
    EXPECT_EQ(fine->rows[2].value("SUB_NO"), "3");
    EXPECT_EQ(fine->rows[2].value("REMARK"), "우천");
    EXPECT_EQ(fine->rows[2].value("SUB_NO1"), "2");
    EXPECT_EQ(fine->rows[2].value("SUB_NO2"), "1");
    EXPECT_EQ(fine->rows[0].value("SUB_IN_CD"), "1"); // the ordinal, as ORDNO
    EXPECT_EQ(names(fine->rows[0]).first(), "ORDNO");
    // The one row is the gravel's single measurement; the sand's three tests went to the fine
    // table alone.
    EXPECT_EQ(group(doc, "QM_QCC_0005_B_WATER")->rows.size(), 1);

    // The delete document: a saved and an unsaved ticked row give one ROW; none saved gives one empty ROW.
    doc = SaveDocument::parse(AggregateTest_DeleteRowsDocument(kD, kS, kP, "X", {"SUB1"}));
    ASSERT_EQ(group(doc, "QM_QCC_0005_DETAIL")->rows.size(), 1);
    EXPECT_EQ(names(group(doc, "QM_QCC_0005_DETAIL")->rows[0]),
              (QStringList{"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "SUB_IN_CD"}));
    doc = SaveDocument::parse(AggregateTest_DeleteRowsDocument(kD, kS, kP, "X", {}));
    EXPECT_TRUE(group(doc, "QM_QCC_0005_DETAIL")->rows[0].fields.isEmpty());

    // The insert document.
    doc = SaveDocument::parse(AggregateTest_InsertDocument("QCC_0005_01", kD, kS, kP, "PREV"));
    // This document has the table name itself as its root instead of QMXML, so its row is reached
    // through allRows() rather than by a group name.
    EXPECT_EQ(doc.root, "QM_QCC_0005");
    EXPECT_EQ(names(doc.allRows().at(0)),
              (QStringList{"PROG_CD", "부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "V_DIV"}));
}

TEST_P(AggregateTestDb, FullLotRoundTripsAndIsTheLatestForTheReaders)
{
    // One record is carried through the whole test, and each step builds on what the last one
    // left, so the steps cannot be reordered. Its 2027 date lies after the 2026 demo lots, which
    // makes it the latest for the readers.
    const QString code = insert();
    ASSERT_EQ(code.size(), 21);
    const qcdb::RowSet fresh = db->select("SELECT INSPT_DT, V_DIV, BP_DIV FROM QM_QCC_0005 WHERE IN_CD = ?", {code});
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_EQ(fresh.text(0, "V_DIV"), "1");

    const QStringList list = sieveCodes();
    ASSERT_TRUE(list.contains("0130"));
    EXPECT_FALSE(list.contains("9000"));
    ASSERT_EQ(run("QM_QCC_0005_UDT01_SP",
                  AggregateTest_UpdateDocument(*db, header(code, "2027-01-04", ""), {sandRow(), gravelRow()}, list)),
              0);
    // The empty plant was left out of the document and must arrive as NULL, not as an empty
    // string. This is the "no plant" record the readers are asked for further down.
    EXPECT_TRUE(db->select("SELECT 1 FROM QM_QCC_0005 WHERE IN_CD = ? AND BP_DIV IS NULL", {code}).size() == 1);
    qcdb::RowSet agg = rows(code);
    ASSERT_EQ(agg.size(), 2);
    EXPECT_EQ(agg.text(0, "AGG_MARK"), "S1");
    EXPECT_EQ(agg.text(1, "AGG_MARK"), "25G");
    // The rows were sent without a code, so the procedure drew one for each. Both are kept,
    // because the second save and the row delete address the rows by them.
    const QString sandSub = agg.text(0, "SUB_IN_CD"), gravelSub = agg.text(1, "SUB_IN_CD");
    EXPECT_FALSE(sandSub.isEmpty());
    EXPECT_NE(sandSub, gravelSub);
    EXPECT_DOUBLE_EQ(agg.value(0, "FM").toDouble(), 2.88);

    // The sieve read: the material's set with the stored masses and limits.
    const qcdb::RowSet s = sieves(code, sandSub, "1001");
    QStringList got;
    for (int i = 0; i < s.size(); ++i)
        got << s.text(i, "SIEVE_CD") + "=" + s.text(i, "SIEVE_AMT");
    EXPECT_TRUE(got.contains("0130=10")) << got.join(",").toStdString();
    // The pan is expected after the real sieves, whatever the material's set holds.
    EXPECT_EQ(got.last(), "9000=20");
    // Tests carry the real row code, the symbol and the work date.
    const qcdb::RowSet w = db->select("SELECT SUB_IN_CD, AGG_MARK, INSPT_DT, SUB_NO, M1, REMARK FROM "
                                      "QM_QCC_0005_S_WATER WHERE IN_CD = ? ORDER BY SUB_NO",
                                      {code});
    ASSERT_EQ(w.size(), 3);
    // The document sent the ordinal "1" here, so the procedure must have put the drawn code of the
    // first row in its place. The same holds for the symbol and the date, which the test entries
    // do not carry themselves.
    EXPECT_EQ(w.text(0, "SUB_IN_CD"), sandSub);
    EXPECT_EQ(w.text(0, "AGG_MARK"), "S1");
    EXPECT_EQ(w.text(0, "INSPT_DT"), "2027-01-04");
    EXPECT_EQ(w.text(2, "REMARK"), "우천");

    // The readers find it as the latest of "no plant": at 11:59 the morning's sand only, after noon the gravel too.
    GradingMoisturePick morning = GradingMoisture_Load(*db, kD, kS, QString(), "11:59", "2027-01-04");
    EXPECT_EQ(morning.date, "2027-01-04");
    EXPECT_EQ(morning.lines[0].itemCd, "1001");
    EXPECT_FALSE(morning.lines[0].moisture.isEmpty());
    EXPECT_TRUE(morning.lines[4].fiveMm.isEmpty()); // the gravel was tested at 13:10
    // 13:30 lies after both gravel times, the sieving at 13:10 and the moisture at 13:20.
    const GradingMoisturePick afternoon = GradingMoisture_Load(*db, kD, kS, QString(), "13:30", "2027-01-04");
    EXPECT_EQ(afternoon.lines[4].itemCd, "2001");

    // Second save: the saved sand row unchanged but with another material (it must be stored), the gravel row
    // changed; sieve and test rows are replaced, not added.
    AggregateRowCells sand = sandRow(sandSub);
    // With this flag off and the material altered, the check of ITEM_CD "1002" fails if the
    // procedure skips rows that carry no WORK_DIV.
    sand.changed = false;
    sand.cells["ITEM_CD"] = "1002";
    sand.cells["ITEM_NM"] = "부순모래(세종석산)";
    AggregateRowCells gravel = gravelRow();
    // The stored code makes this an update of the existing row; without it the save would bring a
    // new one and the count of two below would not hold.
    gravel.cells["SUB_IN_CD"] = gravelSub;
    // A missing cell must clear the stored value. The old M1 of 2040 would still be there if the
    // test row were merged instead of replaced.
    gravel.cells.remove("1_M1");
    ASSERT_EQ(run("QM_QCC_0005_UDT01_SP",
                  AggregateTest_UpdateDocument(*db, header(code, "2027-01-04", "1호기"), {sand, gravel}, list)),
              0);
    agg = rows(code);
    ASSERT_EQ(agg.size(), 2);
    EXPECT_EQ(agg.text(0, "SUB_IN_CD"), sandSub);
    EXPECT_EQ(agg.text(0, "ITEM_CD"), "1002");
    EXPECT_EQ(agg.text(0, "BP_DIV"), "1호기");
    // Four sieve rows of the sand and two of the gravel. Had the second save added to the first,
    // there would be 12.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0005_SIEVE WHERE IN_CD = ?", {code}).toInt(), 6);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0005_B_WATER WHERE IN_CD = ? AND M1 IS NULL", {code}).toInt(), 1);

    // A reading that is no number is refused and nothing of the save stays.
    AggregateRowCells bad = gravel;
    bad.cells["1_BP_H"] = "1,2";
    QString error;
    // The date differs from the stored one on purpose: the header comes first in the document, so
    // finding 2027-01-04 afterwards shows that the refused save left the header untouched too.
    EXPECT_EQ(run("QM_QCC_0005_UDT01_SP",
                  AggregateTest_UpdateDocument(*db, header(code, "2027-01-05", "1호기"), {sand, bad}, list), &error),
              -1);
    // The message has to name the column, so that the user can tell which reading was refused.
    EXPECT_TRUE(error.contains("BP_H")) << error.toStdString();
    EXPECT_EQ(db->scalar("SELECT INSPT_DT FROM QM_QCC_0005 WHERE IN_CD = ?", {code}).toString(), "2027-01-04");

    // Deleting the ticked gravel row removes it with its sieve and test rows; then the whole record.
    EXPECT_EQ(run("QM_QCC_0005_DEL02_SP", AggregateTest_DeleteRowsDocument(kD, kS, kP, code, {gravelSub})), 0);
    EXPECT_EQ(rows(code).size(), 1);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0005_B_WATER WHERE IN_CD = ?", {code}).toInt(), 0);
    qcdb::ProcCall del(*db, "QM_QCC_0005_DEL_SP");
    del.addReturnValue();
    del.addInput("@AS_BuMunCode", kD);
    del.addInput("@AS_SUBSITE_CD", kS);
    del.addInput("@AS_PRODUCT_CD", kP);
    del.addInput("@AS_IN_CD", code);
    ASSERT_TRUE(del.execute());
    EXPECT_EQ(del.returnValue(), 0);
    // The coarse test table is not listed, as it was already found empty once the gravel row was
    // deleted.
    for (const char* t : {"QM_QCC_0005", "QM_QCC_0005_DETAIL", "QM_QCC_0005_SIEVE", "QM_QCC_0005_S_WATER"})
        EXPECT_EQ(db->scalar(QString("SELECT COUNT(*) FROM %1 WHERE IN_CD = ?").arg(t), {code}).toInt(), 0) << t;

    // An update of a record that is not there changes nothing and says so.
    EXPECT_NE(run("QM_QCC_0005_UDT01_SP",
                  AggregateTest_UpdateDocument(*db, header(code, "2027-01-04", ""), {sandRow()}, list)),
              0);
}

TEST_P(AggregateTestDb, ListPagesNewestFirst)
{
    QStringList codes;
    for (int i = 0; i < 3; ++i) {
        codes << insert();
        // The new records get the dates 2027-02-01 to 2027-02-03 in the order of codes. An update
        // without aggregates or sieves is enough, since the list reads the header.
        ASSERT_EQ(
            run("QM_QCC_0005_UDT01_SP",
                AggregateTest_UpdateDocument(*db, header(codes.last(), QString("2027-02-0%1").arg(i + 1), ""), {}, {})),
            0);
    }
    // The date and the code together are the position to page from. "=NEXT" with both empty starts
    // at the newest record, "NEXT" goes on to older ones and "PRE" back to newer ones.
    auto page = [&](const QString& date, const QString& code, const QString& work) {
        qcdb::ProcCall c(*db, "QM_QCC_0005_LST01_SG_SP");
        for (const auto& [n, v] : QList<QPair<QString, QString>>{{"BuMunCode", kD},
                                                                 {"SUBSITE_CD", kS},
                                                                 {"PRODUCT_CD", kP},
                                                                 {"INSPT_DT", date},
                                                                 {"IN_CD", code},
                                                                 {"AS_WORK", work}})
            c.addInput(n, v);
        EXPECT_TRUE(c.execute());
        QStringList out;
        for (int i = 0; i < c.rows().size(); ++i)
            out << c.rows().text(i, "INSPT_DT");
        return out;
    };
    const QStringList first = page("", "", "=NEXT");
    // Older records such as the demo lots may follow on the same page, so only the first three are
    // compared.
    ASSERT_GE(first.size(), 3);
    EXPECT_EQ(first.mid(0, 3), (QStringList{"2027-02-03", "2027-02-02", "2027-02-01"}));
    EXPECT_EQ(page("2027-02-02", codes[1], "NEXT").first(), "2027-02-01");
    // Here the whole page is compared. That holds only while the database has no record dated
    // after 2027-02-03.
    EXPECT_EQ(page("2027-02-02", codes[1], "PRE"), (QStringList{"2027-02-03"}));
}

// The demo lots' rows are seeded exactly as the procedures store the same record: saved again, every stored value
// (all but the drawn row codes) is the same.
TEST_P(AggregateTestDb, DemoLotsAreSeededAsTheProceduresStoreThem)
{
    // Turns each stored row of the two lots into one line of text, the table name followed by
    // COLUMN=value, so that two states of five tables compare as plain lists.
    auto stored = [&] {
        QStringList out;
        for (const QString t :
             {"QM_QCC_0005", "QM_QCC_0005_DETAIL", "QM_QCC_0005_SIEVE", "QM_QCC_0005_S_WATER", "QM_QCC_0005_B_WATER"}) {
            const bool sieve = t.endsWith("SIEVE"), water = t.contains("WATER");
            // The detail rows are sorted by ORDNO, the sieve and test rows by their row code
            // first. Since that code is drawn anew on a save, the comparison also needs new codes
            // to sort in the order of the rows they belong to.
            const qcdb::RowSet rs = db->select(
                "SELECT * FROM " + t + " WHERE IN_CD IN (?, ?) ORDER BY IN_CD" +
                    (t == "QM_QCC_0005" ? "" : ", " + QString(sieve || water ? "" : "ORDNO, ") + "SUB_IN_CD") +
                    (sieve   ? ", SIEVE_CD"
                     : water ? ", SUB_NO"
                             : ""),
                {demoagg::kLot1, demoagg::kLot2});
            for (int i = 0; i < rs.size(); ++i) {
                QStringList line{t};
                // The row code is sorted by but not printed. Names are compared without regard to
                // case and written in capitals, so the spelling a backend returns makes no
                // difference.
                for (const QString& c : rs.columns)
                    if (c.compare("SUB_IN_CD", Qt::CaseInsensitive) != 0)
                        line << c.toUpper() + "=" + rs.text(i, c);
                out << line.join(" ");
            }
        }
        return out;
    };
    // Must be read before the deletes below, as it is the only copy of the seeded state.
    const QStringList seeded = stored();
    // The trailing space picks the lines that begin with exactly this table name. The count also
    // keeps the final comparison from passing on two empty lists.
    ASSERT_EQ(seeded.filter("QM_QCC_0005_DETAIL ").size(), 4);
    // Only the aggregate rows go. The headers have to stay, because an update of a record that is
    // not there is refused.
    for (const QString& lot : {demoagg::kLot1, demoagg::kLot2}) {
        QStringList subs;
        const qcdb::RowSet r = rows(lot);
        for (int i = 0; i < r.size(); ++i)
            subs << r.text(i, "SUB_IN_CD");
        ASSERT_EQ(run("QM_QCC_0005_DEL02_SP", AggregateTest_DeleteRowsDocument(kD, kS, kP, lot, subs)), 0);
    }
    // The date, lot number and plant repeat the seeded header; another value here would show up as
    // a difference in QM_QCC_0005.
    ASSERT_EQ(run("QM_QCC_0005_UDT01_SP",
                  AggregateTest_UpdateDocument(*db, demoagg::header(demoagg::kLot1, "2026-03-02", "L-260302", "1호기"),
                                               demoagg::lot1(), sieveCodes())),
              0);
    ASSERT_EQ(run("QM_QCC_0005_UDT01_SP",
                  AggregateTest_UpdateDocument(*db, demoagg::header(demoagg::kLot2, "2026-03-05", "L-260305", "2호기"),
                                               demoagg::lot2(), sieveCodes())),
              0);
    EXPECT_EQ(stored(), seeded);
}

// A save costs a few statements a table however many rows the lot holds: eight aggregates with their sieves and tests,
// saved again as the form saves a lot, take the statements a sand and a gravel take, and every row arrives.
TEST_P(AggregateTestDb, SaveStatementsDoNotGrowWithTheRows)
{
    const QStringList list = sieveCodes();
    // Saves the lot once to get its rows stored, then again with their drawn codes, and counts the
    // second save alone. The update of existing rows is thus what gets measured.
    auto savedTwice = [&](const QList<AggregateRowCells>& lot, quint64* statements) {
        const QString code = insert();
        EXPECT_EQ(
            run("QM_QCC_0005_UDT01_SP", AggregateTest_UpdateDocument(*db, header(code, "2027-03-02", ""), lot, list)),
            0);
        QList<AggregateRowCells> again = lot;
        const qcdb::RowSet stored = rows(code);
        // Relies on rows() returning the aggregates in the order they were saved, so that each
        // code goes back to its own row.
        for (int i = 0; i < again.size() && i < stored.size(); ++i)
            again[i].cells["SUB_IN_CD"] = stored.text(i, "SUB_IN_CD");
        // Read after the helper queries, so they are not counted. The document is built after this
        // point, so any statement needed for building it counts as part of the save.
        const quint64 before = db->statementCount();
        EXPECT_EQ(run("QM_QCC_0005_UDT01_SP",
                      AggregateTest_UpdateDocument(*db, header(code, "2027-03-02", "", "질량법"), again, list)),
                  0);
        *statements = db->statementCount() - before;
        return code;
    };
    QList<AggregateRowCells> eight;
    for (const QString mark : {"S1", "S2", "S3", "S4"}) {
        AggregateRowCells r = sandRow();
        r.cells["AGG_MARK"] = mark;
        eight << r;
    }
    for (const QString mark : {"25G", "40G", "20G", "13G"}) {
        AggregateRowCells r = gravelRow();
        r.cells["AGG_MARK"] = mark;
        eight << r;
    }
    quint64 two = 0, all = 0;
    savedTwice({sandRow(), gravelRow()}, &two);
    const QString full = savedTwice(eight, &all);
    // Two rows and eight rows must cost the same, so one statement per row anywhere would fail
    // here. The limit of 12 then holds down the fixed cost, which equality alone would let grow.
    EXPECT_EQ(all, two);
    EXPECT_LE(all, 12u);
    EXPECT_EQ(rows(full).size(), 8);
    // Four sands with three sieves and a pan, and four gravels with one sieve and a pan, make 24
    // rows.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0005_SIEVE WHERE IN_CD = ?", {full}).toInt(), 4 * 4 + 4 * 2);
    // The remark-only third measurement of each sand is stored as well, which makes 12 rows.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0005_S_WATER WHERE IN_CD = ?", {full}).toInt(), 4 * 3);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0005_B_WATER WHERE IN_CD = ?", {full}).toInt(), 4);
}

// The TEST_P cases run only through this instantiation. The two plain TEST cases on the layouts
// and the sieve arithmetic need no database and run without it.
QC_INSTANTIATE_DB_SUITE(AggregateTestDb);

} // namespace

} // namespace plant_aggregate_test_procedures_test
