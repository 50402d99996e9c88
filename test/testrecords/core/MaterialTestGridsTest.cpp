/*
 * Checks material test worksheets by typing readings into bare grid models, running the
 * calculation and reading back cells by column and row name. Header stands in for the record's
 * head grid: a calculation takes its options and the quality standard from named cells there and
 * writes its result and verdict back. The test grid itself comes from a setup function, which also
 * gives cells the field names that saving and loading use. Setup must therefore run before
 * readings are typed, and a calculation must run again after an input changes.
 */
#include "testrecords/core/MaterialTestGrids.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace testrecords_material_test_grids_test {

namespace {

// A header with the named cells the calculations read and write; the decision caption left of DECISION.
struct Header
{
    QcGridModel a;
    explicit Header(const QString& decisionCaption = "로트판정")
    {
        // With no fixed rows or columns, the coordinates in the header entries below address cells
        // from 0, column first.
        a.setFixedCols(0);
        a.setFixedRows(0);
        a.setColCount(18);
        a.setRowCount(4);
        // The first eighteen entries are blank titles for the eighteen columns. Those after them
        // have the form [col,row]=NAME and give a cell the name by which set and get find it.
        a.setColumnHeaders({"",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "[5,3]=DECISION",
                            "[5,2]=관련규격",
                            "[15,1]=TEST_SECTION",
                            "[15,2]=INSPTITEM_ST1",
                            "[15,3]=DECIMAL1",
                            "[17,0]=RESULT",
                            "[17,1]=RESULT1",
                            "[17,2]=IPDO_SECTION"});
        // DECISION is at [5,3], so its caption belongs at column 4 of the same row.
        a.setCellText(4, 3, decisionCaption);
    }
    void set(const char* name, const QString& v) { Grid_SetNamed(a, name, v); }
    QString get(const char* name) { return Grid_GetNamed(a, name); }
};

QString at(const QcGridModel& g, const QString& col, const QString& row)
{
    return Grid_GetCellByRow(g, Grid_ColByName(g, col), row);
}
void set(QcGridModel& g, const QString& col, const QString& row, const QString& v)
{
    Grid_SetCellByNames(g, col, row, v);
}
// Returns the field name a cell is saved under. Tag 100 marks such a cell; with another tag the
// result is empty, which lets a test prove that a cell is not saved.
QString hint(const QcGridModel& g, const QString& col, const QString& row)
{
    const int c = Grid_ColByName(g, col), r = Grid_RowByName(g, row);
    return g.cellTag(c, r) == 100 ? g.cellHint(c, r) : QString();
}

TEST(MaterialTestGrids, SoftParticlesByMassAndCount)
{
    Header h;
    QcGridModel e, c;
    // The flag picks the variant: false gives the grid judged by mass, true the one judged by
    // particle count. Their hints differ, ST_MS3 against SIEVE_CO5, so both can belong to one
    // record.
    SoftParticleGrid_Setup(e, false);
    SoftParticleGrid_Setup(c, true);
    EXPECT_EQ(hint(e, "M2", "체3"), "ST_MS3");
    EXPECT_EQ(hint(c, "각무더기의질량", "체5"), "SIEVE_CO5");
    // PW is derived from the masses, so it carries no save hint.
    EXPECT_EQ(hint(e, "PW", "체1"), "");
    // The masses add up to 1000, which makes the percentages easy to check: sieve 3 holds 300 /
    // 1000 = 30.0 %.
    const QStringList masses = {"100", "200", "300", "250", "150"};
    for (int i = 0; i < 5; ++i) {
        set(e, "각무더기의질량", QString("체%1").arg(i + 1), masses[i]);
        set(e, "M1", QString("체%1").arg(i + 1), masses[i]);
        set(e, "M2", QString("체%1").arg(i + 1), "5");
    }
    h.set("TEST_SECTION", "전체");
    // The count grid is left empty here, so the result and the verdict come from the mass grid.
    SoftParticle_GridCalc(h.a, e, c, "5.0 이하");
    EXPECT_EQ(at(e, "PW", "체3"), "30.0");
    EXPECT_EQ(at(e, "PW", "합계"), "100.0");
    EXPECT_EQ(at(c, "P2", "합계"), "0.0"); // the count grid writes every total
    EXPECT_EQ(h.get("RESULT"), at(e, "P2", "합계"));
    EXPECT_EQ(h.get("DECISION"), "합격");
    // Same readings with an empty standard: the 합격 of the call before must be cleared, not left
    // standing.
    SoftParticle_GridCalc(h.a, e, c, "");
    EXPECT_EQ(h.get("DECISION"), ""); // no standard for this material grade
}

TEST(MaterialTestGrids, SoundnessFineAndCoarse)
{
    Header h;
    QcGridModel g;
    SoundnessGrid_Setup(g);
    EXPECT_EQ(hint(g, "M2", "체7"), "TA_MS7");
    // The masses add up to 1000. The first two fractions, 20 and 40, are the ones the loop below
    // leaves without an m2.
    const QStringList mass = {"20", "40", "100", "200", "300", "250", "90"};
    for (int i = 0; i < 7; ++i) {
        const QString r = QString("체%1").arg(i + 1);
        set(g, "각군의질량", r, mass[i]);
        set(g, "M1", r, i < 2 ? "50" : "100"); // m1 typed into the untested fractions goes
        set(g, "M2", r, i < 2 ? "" : "97");
    }
    h.set("DECIMAL1", "1");
    h.set("INSPTITEM_ST1", "10 이하");
    Soundness_GridCalc(h.a, g, AggregateClass::Fine);
    EXPECT_EQ(at(g, "M1", "체1"), "");
    EXPECT_EQ(at(g, "남는체", "체2"), "0.15");
    EXPECT_EQ(h.get("RESULT1"), "2.9");
    // Five tested fractions each go from 100 to 97, a loss of 3 %, and 5 x 3 gives the 15.
    EXPECT_EQ(at(g, "P1", "합계"), "15");
    EXPECT_EQ(h.get("DECISION"), "합격");
    // The same grid is recalculated for the other class without a new setup, so the sieve texts
    // and row heights must follow the class on each calculation: sieve 1 now reads 5.
    Soundness_GridCalc(h.a, g, AggregateClass::Coarse);
    EXPECT_EQ(g.rowHeight(Grid_RowByName(g, "체6")), 0);
    EXPECT_EQ(at(g, "남는체", "체1"), "5");
    EXPECT_EQ(at(g, "각군의질량", "체7"), "90"); // hidden masses stay and are saved
}

TEST(MaterialTestGrids, AbrasionClassRowsAndLoss)
{
    Header h;
    QcGridModel g;
    AbrasionGrid_Setup(g);
    EXPECT_EQ(hint(g, "M1", "G체2"), "GSIEVE2");
    EXPECT_EQ(hint(g, "M2", "마모감량"), "RESULT");
    set(g, "M1", "E체1", "5000");
    set(g, "M1", "E체2", "2500");
    set(g, "M1", "E체3", "2500");
    set(g, "M1", "A체1", "1250");
    set(g, "M2", "합계", "7500");
    // The class cell may hold more than the class letter. The calculation reduces xE to E and
    // writes that back before the rows are chosen.
    h.set("IPDO_SECTION", "xE");
    h.set("INSPTITEM_ST1", "40 이하");
    Abrasion_GridCalc(h.a, g);
    EXPECT_EQ(h.get("IPDO_SECTION"), "E");
    // The total takes the rows of the chosen class: 5000 + 2500 + 2500. The 1250 typed for class A
    // stays out, otherwise the total would be 11250.
    EXPECT_EQ(at(g, "M1", "합계"), "10000");
    // (10000 - 7500) / 10000 = 25.0 %, within the 40 이하 set above.
    EXPECT_EQ(at(g, "M2", "마모감량"), "25.0");
    EXPECT_EQ(at(g, "시료전체의질량", "합계"), "10000 ± 100");
    // Rows of the chosen class stay visible and those of another class are collapsed to height 0,
    // so a height tells which class is in force.
    EXPECT_GT(g.rowHeight(Grid_RowByName(g, "E체3")), 0);
    EXPECT_EQ(g.rowHeight(Grid_RowByName(g, "A체1")), 0);
    EXPECT_EQ(h.get("DECISION"), "합격");
    // A record that never saved a standard gets no verdict.
    h.set("INSPTITEM_ST1", "");
    // Without a class no rows are summed, and the loss falls back to 0.0 instead of keeping the
    // earlier 25.0.
    h.set("IPDO_SECTION", "");
    Abrasion_GridCalc(h.a, g);
    EXPECT_EQ(at(g, "M2", "마모감량"), "0.0");
    EXPECT_EQ(h.get("DECISION"), "");
}

// A first save judges against the standard it stores; a new record without input still gets no verdict.
TEST(MaterialTestGrids, AbrasionFirstSaveStoresTheVerdictTheReloadShows)
{
    Header h;
    QcGridModel g;
    AbrasionGrid_Setup(g);
    // The grid is still empty. The standard is stored all the same, but a loss of zero from
    // missing readings must not pass as 합격.
    Abrasion_PrepareSave(h.a, g, "40 이하");
    EXPECT_EQ(h.get("INSPTITEM_ST1"), "40 이하");
    EXPECT_EQ(h.get("DECISION"), "");
    h.set("INSPTITEM_ST1", ""); // another new record, typed before its first save
    h.set("IPDO_SECTION", "B");
    set(g, "M1", "B체1", "2500");
    set(g, "M1", "B체2", "2500");
    set(g, "M2", "합계", "2500");
    Abrasion_GridCalc(h.a, g); // the screen before the save: no standard saved yet
    EXPECT_EQ(h.get("DECISION"), "");
    // PrepareSave stores the standard and then judges against it, so the saved verdict matches a
    // later reload. Class B weighs 2500 + 2500 = 5000 and keeps 2500, a loss of 50.0 %, above the
    // limit of 40.
    Abrasion_PrepareSave(h.a, g, "40 이하");
    EXPECT_EQ(at(g, "M2", "마모감량"), "50.0");
    EXPECT_EQ(h.get("DECISION"), "불합격");
}

TEST(MaterialTestGrids, IgnitionConstantMassWorksheet)
{
    Header h;
    QcGridModel d;
    // This sheet is turned round: heatings are the columns and M1, M2 and C are rows, so the
    // arguments of at, set and hint swap their usual meaning.
    IgnitionSheetGrid_Setup(d);
    EXPECT_EQ(hint(d, "2회", "M2"), "M405");
    EXPECT_EQ(hint(d, "1회", "C"), "RESULT_05");
    // Writes three heatings. QStringList::value gives an empty string past the end of the list, so
    // a shorter list also clears what an earlier call left in the later columns.
    const auto fill = [&](const QStringList& m1, const QStringList& m2) {
        for (int t = 0; t < 3; ++t) {
            set(d, QString("%1회").arg(t + 1), "M1", m1.value(t));
            set(d, QString("%1회").arg(t + 1), "M2", m2.value(t));
        }
    };
    set(d, "품질기준", "C", "3.0 이하");
    const IgnitionMaterial portland = IgnitionMaterial_Of("시멘트", "포틀랜드시멘트");
    // The heatings lose 10.0, 0.4 and 0.2 mg. The second is the first to lose no more than 0.5 mg,
    // so its 0.9896 is the constant mass, not the later 0.9894. The loss is (1.0000 - 0.9896) /
    // 1.0000 = 1.04 %, shown as 1.0.
    fill({"1.0000", "0.9900", "0.9896"}, {"0.9900", "0.9896", "0.9894"});
    IgnitionSheet_GridCalc(h.a, d, portland);
    EXPECT_EQ(at(d, "1회", "항량"), "0.9896");
    EXPECT_EQ(at(d, "1회", "C"), "1.0");
    EXPECT_EQ(h.get("DECISION"), "합격");
    // One heating that loses 20 mg never reaches constant mass: there is no loss value, yet the
    // verdict is 불합격 and not blank.
    fill({"1.0000"}, {"0.9800"});
    IgnitionSheet_GridCalc(h.a, d, portland);
    EXPECT_EQ(at(d, "1회", "C"), "");
    EXPECT_EQ(h.get("DECISION"), "불합격");
    // 0.9000 - 0.8995 lies exactly on the limit, where binary fractions can come out slightly
    // above it. Comparing the displayed 0.5 keeps the outcome in line with what the user sees.
    fill({"0.9000", "0.9000"}, {"0.8900", "0.8995"}); // Δ2 shown as 0.5 mg reaches constant mass
    IgnitionSheet_GridCalc(h.a, d, portland);
    EXPECT_EQ(at(d, "2회", "강열후질량차"), "0.5");
    EXPECT_EQ(h.get("DECISION"), "합격");
    // Portland cement has no correction term, so row D is hidden.
    EXPECT_EQ(d.rowHeight(Grid_RowByName(d, "D")), 0);
    IgnitionSheet_GridCalc(h.a, d, IgnitionMaterial_Of("혼화재료", "플라이애시"));
    EXPECT_EQ(h.get("관련규격"), "KS L 5405");
}

} // namespace

namespace {

// A record's fields reach the grid's save-marked cells by their hints; a paste takes the inputs only.
TEST(MaterialTestGrids, FieldsShownByTheirSaveHints)
{
    QcGridModel g;
    AbrasionGrid_Setup(g);
    const QStringList inputs = Grid_InputFields(g);
    // Inputs are the save-marked cells a user types into. RESULT is save-marked too but computed,
    // so it is left out of the list.
    EXPECT_EQ(inputs.size(), 18); // seventeen fraction masses and m2
    EXPECT_FALSE(inputs.contains("RESULT"));
    qcdb::RowSet rs;
    rs.columns = {"ASIEVE1", "M2", "RESULT"};
    rs.rows = {{"1250", "3850", "23.1"}};
    set(g, "M1", "B체1", "999");
    // With true, only inputs are taken over. An input the row set has no column for is emptied, so
    // the 999 typed for class B does not survive beside the pasted record.
    Grid_ShowFields(g, rs, true);
    EXPECT_EQ(at(g, "M1", "A체1"), "1250");
    EXPECT_EQ(at(g, "M1", "B체1"), "");
    EXPECT_EQ(at(g, "M2", "마모감량"), ""); // computed, not taken by a paste
    // With false the stored result is shown as well, as when a saved record is opened.
    Grid_ShowFields(g, rs, false);
    EXPECT_EQ(at(g, "M2", "마모감량"), "23.1");
}

} // namespace

} // namespace testrecords_material_test_grids_test
