// The recovered-water sludge record's calculation: the concentration, the solids ratio of each of the five kinds, the
// trials that count, the averages, the verdicts and the lot decision.
#include "plant/checks/core/SludgeWater.h"

#include <gtest/gtest.h>

namespace plant_sludge_water_test {

using namespace sludgeWater;

namespace {

const QString kDry = QString::fromUtf8("건조후슬러지수질량");
const QString kDryWater = QString::fromUtf8("건조후슬러지수질량과단위수량");
const QString kOnly = QString::fromUtf8("슬러지수농도만적용");
const QString kConcWater = QString::fromUtf8("슬러지수농도와단위수량");
const QString kUnit = QString::fromUtf8("단위슬러지고형분율");

Trial trial(const char* w, const char* s, const char* wt = "", const char* ck = "", const char* ws = "",
            const char* b = "", const char* standard = "")
{
    return {w, s, wt, ck, ws, b, QString::fromUtf8(standard)};
}

} // namespace

TEST(SludgeWaterCalc, FirstTrialByKind)
{
    const struct
    {
        QString kind;
        Trial t;
        const char* cs;
        const char* cg;
    } cases[] = {
        {kDry, trial("200", "10", "", "300"), "4.8", "3.3"},             // Cs = 10/200×100 − 0.2
        {kDry, trial("200", "10"), "4.8", ""},                           // CK not there: no ratio (never 0.0)
        {kDry, trial("200", ""), "", ""},                                // W alone counts, S not there: neither
        {kDry, trial("", "10", "", "300"), "", "3.3"},                   // Cg = S/CK×100; no W, no Cs (never −0.2)
        {kDryWater, trial("", "10", "185", "300"), "", "0.6"},           // (S/1000)×Wt/CK×100
        {kOnly, trial("200", "10", "", "300"), "4.8", "1.6"},            // Cs/CK×100 with Cs rounded
        {kConcWater, trial("200", "10", "185", "300"), "4.8", "3.0"},    // Cs×Wt/100/CK×100
        {kUnit, trial("200", "10", "", "", "150", "0"), "4.8", "0.0"},   // B 0 → 0.0
        {kUnit, trial("200", "10", "", "", "150", "300"), "4.8", "2.4"}, // Cs×Ws/100/B×100
        {QString::fromUtf8("다른값"), trial("200", "10", "", "300"), "4.8", "0.0"}, // an unknown kind computes no ratio
    };
    for (const auto& c : cases) {
        const Result r = calc(c.kind, {c.t, Trial{}}, true);
        EXPECT_TRUE(r.trials[0].counted) << c.kind.toStdString();
        EXPECT_EQ(r.trials[0].cs, c.cs) << c.kind.toStdString();
        EXPECT_EQ(r.trials[0].cg, c.cg) << c.kind.toStdString();
        EXPECT_FALSE(r.trials[1].counted);
        EXPECT_EQ(r.trials[1].cs, "");
    }
}

// Only the rows a kind uses make a trial count: a Wt typed under the plain dry-mass kind does not.
TEST(SludgeWaterCalc, CountedTrialsAndAverages)
{
    Result r = calc(kDry, {trial("", "", "185"), Trial{}}, true);
    EXPECT_FALSE(r.trials[0].counted);
    EXPECT_EQ(r.csAverage, "");
    EXPECT_EQ(r.decision, "");

    r = calc(kDryWater, {trial("", "", "185"), Trial{}}, true);
    EXPECT_TRUE(r.trials[0].counted);

    // 1.2 and 1.3 average 1.25, rounded half away from zero.
    r = calc(kDry, {trial("100", "1.4"), trial("100", "1.5")}, true);
    EXPECT_EQ(r.trials[0].cs, "1.2");
    EXPECT_EQ(r.trials[1].cs, "1.3");
    EXPECT_EQ(r.csAverage, "1.3");

    // One trial counted: its own value is the average.
    r = calc(kDry, {trial("200", "10"), Trial{}}, true);
    EXPECT_EQ(r.csAverage, "4.8");
}

TEST(SludgeWaterCalc, VerdictsAndLotDecision)
{
    // S/CK×100: 9/300 → 3.0 passes, 9.3/300 → 3.1 fails.
    Result r = calc(
        kDry, {trial("", "9", "", "300", "", "", "3.0 이하"), trial("", "9.3", "", "300", "", "", "3.0 이하")}, true);
    EXPECT_EQ(r.trials[0].cg, "3.0");
    EXPECT_EQ(r.trials[0].verdict, QString::fromUtf8("합격"));
    EXPECT_EQ(r.trials[1].cg, "3.1");
    EXPECT_EQ(r.trials[1].verdict, QString::fromUtf8("불합격"));
    EXPECT_EQ(r.decision, QString::fromUtf8("불합격"));

    // The decision is not shown unless the site says so.
    r = calc(kDry, {trial("", "9", "", "300", "", "", "3.0 이하"), trial("", "9.3", "", "300", "", "", "3.0 이하")},
             false);
    EXPECT_EQ(r.decision, "");

    // A reading the kind's ratio needs left empty or "-": as 0 it gave a ratio of 0.0 and a pass; now that trial has
    // no verdict and the lot is not passed on the other alone. A fail still fails.
    for (const char* ck : {"", "-"}) {
        r = calc(kDry, {trial("", "9", "", "300", "", "", "3.0 이하"), trial("", "9", "", ck, "", "", "3.0 이하")},
                 true);
        EXPECT_EQ(r.trials[0].verdict, QString::fromUtf8("합격"));
        EXPECT_TRUE(r.trials[1].counted);
        EXPECT_EQ(r.trials[1].verdict, "") << ck;
        EXPECT_EQ(r.decision, "") << ck;
    }
    r = calc(kDry, {trial("", "9.3", "", "300", "", "", "3.0 이하"), trial("", "9", "", "", "", "", "3.0 이하")}, true);
    EXPECT_EQ(r.decision, QString::fromUtf8("불합격"));

    // An empty standard leaves the verdict empty, and with it the decision.
    r = calc(kDry, {trial("", "9", "", "300"), Trial{}}, true);
    EXPECT_EQ(r.trials[0].verdict, "");
    EXPECT_EQ(r.decision, "");
}

// A reading a counted trial needs is named (row and trial) for the save, and no average stands on a trial lacking it.
TEST(SludgeWaterCalc, MissingReadingIsNamedAndNoAverageStandsOnIt)
{
    const struct
    {
        QString kind;
        Trial first, second;
        const char* row;
        int trial;
        const char* csAverage;
        const char* cgAverage;
    } cases[] = {
        {kDry, trial("200", "10", "", "300"), trial("200", "14", "", "300"), "", 0, "5.8", "4.0"},
        {kDry, trial("200", "10", "", "300"), trial("", "14", "", "300"), "W", 2, "", "4.0"},
        {kDry, trial("200", "10", "", "300"), trial("200", "14", "", "-"), "CK", 2, "5.8", ""},
        {kConcWater, trial("200", "10", "185", "300"), trial("200", "10", "", "300"), "WT", 2, "4.8", ""},
        {kUnit, trial("200", "10", "", "", "", "300"), Trial{}, "WS", 1, "4.8", ""},
        {kDry, trial("200", "10", "", "300"), Trial{}, "", 0, "4.8", "3.3"}, // a trial typed in nowhere is left out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + " " + c.row);
        const Gap gap = firstGap(c.kind, {c.first, c.second});
        EXPECT_EQ(gap.row, c.row);
        EXPECT_EQ(gap.trial, c.trial);
        const Result r = calc(c.kind, {c.first, c.second}, true);
        EXPECT_EQ(r.csAverage, c.csAverage);
        EXPECT_EQ(r.cgAverage, c.cgAverage);
    }
}

TEST(SludgeWaterKinds, RowsFormulaAndLabel)
{
    EXPECT_EQ(kindIndex(kUnit), 4);
    EXPECT_EQ(kindIndex(kConcWater), 3);
    EXPECT_EQ(kindIndex(""), 0);
    EXPECT_EQ(kindIndex(QString::fromUtf8("아무거나")), 0);
    for (int i = 0; i < kindTexts().size(); ++i)
        EXPECT_EQ(kindIndex(kindTexts()[i]), i);

    const RowsShown unit = rowsShown(kUnit);
    EXPECT_TRUE(!unit.wt && !unit.ck && unit.ws && unit.b);
    EXPECT_EQ(resultSymbol(kUnit), "P");
    EXPECT_EQ(resultLabel(kUnit), QString::fromUtf8("단위 슬러지 고형분율"));
    EXPECT_EQ(formulaText(kUnit), "   (CsxWs/100)/B x 100");

    const RowsShown dry = rowsShown(kDry);
    EXPECT_TRUE(!dry.wt && dry.ck && !dry.ws && !dry.b);
    const RowsShown dryWater = rowsShown(kDryWater);
    EXPECT_TRUE(dryWater.wt && dryWater.ck && !dryWater.ws);
    EXPECT_EQ(resultSymbol(kDry), "Cg");
    EXPECT_EQ(formulaText(kConcWater), "   (CsxWt/100)/B x 100");
}

} // namespace plant_sludge_water_test
