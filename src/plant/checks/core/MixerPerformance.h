#pragma once

#include "plant/weighing/core/WeighingSlots.h"

#include <QString>
#include <QStringList>

// The mixing performance of a plant mixer: two samples of one batch (front and rear of the concrete in the mixer),
// each giving the unit mass of its air-free mortar M and its unit coarse-aggregate content G; the differences
// between the samples in percent of their sum are judged against 0.8 % (M) and 5 % (G), both inclusive.

namespace mixerperformance {

// Site options.
inline const QString kCfgShowDecision = QStringLiteral("0000000239");  // "표시함" shows the lot decision
inline const QString kCfgDecisionWords = QStringLiteral("0000000154"); // containing "적합": 적합/부적합
inline const QString kShowDecision = QStringLiteral("표시함");

inline constexpr double kMortarLimit = 0.8;
inline constexpr double kCoarseLimit = 5.0;

// One sample's readings as its cells hold them.
struct SampleInput
{
    QString V;  // volume of the air-test container, L
    QString Ca; // air content, %
    QString m;  // mass of the concrete, kg
    QString ms; // mass of the coarse aggregate retained on the sieve (saturated surface-dry), kg
};

// One sample's computed cells; every text is empty for a sample that does not count (all four readings blank), so
// no figure of readings since erased stays on screen.
struct SampleResult
{
    bool counted = false;
    QString VA;      // V × Ca / 100, "#0.000"
    QString airFree; // V − VA, "#0.000"
    QString Vs;      // ms / B, "#0.000"
    QString Mg, Ml;  // mortar mass m − ms and volume (V − VA) − ms / B, "#0.000"
    QString M;       // Mg / Ml × 1000, "#0"
    QString G;       // ms / V × 1000, "#0"
    double mValue = 0, gValue = 0;
};

struct Inputs
{
    SampleInput samples[2]; // front, rear
    QString density;        // BIGAGG_MILDO, the coarse aggregate's density B
    QString option239;
    QString option154;
};

struct Result
{
    SampleResult samples[2];
    QString RESULT1, RESULT2; // "#0.###"; empty when neither sample gives a mortar mass
    QString text1, text2;     // the two result rows' texts, empty likewise
    QString verdict;          // "합격"/"불합격" (or "적합"/"부적합"), also when the decision is not shown
    QString DECISION;         // the verdict when "0000000239" is "표시함", else empty
    // The first cell that holds no number; nothing is computed then.
    weighing::CellStatus status;
};

// The text of a result row: "  |M1-M2|" over "M1+M2" with the percentage between them, lines broken by "\r".
QString resultText(const QString& first, const QString& second, double percent);

// The verdict words by "0000000154".
QString decisionWord(bool pass, const QString& option154);

Result calc(const Inputs& in);

// The record table and its procedures: the usual family, a value erased on screen erased in the table too.
inline const QString kTable = QStringLiteral("QM_QCC_0013");
QStringList storedColumns();
void registerProcedures();

} // namespace mixerperformance
