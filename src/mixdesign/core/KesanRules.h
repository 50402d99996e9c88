#pragma once

// The rules of a mix calculation that the specified-mix steps and the trial-mix steps state the same way: the
// required strength by method, W/C from a strength relation and its limits, the terms of S/a and of the unit water,
// the absolute volume and the material amounts. The steps keep their own inputs, checks and worksheet texts.

#include "mixdesign/core/KesanSettings.h"

namespace mixdesign {

// ---- Required strength ----
struct FcrInput
{
    QString method;
    double fc = 0;
    double T = 0;     // season strength correction
    double flex = 0;  // item "휨계수" as stored
    double sigma = 0; // not rounded
    double k = 0;     // item "계수" as stored (0 gives 1.64)
    double V = 0;     // coefficient of variation, already rounded to its digits
    double alpha = 0; // overdesign factor, already rounded to its digits
    QString unit;
    QString fcrFormat, alphaFormat;
    bool exactAij = false; // "건축학회" matched by equality instead of containment
};
struct FcrResult
{
    enum class Kind { Aij, Std, StdUnknown, Aci, Factor, Ksf } kind = Kind::Factor;
    bool flexural = false; // Fc within the flexural limit: the factor is shown
    double flex = 1;       // the factor applied
    double base = 0;       // Fc x factor + T
    double k = 1.64;
    double fcr1 = 0, fcr2 = 0, fcr = 0;
    double a1 = 0, a2 = 0, alpha = 0, margin = 0;
    bool aciHigh = false;
    bool badV = false; // KSF4009: 1 - 3V/100 or 1 - √3·V/100 not positive (no factor, fcr 0)
};
FcrResult Fcr_Compute(const FcrInput& in);
// The inputs every method shares: Fc, the season's T, the flexural factor, k, the unit and the formats.
FcrInput Fcr_Input(const MixSnapshot& s, const KesanSettings& set, const QString& method, double fc, int seasonRow);

// ---- W/C from a relation ----
enum class WcFail { None, NotAboveA, NoK, BadDenominator, Negative };
// C/W relation fcr = A + B·C/W: B / (fcr − A); W/C relation: A / (fcr/K + B). A ratio (not %), or a failure when
// the division has no positive divisor or the ratio comes out below zero (a negative B with C/W, a negative A with
// W/C): no mix follows from it.
WcFail Wc_Ratio(bool cw, double A, double B, double fcr, double K, double& ratio);
// The durability (D) and watertightness (Wt) limits: the average of the three with both limits and an option
// containing "평균값", else the calculated value lowered to each non-zero limit below it when the option contains
// "최소값".
double Wc_Limit(double calc, double D, double Wt, const QString& option, const QString& wcFormat);

// ---- S/a terms ----
struct SaTerms
{
    double ref = 0, slump = 0, crushedSand = 0, fm = 0, coarse = 0, wc = 0, air = 0, strength = 0, work = 0, size = 0;
    // inputs shown in the worksheets
    double FM = 0, FM0 = 0, dFm = 0, WC0 = 0, dWc = 0, A0 = 0, A1 = 0, dAir = 0;
    double sum() const;
};
SaTerms Sa_Terms(const MixSnapshot& s, const KesanSettings& set, int strengthRow, int slumpRow, int sizeRow,
                 const QString& coarseKind, double wc);

// ---- Unit-water inputs ----
struct WInputs
{
    double w0 = 0;       // reference water
    double strength = 0; // strength-row difference to "기준W"
    double saRef = 0;    // reference S/a of the S/a term
    double SL1 = 0, SL0 = 0, dSlump = 0, A0 = 0, A1 = 0, dAir = 0, crushedSand = 0, coarse = 0, dSa = 0, work = 0,
           season = 0, size = 0;
};
WInputs W_Inputs(const MixSnapshot& s, int strengthRow, int seasonRow, int sizeRow, const QString& coarseKind);

// ---- Material amounts ----
// Splits W over the water slots: slot 1 takes what slots 2 and 3 do not; each is rounded to its digits and the
// rounding difference goes to the last non-zero slot, so the slots add up to W. Sets usage (slots 2..3) and total.
void Water_Split(MixCategory& water, double W);

struct BinderResult
{
    bool ratioRefused = false;  // "비율법" with cement and binder usages not adding up to 100 (or 0)
    bool cementWarning = false; // another method with cement usages not adding up to 100 (or 0)
    bool zero = false;          // binder total 0 (or not finite)
    double total = 0;           // binder total T = W / W/C x 100
    bool mixed = false, ratio = false;
};
// Cements and mineral admixtures from W and W/C by the binder method of the options; binder usages from the
// material standards or the strength row.
BinderResult Binder_Split(const MixSnapshot& s, MixMaterials& m, int strengthRow, double W, double wc);

// 1000 minus the absolute volumes of every non-zero cement, binder and water slot and the air; rounded to the
// volume format. terms counts the slots taken.
double Aggregate_Volume(const MixMaterials& m, double airPercent, const QString& volFormat, int* terms = nullptr);
// Fine aggregates from V and S/a: slot 1 takes what slots 2..4 do not; each rounded to its digits. Returns the total.
double Fine_Split(MixCategory& fine, double V, double sa);
// Coarse aggregates: the slot whose symbol is the size key (the code's size grouped, followed by "G") alone, or a
// blend of every used slot with two equal halves balanced to add up to the rounded whole. 0 when no slot matches.
// The amounts are not rounded here. *single tells the single-aggregate case.
int Coarse_Split(MixCategory& g, int size, double sa, double V, bool* single = nullptr);
// The dosage base of the chemical admixtures by option "혼화제재료계산".
double Admix_Base(const MixMaterials& m, const QString& basis);
// Chemical admixtures: usages from the material standards or the strength row, dosage of the base with the dilution
// factor, or of W for an anti-washout admixture when byWater. waterBased[n] tells which slots were dosed on W.
void Admix_Split(const MixSnapshot& s, MixCategory& ad, int strengthRow, double base, double W, bool byWater,
                 QVector<bool>* waterBased = nullptr);

} // namespace mixdesign
