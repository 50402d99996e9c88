// The field-mix engine: data model, the calculation pipeline, the surface-water correction and the results.
// The unit-water and sludge steps are in PAS_FCOMBIN_Water.cpp, the grading corrections in PAS_FCOMBIN_Grading.cpp
// and the rounding modes in PAS_FCOMBIN_Rounding.cpp.

// Worksheet lines are long concatenations: build each in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "fieldmix/engine/core/PAS_FCOMBIN.h"

#include "fieldmix/engine/core/FieldMixNumbers.h"
#include "fieldmix/engine/core/FieldMixSheetLine.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace fieldmix;

namespace fieldmix {

// Names the slots and runs one field-mix calculation on a single object whose public fields carry
// both input and output. Calc drives it in a fixed order: Prepare scales and sums the input,
// SplitSlots shares it out and packs it into SpecMix, the grading step works on the aggregates,
// SurfaceCorrect turns GradedMix into CorrectedMix, the waters are corrected or copied, and
// FinishResults multiplies and rounds into ResultMix. Stages pass data only through members, so
// each relies on the ones before it. Worksheet lines are added beside the numbers they show, as
// lambdas that build the text.
const QString* slotNames()
{
    // Literals: copies of them share static data, so naming 27 positions per calculation allocates nothing.
    static const QString names[kSlotCount] = {u"C1"_s,  u"C2"_s,  u"C3"_s,  u"W1"_s,  u"W2"_s,  u"W3"_s,  u"B1"_s,
                                              u"B2"_s,  u"B3"_s,  u"S1"_s,  u"S2"_s,  u"S3"_s,  u"S4"_s,  u"G1"_s,
                                              u"G2"_s,  u"G3"_s,  u"G4"_s,  u"AD1"_s, u"AD2"_s, u"AD3"_s, u"AD4"_s,
                                              u"AD5"_s, u"AD6"_s, u"AD7"_s, u"AD8"_s, u"AD9"_s, u"AD10"_s};
    return names;
}

// An index outside the table gives an empty string instead of a read past its end: 0 gives "C1",
// 26 gives "AD10", 27 gives nothing.
QString slotName(int index)
{
    if (index < 0 || index >= kSlotCount)
        return {};
    return slotNames()[index];
}

} // namespace fieldmix

namespace {

// Prepare tests this text to scale Input and Calc tests it again to reset M3_QTY. The two tests
// have to agree, or the quantity is applied twice or lost.
const QString kM3AfterSpec = u"시방배합재료 x ㎥후계산"_s;

// Fills the six group sums but leaves the counts alone. Prepare runs it on InputCopy before
// scaling and on Input after it, so the two lists can hold sums on different bases.
void fillSums(TCOMBIN_MIX& m)
{
    m.SUM_C = m.C(1) + m.C(2) + m.C(3);
    m.SUM_W = m.W(1) + m.W(2) + m.W(3);
    m.SUM_B = m.B(1) + m.B(2) + m.B(3);
    m.SUM_S = m.S(1) + m.S(2) + m.S(3) + m.S(4);
    m.SUM_G = m.G(1) + m.G(2) + m.G(3) + m.G(4);
    double ad = 0;
    for (int k = 1; k <= 10; ++k)
        ad += m.AD(k);
    m.SUM_AD = ad;
}

// The comparison with zero is exact, because zero is the mark of a material that is not in use; a
// negative or very small value still counts.
int countNonZero(const double* v, int n)
{
    int c = 0;
    for (int i = 0; i < n; ++i)
        if (v[i] != 0)
            ++c;
    return c;
}

// A fine-aggregate or coarse-aggregate line of the surface worksheet: symbol, corrected symbol, " = ", formula,
// numbers and result.
QString surfaceLine(const QString& col1, const QString& col2, const QString& formula, const QString& numbers,
                    const QString& result)
{
    return sheetPadLeftAligned(col1, 5) + sheetPadRightAligned(col2, 5) + u"   = "_s + formula + u" = "_s + numbers +
           u" = "_s + result;
}

} // namespace

TFieldCOMBIN::TFieldCOMBIN() : FontName(u"굴림체"_s), FontSize(8) {}

// Takes the 1-based admixture number and clamps it, so 0 writes AD1 and 12 writes AD10. The ratio
// is a fraction added on top of the admixture. Set it before Calc, since SplitSlots packs this
// array together with the admixtures and an index then means a position, not a slot.
void TFieldCOMBIN::SetAdDilution(int index, double ratio)
{
    if (index < 1)
        index = 1;
    if (index > 10)
        index = 10;
    AdDilution[index - 1] = ratio;
}

void TFieldCOMBIN::Calc()
{
    // The calculation rewrites caller fields as it goes (Input, BJ1, the water modes), so a second run would not
    // repeat the first: an engine serves one calculation.
    if (m_calculated)
        return;
    m_calculated = true;
    // Has to come before the steps below, which add the lines.
    for (FieldMixSheet* sheet : {&PicGrading, &PicSurface, &PicWater})
        sheet->setKeepTexts(worksheets);
    // R1, R2, RR, RT and their text counterparts work from these four members, so they are read
    // before any step rounds a value.
    m_mode1 = roundingMode(BJ1_DECIMAL1);
    m_mode2 = roundingMode(BJ1_DECIMAL2);
    m_modeRate = roundingMode(RATE_DECIMAL);
    m_modeShare = roundingMode(TN_DECIMALSIZE);

    // SplitSlots needs the sums, the coarse-aggregate count and the possibly replaced BJ1 that
    // Prepare leaves behind.
    Prepare();
    SplitSlots();
    GradingCorrect();
    // surfaceTotal starts from these two sums, so they are taken after grading and before the
    // surface step.
    GradedMix.SUM_S = GradedMix.S(1) + GradedMix.S(2) + GradedMix.S(3) + GradedMix.S(4);
    GradedMix.SUM_G = GradedMix.G(1) + GradedMix.G(2) + GradedMix.G(3) + GradedMix.G(4);
    SurfaceCorrect();
    // FinishResults reads the waters from CorrectedMix, so they must be copied there even when no
    // correction applies.
    if (BJ3 == u"단위수량보정안함"_s || SpecMix.SUM_W == 0) {
        for (int w = 1; w <= 3; ++w)
            CorrectedMix.W(w) = SpecMix.W(w);
    } else {
        WaterCorrect();
    }
    // FinishResults multiplies by M3_QTY once more. With 300 kg and a quantity of 6, Input already
    // holds 1800; without the reset the result would be 10800.
    if (M3 == kM3AfterSpec && M3_QTY != 0)
        M3_QTY = 1; // the quantity is already in Input
    FinishResults();
}

void TFieldCOMBIN::Prepare()
{
    // Copied before the scaling below, so InputCopy stays per cubic metre whatever M3 says.
    for (int i = 0; i < kSlotCount; ++i)
        InputCopy.Qty[i] = Input.Qty[i];
    fillSums(InputCopy);
    // Scaling here makes every later step round batch quantities rather than per-metre ones. A
    // zero quantity is skipped, which keeps Input intact, though FinishResults then still
    // multiplies by 0.
    if (M3 == kM3AfterSpec && M3_QTY != 0) {
        for (int i = 0; i < kSlotCount; ++i)
            Input.Qty[i] *= M3_QTY;
    }
    for (int k = 0; k < 4; ++k) {
        Abcd.A[k] = AbcdInput.A[k];
        Abcd.B[k] = AbcdInput.B[k];
        Abcd.C[k] = AbcdInput.C[k];
        Abcd.D[k] = AbcdInput.D[k];
    }
    fillSums(Input);

    AbcdInput.A_SUM = AbcdInput.A[0] + AbcdInput.A[1] + AbcdInput.A[2] + AbcdInput.A[3];
    AbcdInput.B_SUM = AbcdInput.B[0] + AbcdInput.B[1] + AbcdInput.B[2] + AbcdInput.B[3];
    // Only non-zero entries take part in the averages: 4, 0, 2, 0 averages to 6 / 2 = 3, not 1.5.
    const int na = countNonZero(AbcdInput.A, 4);
    const int nb = countNonZero(AbcdInput.B, 4);
    // A group without entries averages 0 instead of dividing by zero. If both averages are 0 the
    // test below is skipped and BJ1 stays. With averages 3 and 2.5 and TN_MIN 1, the gap of 0.5
    // switches grading off; a gap equal to TN_MIN does not.
    m_avgA = na ? roundDigits(3, AbcdInput.A_SUM / na) : 0.0;
    m_avgB = nb ? roundDigits(3, AbcdInput.B_SUM / nb) : 0.0;
    // Aggregates whose oversize and undersize nearly balance need no grading correction.
    if ((m_avgA != 0 || m_avgB != 0) && std::fabs(m_avgA - m_avgB) < TN_MIN)
        BJ1 = u"입도보정안함"_s;
    AbcdInput.C_SUM = AbcdInput.C[0] + AbcdInput.C[1] + AbcdInput.C[2] + AbcdInput.C[3];
    AbcdInput.D_SUM = AbcdInput.D[0] + AbcdInput.D[1] + AbcdInput.D[2] + AbcdInput.D[3];

    Input.CNT_C = countNonZero(Input.Qty + kC1, 3);
    // Covers W1 and W2 only. SplitSlots makes its own count for SpecMix and adds W3 there.
    Input.CNT_W = countNonZero(Input.Qty + kW1, 2);
    Input.CNT_B = countNonZero(Input.Qty + kB1, 3);
    Input.CNT_S = countNonZero(Input.Qty + kS1, 4);
    Input.CNT_G = countNonZero(Input.Qty + kG1, 4);
    Input.CNT_AD = countNonZero(Input.Qty + kAD1, 10);
}

// Shares are worked out first, while positions still match the caller's slot numbers that the
// ratios refer to; only then are the groups packed. Symbols, slot codes, grading data and dilution
// ratios have to move with their quantity, because later steps find them by position alone.
void TFieldCOMBIN::SplitSlots()
{
    // Water by usage ratio, in whole kilograms; the rounding remainder goes to the last water that has a share.
    const double* wbi = MixPer.W_BI;
    // Ratios that are all zero mean no split: the waters are then taken as entered.
    const bool waterSplit = wbi[0] + wbi[1] + wbi[2] != 0;
    // For a total of 170.5 at 60, 40 and 0 percent the shares round to 102 and 68; the remaining
    // 0.5 goes to W2, as W3 has no share, giving 68.5. The three therefore add up to the total,
    // and the last one may hold a fraction. If the ratios fall short of 100, the same step hands
    // over the gap.
    auto splitWater = [&](double total, double out[3]) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
            out[k] = roundBy(RoundingMode{RoundingMode::Kind::Digits, 0}, wbi[k] / 100 * total);
            sum += out[k];
        }
        const double rest = total - sum;
        if (rest != 0) {
            if (wbi[2] != 0)
                out[2] += rest;
            else if (wbi[1] != 0)
                out[1] += rest;
            else if (wbi[0] != 0)
                out[0] += rest;
        }
    };
    if (waterSplit) {
        double w[3];
        // InputCopy is split from its own per-metre total, since Input may already be scaled to
        // the batch.
        splitWater(InputCopy.SUM_W, w);
        for (int k = 0; k < 3; ++k)
            InputCopy.W(k + 1) = w[k];
        splitWater(Input.SUM_W, w);
        for (int k = 0; k < 3; ++k)
            SpecMix.W(k + 1) = w[k];
    } else {
        for (int k = 1; k <= 3; ++k)
            SpecMix.W(k) = Input.W(k);
    }

    // The modes of the usage ratios, read once for every share they round.
    const RoundingMode sRate = roundingMode(MixPer.S_RATE), gRate = roundingMode(MixPer.G_RATE);
    const double* sg = MixPer.SG_BI;
    // 60 and 40 percent of 800 give 480 and 320. Unlike the waters, no remainder is handed on, so
    // rounded shares may add up to slightly more or less than SUM_S.
    if (sg[0] + sg[1] + sg[2] + sg[3] != 0) {
        for (int k = 1; k <= 4; ++k)
            SpecMix.S(k) = roundBy(sRate, sg[k - 1] / 100 * Input.SUM_S);
    } else {
        for (int k = 1; k <= 4; ++k)
            SpecMix.S(k) = Input.S(k);
    }
    const double* bg = MixPer.BG_BI;
    // A single coarse aggregate ignores the ratios and keeps its full quantity: G2 alone with 1000
    // kg and a ratio of 40 would otherwise drop to 400. Among several, one with no input is passed
    // over and gets no share.
    if (bg[0] + bg[1] + bg[2] + bg[3] != 0 && Input.CNT_G != 1) {
        for (int k = 1; k <= 4; ++k)
            if (Input.G(k) != 0)
                SpecMix.G(k) = roundBy(gRate, bg[k - 1] / 100 * Input.SUM_G);
    } else {
        for (int k = 1; k <= 4; ++k)
            SpecMix.G(k) = Input.G(k);
    }

    // Compaction: the materials in use move to the front of their group.
    for (int i = 0; i < kSlotCount; ++i) {
        // Starts from the full list of names; packing then moves each name with its material,
        // which is how a position can be traced back to the caller's slot.
        SlotCode.Slot[i] = slotNames()[i];
        ResultText.Slot[i].clear();
    }

    // Simple groups whose values come from Input: cements, binders, admixtures.
    auto packFromInput = [&](int first, int n, double* dilution) {
        // p never runs ahead of k, so the in-place moves of codes and ratios overwrite nothing
        // still to be read. C1 = 0, C2 = 300, C3 = 50 becomes 300, 50, 0 with codes "C2", "C3" and
        // an empty one.
        int p = 0;
        for (int k = 0; k < n; ++k) {
            if (Input.Qty[first + k] == 0)
                continue;
            SpecMix.Qty[first + p] = Input.Qty[first + k];
            LblSpec.Slot[first + p] = LblInput.Slot[first + k];
            SlotCode.Slot[first + p] = SlotCode.Slot[first + k];
            if (dilution)
                dilution[p] = dilution[k];
            ++p;
        }
        // Codes and ratios that moved forward are still present at their old positions, so the
        // tail has to be cleared or a material would appear twice.
        for (int q = p; q < n; ++q) {
            SpecMix.Qty[first + q] = 0;
            LblSpec.Slot[first + q].clear();
            SlotCode.Slot[first + q].clear();
            if (dilution)
                dilution[q] = 0;
        }
        return p;
    };
    int used = packFromInput(kC1, 3, nullptr);
    if (used)
        SpecMix.CNT_C = used;

    // Waters W1, W2 (after the split); W3 keeps its slot.
    {
        // Reads SpecMix rather than Input, because the split may have given a share to a water
        // entered as zero or taken one away. InputCopy is packed by the same test so that both
        // lists keep the same water at the same position.
        int p = 0;
        for (int k = 0; k < 2; ++k) {
            if (SpecMix.Qty[kW1 + k] == 0)
                continue;
            SpecMix.Qty[kW1 + p] = SpecMix.Qty[kW1 + k];
            LblSpec.Slot[kW1 + p] = LblInput.Slot[kW1 + k];
            SlotCode.Slot[kW1 + p] = SlotCode.Slot[kW1 + k];
            InputCopy.Qty[kW1 + p] = InputCopy.Qty[kW1 + k];
            ++p;
        }
        for (int q = p; q < 2; ++q) {
            SpecMix.Qty[kW1 + q] = 0;
            LblSpec.Slot[kW1 + q].clear();
            SlotCode.Slot[kW1 + q].clear();
            InputCopy.Qty[kW1 + q] = 0;
        }
        if (p)
            SpecMix.CNT_W = p;
        // W3 is counted but not moved: with W1 empty and W2 and W3 in use, W2 moves to position 1,
        // W3 stays at 3 and the count is 2.
        if (SpecMix.W(3) != 0) {
            LblSpec.W(3) = LblInput.W(3);
            SpecMix.CNT_W = p + 1;
        } else {
            SlotCode.W(3).clear();
            LblSpec.W(3).clear();
            SpecMix.W(3) = 0;
            InputCopy.W(3) = 0;
        }
    }

    used = packFromInput(kB1, 3, nullptr);
    if (used)
        SpecMix.CNT_B = used;

    // Columns of the cross tables follow the aggregates of the other group that are in use.
    auto packColumns = [](double table[4][4], const double* inUse) {
        // Every row is packed by the same test, so a column means the same aggregate in all rows.
        // With G1 and G3 in use, the third column moves to the second and the last two become 0.
        for (int r = 0; r < 4; ++r) {
            int p = 0;
            for (int c = 0; c < 4; ++c) {
                if (inUse[c] == 0)
                    continue;
                table[r][p++] = table[r][c];
            }
            for (int q = p; q < 4; ++q)
                table[r][q] = 0;
        }
    };
    // Runs before packAggregates, which copies whole rows, so the tables in Abcd end up packed
    // both ways. The caller's tables in AbcdInput are changed too.
    packColumns(AbcdInput.G_IN_S, Input.Qty + kG1);
    packColumns(AbcdInput.S_IN_G, Input.Qty + kS1);

    // Fine and coarse aggregates with their grading data.
    auto packAggregates = [&](bool fine) {
        // One body serves both groups: these pointers select the a and c data for fine aggregates,
        // or b and d for coarse ones, so a change below affects both.
        const int first = fine ? kS1 : kG1;
        double* mainIn = fine ? AbcdInput.A : AbcdInput.B;
        double* moistIn = fine ? AbcdInput.C : AbcdInput.D;
        double* mainOut = fine ? Abcd.A : Abcd.B;
        double* moistOut = fine ? Abcd.C : Abcd.D;
        QString* mainModeIn = fine ? AbcdInput.A_DECIMAL : AbcdInput.B_DECIMAL;
        QString* moistModeIn = fine ? AbcdInput.C_DECIMAL : AbcdInput.D_DECIMAL;
        QString* mainModeOut = fine ? Abcd.A_DECIMAL : Abcd.B_DECIMAL;
        QString* moistModeOut = fine ? Abcd.C_DECIMAL : Abcd.D_DECIMAL;
        double(*crossIn)[4] = fine ? AbcdInput.G_IN_S : AbcdInput.S_IN_G;
        double(*crossOut)[4] = fine ? Abcd.G_IN_S : Abcd.S_IN_G;
        QString* printMainIn = fine ? LblInput.A_PRINT : LblInput.B_PRINT;
        QString* printMoistIn = fine ? LblInput.C_PRINT : LblInput.D_PRINT;
        QString* printMainOut = fine ? LblSpec.A_PRINT : LblSpec.B_PRINT;
        QString* printMoistOut = fine ? LblSpec.C_PRINT : LblSpec.D_PRINT;
        int* map = fine ? SpecMix.SMAP : SpecMix.GMAP;
        int p = 0;
        for (int k = 0; k < 4; ++k) {
            // Use is judged by the quantity after the split, not by the entered one.
            if (SpecMix.Qty[first + k] == 0)
                continue;
            SpecMix.Qty[first + p] = SpecMix.Qty[first + k];
            // The map is 1-based and 0 marks an empty position: with S2 and S3 in use it reads 2,
            // 3, 0, 0.
            map[p] = k + 1;
            mainOut[p] = mainIn[k];
            moistOut[p] = moistIn[k];
            mainModeOut[p] = mainModeIn[k];
            moistModeOut[p] = moistModeIn[k];
            for (int c = 0; c < 4; ++c)
                crossOut[p][c] = crossIn[k][c];
            LblSpec.Slot[first + p] = LblInput.Slot[first + k];
            printMainOut[p] = printMainIn[k];
            printMoistOut[p] = printMoistIn[k];
            SlotCode.Slot[first + p] = SlotCode.Slot[first + k];
            ++p;
        }
        for (int q = p; q < 4; ++q) {
            SpecMix.Qty[first + q] = 0;
            map[q] = 0;
            mainOut[q] = 0;
            moistOut[q] = 0;
            mainModeOut[q].clear();
            moistModeOut[q].clear();
            for (int c = 0; c < 4; ++c)
                crossOut[q][c] = 0;
            LblSpec.Slot[first + q].clear();
            printMainOut[q].clear();
            printMoistOut[q].clear();
            SlotCode.Slot[first + q].clear();
        }
        return p;
    };
    used = packAggregates(true);
    if (used)
        SpecMix.CNT_S = used;
    used = packAggregates(false);
    if (used)
        SpecMix.CNT_G = used;

    // The dilution ratios are packed along with the admixtures: if only AD3 is in use, its ratio
    // moves from index 2 to index 0, where FinishResults looks for it.
    used = packFromInput(kAD1, 10, AdDilution);
    if (used)
        SpecMix.CNT_AD = used;

    // "입도보정2" pairs S2 with G2: a single S2 or G2 keeps its own position.
    if (BJ1 == u"입도보정2"_s) {
        auto moveToSecond = [&](bool fine) {
            const int first = fine ? kS1 : kG1;
            const double count = fine ? SpecMix.CNT_S : SpecMix.CNT_G;
            // After packing, a lone S2 stands in position 1 and only its slot code still tells it
            // from S1, hence the test on the code.
            if (count != 1 || SlotCode.Slot[first] != (fine ? u"S2"_s : u"G2"_s))
                return;
            double* mainV = fine ? Abcd.A : Abcd.B;
            double* moistV = fine ? Abcd.C : Abcd.D;
            QString* printMain = fine ? LblSpec.A_PRINT : LblSpec.B_PRINT;
            QString* printMoist = fine ? LblSpec.C_PRINT : LblSpec.D_PRINT;
            // Leaves position 1 empty and position 2 in use, so later loops must skip zero
            // quantities and not stop at the first one.
            SpecMix.Qty[first + 1] = SpecMix.Qty[first];
            SpecMix.Qty[first] = 0;
            mainV[1] = mainV[0];
            mainV[0] = 0;
            moistV[1] = moistV[0];
            moistV[0] = 0;
            LblSpec.Slot[first + 1] = LblSpec.Slot[first];
            LblSpec.Slot[first].clear();
            printMain[1] = printMain[0];
            printMain[0].clear();
            printMoist[1] = printMoist[0];
            printMoist[0].clear();
            SlotCode.Slot[first + 1] = SlotCode.Slot[first];
            SlotCode.Slot[first].clear();
        };
        moveToSecond(true);
        moveToSecond(false);
    }

    // The totals are taken over from Input, not added up again from the rounded shares.
    SpecMix.SUM_C = Input.SUM_C;
    SpecMix.SUM_W = Input.SUM_W;
    SpecMix.SUM_B = Input.SUM_B;
    SpecMix.SUM_S = Input.SUM_S;
    SpecMix.SUM_G = Input.SUM_G;
    SpecMix.SUM_AD = Input.SUM_AD;
    Abcd.A_SUM = AbcdInput.A_SUM;
    Abcd.B_SUM = AbcdInput.B_SUM;
    Abcd.C_SUM = AbcdInput.C_SUM;
    Abcd.D_SUM = AbcdInput.D_SUM;

    // Done after the move to position 2 so that the rates follow the final positions. 480 of 800
    // gives 0.6; a zero total is skipped to avoid a division by zero.
    if (SpecMix.SUM_S != 0)
        for (int k = 1; k <= 4; ++k)
            SpecMix.SRATE[k - 1] = roundBy(sRate, SpecMix.S(k) / SpecMix.SUM_S);
    if (SpecMix.SUM_G != 0)
        for (int k = 1; k <= 4; ++k)
            SpecMix.GRATE[k - 1] = roundBy(gRate, SpecMix.G(k) / SpecMix.SUM_G);
}

// ---------------------------------------------------------------------------------------------------------------
// Surface water

long double TFieldCOMBIN::scaledHeight(int lines) const
{
    // The division y / kSheetTextHeight is an integer one and its truncation is part of the
    // result, so the height grows in uneven steps. Five lines give y = 80 and 80 / 11 = 7, hence
    // about 91.3; one line gives about 13.4 and none gives 0.4.
    const long double h = kSheetTextHeight;
    const long long y = (long long)lines * (kSheetTextHeight + 5);
    return 37.7953L / (h * 10) * (long double)(y / kSheetTextHeight) * 37.7953L + 0.4L;
}

// Turns the option name into independent choices for fine and coarse aggregates: by group total or
// one by one, and by which formula. Needs GradedMix with its sums, and the rates and moistures
// SplitSlots packed; leaves CorrectedMix, the surface symbols and the sheet height.
void TFieldCOMBIN::SurfaceCorrect()
{
    // Simple multiplies by (100 + moisture) / 100, Exact divides by (100 - moisture) / 100. For
    // 500 kg at 4 % that is 520 against about 520.83.
    enum class Form { None, Simple, Exact };
    Form form = Form::None;
    bool fineTotal = false, coarseTotal = false, coarseSimple = false, linesRule = false;
    if (BJ2 == u"표면수단식1"_s) {
        form = Form::Simple;
        linesRule = true;
    } else if (BJ2 == u"표면수단식2"_s) {
        form = Form::Simple;
        fineTotal = coarseTotal = true;
    } else if (BJ2 == u"표면수단식3"_s) {
        form = Form::Simple;
        fineTotal = true;
    } else if (BJ2 == u"표면수복식1"_s) {
        form = Form::Exact;
    } else if (BJ2 == u"표면수복식2"_s) {
        form = Form::Exact;
        fineTotal = coarseTotal = true;
    } else if (BJ2 == u"표면수복식3"_s) {
        form = Form::Exact;
        fineTotal = true;
        // The one mixed case: the fine total uses the exact formula while each coarse aggregate
        // uses the simple one.
        coarseSimple = true;
    }
    // An unknown option name ends here as well: the graded aggregates pass through, no line is
    // added and the height stays 0.
    if (form == Form::None) {
        for (int k = 1; k <= 4; ++k) {
            CorrectedMix.S(k) = GradedMix.S(k);
            CorrectedMix.G(k) = GradedMix.G(k);
        }
        return;
    }
    const bool exact = form == Form::Exact;
    if (fineTotal)
        surfaceTotal(true, exact);
    else
        surfacePerAggregate(true, exact);
    if (coarseTotal)
        surfaceTotal(false, exact);
    else
        surfacePerAggregate(false, coarseSimple ? false : exact);

    const int lines = PicSurface.rowCount();
    // The first option uses a fixed height per line: five lines need about 75.6, against about
    // 91.3 by scaledHeight.
    if (linesRule)
        PicSurfaceHeight = (long double)lines * 15.1181L;
    else
        PicSurfaceHeight = scaledHeight(lines);
}

// Corrects each aggregate with its own moisture. The result is computed from the same rounded
// operands that the worksheet line prints, so the printed arithmetic matches the stored value.
void TFieldCOMBIN::surfacePerAggregate(bool fine, bool exact)
{
    const QString& d1 = BJ2_DECIMAL1;
    const QString& d2 = BJ2_DECIMAL2;
    const RoundingMode m1 = roundingMode(d1), m2 = roundingMode(d2);
    const double n = roundBy(m1, 100);
    for (int i = 1; i <= 4; ++i) {
        // Presence is judged by SpecMix: an aggregate missing there gets no line, and its
        // CorrectedMix entry is left untouched.
        const double given = fine ? SpecMix.S(i) : SpecMix.G(i);
        if (given == 0)
            continue;
        const double moisture = fine ? Abcd.C[i - 1] : Abcd.D[i - 1];
        const QString& sym = fine ? LblSpec.S(i) : LblSpec.G(i);
        const QString& graded = fine ? LblGraded.S(i) : LblGraded.G(i);
        const QString& moistSym = fine ? LblSpec.C_PRINT[i - 1] : LblSpec.D_PRINT[i - 1];
        // The graded quantity is rounded by the grading mode, BJ1_DECIMAL2; the two surface modes
        // apply only to the factors and the result.
        const double g = R2(fine ? GradedMix.S(i) : GradedMix.G(i));
        // With moisture 3, 700 kg and no rounding loss, the simple form has k = 103 and gives 721,
        // the exact one has k = 97 and gives about 721.65.
        const double k = roundBy(m1, exact ? 100 - moisture : moisture + 100);
        double v;
        // The zero checks cover a factor that rounds to 0, and in the exact form a moisture of
        // 100; the result is then 0 and not infinity.
        if (!exact)
            v = n == 0 ? 0.0 : g * k / n;
        else
            v = k == 0 ? 0.0 : n * g / k;
        const double corrected = roundBy(m2, v);
        (fine ? CorrectedMix.S(i) : CorrectedMix.G(i)) = corrected;
        if (worksheets)
            if (worksheets)
                (fine ? LblSurface.S(i) : LblSurface.G(i)) = sym + u"p"_s;
        // The lambda captures this iteration's locals by reference, so it must not be run after
        // the iteration has ended.
        PicSurface.addLine([&]() -> QString {
            // As surfaceLine lays it out: the symbol, the corrected symbol, the formula, the numbers, the result.
            SheetLine l;
            l.padded(sym, 5, true);
            // The extra 1 leaves room for the "p": a symbol two cells wide gets 2 blanks, then
            // symbol and "p" fill the 5-cell column.
            l.blanks(5 - SheetLine::cells(sym) - 1);
            l << sym << u"p" << u"   = ";
            if (!exact) {
                l << graded << u" x (100 +" << moistSym << u") / 100 " << u" = ";
                l.number(m_mode2, g) << u" x ";
                l.number(m1, k) << u" / ";
                l.number(m1, n);
            } else {
                l << u"100 x " << graded << u" / (100 -" << moistSym << u") " << u" = ";
                l.number(m1, n) << u" x ";
                l.number(m_mode2, g) << u" / ";
                l.number(m1, k);
            }
            l << u" = ";
            l.number(m2, corrected);
            return l.text();
        });
    }
}

// Corrects the group sum once and then shares it out, instead of correcting each aggregate. The
// moisture is the sum of the group's entries, not their average: 3 and 2 count as 5.
void TFieldCOMBIN::surfaceTotal(bool fine, bool exact)
{
    const QString& d1 = BJ2_DECIMAL1;
    const QString& d2 = BJ2_DECIMAL2;
    const double moisture = fine ? Abcd.C_SUM : Abcd.D_SUM;
    const double g = RoundByMode(BJ1_DECIMAL2, fine ? GradedMix.SUM_S : GradedMix.SUM_G);
    const double n = RoundByMode(d1, 100);
    const double k = RoundByMode(d1, exact ? 100 - moisture : moisture + 100);
    double t;
    if (!exact)
        t = n == 0 ? 0.0 : g * k / n;
    else
        t = k == 0 ? 0.0 : n * g / k;
    // Rounded before it is shared out, so the shares derive from the total that the worksheet
    // shows.
    t = RoundByMode(d2, t);
    auto numbers = [&]() -> QString {
        if (!exact)
            return FormatByMode(BJ1_DECIMAL2, {}, g) + u" x "_s + FormatByMode(d1, {}, k) + u" / "_s +
                   FormatByMode(d1, {}, n);
        return FormatByMode(d1, {}, n) + u" x "_s + FormatByMode(BJ1_DECIMAL2, {}, g) + u" / "_s +
               FormatByMode(d1, {}, k);
    };
    const double count = fine ? SpecMix.CNT_S : SpecMix.CNT_G;
    const QString letter = fine ? u"S"_s : u"G"_s;
    // For 800 kg at moisture 5 the simple form gives a total of 840; rates of 0.6 and 0.4 then
    // give 504 and 336.
    if (count >= 2) {
        PicSurface.addLine([&]() -> QString {
            QString formula;
            if (fine)
                formula = exact ? u"100 x ∑Sg / (100-c) "_s : u"∑Sg x (100+c) /100 "_s;
            else
                formula = exact ? u"100 x ∑Gg / (100-d)"_s : u"∑Gg x (100+d) /100 "_s;
            return surfaceLine(letter, letter + u"p"_s, formula, numbers(), FormatByMode(d2, {}, t));
        });
        for (int i = 1; i <= 4; ++i) {
            const double given = fine ? SpecMix.S(i) : SpecMix.G(i);
            if (given == 0)
                continue;
            const double rate = fine ? SpecMix.SRATE[i - 1] : SpecMix.GRATE[i - 1];
            // The rate comes from the specified mix, so grading affects an aggregate here only
            // through the group sum. Each share is rounded by itself and the shares need not add
            // up to t exactly.
            const double corrected = RoundByMode(d2, rate * t);
            const QString& sym = fine ? LblSpec.S(i) : LblSpec.G(i);
            (fine ? CorrectedMix.S(i) : CorrectedMix.G(i)) = corrected;
            if (worksheets)
                if (worksheets)
                    (fine ? LblSurface.S(i) : LblSurface.G(i)) = sym + u"p"_s;
            PicSurface.addLine([&]() -> QString {
                const QString formula = (fine ? u"Spt x"_s : u"Gpt x"_s) + sym + (fine ? u" / ∑S"_s : u" / ∑G"_s);
                return surfaceLine(QString(), sym + u"p"_s, formula,
                                   FormatByMode(d2, {}, t) + u" x "_s + FormatByMode(RATE_DECIMAL, {}, rate),
                                   FormatByMode(d2, {}, corrected));
            });
        }
        return;
    }
    // One aggregate (or none): the total is that aggregate. It is written where the aggregate stands, which is
    // position 2 for a single S2 or G2 kept there for "입도보정2".
    int pos = 1;
    // If the group is empty the position stays 1, and a line is still added for it.
    for (int i = 1; i <= 4; ++i) {
        if ((fine ? SpecMix.S(i) : SpecMix.G(i)) != 0) {
            pos = i;
            break;
        }
    }
    const QString& sym = fine ? LblSpec.S(pos) : LblSpec.G(pos);
    const QString& graded = fine ? LblGraded.S(pos) : LblGraded.G(pos);
    (fine ? CorrectedMix.S(pos) : CorrectedMix.G(pos)) = t;
    if (worksheets)
        (fine ? LblSurface.S(pos) : LblSurface.G(pos)) = sym + u"p"_s;
    PicSurface.addLine([&]() -> QString {
        QString formula;
        if (fine)
            formula =
                exact ? QString(u"100 x "_s + graded + u" / (100-c) "_s) : QString(graded + u" x (100+c) /100 "_s);
        else
            formula = exact ? QString(u"100 x "_s + graded + u" / (100-d)"_s) : QString(graded + u" x (100+d) /100 "_s);
        return surfaceLine(letter, sym + u"p"_s, formula, numbers(), FormatByMode(d2, {}, t));
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Results

void TFieldCOMBIN::FinishResults()
{
    // 1 when the quantity was already worked into Input; otherwise this is where the per-metre mix
    // becomes the batch.
    const double q = M3_QTY;
    auto put = [&](int index, RoundingMode mode, double v) {
        // Text and number come from one call with one mode, so what is displayed and what is
        // summed later agree.
        ResultText.Slot[index] = formatAndRound(mode, v, &ResultMix.Qty[index]);
    };
    const RoundingMode whole = roundingMode(u"0"_s), unchanged{}, water = roundingMode(M3_DECIMAL1),
                       admixture = roundingMode(u"2"_s);
    // Cements, binders and admixtures are taken from SpecMix, waters and aggregates from
    // CorrectedMix.
    put(kC1, whole, SpecMix.C(1) * q);
    put(kC1 + 1, unchanged, SpecMix.C(2) * q);
    put(kC1 + 2, unchanged, SpecMix.C(3) * q);
    for (int w = 1; w <= 3; ++w) {
        put(kW1 + w - 1, water, CorrectedMix.W(w) * q);
        // Adds the rounded waters, so the sum matches the values displayed. It relies on starting
        // from 0, which holds because Calc runs only once.
        ResultMix.SUM_W += ResultMix.W(w);
    }
    for (int b = 1; b <= 3; ++b)
        put(kB1 + b - 1, unchanged, SpecMix.B(b) * q);
    for (int s = 1; s <= 4; ++s)
        put(kS1 + s - 1, whole, CorrectedMix.S(s) * q);
    for (int g = 1; g <= 4; ++g)
        put(kG1 + g - 1, whole, CorrectedMix.G(g) * q);
    for (int a = 1; a <= 10; ++a) {
        double v = SpecMix.AD(a) * q;
        // A ratio of 1.5 on 2 kg adds 3 kg, giving 5 kg for a quantity of 1. The ratio is found by
        // packed position, as SplitSlots left it.
        const double ratio = AdDilution[a - 1];
        if (ratio != 0)
            v = roundDigits(2, q * (SpecMix.AD(a) + SpecMix.AD(a) * ratio));
        put(kAD1 + a - 1, admixture, v);
    }

    // Admixtures count unless the option contains this text, so an empty or unknown option
    // includes them.
    const bool withAdmixtures = !TOTAL_AD.contains(u"포함안함"_s);
    auto unitMass = [&](const TCOMBIN_MIX& m) {
        double sum = 0;
        // Runs from the cements up to the last coarse aggregate, waters included.
        for (int i = kC1; i < kAD1; ++i)
            sum += m.Qty[i];
        if (withAdmixtures)
            for (int i = kAD1; i < kSlotCount; ++i)
                sum += m.Qty[i];
        // Shown to three decimals, cut after the first, then rounded to a whole kilogram.
        return roundDigits(0, shownThenCut(sum, 3, 1));
    };
    // The specified mass does not include the multiplication by M3_QTY done above, while the field
    // mass does. ResultMix must be complete by now.
    UnitMassSpec = unitMass(SpecMix);
    UnitMassField = unitMass(ResultMix);
}
