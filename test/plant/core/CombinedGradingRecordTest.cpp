// The combined grading's record procedures, the pull of a process-control test and the demo record, on every backend.
#include "BlendGrids.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "plant/aggregate/core/BlendCharts.h"
#include "plant/aggregate/core/BlendPrintGrids.h"
#include "plant/aggregate/core/CombinedGradingPrint.h"
#include "plant/aggregate/core/CombinedGradingProcedures.h"
#include "plant/aggregate/core/ProcessPull.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"

#include <QPicture>

namespace plant_combined_grading_record_test {

using namespace blendtest;

namespace {

// The key values shared by the whole file. The fixture's calls, the document keys and the seeded
// test lot use the same three, so records made by a test land beside the demo record and are found
// by the same lists.
const QString kD = "000000000", kS = "00001", kP = "1-52P";
const QString kDemoRecord = "QCC001601202602270001";
const QString kDemoLot = "QCC520260226000000003";

// Encodes the value first and escapes the result, so that markup characters from either source
// cannot end an element early. The remark "비고 & <메모>" in the round trip depends on this.
QString xmlEscape(const QString& s)
{
    return qcdb::encodeSaveValue(s).toHtmlEscaped();
}

// A grouped save document as the save of the form sends it: the header's filled fields and the sieve rows.
QString saveDocument(const QList<QPair<QString, QString>>& header, const QcGridModel& sieve)
{
    QString x = "<QMXML><QM_QCC_0016><ROW>";
    // An empty value gets no element at all. The update reads a missing element as a cleared
    // field, so leaving a field empty and leaving it out come to the same thing.
    for (const auto& [name, value] : header)
        if (!value.isEmpty())
            x += "<" + name + ">" + xmlEscape(value) + "</" + name + ">";
    x += "</ROW></QM_QCC_0016><QM_QCC_0016_SIEVE>";
    // Starts at row 0 because the save grid keeps its column names in the header list and not in a
    // row of cells. Each of those names becomes an element name.
    for (int r = 0; r < sieve.rowCount(); ++r) {
        x += "<ROW>";
        for (int c = 0; c < sieve.colCount(); ++c) {
            const QString name = sieve.columnHeaders().value(c);
            if (!sieve.cellText(c, r).isEmpty())
                x += "<" + name + ">" + xmlEscape(sieve.cellText(c, r)) + "</" + name + ">";
        }
        x += "</ROW>";
    }
    return x + "</QM_QCC_0016_SIEVE></QMXML>";
}

// The demo record's grids as the form holds them after the pull of the demo lot and the final ratios typed.
struct DemoGrids
{
    QcGridModel a, d, sub, c, h;
};
// Replays what a user does on the form: lay out the grids, load the sieves, pull the lot, compute,
// read the diagram, type the final ratios, blend. Each step works on grids the earlier ones
// filled, so the order has to stay. It returns void because the ASSERT_ macros need that.
void openDemo(qcdb::QcDatabase& db, DemoGrids& g, const qcdb::RowSet& sieveRows)
{
    aGrid(g.a);
    dGrid(g.d);
    subDGrid(g.sub);
    CGrid_Setup(g.c);
    CGrid_LoadRows(g.c, sieveRows, 1);
    ASSERT_EQ(ProcessPull_Refusal("공정관리용", "잔골재"), "");
    // Sieve rows begin at grid row 2, so this passes the code of the record's first sieve. Coarse
    // aggregates are matched against it.
    const QList<PulledAggregate> pulled = ProcessPull_Read(db, kD, kS, kDemoLot, true, at(g.c, "SIEVE_CD", 2), false);
    ASSERT_EQ(pulled.size(), 2);
    ProcessPull_Apply(g.a, g.d, g.sub, g.c, kDemoLot, pulled, 1);
    // The digit setting comes from the site's configuration for grade 1001, not from a literal, so
    // the masses are computed the way the seeded site has it.
    const QString digits = SiteConfig_GetOn(db, kD, kS, "0000000002", QString(), "1001");
    Sieve_Calc(g.c, digits, 1, 4, 1);
    Sieve_Calc(g.c, digits, 1, 1, 1);
    QPicture pic;
    // Drawn for its effect on the grids: in Grid mode the ratios read off the diagram are written
    // to the "계산된배합비" row. The picture itself is dropped.
    ASSERT_TRUE(RatioChart_Draw(g.c, g.sub, pic, ChartFrame::grid(), ChartMode::Grid));
    // The typed final ratios add up to 100 (55.0 + 45.0) and must stand in the grid before the
    // blend is computed from them.
    Grid_SetCellByNames(g.sub, "자재1", "최종보정배합비", "55.0");
    Grid_SetCellByNames(g.sub, "자재2", "최종보정배합비", "45.0");
    Blend_Calc(g.c, g.sub, g.a, g.h);
}

// Runs each test once per backend and wraps each record procedure in one helper. The helpers
// expect the call itself to succeed, except the update, whose failure is part of what the tests
// look at.
class BlendDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerAggregateTestProcedures();
        registerCombinedGradingProcedures();
    }
    // The list, template and demo record tests read the seeded demo record and its lot, so the
    // demo data has to be loaded.
    bool demoSeed() const override { return true; }

    // Creates a record holding little more than its keys and returns the code the procedure gives
    // it. Everything else is written by a later update, which finds the record by that code.
    QString insert()
    {
        qcdb::ProcCall c(*db, "QM_QCC_0016_INS_SP");
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                   QString("<QM_QCC_0016><ROW><PROG_CD>QCC_0016_01</PROG_CD><부문코드>%1</부문코드><SUBSITE_CD>%2"
                           "</SUBSITE_CD><PRODUCT_CD>%3</PRODUCT_CD><V_DIV>1</V_DIV></ROW></QM_QCC_0016>")
                       .arg(kD, kS, kP));
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 40);
        c.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        EXPECT_EQ(c.returnValue(), 0);
        return c.text("@RS_IN_CD");
    }
    // Gives 0 for a stored save. A call that fails as a whole gives -1 and is the one case that
    // fills the error text; a non-zero return value from the procedure leaves the text as it was.
    // Callers should therefore compare with 0 and not look for -1.
    int update(const QString& doc, QString* error = nullptr)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0016_UDT01_SP");
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, doc);
        c.addInput("@AS_PROG_CD", "QCC_0016_01");
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        if (!c.execute()) {
            if (error)
                *error = c.error();
            return -1;
        }
        return c.returnValue();
    }
    // Returns the one header row of a record, or an empty set once the record is deleted.
    qcdb::RowSet header(const QString& code)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0016_LST01_SP");
        c.addParam("IN_CD", qcdb::ParamType::String, qcdb::ParamDir::Input, 21, code);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.rows();
    }
    // Lists the sieve set of a grade with the record's masses on it. The set comes back even when
    // the record has no masses yet: a new record already gives the eight rows of grade 1001.
    qcdb::RowSet sieves(const QString& code, const QString& item)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0016_SIEVE_LST01_SP");
        c.addInput("@AS_BUMUNCODE", kD);
        c.addInput("@AS_SUBSITE_CD", kS);
        c.addInput("@AS_IN_CD", code);
        c.addInput("@AI_ITEM_CD", item);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.rows();
    }
    int remove(const QString& code)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0016_DEL_SP");
        c.addReturnValue();
        c.addInput("@AS_BuMunCode", kD);
        c.addInput("@AS_SUBSITE_CD", kS);
        c.addInput("@AS_PRODUCT_CD", kP);
        c.addInput("@AS_IN_CD", code);
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.returnValue();
    }
    // The four fields that identify a record. Each save document starts from them, and the tests
    // append the other fields.
    QList<QPair<QString, QString>> keys(const QString& code)
    {
        return {{"부문코드", kD}, {"SUBSITE_CD", kS}, {"PRODUCT_CD", kP}, {"IN_CD", code}};
    }
};

// Masses typed on the sieve set of sand 1001 come back on the same sieves; the header's values as saved; a field left
// out of a later save is cleared; the delete takes the sieve rows along.
TEST_P(BlendDb, SaveReloadRoundTrip)
{
    const QString code = insert();
    ASSERT_EQ(code.size(), 21);
    QcGridModel c, save;
    CGrid_Setup(c);
    qcdb::RowSet set = sieves(code, "1001");
    ASSERT_EQ(set.size(), 8); // 10 mm … 0.15 mm and the pan
    CGrid_LoadRows(c, set, 1);
    // Eight masses for the eight rows, adding up to 500, with the last one, 27.5, lying in the
    // pan.
    const QStringList m1 = {"0", "12.5", "40", "80", "120", "140", "80", "27.5"};
    // Mass i goes to grid row 2 + i. The third aggregate gets a mass in one row only (i = 3, grid
    // row 5), so the reload can show that blank cells stay blank and do not turn into 0.
    for (int i = 0; i < m1.size(); ++i) {
        Grid_SetCellByCol(c, "SIEVE_AMT1", 2 + i, m1[i]);
        Grid_SetCellByCol(c, "SIEVE_AMT3", 2 + i, i == 3 ? "5" : "");
    }
    SieveSave_Fill(c, "1001", save);
    QList<QPair<QString, QString>> h = keys(code);
    // The values are picked to strain the document: markup characters in the remark, a line break
    // in the memo, decimals in the ratios and Korean text throughout.
    h += {{"INSPT_DT", "2026-04-01"},
          {"LOTNO", "L-1"},
          {"ITEM_CD", "1001"},
          {"WORK_DIV", "공정관리용"},
          {"USE_ITEM_NM1", "S1 세척사"},
          {"REMARK2", "비고 & <메모>"},
          {"LA_RE_RATE1", "55.5"},
          {"LA_RE_RATE2", "44.5"},
          {"JORIP", "2.61"},
          {"LA_RE_JORIP", "2.63"},
          {"SPMEMO", "첫 줄\r\n둘째 줄"},
          {"V_DIV", "1"}};
    QString error;
    ASSERT_EQ(update(saveDocument(h, save), &error), 0) << error.toStdString();

    const qcdb::RowSet r = header(code);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.text(0, "WORK_DIV"), "공정관리용");
    EXPECT_EQ(r.text(0, "REMARK2"), "비고 & <메모>");
    EXPECT_EQ(FinalRatio_LoadText(r.text(0, "LA_RE_RATE1")), "55.5");
    EXPECT_EQ(r.text(0, "LA_RE_JORIP"), "2.63");
    EXPECT_EQ(r.text(0, "SPMEMO"), "첫 줄\r\n둘째 줄");
    const qcdb::RowSet back = sieves(code, "1001");
    ASSERT_EQ(back.size(), 8);
    for (int i = 0; i < m1.size(); ++i) {
        // Masses are compared as numbers, so a backend may return 12.5 as "12.50" and still pass.
        // The next check is on the text, because there an empty cell and a zero have to be told
        // apart.
        EXPECT_EQ(StrToFloatSafe(back.text(i, "SIEVE_AMT1")), StrToFloatSafe(m1[i])) << i;
        EXPECT_EQ(back.text(i, "SIEVE_AMT3").isEmpty(), i != 3) << i;
    }
    // The pan is the eighth row of the set but is stored with order number 9.
    EXPECT_EQ(db->select("SELECT ORDNO FROM QM_QCC_0016_SIEVE WHERE IN_CD = ? AND SIEVE_CD = '9000'", {code})
                  .text(0, "ORDNO"),
              "9");

    // A later save without a grade and without the remark keeps no sieve rows and no remark.
    h.removeIf([](const auto& f) { return f.first == "REMARK2" || f.first == "ITEM_CD"; });
    // Filled for no grade, to match the header that has just lost its ITEM_CD. The count of 0
    // below shows that a save replaces the sieve rows stored before and does not merge with them.
    SieveSave_Fill(c, "", save);
    ASSERT_EQ(update(saveDocument(h, save)), 0);
    EXPECT_EQ(header(code).text(0, "REMARK2"), "");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0016_SIEVE WHERE IN_CD = ?", {code}).toInt(), 0);

    // A ratio that is not a number is refused with the column's name; nothing of the save is kept.
    h += {{"LA_RE_RATE3", "abc"}, {"REMARK1", "남으면 안 됨"}};
    // The bad ratio and a good remark travel in one document. If the remark were found afterwards,
    // the save would have been stored in part. The column's name arrives through the error text,
    // so the refusal is a failed call and not a return value.
    EXPECT_NE(update(saveDocument(h, save), &error), 0);
    EXPECT_TRUE(error.contains("LA_RE_RATE3")) << error.toStdString();
    EXPECT_EQ(header(code).text(0, "REMARK1"), "");

    SieveSave_Fill(c, "1001", save);
    // Only the bad ratio is taken out. The rest of the refused document then goes through, so the
    // refusal has left the record open to further saves.
    h.removeIf([](const auto& f) { return f.first == "LA_RE_RATE3"; });
    ASSERT_EQ(update(saveDocument(h, save)), 0);
    ASSERT_EQ(remove(code), 0);
    EXPECT_TRUE(header(code).isEmpty());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0016_SIEVE WHERE IN_CD = ?", {code}).toInt(), 0);
}

// The list as the form's call passes it: six values in order, the paging word last.
TEST_P(BlendDb, ListPagesByTheSixValueCall)
{
    const QString code = insert();
    // Dates the new record after the demo record of 2026-02-27, which fixes the order of the list:
    // newest first.
    db->exec("UPDATE QM_QCC_0016 SET INSPT_DT = '2026-03-10' WHERE IN_CD = ?", {code});
    // All six parameters carry the same name "p", so the procedure can tell them apart by position
    // alone. Changing the order of this list changes the meaning of the call.
    auto page = [&](const QString& date, const QString& from, const QString& word) {
        qcdb::ProcCall c(*db, "QM_QCC_0016_LST01_SG_SP");
        for (const QString& v : {kD, kS, kP, date, from, word})
            c.addInput("p", v);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        QStringList codes;
        for (int i = 0; i < c.rows().size(); ++i)
            codes << c.rows().text(i, "IN_CD");
        return codes;
    };
    // With no date and no code the list starts at the newest record. In the two calls below, the
    // date and code name the record to move on from, which is itself left out: "NEXT" goes to
    // older records and "PRE" back to newer ones.
    EXPECT_EQ(page("", "", "=NEXT"), (QStringList{code, kDemoRecord}));
    EXPECT_EQ(page("2026-03-10", code, "NEXT"), (QStringList{kDemoRecord}));
    EXPECT_EQ(page("2026-02-27", kDemoRecord, "PRE"), (QStringList{code}));
}

// A test lot: two sands, a 25-mm gravel (from 40 mm), a 20-mm gravel (from 25 mm) and a 13-mm gravel weighed as
// nothing.
void seedTestLot(qcdb::QcDatabase& db)
{
    const QString lot = "QCC5TEST0000000000001";
    db.exec("INSERT INTO QM_QCC_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO) VALUES (?, ?, ?, ?, "
            "'2026-05-01', 'L-T')",
            {kD, kS, kP, lot});
    struct Agg
    {
        QString sub, mark, name, fm;
        QList<QPair<QString, QString>> masses;
    };
    // Each row serves one rule. S2 has the higher modulus (3.1 against 2.2), so order by modulus
    // and order by symbol differ. The 25G and 20G gravels start on different sieves. The 13G
    // gravel starts on the same sieve as 25G but has masses of 0 only, so nothing but its weight
    // can rule it out.
    const QList<Agg> aggs = {
        {"T1", "S1", "세척사", "2.2", {{"0130", "0"}, {"0140", "50"}, {"9000", "50"}}},
        {"T2", "S2", "부순모래", "3.1", {{"0130", "10"}, {"0140", "80"}, {"9000", "10"}}},
        {"T3", "25G", "자갈25", "6.5", {{"0070", "0"}, {"0090", "100"}, {"9000", "5"}}},
        {"T4", "20G", "자갈20", "6.9", {{"0090", "0"}, {"0100", "90"}, {"9000", "5"}}},
        {"T5", "13G", "자갈13", "6.0", {{"0070", "0"}, {"0090", "0"}}},
    };
    int ord = 0;
    for (const Agg& a : aggs) {
        db.exec("INSERT INTO QM_QCC_0005_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, ORDNO, AGG_MARK, "
                "ITEM_NM, FM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {kD, kS, kP, lot, a.sub, ++ord, a.mark, a.name, a.fm.toDouble()});
        for (const auto& [sieve, mass] : a.masses)
            db.exec(
                "INSERT INTO QM_QCC_0005_SIEVE (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, SIEVE_CD, SIEVE_AMT) VALUES "
                "(?, ?, ?, ?, ?, ?)",
                {kD, kS, lot, a.sub, sieve, mass.toDouble()});
    }
}

// Reduces a pull to its labels, symbol and name joined by a blank, so one comparison checks both
// which aggregates were taken and their order.
QStringList labels(const QList<PulledAggregate>& as)
{
    QStringList out;
    for (const PulledAggregate& a : as)
        out << a.label;
    return out;
}

TEST_P(BlendDb, PullTakesTheRecordsKindInItsOrder)
{
    seedTestLot(*db);
    const QString lot = "QCC5TEST0000000000001";
    EXPECT_FALSE(ProcessPull_SymbolOrder(*db, kD, kS)); // off in the demo
    // Fine: only the "S…" symbols, by falling modulus, or by symbol under the site's option.
    EXPECT_EQ(labels(ProcessPull_Read(*db, kD, kS, lot, true, "0120", false)),
              (QStringList{"S2 부순모래", "S1 세척사"}));
    // Changes an existing setting and adds none, so it needs the seeded row. Without that row the
    // assertion on the next statement stops the test.
    db->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'Y' WHERE CFG_CD = '0000011450' AND 부문코드 = ? AND SUBSITE_CD = ?",
             {kD, kS});
    ASSERT_TRUE(ProcessPull_SymbolOrder(*db, kD, kS));
    // The caller hands the order to the read as its last argument; here it is true because the
    // option was just switched on.
    EXPECT_EQ(labels(ProcessPull_Read(*db, kD, kS, lot, true, "0120", true)),
              (QStringList{"S1 세척사", "S2 부순모래"}));
    // Coarse: the 20-mm gravel starts on another sieve than the record, the 13-mm one weighs nothing.
    const QList<PulledAggregate> coarse = ProcessPull_Read(*db, kD, kS, lot, false, "0070", false);
    // With first sieve 0070, T3 fits and T5 starts there too but has no mass. T4 starts at 0090
    // and is left out. With 0090 further down the choice turns to T4; T3 does have 100 on that
    // sieve, but its own first sieve is 0070.
    ASSERT_EQ(labels(coarse), (QStringList{"25G 자갈25"}));
    EXPECT_EQ(coarse[0].subInCd, "T3");
    EXPECT_EQ(labels(ProcessPull_Read(*db, kD, kS, lot, false, "0090", false)), (QStringList{"20G 자갈20"}));
}

// Needs no database: the pulled aggregates are written out by hand, which leaves the refusals and
// the writing into the grids to be tested alone.
TEST(BlendPull, RefusalsAndTheGridsItWrites)
{
    // The work division is checked for being exactly "공정관리용", so an empty one is refused with the
    // same message as a wrong one.
    EXPECT_EQ(ProcessPull_Refusal("배합설계", "잔골재"), "작업구분이 공정관리용을 설정되어 있어야 합니다!");
    EXPECT_EQ(ProcessPull_Refusal("", "잔골재"), "작업구분이 공정관리용을 설정되어 있어야 합니다!");
    EXPECT_EQ(ProcessPull_Refusal("공정관리용", ""), "품명을 먼저 선택하세요!");
    EXPECT_EQ(ProcessPull_Refusal("공정관리용", "잔골재"), "");

    QcGridModel a, d, sub, c;
    aGrid(a);
    dGrid(d);
    subDGrid(sub);
    // All three sieves start with masses for all four aggregates, so whatever the pull fails to
    // overwrite or clear will show.
    loadSieves(c, {{"0130", "5", "*", "100", "95", {"1", "2", "3", "4"}},
                   {"0140", "2.5", "*", "100", "80", {"5", "6", "7", "8"}},
                   {"9000", "PAN", "", "", "", {"9", "9", "9", "9"}}});
    // Leftovers of an earlier pull in the third place. The pull below brings two aggregates, so
    // places three and four have to be emptied as well.
    Grid_SetNamed(a, "REMARK3", "지울 비고");
    Grid_SetNamed(a, "LOAD_0005_SUB3", "OLD3");
    Grid_SetCellByNames(d, "자재3", "비고", "지울 비고");
    // The first aggregate has no mass for 0130, which the grid shows, and has one for 0070, which
    // the grid lacks. The former must blank the old value; the latter has no row to go to.
    const QList<PulledAggregate> pulled = {{"A", "S2 부순모래", {{"0140", "40"}, {"9000", "60"}, {"0070", "1"}}},
                                           {"B", "S1 세척사", {{"0130", "10"}}}};
    ProcessPull_Apply(a, d, sub, c, "LOT", pulled, 2);
    EXPECT_EQ(Grid_GetNamed(a, "LOAD_0005"), "LOT");
    EXPECT_EQ(Grid_GetNamed(a, "USE_ITEM_NM1"), "S2 부순모래");
    EXPECT_EQ(Grid_GetNamed(a, "LOAD_0005_SUB2"), "B");
    EXPECT_EQ(Grid_GetNamed(a, "LOAD_0005_SUB3"), "");
    EXPECT_EQ(Grid_GetNamed(a, "REMARK3"), "");
    EXPECT_EQ(cell(d, "자재3", "비고"), "");
    EXPECT_EQ(cell(sub, "자재2", "사용자재"), "S1 세척사");
    // Held "1" before the pull. The pulled aggregate has nothing for this sieve, so the cell
    // becomes empty, not 0.
    EXPECT_EQ(at(c, "SIEVE_AMT1", 2), "");
    EXPECT_EQ(at(c, "SIEVE_AMT1", 3), "40");
    EXPECT_EQ(at(c, "SIEVE_AMT1", 4), "60");
    EXPECT_EQ(at(c, "SIEVE_AMT4", 2), "");
    EXPECT_EQ(at(c, "SIEVE_AMT", 2), "10"); // the current aggregate (2) is shown
}

// The demo record "공정관리용" is seeded exactly as the procedures store it: the two sands of the demo lot pulled,
// the ratios read off the diagram, the final ratios typed, computed and saved again give the same rows.
TEST_P(BlendDb, DemoRecordIsSeededAsTheProceduresStoreIt)
{
    // Turns the stored record into text lines, one per row with each column of the table, so a
    // difference in any column fails the comparison. Column names are put in upper case and the
    // sieve rows sorted by ORDNO, so that neither the case of names nor the row order of a backend
    // matters.
    auto stored = [&] {
        QStringList out;
        for (const QString t : {"QM_QCC_0016", "QM_QCC_0016_SIEVE"}) {
            const qcdb::RowSet rs =
                db->select("SELECT * FROM " + t + " WHERE IN_CD = ?" + (t.endsWith("SIEVE") ? " ORDER BY ORDNO" : ""),
                           {kDemoRecord});
            for (int i = 0; i < rs.size(); ++i) {
                QStringList line{t};
                for (const QString& col : rs.columns)
                    line << col.toUpper() + "=" + rs.text(i, col);
                out << line.join(" ");
            }
        }
        return out;
    };
    const QStringList seeded = stored();
    // One header row and eight sieve rows.
    ASSERT_EQ(seeded.size(), 9) << seeded.join("\n").toStdString();
    // Removes the seeded masses, so the ones compared at the end must come from the lot's pull and
    // this save. The header row stays, as the save updates an existing record.
    db->exec("DELETE FROM QM_QCC_0016_SIEVE WHERE IN_CD = ?", {kDemoRecord});

    DemoGrids g;
    openDemo(*db, g, sieves(kDemoRecord, "1001"));
    QcGridModel &a = g.a, &sub = g.sub, &c = g.c, save;
    SieveSave_Fill(c, "1001", save);

    QList<QPair<QString, QString>> header = keys(kDemoRecord);
    header += {{"INSPT_DT", "2026-02-27"},
               {"LOTNO", "L-260226"},
               {"MER_CD", "3"},
               {"MER_NM", "박지훈"},
               {"MITEMG_CD", "1000"},
               {"MITEMG_NM", "잔골재"},
               {"ITEMG_CD", "1010"},
               {"ITEMG_NM", "세척사"},
               {"ITEM_CD", "1001"},
               {"ITEM_NM", "세척사(서해 태안)"},
               {"WORK_DIV", "공정관리용"},
               {"USE_ITEM_NM1", Grid_GetNamed(a, "USE_ITEM_NM1")},
               {"USE_ITEM_NM2", Grid_GetNamed(a, "USE_ITEM_NM2")},
               {"SPMEMO", "공정관리 3호기 잔골재 두 종 합성"},
               {"V_DIV", "1"},
               {"LA_RE_RATE1", cell(sub, "자재1", "최종보정배합비")},
               {"LA_RE_RATE2", cell(sub, "자재2", "최종보정배합비")},
               {"JORIP", Grid_GetNamed(a, "JORIP")},
               {"LA_RE_JORIP", Grid_GetNamed(a, "LA_RE_JORIP")},
               {"LOAD_0005", Grid_GetNamed(a, "LOAD_0005")},
               {"LOAD_0005_SUB1", Grid_GetNamed(a, "LOAD_0005_SUB1")},
               {"LOAD_0005_SUB2", Grid_GetNamed(a, "LOAD_0005_SUB2")}};
    QString error;
    ASSERT_EQ(update(saveDocument(header, save), &error), 0) << error.toStdString();
    EXPECT_EQ(stored(), seeded) << stored().join("\n").toStdString();
    // The calculated ratio is not among the saved fields, so the comparison of rows cannot cover
    // it and it is checked in the grid.
    EXPECT_EQ(cell(sub, "자재1", "계산된배합비").trimmed().isEmpty(), false);
}

// The six templates filled from the demo record the way the prints fill them: every bound memo names a cell the
// print grids hold, the charts go into "Picture1", and each report is written as a PDF (test folder, to look at).
TEST_P(BlendDb, TemplatesNameOnlyCellsTheGridsHold)
{
    DemoGrids g;
    openDemo(*db, g, sieves(kDemoRecord, "1001"));
    Grid_SetNamed(g.a, "품명", "잔골재");
    Grid_SetNamed(g.a, "ITEM_NM", "세척사(서해 태안)");
    QcGridModel pr1, pr2, pr3, pr4, ipdo;
    QStringList unknown;
    // Looks a cell up by its column and row names and notes each name the grid does not hold. The
    // fill leaves such a memo empty without complaint, so this list is what makes the test fail.
    auto gridResolver = [&](QcGridModel& grid, const QString& name) {
        return [&grid, &unknown, name](const QString& col, const QString& row) -> std::optional<QString> {
            const int c = Grid_ColByName(grid, col), r = Grid_RowByName(grid, row);
            if (c < 0 || r < 0) {
                unknown << name + ":" + col + "/" + row;
                return std::nullopt;
            }
            return grid.cellText(c, r);
        };
    };
    // Header names are answered by the print code itself and are not noted as unknown; the check
    // on names covers the print grids.
    auto header = [&](BlendPrint print) {
        return [&g, print](const QString& col, const QString&) -> std::optional<QString> {
            return BlendMemo_HeaderValue(g.a, col, print);
        };
    };
    auto load = [&](Report& r, const QString& file) {
        ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + file)) << file.toStdString();
    };
    auto picture = [&](Report& r, bool diagram, int set) {
        QPicture pic; // the report's mode labels the stored ratios and writes nothing
        ASSERT_TRUE(diagram ? RatioChart_Draw(g.c, g.sub, pic, ChartFrame::screen(), ChartMode::Screen)
                            : BlendCurve_Draw(g.c, g.sub, pic, Qt::blue, Qt::blue, Qt::red, ChartFrame::screen(),
                                              ChartMode::Screen, set));
        // QRect::right() is the last pixel inside, hence the + 1. The size is measured from the
        // origin and not from the box's left edge: a box from 10 to 109 gives 110, which keeps the
        // left margin in the picture.
        const QRect box = pic.boundingRect();
        ReportPicture_SetDrawing(r, "Picture1", pic, QSizeF(box.right() + 1, box.bottom() + 1));
    };
    // Clears the list of unknown names at the end, so each report answers for its own. The
    // backend's name is part of the file name, which keeps the runs from overwriting each other's
    // PDF.
    auto finish = [&](Report& r, const QString& name) {
        ASSERT_TRUE(r.prepare());
        QString error;
        EXPECT_TRUE(
            exportReportPdf(r, qctest::keptPath(name + "_" + QString::fromStdString(GetParam()) + ".pdf"), &error))
            << error.toStdString();
        EXPECT_TRUE(unknown.isEmpty()) << name.toStdString() << ": " << unknown.join(", ").toStdString();
        unknown.clear();
    };

    { // internal report
        Report r;
        load(r, "레미콘합성입도시험.fr3");
        PrintGrid_FillInternal(g.c, g.a, pr1);
        IpdoGrid_Layout(ipdo, false);
        // Four aggregates fit on a page, rounded up: the demo's two give (2 + 3) / 4 = 1, and five
        // would give 2.
        const int pages = (InternalReport_AggregateCount(g.a, g.c) + 3) / 4;
        ASSERT_EQ(pages, 1);
        int flushed = 0;
        // The callback runs when the grid holds a finished page, and the report has to be filled
        // there. The count checks that it ran once for the single page.
        InternalReport_Fill(pr1, g.c, "#0.0", pages, ipdo, [&](int) {
            ++flushed;
            TaggedMemoFill()
                .grid("A_GR", header(BlendPrint::Internal))
                .grid("IPDO_GR", gridResolver(ipdo, "IPDO_GR"))
                .fill(r, TaggedMemoFill::Unresolved::Empty);
        });
        EXPECT_EQ(flushed, 1);
        EXPECT_EQ(cell(ipdo, "통과율1", "NO13"), "80.0");
        finish(r, "internal");
    }
    for (const auto& [file, diagram, set] : {std::tuple{QString("레미콘합성비율결정도.fr3"), true, 1},
                                             std::tuple{QString("레미콘합성입도곡선표보정전.fr3"), false, 1},
                                             std::tuple{QString("레미콘합성입도곡선표보정후.fr3"), false, 2}}) {
        Report r;
        load(r, file);
        Pr4Grid_Fill(g.c, pr4, set);
        TaggedMemoFill()
            .grid("A_GR", header(BlendPrint::Chart))
            .grid("PR4_GR", gridResolver(pr4, "PR4_GR"))
            .fill(r, TaggedMemoFill::Unresolved::Empty);
        picture(r, diagram, set);
        finish(r, file.section('.', 0, 0));
    }
    { // mixed grading
        Report r;
        load(r, "레미콘합성입도혼합계산.fr3");
        PrintGrid_FillMixed(g.c, g.a, g.sub, pr2, pr3);
        TaggedMemoFill()
            .grid("A_GR", header(BlendPrint::Mixed))
            .grid("PR2_GR", gridResolver(pr2, "PR2_GR"))
            .grid("PR3_GR",
                  [&](const QString& col, const QString& row) -> std::optional<QString> {
                      // A missing cell is passed on as missing and noted; only a value that was
                      // found is reshaped for its row.
                      const std::optional<QString> v = gridResolver(pr3, "PR3_GR")(col, row);
                      return v ? std::optional<QString>(BlendMemo_MixedValue(row, *v)) : v;
                  })
            .fill(r, TaggedMemoFill::Unresolved::Empty);
        finish(r, "mixed");
    }
    { // one-sheet report with its column geometry
        Report r;
        load(r, "레미콘합성입도시험한장인쇄.fr3");
        PrintGrid_FillBatch(g.c, g.a, g.sub, pr1, pr2);
        IpdoGrid_Layout(ipdo, true);
        SheetReport_Fill(pr1, "#0.0", ipdo);
        // Report objects are divided by this to work in centimetres and multiplied by it when
        // written back.
        const double cm = 37.7953;
        // Fourteen entries for columns 1 to 13, so the index equals the number in the object's
        // name; entry 0 stays unused.
        QList<MemoBox> chea(14), btchea;
        for (int n = 1; n <= 13; ++n) {
            ReportComponent* o = Report_FindObject(r, QString("chea%1").arg(n));
            ASSERT_NE(o, nullptr) << n;
            chea[n] = {o->left / cm, o->width / cm};
        }
        SheetColumns_Fit(pr2, chea, btchea);
        EXPECT_NEAR(chea[13].left + chea[13].width, 17.7, 0.01); // the demo's 7 sieves: columns 8 … 12 shrink
        EXPECT_DOUBLE_EQ(chea[8].width, 1.0);
        // The heading objects of both sets take their place from the same fitted columns, which
        // keeps them in line with each other.
        for (int n = 1; n <= 13; ++n)
            for (const QString& name : {QString("chea%1").arg(n), QString("btchea%1").arg(n)}) {
                ReportComponent* o = Report_FindObject(r, name);
                ASSERT_NE(o, nullptr);
                o->left = chea[n].left * cm;
                o->width = chea[n].width * cm;
            }
        const QStringList rows = {"NO1", "NO2", "NO3", "NO4", "합성입도", "시방입도"};
        for (int i = 0; i < rows.size(); ++i)
            for (int n = 1; n <= 13; ++n) {
                ReportComponent* o = Report_FindObject(r, QString("P2_%1_%2").arg(i).arg(n));
                ASSERT_NE(o, nullptr);
                MemoBox box{o->left / cm, o->width / cm};
                // Moves the memo only when the function says its box has changed; otherwise the
                // template's own place stands.
                if (SheetMemo_Place(rows[i], QString("통과율%1").arg(n), btchea, box)) {
                    o->left = box.left * cm;
                    o->width = box.width * cm;
                }
            }
        TaggedMemoFill()
            .grid("A_GR", header(BlendPrint::OneSheet))
            .grid("IPDO_GR",
                  [&](const QString& col, const QString& row) {
                      // The template asks for "남은량누계" where the print grid calls the column "통과량",
                      // so the name is swapped before the lookup. Without it these memos would
                      // count as unknown.
                      return gridResolver(ipdo, "IPDO_GR")(QString(col).replace("남은량누계", "통과량"), row);
                  })
            .grid("PR2_GR",
                  [&](const QString& col, const QString& row) -> std::optional<QString> {
                      const std::optional<QString> v = gridResolver(pr2, "PR2_GR")(col, row);
                      // Only a filled sieve size gets its unit, so unused columns do not show a
                      // lone "mm".
                      return v && row == "체크기" && !v->isEmpty() ? std::optional<QString>(*v + "mm") : v;
                  })
            .fill(r, TaggedMemoFill::Unresolved::Empty);
        picture(r, false, 2);
        finish(r, "onesheet");
    }
}

// Every kind of print filled from the demo record on its own template: no name of a template is missing from the
// print grids, the header and remark stand in their memos, and a chart kind draws its chart into the picture.
TEST_P(BlendDb, EveryPrintKindFillsItsTemplate)
{
    DemoGrids g;
    openDemo(*db, g, sieves(kDemoRecord, "1001"));
    Grid_SetNamed(g.a, "품명", "잔골재");
    QcGridModel ipdo, pr1, pr2, pr3, pr4;
    using combinedPrint::Kind;
    const struct
    {
        Kind kind;
        bool chart, remark;
    } cases[] = {{Kind::Internal, false, true}, {Kind::Diagram, true, true}, {Kind::Curve1, true, true},
                 {Kind::Curve2, true, true},    {Kind::Mixed, false, false}, {Kind::OneSheet, true, false}};
    for (const auto& c : cases) {
        const QString file = combinedPrint::reportFile(c.kind);
        SCOPED_TRACE(file.toStdString());
        Report r;
        ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + file));
        const combinedPrint::CombinedGradingPrint record{c.kind, g.a, g.c, g.sub, "#0.0", "시료 2회 채취"};
        // The fill returns the names it could not resolve, so an empty list is the pass. The five
        // grids passed in are working space, reused from kind to kind.
        EXPECT_EQ(combinedPrint::recordFill(r, record, {ipdo, pr1, pr2, pr3, pr4}), QStringList());
        if (c.remark) {
            ASSERT_NE(r.findMemo("SP_MEMO"), nullptr);
            EXPECT_EQ(r.findMemo("SP_MEMO")->text, "시료 2회 채취");
        }
        if (c.chart) {
            ASSERT_NE(r.findPicture("Picture1"), nullptr);
            EXPECT_FALSE(r.findPicture("Picture1")->drawing.isNull());
        }
    }
    // The blank form of a chart still shows its frame; of the internal report it adds nothing.
    Report blank;
    ASSERT_TRUE(blank.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + combinedPrint::reportFile(Kind::Curve1)));
    combinedPrint::blankFill(blank, {Kind::Curve1, g.a, g.c, g.sub, "#0.0", QString()});
    EXPECT_FALSE(blank.findPicture("Picture1")->drawing.isNull());
}

// Without this the TEST_P cases above would be compiled but not run on any backend.
QC_INSTANTIATE_DB_SUITE(BlendDb);

} // namespace

} // namespace plant_combined_grading_record_test
