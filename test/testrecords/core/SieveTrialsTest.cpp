/*
 * Tests the sieve-trial calculation on grids alone, then the print tables and reports built from
 * it, without a procedure call. sieveRows() imitates the rows the sieve procedure returns, and
 * Trials puts them into a grid that has no results until calc() runs. Masses live in one column
 * per trial, while a set of working columns shows the current trial; averages and the modulus row
 * are derived from the trials. The print tests lay the same grid out in blocks of trials, and the
 * report tests fill templates and search the text of the prepared pages.
 */
#include "testrecords/sieve/core/SieveTrials.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "testrecords/sieve/core/SieveTrialPrints.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace testrecords_sieve_trials_test {

namespace {

// One sieve as a test states it. A "*" in jorip makes the sieve count towards the modulus, and uyn
// "N" makes its masses read-only. The limits are given minimum first, while the returned rows
// carry R_MAX before R_MIN.
struct Sieve
{
    const char* code;
    const char* name;
    const char* jorip;
    const char* rMin;
    const char* rMax;
    const char* uyn = "Y";
};

// The rows the sieve procedure returns: the sieves, then the pan, with the masses of each trial (masses[t][i] is
// trial t + 1's mass on row i; "" leaves it empty).
qcdb::RowSet sieveRows(const QList<Sieve>& sieves, const QList<QStringList>& masses)
{
    qcdb::RowSet rs;
    // The row values below are matched to these columns by position, so both lists must keep the
    // same order.
    rs.columns = QStringList{"SIEVE_CD", "ORDNO", "LOGNO", "R_MAX", "R_MIN", "GUP", "GDOWN", "SIEVE_NM", "JORIP"};
    for (int n = 1; n <= 10; ++n)
        rs.columns << "SIEVE_AMT" + QString::number(n);
    rs.columns << "UYN";
    QList<Sieve> all = sieves;
    // The pan is added here, so callers list only real sieves; their mass lists may carry one more
    // value for it.
    all << Sieve{"9000", "PAN", "", "", "", ""};
    for (int i = 0; i < all.size(); ++i) {
        const Sieve& s = all[i];
        const bool pan = QString(s.code) == "9000";
        // The pan gets ORDNO 9000 and the sieves their index. The third value falls by 0.3 a row:
        // 2.0, 1.7, 1.4.
        QVariantList row{s.code,
                         pan ? "9000" : QString::number(i),
                         QString::number(2.0 - i * 0.3),
                         s.rMax,
                         s.rMin,
                         s.name,
                         "",
                         s.name,
                         s.jorip};
        // All ten mass columns are filled on each row. A trial that is not given, or whose list is
        // too short, gets an empty mass and not 0.
        for (int t = 0; t < 10; ++t)
            row << (t < masses.size() ? masses[t].value(i) : QString());
        row << s.uyn;
        rs.rows << row;
    }
    return rs;
}

// A fine aggregate's sieves (the last one above the pan "0190", so 100 completes the modulus).
const QList<Sieve> kFine = {
    {"0130", "5", "*", "95", "100"}, {"0140", "2.5", "*", "80", "100"}, {"0190", "0.3", "*", "10", "30"}};

// A filled grid with its trial count. The constructor does not calculate, so a test calls calc()
// before it looks at results, and again after changing a mass.
struct Trials
{
    QcGridModel g;
    int count;
    Trials(const QList<QStringList>& masses, int count = 5, const QList<Sieve>& sieves = kFine) : count(count)
    {
        SieveTrials_GridInit(g, count);
        SieveTrials_Fill(g, sieveRows(sieves, masses), 1);
    }
    // The arguments of SieveTrials_Calc after the decimals are the trial count, the current trial,
    // and the first and last trial to compute. The second call repeats the current trial alone.
    void calc(const QString& decimals = "1", int current = 1)
    {
        SieveTrials_Calc(g, decimals, count, current, 1, count);
        SieveTrials_Calc(g, decimals, count, current, current, current);
    }
    QString at(const QString& col, int row) const { return Grid_GetCellByCol(g, col, row); }
    int fm() const { return SieveTrials_ModulusRow(g); }
    // Runs from the first sieve to the modulus row inclusive. With kFine that is five values:
    // three sieves, the pan and the modulus.
    QStringList column(const QString& col) const
    {
        QStringList out;
        for (int r = 2; r <= fm(); ++r)
            out << at(col, r);
        return out;
    }
};

// Rows: 2 "0130", 3 "0140", 4 "0190", 5 pan, 6 modulus.
const QStringList kT1 = {"10", "20", "30", "40"}; // passing 90 70 40 0, modulus (10 + 30 + 60 + 100) / 100 = 2.00
const QStringList kT2 = {"0", "33", "33", "34"};  // passing 100 67 34 0, modulus (0 + 33 + 66 + 100) / 100 = 1.99

} // namespace

TEST(SieveTrials, TrialCountFromTheOption)
{
    // Anything that is not a positive number falls back to 5, and larger numbers are capped at 10,
    // the number of mass columns.
    const struct
    {
        const char* value;
        int count;
    } cases[] = {{"", 5}, {"0", 5}, {"-2", 5}, {"x", 5}, {"3", 3}, {"10", 10}, {"12", 10}};
    for (const auto& c : cases)
        EXPECT_EQ(SieveTrials_Count(c.value), c.count) << c.value;

    QcGridModel g;
    SieveTrials_GridInit(g, 5);
    // With five trials the columns of the sixth exist but have width 0. The mass columns are
    // hidden too, since masses are typed in the working column.
    EXPECT_EQ(g.colCount(), 58);
    EXPECT_GT(g.colWidth(Grid_ColByName(g, "통과율5회")), 0);
    EXPECT_EQ(g.colWidth(Grid_ColByName(g, "통과율6회")), 0);
    EXPECT_EQ(g.colWidth(Grid_ColByName(g, "SIEVE_AMT1")), 0);
    SieveTrials_GridInit(g, 3);
    EXPECT_GT(g.colWidth(Grid_ColByName(g, "통과율10회")), 0);
}

TEST(SieveTrials, EachTrialThroughTheSieveAnalysisAndAveragesOverTrialsWithMasses)
{
    // Trials 1 and 2 with masses, trial 3 only on the pan, trials 4 and 5 empty.
    Trials t({kT1, kT2, {"", "", "", "50"}});
    t.calc();
    EXPECT_EQ(t.column("통과율1회"), (QStringList{"90.0", "70.0", "40.0", "0", "2.00"}));
    EXPECT_EQ(t.column("통과율2회"), (QStringList{"100", "67.0", "34.0", "0", "1.99"}));
    // Running totals of the masses 0, 33, 33 and 34. They match the percentages because the trial
    // adds up to 100; the modulus row has no total.
    EXPECT_EQ(t.column("남은량누계2"), (QStringList{"0", "33", "66", "100", ""}));
    EXPECT_EQ(t.column("남은율1"), (QStringList{"10.0", "30.0", "60.0", "100", ""}));
    // The pan-only trial counts as empty: no percentages, no modulus, and the averages divide by 2.
    EXPECT_EQ(t.column("통과율3회"), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(t.at("SIEVE_AMT3", t.fm()), "");
    EXPECT_FALSE(SieveTrials_HasMasses(t.g, 3));
    // The first sieve gives (90 + 100) / 2 = 95.0. The modulus comes from the averaged retained
    // shares: (5 + 31.5 + 63 + 100) / 100 = 1.995, shown as 2.00.
    EXPECT_EQ(t.column("평균"), (QStringList{"95.0", "68.5", "37.0", "0", "2.00"}));
    EXPECT_EQ(t.column("남은율평균"), (QStringList{"5.0", "31.5", "63.0", "100", "2.00"}));
    // The working columns show the current trial, its modulus on the modulus row.
    EXPECT_EQ(t.column("SIEVE_AMT"), (QStringList{"10", "20", "30", "40", "2.00"}));
    // The modulus row is blank here because the working mass column carries the modulus.
    EXPECT_EQ(t.column("통과율"), (QStringList{"90.0", "70.0", "40.0", "0", ""}));
    EXPECT_EQ(SieveTrials_Moduli(t.g, 5), (QStringList{"2.00", "1.99", "", "", "", "", "", "", "", ""}));
}

TEST(SieveTrials, AveragesDivideByTheTrialsWithMasses)
{
    // Three trials with masses and two without: the mean of 90, 100 and 80 on the first sieve is 90.
    Trials t({kT1, kT2, {"20", "20", "30", "30"}, {}, {}});
    t.calc();
    EXPECT_EQ(t.at("평균", 2), "90.0");
    EXPECT_EQ(t.at("평균", 3), "65.7"); // (70 + 67 + 60) / 3 = 65.67
}

TEST(SieveTrials, ModulusOfTheAveragesComesFromTheAveragedPassing)
{
    // Whole percentages: the averaged passing 95, 68.5 -> 69, 37 gives retained 5 + 31 + 63 (+100) = 1.99, while the
    // mean of the trials' moduli 2.00 and 1.99 would be 1.995.
    Trials t({kT1, kT2});
    t.calc("0");
    EXPECT_EQ(t.at("통과율1회", t.fm()), "2.00");
    EXPECT_EQ(t.at("통과율2회", t.fm()), "1.99");
    EXPECT_EQ(t.at("평균", 3), "69");
    EXPECT_EQ(t.at("평균", t.fm()), "1.99");
}

TEST(SieveTrials, ModulusCompletedByTheLastSieveAbovePan)
{
    // Retained shares of "*" sieves are summed, then completed. The first case is 10 + 30 + 60 +
    // 100 = 200. In the second, "0010" has no "*", so its 50 is left out and 80 + 900 = 980. The
    // third is 10 + 90 = 100. Each sum is divided by 100, and the pan's own 100 percent is not
    // added.
    const struct
    {
        QList<Sieve> sieves;
        QStringList masses;
        const char* modulus;
    } cases[] = {
        {kFine, kT1, "2.00"},                                                                        // "0190": + 100
        {{{"0010", "100", "", "", ""}, {"0030", "40", "*", "0", "20"}}, {"50", "30", "20"}, "9.80"}, // "0030": + 900
        {{{"0130", "5", "*", "", ""}, {"0200", "0.15", "*", "", ""}}, {"10", "80", "10"}, "1.00"},   // other: + 0
    };
    for (const auto& c : cases) {
        Trials t({c.masses}, 5, c.sieves);
        t.calc();
        EXPECT_EQ(t.at("SIEVE_AMT1", t.fm()), c.modulus) << c.sieves.last().code;
    }
}

TEST(SieveTrials, ClearingATrialsMassesClearsItsPercentagesAndModulus)
{
    Trials t({kT1, kT2});
    t.calc();
    for (int r = 2; r < t.fm(); ++r)
        Grid_SetCellByCol(t.g, "SIEVE_AMT2", r, "");
    t.calc();
    EXPECT_EQ(t.column("통과율2회"), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(t.column("남은율2"), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(t.at("SIEVE_AMT2", t.fm()), "");
    // Only trial 1 is left, so the average is its own 90.0. An emptied trial drops out of the
    // divisor instead of counting as 0.
    EXPECT_EQ(t.at("평균", 2), "90.0");

    // With no trial left the averages go too.
    for (int r = 2; r < t.fm(); ++r)
        Grid_SetCellByCol(t.g, "SIEVE_AMT1", r, "");
    t.calc();
    EXPECT_EQ(t.column("평균"), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(t.at("SIEVE_AMT", t.fm()), "");
}

// A mass emptied in a trial that holds others is missing, never 0: that trial has no percentages or modulus, no
// average stands while it lacks it, and the mass is named by its sieve and trial.
TEST(SieveTrials, AMassMissingInATrialLeavesNoResultOnIt)
{
    const struct
    {
        int row; // of the emptied mass of trial 2
        const char* name;
    } cases[] = {{2, "5mm 남은량 (g) 2회"}, {3, "2.5mm 남은량 (g) 2회"}, {5, "PAN 남은량 (g) 2회"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Trial 2 keeps its other masses while one is removed, so it is incomplete and not empty.
        // The pan's mass is required just like a sieve's, but its name carries no "mm".
        Trials t({kT1, kT2});
        t.calc();
        EXPECT_EQ(SieveTrials_FirstMissing(t.g, 2), "");
        // A lone "-" has to be treated like an empty cell.
        for (const char* gap : {"", "-"}) {
            Grid_SetCellByCol(t.g, "SIEVE_AMT2", c.row, gap);
            t.calc();
            EXPECT_EQ(SieveTrials_FirstMissing(t.g, 2), c.name);
            EXPECT_EQ(SieveTrials_FirstMissing(t.g, 1), "");
            EXPECT_EQ(t.column("통과율2회"), (QStringList{"", "", "", "", ""}));
            EXPECT_EQ(t.at("SIEVE_AMT2", t.fm()), "");
            EXPECT_EQ(t.column("통과율1회"), (QStringList{"90.0", "70.0", "40.0", "0", "2.00"}));
            // The averages go blank although trial 1 is complete. They do not fall back to the
            // remaining trial, as they do when a trial is empty altogether.
            EXPECT_EQ(t.column("평균"), (QStringList{"", "", "", "", ""}));
        }
        // Row 2 holds the first mass, hence the offset. Putting the mass back must restore the
        // averages, so a gap leaves nothing behind.
        Grid_SetCellByCol(t.g, "SIEVE_AMT2", c.row, kT2.value(c.row - 2));
        t.calc();
        EXPECT_EQ(t.column("평균"), (QStringList{"95.0", "68.5", "37.0", "0", "2.00"}));
    }
}

TEST(SieveTrials, TypingRecomputesOnlyTheCurrentTrialAndTheAverages)
{
    Trials t({kT1, kT2});
    t.calc("1", 2);
    EXPECT_EQ(t.column("SIEVE_AMT"), (QStringList{"0", "33", "33", "34", "1.99"}));
    // A stale value in trial 1 shows whether trial 1 is recomputed.
    Grid_SetCellByCol(t.g, "통과율1회", 2, "stale");
    Grid_SetCellByCol(t.g, "SIEVE_AMT", 2, "10");
    // Calc takes a trial's masses from its own column, so the value typed in the working column
    // must be copied there first.
    SieveTrials_KeepTyped(t.g, 2, 2);
    SieveTrials_Calc(t.g, "1", 5, 2, 2, 2);
    EXPECT_EQ(t.at("SIEVE_AMT2", 2), "10");
    // The masses are now 10, 33, 33 and 34. On the second sieve 43 of 110 are retained, which
    // leaves 60.9 passing.
    EXPECT_EQ(t.at("통과율2회", 2), "90.9"); // 10 of 110
    // Only trial 2 was in the range to compute, so the planted text survives. The average is
    // checked on row 3, where trial 1 still holds a number.
    EXPECT_EQ(t.at("통과율1회", 2), "stale");
    EXPECT_EQ(t.at("통과율", 2), "90.9");
    EXPECT_EQ(t.at("평균", 3), "65.5"); // (70 + 60.9) / 2
}

TEST(SieveTrials, SwitchingTrialsShowsTheTrialAndLeavesTheCurveAlone)
{
    Trials t({kT1, kT2});
    t.calc();
    const QImage before = GradingCurve_Image(t.g, SieveTrials_Names(), SieveTrials_ScreenCurve());
    // Two null images compare equal, so without this check the comparison further down could pass
    // with no curve drawn.
    ASSERT_FALSE(before.isNull());
    // The trial is brought into the working columns first and then computed alone. The averages
    // come out unchanged, and so does the picture.
    SieveTrials_Show(t.g, 2);
    SieveTrials_Calc(t.g, "1", 5, 2, 2, 2);
    EXPECT_EQ(t.column("SIEVE_AMT"), (QStringList{"0", "33", "33", "34", "1.99"}));
    EXPECT_EQ(t.column("남은량누계"), (QStringList{"0", "33", "66", "100", ""}));
    EXPECT_EQ(GradingCurve_Image(t.g, SieveTrials_Names(), SieveTrials_ScreenCurve()), before);
    // The curve follows the averages: changing them changes the picture.
    Grid_SetCellByCol(t.g, "평균", 3, "50");
    EXPECT_NE(GradingCurve_Image(t.g, SieveTrials_Names(), SieveTrials_ScreenCurve()), before);
}

TEST(SieveTrials, EditingRulesAndSaveRows)
{
    Trials t({kT1}, 5,
             {{"0130", "5", "*", "95", "100"}, {"0140", "2.5", "*", "", "", "N"}, {"0190", "0.3", "*", "10", "30"}});
    t.calc();
    const int mass = Grid_ColByName(t.g, "SIEVE_AMT");
    EXPECT_TRUE(SieveTrials_CanEdit(t.g, mass, 2));
    EXPECT_FALSE(SieveTrials_CanEdit(t.g, mass, 3)); // not in use
    // The sieve that is not in use is locked in the stored columns of the trials as well, not only
    // in the working column.
    EXPECT_TRUE(t.g.isReadOnly(Grid_ColByName(t.g, "SIEVE_AMT4"), 3));
    EXPECT_TRUE(SieveTrials_CanEdit(t.g, mass, 5));  // the pan
    EXPECT_FALSE(SieveTrials_CanEdit(t.g, mass, 6)); // the modulus
    for (const char* col : {"통과율", "평균", "통과율1회"})
        EXPECT_FALSE(SieveTrials_CanEdit(t.g, Grid_ColByName(t.g, col), 2)) << col;
    EXPECT_EQ(SieveTrials_Shade(t.g, Grid_ColByName(t.g, "통과율"), 2, false), CellShade::Grey);
    EXPECT_EQ(SieveTrials_Shade(t.g, Grid_ColByName(t.g, "평균"), 2, false), CellShade::Grey);
    EXPECT_EQ(SieveTrials_Shade(t.g, mass, 3, false), CellShade::Grey);
    EXPECT_EQ(SieveTrials_Shade(t.g, mass, 2, false), CellShade::Normal);
    EXPECT_EQ(t.at("체크기", 5), "PAN");
    EXPECT_EQ(t.at("규격범위", 2), "95 - 100");

    // The pan is saved with its position; trials beyond the count are not saved.
    Grid_SetCellByCol(t.g, "SIEVE_AMT6", 2, "99");
    QcGridModel sieve;
    SieveTrials_SaveRows(t.g, 5, true, sieve);
    // Three sieves and the pan; the modulus row is not saved. The save grid counts from row 0, so
    // the pan, on row 5 of the form's grid, is row 3 here and gets ORDNO 3.
    ASSERT_EQ(sieve.rowCount(), 4);
    EXPECT_EQ(sieve.hint(), "QM_QCA_0059_SIEVE");
    EXPECT_EQ(Grid_GetCellByCol(sieve, "ORDNO", 3), "3");
    EXPECT_EQ(Grid_GetCellByCol(sieve, "SIEVE_CD", 3), "9000");
    EXPECT_EQ(Grid_GetCellByCol(sieve, "SIEVE_AMT1", 3), "40");
    EXPECT_EQ(Grid_GetCellByCol(sieve, "SIEVE_AMT6", 0), "");
    EXPECT_EQ(Grid_GetCellByCol(sieve, "R_MAX", 0), "100");

    // Without a grade: one empty row.
    QcGridModel empty;
    SieveTrials_GridInit(empty, 5);
    // The target grid still holds the four rows of the previous call, so this also checks that old
    // contents are replaced.
    SieveTrials_SaveRows(empty, 5, false, sieve);
    ASSERT_EQ(sieve.rowCount(), 1);
    for (int c = 0; c < sieve.colCount(); ++c)
        EXPECT_EQ(sieve.cellText(c, 0), "");
}

TEST(SieveTrials, PasteTakesTheMassesOfTheSameSieves)
{
    Trials t({kT1});
    t.calc();
    // The source holds only sieve "0140" and the pan, with 7 for trial 1 and 8 for trial 2. Masses
    // are matched by sieve code and not by position: they land on row 3, and "0130", which the
    // source lacks, keeps its 10.
    SieveTrials_PasteMasses(t.g, sieveRows({{"0140", "2.5", "*", "", ""}}, {{"7"}, {"8"}}), 2);
    EXPECT_EQ(t.at("SIEVE_AMT1", 3), "7");
    EXPECT_EQ(t.at("SIEVE_AMT2", 3), "8");
    EXPECT_EQ(t.at("SIEVE_AMT", 3), "8"); // the current trial
    EXPECT_EQ(t.at("SIEVE_AMT1", 2), "10");
}

// ---- prints

namespace {

// Collects one side of a block, position by position. The column name joins block and position
// without a separator, so NO113 is block 1, position 13. Trailing blanks are cut, but a blank
// between values stays, such as the one before the modulus.
QStringList side(const TrialPrintTable& t, int block, int sideNo, const QString& stem)
{
    QStringList out;
    for (int p = 1; p <= 13; ++p)
        out << t.text(stem + QString::number(sideNo), QString("NO%1%2").arg(block).arg(p));
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Trial n has mass n on the first sieve, so the first mass printed tells which trial stands in a
// place. A trial in the empty set gets no masses at all.
QList<QStringList> trials(int n, const QSet<int>& empty = {})
{
    QList<QStringList> out;
    for (int i = 1; i <= n; ++i)
        out << (empty.contains(i) ? QStringList{} : QStringList{QString::number(i), "20", "30", "40"});
    return out;
}

} // namespace

TEST(SieveTrialPrints, FiveTrialsOnOnePageWithTheAverages)
{
    Trials t(trials(5));
    t.calc();
    QStringList problems;
    // A page has three blocks of two sides, which makes six places. Five trials and the averages
    // fill exactly one page.
    const QList<TrialPrintTable> pages = TrialsPrint_Pages(t.g, 5, &problems);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(problems.isEmpty());
    const TrialPrintTable& p = pages[0];
    // Sieve names on every block; the modulus after an empty row.
    EXPECT_EQ(side(p, 2, 1, "남은량").size(), 6);
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(p.text("체크기", QString("NO%1%2").arg(b).arg(1)), "5");
        EXPECT_EQ(p.text("체크기", QString("NO%1%2").arg(b).arg(4)), "PAN");
        EXPECT_EQ(p.text("체크기", QString("NO%1%2").arg(b).arg(5)), "");
        EXPECT_EQ(p.text("체크기", QString("NO%1%2").arg(b).arg(6)), "조립률");
    }
    EXPECT_EQ(p.text("번호1", "NO11"), "1회");
    EXPECT_EQ(p.text("번호2", "NO11"), "2회");
    EXPECT_EQ(p.text("번호1", "NO21"), "3회");
    EXPECT_EQ(p.text("번호2", "NO21"), "4회");
    EXPECT_EQ(p.text("번호1", "NO31"), "5회");
    EXPECT_EQ(p.text("번호2", "NO31"), "평균");
    EXPECT_EQ(side(p, 3, 1, "남은량"), (QStringList{"5", "20", "30", "40", "", t.at("SIEVE_AMT5", t.fm())}));
    EXPECT_EQ(side(p, 2, 2, "통과율").value(0), t.at("통과율4회", 2));
    EXPECT_EQ(p.text("통과율1", "NO16"), ""); // the modulus row prints its modulus as a mass only
    // Only the sieves and the pan are compared; the modulus row has no value in this column.
    EXPECT_EQ(side(p, 3, 2, "통과율"), (t.column("평균").mid(0, 4)));
    // Position 6 is the modulus row. For the averages the modulus prints in the retained column,
    // while a trial's stands with its masses.
    EXPECT_EQ(p.text("남은율2", "NO36"), t.at("남은율평균", t.fm()));
}

TEST(SieveTrialPrints, SixOrMoreTrialsTakeTwoPagesAndEmptyTrialsLeaveNoGap)
{
    {
        // Six trials take all six places, so the averages need a second page. They keep the last
        // place there, block 3, side 2.
        Trials t(trials(6), 6);
        t.calc();
        const QList<TrialPrintTable> pages = TrialsPrint_Pages(t.g, 6);
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0].text("번호2", "NO31"), "6회");
        // Page 2: the sieve names and the averages only.
        EXPECT_EQ(pages[1].text("번호1", "NO11"), "");
        EXPECT_EQ(pages[1].text("남은량1", "NO11"), "");
        EXPECT_EQ(pages[1].text("체크기", "NO11"), "5");
        EXPECT_EQ(pages[1].text("번호2", "NO31"), "평균");
        EXPECT_EQ(pages[1].text("통과율2", "NO31"), t.at("평균", 2));
    }
    {
        // Count 8, trials 3 and 4 empty: six take part, each under its own number; trial 5 stands in the second pair
        // as 5회, not as 3회.
        Trials t(trials(8, {3, 4}), 8);
        t.calc();
        // The result holds trial numbers, not positions, and the page count depends on how many
        // take part and not on the count of 8.
        EXPECT_EQ(TrialsPrint_TakingPart(t.g, 8), (QList<int>{1, 2, 5, 6, 7, 8}));
        const QList<TrialPrintTable> pages = TrialsPrint_Pages(t.g, 8);
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0].text("번호1", "NO11"), "1회");
        EXPECT_EQ(pages[0].text("번호2", "NO11"), "2회");
        EXPECT_EQ(pages[0].text("번호1", "NO21"), "5회");
        EXPECT_EQ(pages[0].text("남은량1", "NO21"), "5");
        EXPECT_EQ(pages[0].text("번호2", "NO21"), "6회");
        EXPECT_EQ(pages[0].text("번호1", "NO31"), "7회");
        EXPECT_EQ(pages[0].text("번호2", "NO31"), "8회");
        EXPECT_EQ(pages[0].text("남은량2", "NO31"), "8");
    }
    {
        // Seven trials: the seventh and the averages on page 2.
        Trials t(trials(7), 7);
        t.calc();
        const QList<TrialPrintTable> pages = TrialsPrint_Pages(t.g, 7);
        ASSERT_EQ(pages.size(), 2);
        // The seventh trial moves to the first place of page 2 while the averages stay in the
        // last.
        EXPECT_EQ(pages[1].text("번호1", "NO11"), "7회");
        EXPECT_EQ(pages[1].text("번호2", "NO31"), "평균");
    }
}

TEST(SieveTrialPrints, NoTrialPrintsTheSieveNamesAndAveragesOnly)
{
    Trials t({});
    t.calc();
    const QList<TrialPrintTable> pages = TrialsPrint_Pages(t.g, 5);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].text("체크기", "NO23"), "0.3");
    EXPECT_EQ(pages[0].text("번호1", "NO11"), "");
    EXPECT_EQ(pages[0].text("번호2", "NO31"), "평균");
    // Every position is blank, the modulus included, so the trimmed list is empty.
    EXPECT_EQ(side(pages[0], 1, 1, "남은량"), QStringList());
}

TEST(SieveTrialPrints, GraphTableHoldsTheAveragesAndTheMeanModulus)
{
    Trials t({kT1, kT2});
    t.calc();
    const TrialPrintTable g = TrialsPrint_GraphTable(t.g);
    // In this table 1회, 2회 and 3회 number the sieves, not the trials: 3회 is the 0.3 sieve with its
    // averaged 37.0. The mean modulus is kept under 1회.
    EXPECT_EQ(g.text("1회", "체크기"), "5");
    EXPECT_EQ(g.text("3회", "통과율"), "37.0");
    EXPECT_EQ(g.text("3회", "남은율"), "63.0");
    EXPECT_EQ(g.text("4회", "체크기"), ""); // not the pan
    EXPECT_EQ(g.text("1회", "조립률"), "2.00");
}

// ---- reports

namespace {

// The header grid as the form tags it (only the cells the reports print).
void headerGrid(QcGridModel& a)
{
    const QStringList tags = {"MITEMG_NM", "ITEM_NM", "MAKER",    "MAKEFA", "LOTNO",    "LOTSIZE",
                              "COLT_DT",   "REMARK",  "INSPT_DT", "MER_NM", "관련규격", "DECISION"};
    // Tag i sits in column i + 1, so column 0 stays untagged and the grid is one column wider than
    // the list.
    a.setColCount(int(tags.size()) + 1);
    a.setRowCount(1);
    QStringList headers;
    // Each entry ties a cell, as column and row, to its name; the first reads [1,0]=MITEMG_NM.
    for (int i = 0; i < tags.size(); ++i)
        headers << QString("[%1,0]=%2").arg(i + 1).arg(tags[i]);
    a.setColumnHeaders(headers);
    const QStringList values = {"잔골재",     "세척사(서해 태안)", "서해골재",   "태안공장", "L-260310",  "500㎥",
                                "2026-03-10", "야적장 A",          "2026-03-10", "김민준",   "KS F 2502", "합격"};
    for (int i = 0; i < values.size(); ++i)
        a.setCellText(i + 1, 0, values[i]);
}

// Lays the report out, writes it as PDF (kept for a look when asked) and gives the texts of each sheet.
QStringList printedPages(Report& report, const QString& name)
{
    // Pages from an earlier layout are dropped first, so a report that is filled again does not
    // return old ones.
    report.clearPrepared();
    EXPECT_TRUE(report.prepare());
    const QString dir = qctest::keptPath("sieve_trials/");
    QDir().mkpath(dir);
    QString error;
    EXPECT_TRUE(exportReportPdf(report, dir + name + ".pdf", &error)) << error.toStdString();
    QStringList pages;
    // Each page becomes one string, with cells split by "|" and rows by line breaks. A search
    // therefore matches only text that stands within one cell.
    for (const PreparedPage& page : report.preparedPages()) {
        QStringList rows;
        for (const QStringList& row : preparedPageTextRows(page))
            rows << row.join("|");
        pages << rows.join("\n");
    }
    return pages;
}

void loadTemplate(Report& report, const QString& file)
{
    // One report object is reused for several templates, so it is emptied before loading. A failed
    // assertion here leaves only this helper; the calling test carries on.
    report.clear();
    ASSERT_TRUE(report.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + file)) << file.toStdString();
}

} // namespace

TEST(SieveTrialReports, TestReportOnePageOrTwoAndTheBlankForm)
{
    QcGridModel a;
    headerGrid(a);
    Trials t(trials(5, {4}));
    t.calc();
    TrialsPrintInput in;
    in.a_gr = &a;
    in.c_gr = &t.g;
    in.remarks = "4회차 시료는 시험하지 않음";
    in.copySource = "복사원본: 2026-03-09 QCA005901202603090001";
    Report report;
    loadTemplate(report, kTrialsTestReport);
    // These objects are found by name, so renaming one in the template fails here.
    for (const char* name : {"ITEMG_LBL", "ITEM_LBL", "PLBL_REMARK", "KulJea_Box", "susin", "bday", "Her", "SP_MEMO"})
        EXPECT_NE(report.findObject(name), nullptr) << name;
    QStringList problems;
    EXPECT_EQ(TrialsReport_Fill(report, in, &problems), 1);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(",").toStdString();
    QStringList pages = printedPages(report, "test_five");
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"1회", "2회", "3회", "5회", "평균", "PAN", "조립률", "세척사(서해 태안)", "L-260310",
                             "4회차 시료는 시험하지 않음", "복사원본: 2026-03-09"})
        EXPECT_TRUE(pages[0].contains(text)) << text;
    // Trial 4 was not tested: "4회" appears only in the remark that says so, trial 5 prints under its own number.
    EXPECT_EQ(pages[0].count("4회"), pages[0].count("4회차"));

    // Six trials: the page is copied and page 2 holds the averages.
    Trials six(trials(6), 6);
    six.calc();
    in.c_gr = &six.g;
    in.trialCount = 6;
    // Filling changes the loaded report, so the template is loaded afresh before each fill.
    loadTemplate(report, kTrialsTestReport);
    EXPECT_EQ(TrialsReport_Fill(report, in, &problems), 2);
    // Objects on the copied page carry the original name with Page2 in front.
    EXPECT_NE(report.findObject("Page2SP_MEMO"), nullptr);
    EXPECT_NE(report.findObject("Page2KulJea_Box"), nullptr);
    pages = printedPages(report, "test_six");
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("6회"));
    EXPECT_FALSE(pages[0].contains("평균"));
    EXPECT_TRUE(pages[1].contains("평균"));
    EXPECT_FALSE(pages[1].contains("1회"));
    EXPECT_TRUE(pages[1].contains("4회차 시료는 시험하지 않음"));

    // The blank form: labels, no value; a receipt date relabels the decision.
    in.blank = true;
    in.decisionLabel = "입고일자";
    loadTemplate(report, kTrialsTestReport);
    // The blank form is one page even though the input still holds six trials.
    EXPECT_EQ(TrialsReport_Fill(report, in), 1);
    pages = printedPages(report, "test_blank");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("입고일자"));
    EXPECT_FALSE(pages[0].contains("L-260310"));
    EXPECT_FALSE(pages[0].contains("평균"));
}

TEST(SieveTrialReports, GraphReportShowsTheAveragesMeanModulusAndCurve)
{
    QcGridModel a;
    headerGrid(a);
    Trials t({kT1, kT2});
    t.calc();
    TrialsPrintInput in;
    in.a_gr = &a;
    in.c_gr = &t.g;
    Report report;
    loadTemplate(report, kTrialsGraphReport);
    TrialsGraph_Fill(report, in);
    ReportPicture* picture = report.findPicture("Picture1");
    // The picture is used through the pointer right after, so a missing object has to end the
    // test.
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->drawing.isNull());
    const QStringList pages = printedPages(report, "graph");
    ASSERT_EQ(pages.size(), 1);
    // These are the averages on the three sieves and their modulus, not values of either trial.
    for (const char* text : {"2.00", "95.0", "68.5", "37.0", "세척사(서해 태안)"})
        EXPECT_TRUE(pages[0].contains(text)) << text;

    // The reloaded template starts without the earlier curve, and a blank fill must not draw one.
    in.blank = true;
    loadTemplate(report, kTrialsGraphReport);
    TrialsGraph_Fill(report, in);
    EXPECT_TRUE(report.findPicture("Picture1")->drawing.isNull());
}

} // namespace testrecords_sieve_trials_test
