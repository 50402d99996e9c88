#pragma once

#include "fieldmix/engine/core/FieldMixInput.h"
#include "plant/weighing/core/WeighingSlots.h"

#include <QString>
#include <array>

// Spreading one weighing over the aggregate rows and the analysis, and what the analysis shows of it.

namespace weighing {

// The first column whose text is no number; the cells before it are written.
using FillStatus = CellStatus;

// A weighing's cell as the weighing grid shows it when loaded: the specified admixtures (CB1_AD…) "#0.00", every
// other column as stored.
QString loadedCellText(const QString& column, const QString& text);

// The aggregate rows of a weighing: item, name (item name, or "item/group" when the names differ), the 5-mm values,
// moistures and cross contents formatted by the item's digit rules ("0000000002", "0000000137" through the item
// rule; an aggregate without an item code keeps the rule cells it had), symbols, usage ratios. Under "입도보정4"
// only S1 keeps an a and G1 a b.
FillStatus FillAggregateGrid(const WeighingRow& row, const QString& bj1, const FieldMixItemRule& itemRule,
                             AggregateRows& rows);

// How a check fills its analysis where checks differ. The defaults are the weighing inspections'.
struct AnalysisFillRules
{
    QString admixturePattern = QStringLiteral("#0.00"); // the batch's specified admixtures
    bool setSymbolsWhenBlank = true;                    // a weighing without any symbol shows the set's symbols
    // Aggregates and admixtures take their tolerance always led by "±" (a blank one shows "±" alone); cement, binder
    // and water stay as toleranceText shows them.
    bool signedAggregateTolerances = false;
};

// The analysis of a weighing: every row emptied, then per slot the symbol, the specified mix per m3 (also BW1-BW3
// for the waters), the batch's specified mix (× M3, 1 when 0: "#0.###", admixtures "#0.00"), the weighed mass and
// the set's tolerance (toleranceText). A weighing without any symbol shows the set's symbols.
FillStatus FillAnalysisGrid(const WeighingRow& row, const WeighingOptions& options, WeighingAnalysis& analysis,
                            const AnalysisFillRules& rules = {});

// The weighing's own symbols, or when all 27 are blank those of the set (written into the row). True when the
// row changed.
bool applyDefaultSymbols(WeighingRow& row, const WeighingOptions& options);

// Which slot columns of the analysis show: a slot with a batch specified mix, and a water with a field mix.
std::array<bool, kSlotCount> usedSlotColumns(const WeighingAnalysis& analysis);

} // namespace weighing
