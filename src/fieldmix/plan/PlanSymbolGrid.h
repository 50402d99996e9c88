#pragma once

#include <QString>

#include <functional>

class QcGrid;

// The print-symbol grid of the plan form (TCView_GR, tab "출력기호 및 배합"): rows 구분, "출력기호", "시방배합",
// "현장배합"; columns 구분 and the 27 material slots C1 … AD10 (PlanMixView_Columns). The user types the symbol under
// which a slot prints; it goes into the current grading row, in the print-symbol column of that slot
// (fieldmix::planSymbolColumn), and reaches the certificate when that row's field mix is next computed.

namespace fieldmix {

struct PlanSymbolGridHooks
{
    // Whether the grading list takes edits now (the symbols are editable only while it does).
    std::function<bool()> gradingEnabled;
    // A typed symbol: the grading row's column (LBL_CEMENT1 … LBL_AD10) and the text. The form writes it into the
    // current grading row and marks the day, the delivery and the grading row changed.
    std::function<void(const QString& column, const QString& text)> symbolTyped;
};

// Installs the grid's editing, colours, alignment and validation.
void PlanSymbolGrid_Install(QcGrid& grid, const PlanSymbolGridHooks& hooks);

} // namespace fieldmix
