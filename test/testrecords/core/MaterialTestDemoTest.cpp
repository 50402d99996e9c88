/*
 * Recalculates the seeded demo records of the material tests from their stored readings and
 * compares the outcome with the results and decision stored beside them. The test walks the list
 * of test tables, and the number at the end of a table's name picks the calculation for its
 * records. Differences gather per record and are reported together, while the verdicts of that
 * calculation are reduced to one decision and compared last.
 */
#include "common/TestDb.h"
#include "framework/quality/core/ItemTree.h"
#include "framework/quality/core/Judgement.h"
#include "qcdb/core/ProcCall.h"
#include "testrecords/core/AggregateTestsCalc.h"
#include "testrecords/core/CementTestsCalc.h"
#include "testrecords/core/MaterialTestTables.h"

namespace testrecords_material_test_demo_test {

using namespace qcdb;

namespace {

class MaterialTestDemoTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerMaterialTestProcedures();
        registerItemTreeProcedures();
    }

    // The order by IN_CD keeps row numbers stable between runs. A table name cannot be bound as a
    // parameter, so it is joined into the text; callers pass names from MaterialTestTables.
    RowSet records(const QString& table) { return db->select("SELECT * FROM " + table + " ORDER BY IN_CD"); }

    // The name at the root of the item's tree decides the aggregate class in the soundness test
    // and the material in the ignition test.
    QString rootName(const QString& prog, const QString& itemCd)
    {
        return ItemTree_RootNameById(ItemTree_Read(*db, "000000000", "00001", prog, "QMA", "1-52P", prog), itemCd);
    }
};

// Collects what a record stores against what the calculation gives, as "field: stored != computed".
struct Mismatches
{
    QStringList lines;
    // Not owned: the row set must outlive this object.
    const RowSet* rs = nullptr;
    int row = 0;
    void check(const QString& field, const QString& computed)
    {
        const QString stored = rs->text(row, field);
        // Compared as text, so the number of decimals counts too: "3.1" does not match "3.10".
        if (stored != computed)
            lines << field + ": " + stored + " != " + computed;
    }
};

// Fills the pattern with 1 to 3: "A%1" reads A1, A2 and A3, and "M1%1" reads M11, M12 and M13.
std::array<QString, 3> three(const RowSet& rs, int r, const QString& pattern)
{
    return {rs.text(r, pattern.arg(1)), rs.text(r, pattern.arg(2)), rs.text(r, pattern.arg(3))};
}

// Every demo record lists, and what it stores is what the calculation gives from its readings.
TEST_P(MaterialTestDemoTest, DemoRecordsRecomputeAsStored)
{
    for (const MaterialTestTable& t : MaterialTestTables()) {
        const RowSet rs = records(t.table);
        // Keeps an empty table from passing unnoticed. A wrong count ends the whole test, so the
        // tables after it are not looked at.
        ASSERT_EQ(rs.size(), 2) << t.table.toStdString();
        const QString prog = t.table.mid(3) + "_01";
        for (int r = 0; r < rs.size(); ++r) {
            Mismatches m{{}, &rs, r};
            const auto v = [&](const QString& f) { return rs.text(r, f); };
            const QString std1 = v("INSPTITEM_ST1");
            QString verdicts;
            // A number that no branch below handles leaves the verdicts empty, and then DECISION
            // alone is compared.
            const int n = t.table.right(4).toInt();
            if (n == 9) {
                std::array<FractionReading, 5> mass, count;
                for (int i = 0; i < 5; ++i) {
                    const QString k = QString::number(i + 1);
                    mass[i] = {v("SIEVE_MS" + k), v("TB_MS" + k), v("ST_MS" + k)};
                    count[i] = {v("SIEVE_CO" + k), v("TB_CO" + k), v("ST_CO" + k)};
                }
                const int d = Decimals_OfCell(v("DECIMAL1"), 1);
                // Both grids are calculated because the section chooses between their totals; a
                // section left empty can still take either one.
                const QString result = SoftParticle_Result(v("TEST_SECTION"), SoftParticle_Grid(mass, d, false).totalP2,
                                                           SoftParticle_Grid(count, d, true).totalP2);
                m.check("RESULT", result);
                verdicts = Judge_PassFail(std1, result);
            } else if (n == 10 || n == 11) {
                const bool clay = n == 10;
                const QString a = clay ? "MD1_" : "W1_", b = clay ? "MD2_" : "W23_";
                const QString user = clay ? "점토덩어리(골재)" : "석탄및갈탄(골재)";
                // The method is kept with the inspection item, not in the record, so it is looked
                // up by the item's USER_CD.
                const QString method =
                    db->select("SELECT ALLOWCALC FROM QMS_INSPTITEM WHERE USER_CD = ?", {user}).text(0, "ALLOWCALC");
                const ContentResult c =
                    Content_Calc(clay ? ClayLumpTest() : LightweightPieceTest(), {v(a + "1"), v(a + "2")},
                                 {v(b + "1"), v(b + "2")}, v("DECIMAL1"), method, std1, v("ALLOWABLE_ST1"));
                // The stored trials are compared one by one; the mean and the difference between
                // trials show only through the verdicts.
                m.check("RESULT1_1", c.trial[0]);
                m.check("RESULT1_2", c.trial[1]);
                verdicts = c.verdicts;
            } else if (n == 12) {
                std::array<SoundnessRow, 7> rows;
                for (int i = 0; i < 7; ++i) {
                    const QString k = QString::number(i + 1);
                    rows[i] = {QString(), QString(), v("SIEVE_MS" + k), v("TB_MS" + k), v("TA_MS" + k)};
                }
                const SoundnessResult s =
                    Soundness_Calc(AggregateClass_OfRoot(rootName(prog, v("ITEM_CD"))), rows, v("DECIMAL1"));
                m.check("RESULT1", s.result);
                verdicts = Judge_PassFail(std1, s.result);
            } else if (n == 13) {
                QMap<QString, QString> masses;
                // Abrasion_Calc asks for masses by row name while the record stores them by field
                // name. The fractions of every class are loaded, and the calculation picks those
                // of the record's class.
                for (const AbrasionClass& c : Abrasion_Classes())
                    for (const AbrasionFraction& f : c.fractions)
                        masses[f.row] = v(f.field);
                const AbrasionResult a = Abrasion_Calc(
                    v("IPDO_SECTION"), [&](const QString& row) { return masses.value(row); }, v("M2"), v("DECIMAL1"));
                m.check("RESULT", a.r);
                verdicts = Judge_PassFail(std1, a.r);
            } else if (n == 23) {
                const DensityRuns d = CementDensity_Calc(three(rs, r, "A%1"), three(rs, r, "B%1"), v("DECIMAL1"));
                for (int i = 0; i < 3; ++i)
                    m.check(QString("RESULT1_%1").arg(i + 1), d.p[i]);
                verdicts = Judge_PassFail(std1, d.mean);
            } else if (n == 24) {
                const IgnitionMaterial mat = IgnitionMaterial_Of(rootName(prog, v("ITEM_CD")), v("MITEMG_NM"));
                // Masses before and after an ignition alternate in the field numbers: M105 goes
                // with M205, M305 with M405 and M505 with M605.
                const IgnitionSheet1 s1 = Ignition_Sheet1(mat, {v("M105"), v("M305"), v("M505")},
                                                          {v("M205"), v("M405"), v("M605")}, v("D05"));
                const IgnitionSheet2 s2 =
                    Ignition_Sheet2(mat, three(rs, r, "M1%1"), three(rs, r, "M2%1"), three(rs, r, "D%1"));
                m.check("RESULT_05", s1.c);
                for (int i = 0; i < 3; ++i) {
                    // c1 is the loss before the correction and c the loss after it: for slag
                    // cement 1.2 and a correction of 0.3 give 1.5.
                    m.check(QString("RESULT1_%1").arg(i + 1), s2.c1[i]);
                    m.check(QString("RESULT2_%1").arg(i + 1), s2.c[i]);
                }
                // The save recalculates sheet 1, then sheet 2: sheet 2's verdict is stored when it has a run.
                verdicts = s2.count > 0 ? (s2.constant ? Judge_PassFail(std1, s2.meanC) : QString("불합격"))
                                        : (s1.constant ? Judge_PassFail(std1, s1.c) : QString("불합격"));
            } else if (n == 25 || n == 28) {
                const QString p = n == 25 ? "GST_" : "BST_";
                // No stored mean is compared here, so a wrong mean shows only if it changes the
                // decision.
                const SettingTimeResult s =
                    SettingTime_Calc(n == 25 ? GillmoreTest() : VicatTest(), three(rs, r, p + "F%1"), v("DECIMAL1"),
                                     std1, three(rs, r, p + "L%1"), v("DECIMAL2"), v("INSPTITEM_ST2"));
                verdicts = s.verdicts;
            } else if (n == 27) {
                // Each of the four ages has its own decimals and its own standard, and an age
                // without a standard does not affect the decision.
                const MortarStrengthResult s =
                    MortarStrength_Calc({three(rs, r, "CPDAY1_%1"), three(rs, r, "CPDAY3_%1"),
                                         three(rs, r, "CPDAY7_%1"), three(rs, r, "CPDAY28_%1")},
                                        {v("DECIMAL1"), v("DECIMAL2"), v("DECIMAL3"), v("DECIMAL4")},
                                        {std1, v("INSPTITEM_ST2"), v("INSPTITEM_ST3"), v("INSPTITEM_ST4")});
                verdicts = s.verdicts;
            } else if (n == 26) {
                const MortarAirResult a = MortarAir_Calc(three(rs, r, "W%1"), three(rs, r, "P%1"), v("DECIMAL1"));
                for (int i = 0; i < 3; ++i)
                    m.check(QString("RESULT1_%1").arg(i + 1), a.a[i]);
                verdicts = Judge_PassFail(std1, a.mean);
            } else if (n == 55) {
                BlaineInput in;
                in.a = {v("A1"), v("A2")};
                in.b = {v("B1"), v("B2")};
                in.c = {v("C1"), v("C2")};
                in.d = {v("D1"), v("D2")};
                // The record holds one mercury density, which serves both trials.
                in.mercury = {v("SU_D1"), v("SU_D1")};
                in.rho = v("P1");
                in.eps = v("E1");
                in.factorB = v("B");
                in.ts = {v("TS1"), v("TS2")};
                in.epsS = v("ES1");
                in.rhoS = v("PS1");
                in.sS = v("SS1");
                in.t = {v("T1"), v("T2")};
                in.material = v("MITEMG_NM");
                const BlaineResult b = Blaine_Calc(in);
                m.check("RESULT1_1", b.s[0]);
                m.check("RESULT1_2", b.s[1]);
                // This test is judged against INSPTITEM_ST, not the INSPTITEM_ST1 read above for
                // the others.
                verdicts = Judge_PassFail(v("INSPTITEM_ST"), b.meanS);
            }
            // One failed verdict fails the lot, and no verdict at all gives an empty decision.
            m.check("DECISION", Lot_Decision(verdicts));
            EXPECT_TRUE(m.lines.isEmpty()) << v("IN_CD").toStdString() << ": " << m.lines.join("; ").toStdString();
        }
    }
}

// A TEST_P suite runs only once it is instantiated with parameters.
QC_INSTANTIATE_DB_SUITE(MaterialTestDemoTest);

} // namespace

} // namespace testrecords_material_test_demo_test
