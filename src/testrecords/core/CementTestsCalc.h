#pragma once

#include <QString>
#include <array>

// Calculation cores of the cement tests: density, loss on ignition, setting time (Gillmore and Vicat), mortar
// compressive strength, mortar air content and Blaine fineness. They take the texts of the reading cells and give the
// texts of the computed cells; the record's definition places them.

// Mean of the trial readings that are not blank ("-" counts as a reading of 0), rounded half away from zero to N
// decimals and shown with that many; empty when no reading is entered.
QString Trials_Mean(const std::array<QString, 3>& readings, int decimals);

// ---- Density: p = A / B per run.

struct DensityRuns
{
    std::array<QString, 3> p; // empty for a run whose A and B are both empty; "0.00" for B empty or 0
    QString mean;             // empty when no run counts
};
// decimals: the DECIMAL cell, 2 when blank.
DensityRuns CementDensity_Calc(const std::array<QString, 3>& a, const std::array<QString, 3>& b,
                               const QString& decimalCell);

// ---- Loss on ignition.

struct IgnitionMaterial
{
    bool admixture = false;  // the material's tree root holds 혼, 화, 재 and 료
    bool slagGroup = false;  // MITEMG_NM holds 고 and 로
    bool slagCement = false; // MITEMG_NM holds every syllable of 고로슬래그시멘트
};
IgnitionMaterial IgnitionMaterial_Of(const QString& rootName, const QString& mitemgNm);
// "KS L 5120" for cement and slag powder, "KS L 5405" for any other mineral admixture.
QString Ignition_RelatedStd(const IgnitionMaterial& m);

struct IgnitionFormulas
{
    bool correctionShown = false; // rows C1 and D
    QString c1Formula, cFormula;
};
IgnitionFormulas Ignition_Formulas(const IgnitionMaterial& m, bool constantMassSheet);

// Constant-mass worksheet: one sample ignited up to three times.
struct IgnitionSheet1
{
    bool computed = false;       // false when m1 (M1 of ignition 1) is 0: nothing is computed or judged
    std::array<QString, 3> diff; // mass change in mg, one decimal
    QString sampleMass, constantMass, c1, c;
    bool constant = false; // an ignition changed the mass by at most 0.5 mg (as shown, 0.1 mg)
};
IgnitionSheet1 Ignition_Sheet1(const IgnitionMaterial& m, const std::array<QString, 3>& m1,
                               const std::array<QString, 3>& m2, const QString& d);

// Runs: loss m2 / m1 x 100 per run, averaged.
struct IgnitionSheet2
{
    int count = 0;
    std::array<QString, 3> c1, c;
    QString meanC1, meanC;
    bool constant = true; // false when the last counted run's m2 differs from the run before by more than 0.5
};
IgnitionSheet2 Ignition_Sheet2(const IgnitionMaterial& m, const std::array<QString, 3>& m1,
                               const std::array<QString, 3>& m2, const std::array<QString, 3>& d);

// ---- Setting time: initial and final set, each the mean of up to three readings.

struct SettingTimeTest
{
    int initialDecimals; // when the row's DECIMAL cell is blank
    int finalDecimals;
};
const SettingTimeTest& GillmoreTest(); // 0 and 0
const SettingTimeTest& VicatTest();    // 0 and 2

struct SettingTimeResult
{
    QString initialMean, finalMean;
    QString verdicts; // initial verdict followed by the final one
};
SettingTimeResult SettingTime_Calc(const SettingTimeTest& test, const std::array<QString, 3>& initial,
                                   const QString& initialDecimals, const QString& initialStd,
                                   const std::array<QString, 3>& final, const QString& finalDecimals,
                                   const QString& finalStd);

// ---- Mortar compressive strength at 1, 3, 7 and 28 days.

struct MortarStrengthResult
{
    std::array<QString, 4> mean;
    QString verdicts;
};
MortarStrengthResult MortarStrength_Calc(const std::array<std::array<QString, 3>, 4>& strengths,
                                         const std::array<QString, 4>& decimalCells,
                                         const std::array<QString, 4>& standards);

// ---- Mortar air content: A = 100 - w (182.7 + p) / (2000 + 4p).

struct MortarAirResult
{
    std::array<QString, 3> a; // empty for a trial without w and p
    QString mean;
};
MortarAirResult MortarAir_Calc(const std::array<QString, 3>& w, const std::array<QString, 3>& p,
                               const QString& decimalCell);

// ---- Blaine fineness.

struct BlaineInput
{
    std::array<QString, 2> a, b, c, d; // masses of the two bed-volume runs
    std::array<QString, 2> mercury;    // mercury density D of each run
    QString rho, eps, factorB;         // sample density, porosity, factor b
    std::array<QString, 2> ts;         // flow time of the reference cement
    QString epsS, rhoS, sS;            // reference bed porosity, density, specific surface
    std::array<QString, 2> t;          // flow time of the test cement
    QString material;                  // MITEMG_NM
};

struct BlaineResult
{
    std::array<QString, 2> wa, wb, v;
    QString meanV;  // empty with no bed-volume run
    QString w;      // sample mass, always written
    QString meanTs; // "#0.##", empty with no reference time
    std::array<QString, 2> s;
    QString meanS;
    // Why a run with a flow time has no specific surface (the general formula has no value for its inputs): the
    // run's S and the mean stay empty and this says which input to check.
    QString problem;
};
// True when the material name holds every syllable of 포틀랜드시멘트: S = Ss x sqrt(T) / sqrt(Ts).
bool Blaine_IsPortland(const QString& material);
BlaineResult Blaine_Calc(const BlaineInput& in);
