/*
 * Gives the field-mix tests a ready engine, a short UTF-8 conversion and a comparison of two
 * finished calculations. A test takes an engine from newEngine(), sets the correction names,
 * decimal modes and quantities it needs, calls Calc() and reads the results. sameResults() is
 * meant for two engines that had the same input and differ in the worksheets flag. The functions
 * are inline because several test sources include this header.
 */
#pragma once

#include "common/TestDb.h" // readable QString values in assertion messages
#include "fieldmix/engine/core/PAS_FCOMBIN.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

// A field-mix engine with symbols named after the slots ("S1", "G2", "a1", "d3"), one cubic metre, its worksheets
// and no corrections; tests set what they need on top.
inline std::unique_ptr<TFieldCOMBIN> newEngine()
{
    auto e = std::make_unique<TFieldCOMBIN>();
    // Symbols show up in the worksheet lines, so naming them after their slots lets a test tell
    // from the expected text which slot a term came from.
    for (int i = 0; i < fieldmix::kSlotCount; ++i)
        e->LblInput.Slot[i] = fieldmix::slotName(i);
    for (int k = 0; k < 4; ++k) {
        // Symbols count from 1 while the arrays count from 0, so index 0 holds a1.
        e->LblInput.A_PRINT[k] = QStringLiteral("a%1").arg(k + 1);
        e->LblInput.B_PRINT[k] = QStringLiteral("b%1").arg(k + 1);
        e->LblInput.C_PRINT[k] = QStringLiteral("c%1").arg(k + 1);
        e->LblInput.D_PRINT[k] = QStringLiteral("d%1").arg(k + 1);
    }
    e->M3_QTY = 1;
    // Worksheet texts are built just when this is set; tests that read lines() depend on it.
    e->worksheets = true;
    return e;
}

// Correction names and expected texts are narrow UTF-8 literals, often Korean, and must be decoded
// as such before they are compared or assigned.
inline QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Everything but the worksheets' texts and notation (LblGraded, LblSurface) of two calculations of one input, one
// with worksheets and one without: quantities, sums, counts, shares, texts of the results, symbols, slot codes, unit
// masses, row counts and heights.
inline ::testing::AssertionResult sameResults(const TFieldCOMBIN& a, const TFieldCOMBIN& b)
{
    // The order of this list gives the number in the failure messages: list 0 is InputCopy and
    // list 5 is ResultMix, the stages of the calculation in between.
    auto mixes = [](const TFieldCOMBIN& e) {
        return std::vector<const TCOMBIN_MIX*>{&e.InputCopy, &e.Input,        &e.SpecMix,
                                               &e.GradedMix, &e.CorrectedMix, &e.ResultMix};
    };
    const auto ma = mixes(a), mb = mixes(b);
    for (size_t k = 0; k < ma.size(); ++k) {
        const TCOMBIN_MIX &x = *ma[k], &y = *mb[k];
        // Values are compared exactly, without tolerance, since both runs should carry out the
        // same arithmetic. A NaN differs even from itself, so it fails here too.
        for (int i = 0; i < fieldmix::kSlotCount; ++i)
            if (x.Qty[i] != y.Qty[i])
                return ::testing::AssertionFailure() << "list " << k << " slot " << i;
        for (int i = 0; i < 4; ++i)
            if (x.SMAP[i] != y.SMAP[i] || x.GMAP[i] != y.GMAP[i] || x.SRATE[i] != y.SRATE[i] ||
                x.GRATE[i] != y.GRATE[i])
                return ::testing::AssertionFailure() << "list " << k << " map or share " << i;
        // Sums and counts share one array to be compared in a single loop: index 0 to 5 is a sum,
        // 6 to 11 a count. Both arrays must keep the same order.
        const double sx[] = {x.SUM_C,         x.SUM_W, x.SUM_B, x.SUM_S, x.SUM_G, x.SUM_AD,
                             double(x.CNT_C), x.CNT_W, x.CNT_B, x.CNT_S, x.CNT_G, x.CNT_AD};
        const double sy[] = {y.SUM_C,         y.SUM_W, y.SUM_B, y.SUM_S, y.SUM_G, y.SUM_AD,
                             double(y.CNT_C), y.CNT_W, y.CNT_B, y.CNT_S, y.CNT_G, y.CNT_AD};
        for (size_t i = 0; i < std::size(sx); ++i)
            if (sx[i] != sy[i])
                return ::testing::AssertionFailure() << "list " << k << " sum or count " << i;
    }
    const TLBL_COMBIN* la[] = {&a.LblSpec, &a.SlotCode, &a.ResultText};
    const TLBL_COMBIN* lb[] = {&b.LblSpec, &b.SlotCode, &b.ResultText};
    for (size_t k = 0; k < std::size(la); ++k)
        for (int i = 0; i < fieldmix::kSlotCount; ++i)
            if (la[k]->Slot[i] != lb[k]->Slot[i])
                return ::testing::AssertionFailure()
                       << "texts " << k << " slot " << i << ": " << la[k]->Slot[i].toStdString() << " / "
                       << lb[k]->Slot[i].toStdString();
    for (int i = 0; i < 4; ++i)
        if (a.Abcd.IPDO3_A[i] != b.Abcd.IPDO3_A[i] || a.Abcd.IPDO3_B[i] != b.Abcd.IPDO3_B[i])
            return ::testing::AssertionFailure() << "grading-3 texts " << i;
    if (a.UnitMassSpec != b.UnitMassSpec || a.UnitMassField != b.UnitMassField || a.SSP != b.SSP ||
        a.SludgeConc != b.SludgeConc || a.SludgeSolids != b.SludgeSolids)
        return ::testing::AssertionFailure() << "unit masses or sludge";
    // Uses rowCount() and not the stored rows, because a run without worksheets still counts its
    // rows but keeps no texts.
    if (a.PicGrading.rowCount() != b.PicGrading.rowCount() || a.PicSurface.rowCount() != b.PicSurface.rowCount() ||
        a.PicWater.rowCount() != b.PicWater.rowCount())
        return ::testing::AssertionFailure() << "row counts";
    if (a.PicGradingHeight != b.PicGradingHeight || a.PicSurfaceHeight != b.PicSurfaceHeight ||
        a.PicWaterHeight != b.PicWaterHeight)
        return ::testing::AssertionFailure() << "heights";
    return ::testing::AssertionSuccess();
}
