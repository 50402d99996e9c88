#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "testrecords/core/MaterialTestCalc.h"

// Calculation cores of the soft-particle, clay-lump, lightweight-piece, soundness and abrasion tests. They take the
// texts of the reading cells and give the texts of the computed cells; the record's definition places them.

// ---- Soft particles: five size fractions weighed (or counted) and the soft particles among them.

struct FractionReading
{
    QString mass; // 각무더기의질량
    QString m1;
    QString m2;
};

struct SoftParticleGrid
{
    std::array<QString, 5> pw, p1, p2;
    QString totalMass, totalPw, totalM1, totalM2, totalP1, totalP2;
};

// One grid: Pw = mass / S x 100 and P1 = m2 / m1 x 100 at one decimal, P2 = Pw x P1 / 100 (shown values) at the
// record's decimals. Totals are written only when their sum is not 0 unless alwaysTotals (the count grid).
SoftParticleGrid SoftParticle_Grid(const std::array<FractionReading, 5>& rows, int decimals, bool alwaysTotals);
// The record's result: the mass total for "질량백분율", the count total for any other named section, the larger of
// the two (count on a tie) for "전체" or no section.
QString SoftParticle_Result(const QString& section, const QString& massTotalP2, const QString& countTotalP2);

// ---- Clay lumps and lightweight pieces: two trials of two readings.

enum class ContentFormula {
    Loss,  // (a - b) / a x 100, 0 when a is 0          (clay lumps: mp1, mp2)
    Ratio, // a / b x 100, 0 when b is 0                (lightweight pieces: W1, W2 or W3)
};

struct ContentTest
{
    ContentFormula formula;
    int defaultDecimals; // when the DECIMAL cell is blank
};
const ContentTest& ClayLumpTest();         // Loss, 1 decimal
const ContentTest& LightweightPieceTest(); // Ratio, 2 decimals

struct ContentResult
{
    std::array<QString, 2> trial; // empty for a trial whose readings add up to 0
    QString mean;                 // empty when no trial counts
    QString remark;               // mean error of the allowance method when both trials count
    QString verdicts;             // standard verdict followed by the allowance verdict
};
// a and b: the two readings of trials 1 and 2. The mean is taken over the trial results as shown.
ContentResult Content_Calc(const ContentTest& test, const std::array<QString, 2>& a, const std::array<QString, 2>& b,
                           const QString& decimalCell, const QString& allowanceMethod, const QString& standard,
                           const QString& allowance);

// Texts of the lightweight-piece grid that follow the aggregate class; none for a material of neither class.
struct LightweightTexts
{
    QString sieveItem, sieveSymbol, resultItem, formula;
};
bool LightweightPiece_Texts(AggregateClass cls, LightweightTexts* out);

// ---- Soundness: seven size fractions (five for coarse aggregate), share, loss and weighted loss.

struct SoundnessRow
{
    QString retained, passing; // sieve texts (mm)
    QString mass, m1, m2;      // readings
};

struct SoundnessResult
{
    std::array<QString, 7> retained, passing; // sieve texts after the class layout
    std::array<bool, 7> shown{};              // coarse aggregate hides 체6 and 체7
    std::array<QString, 7> m1;                // m1 as kept: an untested fraction loses a typed m1
    std::array<QString, 7> pw, p1, p2;
    QString totalMass, totalPw, totalM1, totalM2, totalP1, totalP2;
    QString result; // RESULT1: the total weighted loss
};
// Sieve texts of the two layouts (fine: 7 rows; coarse: 5).
QStringList Soundness_Sieves(AggregateClass cls, bool passing);
// The whole calculation; a material of neither class keeps the sieve texts it has.
SoundnessResult Soundness_Calc(AggregateClass cls, const std::array<SoundnessRow, 7>& rows, const QString& decimalCell);

// ---- Abrasion loss: grading classes A to H.

struct AbrasionFraction
{
    QString row;     // "A체1"
    QString range;   // "10 - 15"
    QString nominal; // "1250 ± 10"
    QString field;   // "ASIEVE1"
};
struct AbrasionClass
{
    QString letter;
    QList<AbrasionFraction> fractions;
    QString nominalTotal;
    QString band; // "A_Child"
};
const QList<AbrasionClass>& Abrasion_Classes();
// The class the text picks: the first of "A" … "H" that occurs anywhere in it; nullptr when none does.
const AbrasionClass* Abrasion_ClassOf(const QString& section);
// Index of the class whose letter equals the text exactly (0 for "A" … 7 for "H"); -1 otherwise.
int Abrasion_RadioIndex(const QString& section);

struct AbrasionResult
{
    const AbrasionClass* cls = nullptr;
    QString m1; // "#0.####"
    QString r;  // R = (m1 - m2) / m1 x 100 at the record's decimals, 0 when m1 is 0
};
// masses: the texts of the class's fraction rows, by row name.
AbrasionResult Abrasion_Calc(const QString& section, const std::function<QString(const QString& row)>& massOf,
                             const QString& m2, const QString& decimalCell);
