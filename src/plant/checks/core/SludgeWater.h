#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The recovered-water sludge control record: per lot two trials of the sludge concentration of the recovered water
// (Cs = S / W × 100 − 0.2) and of the sludge solids ratio relative to the binder, by one of five calculation kinds;
// each trial's solids ratio judged against its management standard, the averages of the trials that hold readings,
// and the lot decision where the site shows it.
namespace sludgeWater {

// The five kinds as stored (TEST_DIV), in the order of the radio group; their captions; their formula texts.
const QStringList& kindTexts();
const QStringList& kindCaptions();
// The radio item of a stored kind (anything else, also an empty text, is item 0).
int kindIndex(const QString& testDiv);
// The formula text printed under the solids ratio.
QString formulaText(const QString& testDiv);
// The solids-ratio row's label and symbol: "단위 슬러지 고형분율"/"P" for the unit solids kind, else
// "슬러지 고형분율"/"Cg".
QString resultLabel(const QString& testDiv);
QString resultSymbol(const QString& testDiv);

// Which input rows a kind uses; an empty kind uses them all.
struct RowsShown
{
    bool wt = true, ck = true, ws = true, b = true;
};
RowsShown rowsShown(const QString& testDiv);

// One trial's readings as typed (an empty reading or "-" is not there; a counted trial's sums read it as 0).
struct Trial
{
    QString w, s, wt, ck, ws, b;
    QString standard; // the management standard, judged by Judge_PassFail
};

struct TrialResult
{
    bool counted = false; // the trial holds a reading of a row the kind uses
    // "#0.0"; empty when the trial does not count, cs also while W or S is not there, cg while a reading the kind's
    // ratio needs is not there.
    QString cs, cg;
    QString verdict; // "합격", "불합격" or empty
};

// The first reading a counted trial lacks that its kind's result needs: its row ("W", "S", "WT", "CK", "WS", "B")
// and trial (1, 2); an empty row when there is none. Such a trial shows no result and no average stands.
struct Gap
{
    QString row;
    int trial = 0;
};
Gap firstGap(const QString& k, const std::array<Trial, 2>& trials);

struct Result
{
    std::array<TrialResult, 2> trials;
    QString csAverage, cgAverage; // empty when no trial counts or a counted trial lacks its value
    QString decision;             // the lot decision; empty unless shown
};

// Cs, the solids ratio, the verdicts, the averages over the trials that count and, when showDecision, the lot decision
// ("불합격" when a trial failed, "합격" when one has a verdict, else empty). Zero divisors give 0.0, never a failure.
Result calc(const QString& testDiv, const std::array<Trial, 2>& trials, bool showDecision);

// The test grid c_gr of the record (sludgeWaterDef()): its rows by name and its columns by caption (the column-header
// list holds the cells' tags), and the place of each (-1: none).
const QStringList& testRows();
const QStringList& testColumns();
int rowOf(const QString& name);
int colOf(const QString& name);

} // namespace sludgeWater
