#pragma once

#include "fieldmix/engine/core/FieldMixNumbers.h"
#include "fieldmix/engine/core/FieldMixSheet.h"

#include <QString>

// The field-mix calculator. A caller writes the specified mix per cubic metre, the grading data of the aggregates,
// the usage ratios and the strings of one process-option set into the public fields, calls Calc once, and reads the
// field mix, its texts, the unit masses and the three worksheets back. The engine reads no database, shows nothing
// and never throws: missing input is zero, an unknown option name selects its step's fallback, a zero divisor
// gives 0.
//
// Every material list holds the 27 slots in one fixed order: C1-C3, W1, W2, W3, B1-B3, S1-S4, G1-G4, AD1-AD10.
// After Calc the working lists are compacted: the materials in use come first within their group, and SlotCode
// names the slot of each position.

namespace fieldmix {
constexpr int kSlotCount = 27;
constexpr int kC1 = 0;
constexpr int kW1 = 3;
constexpr int kW2 = 4;
constexpr int kW3 = 5;
constexpr int kB1 = 6;
constexpr int kS1 = 9;
constexpr int kG1 = 13;
constexpr int kAD1 = 17;
// "C1", "W3", "AD10" … of slot index 0..26.
QString slotName(int index);
// The 27 names in slot order.
const QString* slotNames();
class SheetLine;
} // namespace fieldmix

// Quantities of the 27 slots with their sums and counts. Accessors take the 1-based number within the group
// (S(2) is the second fine-aggregate position).
struct TCOMBIN_MIX
{
    double Qty[fieldmix::kSlotCount] = {};
    int SMAP[4] = {};     // caller's S number of each compacted fine-aggregate position
    int GMAP[4] = {};     // caller's G number of each compacted coarse-aggregate position
    double SRATE[4] = {}; // share (fraction) of each fine-aggregate position in SUM_S
    double GRATE[4] = {}; // share of each coarse-aggregate position in SUM_G
    double SUM_C = 0, SUM_W = 0, SUM_B = 0, SUM_S = 0, SUM_G = 0, SUM_AD = 0;
    qint32 CNT_C = 0;
    double CNT_W = 0, CNT_B = 0, CNT_S = 0, CNT_G = 0, CNT_AD = 0;

    double& C(int n) { return Qty[fieldmix::kC1 + n - 1]; }
    double& W(int n) { return Qty[fieldmix::kW1 + n - 1]; }
    double& B(int n) { return Qty[fieldmix::kB1 + n - 1]; }
    double& S(int n) { return Qty[fieldmix::kS1 + n - 1]; }
    double& G(int n) { return Qty[fieldmix::kG1 + n - 1]; }
    double& AD(int n) { return Qty[fieldmix::kAD1 + n - 1]; }
    double C(int n) const { return Qty[fieldmix::kC1 + n - 1]; }
    double W(int n) const { return Qty[fieldmix::kW1 + n - 1]; }
    double B(int n) const { return Qty[fieldmix::kB1 + n - 1]; }
    double S(int n) const { return Qty[fieldmix::kS1 + n - 1]; }
    double G(int n) const { return Qty[fieldmix::kG1 + n - 1]; }
    double AD(int n) const { return Qty[fieldmix::kAD1 + n - 1]; }
};

// Texts of the 27 slots (print symbols, slot codes or result texts) and the symbols of a, b, c and d.
struct TLBL_COMBIN
{
    QString Slot[fieldmix::kSlotCount];
    QString A_PRINT[4]; // symbol of a of S1-S4
    QString B_PRINT[4]; // symbol of b of G1-G4
    QString C_PRINT[4]; // symbol of c of S1-S4
    QString D_PRINT[4]; // symbol of d of G1-G4

    QString& W(int n) { return Slot[fieldmix::kW1 + n - 1]; }
    QString& S(int n) { return Slot[fieldmix::kS1 + n - 1]; }
    QString& G(int n) { return Slot[fieldmix::kG1 + n - 1]; }
    const QString& W(int n) const { return Slot[fieldmix::kW1 + n - 1]; }
    const QString& S(int n) const { return Slot[fieldmix::kS1 + n - 1]; }
    const QString& G(int n) const { return Slot[fieldmix::kG1 + n - 1]; }
};

// Grading data per aggregate: a (fine, retained on the 5 mm sieve, %), b (coarse, passing it, %), surface moistures
// c (fine) and d (coarse), the cross tables of the exchange corrections and the display modes.
struct TCOMBIN_ABCD
{
    double A[4] = {};
    double B[4] = {};
    double C[4] = {};
    double D[4] = {};
    double G_IN_S[4][4] = {}; // row fine aggregate, column coarse aggregate
    double S_IN_G[4][4] = {}; // row coarse aggregate, column fine aggregate
    QString A_DECIMAL[4];
    QString B_DECIMAL[4];
    QString C_DECIMAL[4];
    QString D_DECIMAL[4];
    double A_SUM = 0, B_SUM = 0, C_SUM = 0, D_SUM = 0;
    QString IPDO3_A[4];
    QString IPDO3_B[4];
};

// Usage ratios (percent) with their rounding modes. Calc reads W_BI, SG_BI, S_RATE, BG_BI and G_RATE.
struct TCOMBINMIX_PER
{
    double C_BI[3] = {};
    QString C_RATE;
    double W_BI[3] = {};
    QString W_RATE;
    double B_BI[3] = {};
    QString B_RATE;
    double SG_BI[4] = {};
    QString S_RATE;
    double BG_BI[4] = {};
    QString G_RATE;
    double AD_BI[10] = {};
    QString AD_RATE;
};

// Plant rules of the unit-water correction that some sites follow. The caller sets them from the site's options;
// all are off by default.
struct FieldMixSiteRules
{
    // With more than one water: no rounding of the unit water, whole kilograms for the shares, and W2 takes its own
    // share rather than the remainder of WW.
    bool unroundedWaterShares = false;
    // With more than one water: the share-out rounds to one decimal whatever BJ3_DECIMAL1 says.
    bool oneDecimalWaterShares = false;
    // "표면수보정재료 x 표면수": the numbers line is written with the arithmetic first and the unit water last.
    bool waterResultLast = false;
};

class TFieldCOMBIN
{
public:
    TFieldCOMBIN();

    // --- lists -----------------------------------------------------------------------------------------------
    TCOMBIN_MIX InputCopy;    // R: per-m3 copy of Input with the water split
    TCOMBIN_MIX Input;        // W: the specified mix per m3
    TCOMBIN_MIX SpecMix;      // R: after the usage-ratio split and compaction
    TCOMBIN_MIX GradedMix;    // aggregates after the grading correction
    TCOMBIN_MIX CorrectedMix; // aggregates after the surface-water correction, waters after the unit-water one
    TCOMBIN_MIX ResultMix;    // R: the field mix, rounded and multiplied by M3_QTY
    TLBL_COMBIN LblInput;     // W: print symbols
    TLBL_COMBIN LblSpec;
    TLBL_COMBIN LblGraded;  // worksheet notation: written only when the worksheets are asked for
    TLBL_COMBIN LblSurface; // the same
    TLBL_COMBIN SlotCode;   // R: slot code at each compacted position
    TLBL_COMBIN ResultText; // R: display text of each compacted position
    TCOMBIN_ABCD AbcdInput; // W
    TCOMBIN_ABCD Abcd;      // R: compacted; IPDO3_A / IPDO3_B

    // --- options ---------------------------------------------------------------------------------------------
    QString BJ1, BJ1_DECIMAL1, BJ1_DECIMAL2, TN_DECIMALSIZE;
    QString BJ2, BJ2_DECIMAL1, BJ2_DECIMAL2;
    QString BJ3, BJ3_DECIMAL1, M3_DECIMAL1;
    QString W_SUM;
    QString DWBJ_YN;
    double DWBJ_MIN = 0;
    double AD_WATER = 0;
    double SOLID_C = 0;
    double SludgeConc = 0;
    double SludgeSolids = 0;
    QString WC;
    double TN_MIN = 0;
    QString W_AD;
    double AdDilution[10] = {};
    double M3_QTY = 0;
    QString M3;
    QString RATE_DECIMAL, WRATE_DECIMAL;
    double ST_FM = 0, SG_FM = 0, SG_MILDO = 0, BG_MILDO = 0;
    TCOMBINMIX_PER MixPer;
    QString TOTAL_AD;
    QString SSP_DECIMAL; // rounding mode of the sludge solids step; callers set it from the site's options
    FieldMixSiteRules SiteRules;
    // Build the three worksheets' texts. Only a caller that shows or prints them asks for them; the numbers, the
    // worksheets' row counts and their heights are the same either way.
    bool worksheets = false;

    // --- results ---------------------------------------------------------------------------------------------
    // The worksheets with the height (pixels at 96 dpi) that the picture cell or band showing each one needs.
    FieldMixSheet PicGrading;
    FieldMixSheet PicSurface;
    FieldMixSheet PicWater;
    long double PicGradingHeight = 0;
    long double PicSurfaceHeight = 0;
    long double PicWaterHeight = 0;
    double UnitMassSpec = 0;
    double UnitMassField = 0;
    QString SSP;
    QString FontName;
    qint32 FontSize = 8;

    // Height in pixels of the text "S" in the worksheet font ("굴림체" 8 pt at 96 dpi); the worksheet heights
    // follow from it.
    static constexpr int kSheetTextHeight = 11;

    void SetAdDilution(int index, double ratio);
    // Runs the whole calculation. An engine serves one calculation: a second call does nothing.
    void Calc();

    static double RoundByMode(const QString& mode, double value);
    static QString FormatByMode(const QString& mode, const QString& style, double value);

private:
    bool m_calculated = false;
    double m_avgA = 0, m_avgB = 0;

    // pipeline
    void Prepare();
    void SplitSlots();
    void GradingCorrect();
    void SurfaceCorrect();
    void WaterCorrect();
    void FinishResults();

    // surface water
    void surfacePerAggregate(bool fine, bool exact);
    void surfaceTotal(bool fine, bool exact);
    long double scaledHeight(int lines) const;

    // grading corrections, one per family
    void GradingNone();
    void Grading1();
    void Grading2();
    void Grading3();
    void Grading4();
    void Grading5();
    void Grading5_2();
    void Grading6();
    void Grading7();
    void Grading8_1();
    void Grading8_2();
    void Grading8_3();
    void Grading9_1();
    void Grading9_2();
    void Grading9_3();
    void Grading9_4();
    void Grading9_5();
    void Grading9_6();
    void Grading9_7();
    void Grading10();
    void Grading11();
    void Grading12();
    void GradingSociety();

    // shared items of the grading corrections
    enum class TotalsKind { Plain4, Sum8_1, Each8_3 };
    void gradingTotals(TotalsKind kind);
    void gradingChains(bool coarseUsesFineResults, bool fineUsesCoarseResults, bool compactBrace);
    enum class Family9 { F2, F3, F4, F5, F6 };
    void grading9Family(Family9 member);
    void gradingOneToOne();
    void gradingFineShareSingleCoarse(int i);
    void gradingPairFine(int x, int y);
    void gradingPairCoarse(int y, int x);
    void gradingCoarseShareSingleFine(int j);
    void writeGraded(bool fine, int pos, double value, const QString& suffix = QStringLiteral("g"));
    void setLinesHeight();
    void setFractionRowsHeight();

    // the notation of the grading corrections, by the modes of BJ1_DECIMAL1, BJ1_DECIMAL2, RATE_DECIMAL and
    // TN_DECIMALSIZE (read once per calculation; the calculation does not change them)
    fieldmix::RoundingMode m_mode1, m_mode2, m_modeRate, m_modeShare;
    double R1(double v) const { return fieldmix::roundBy(m_mode1, v); }
    double R2(double v) const { return fieldmix::roundBy(m_mode2, v); }
    double RR(double v) const { return fieldmix::roundBy(m_modeRate, v); }
    double RT(double v) const { return fieldmix::roundBy(m_modeShare, v); }
    fieldmix::NumberText f1(double v) const { return fieldmix::formatByText(m_mode1, false, v); }
    fieldmix::NumberText f2(double v) const { return fieldmix::formatByText(m_mode2, false, v); }
    fieldmix::NumberText fR(double v) const { return fieldmix::formatByText(m_modeRate, false, v); }
    fieldmix::NumberText fT(double v) const { return fieldmix::formatByText(m_modeShare, false, v); }
    QString H(bool fine, int pos, const QString& suffix = QStringLiteral("g")) const;
    // The same head of a line, written into `line`.
    void head(fieldmix::SheetLine& line, bool fine, int pos, QStringView suffix) const;

    // the unit water and sludge
    struct WaterState;
    void waterPlainShare(WaterState& st);
    void waterSummedShare(WaterState& st);
    void sludgeStepA(WaterState& st);
    void sludgeStepB(WaterState& st);
    void sludgeStepC(WaterState& st);
    void sludgeStepE(WaterState& st);
    void sludgeStepF(WaterState& st);
    void sludgeStepG(WaterState& st);
    void sludgeStepH(WaterState& st);
    void sludgeStepI(WaterState& st);
    void waterAdmixture(WaterState& st);
};
