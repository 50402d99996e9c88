/*
 * Edits the aggregate grid's rows in place, reaching named cells by column name and leaving row 0
 * out, so the row loops start at 1. A delete takes two calls: numberAndTick collects the ticked
 * rows in ascending order, and removeRows depends on that order. The print symbols and the
 * material choice work on their own and only write cells.
 */
#include "plant/aggregate/core/AggregateRowEdits.h"

#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ItemTree.h"
#include "plant/aggregate/core/AggregateMoisture.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace aggregateGrids {

namespace {

// The option-set column of a symbol's print symbol; empty for a symbol without one.
QString slotOf(const QString& symbol)
{
    // A fine symbol is its own column name in the option set; only the coarse ones need the table
    // below.
    if (AggregateSymbol_IsFine(symbol))
        return symbol;
    static const QHash<QString, QString> coarse{{"25G", "G1"}, {"40G", "G2"}, {"20G", "G3"}, {"13G", "G4"}};
    return coarse.value(symbol);
}

} // namespace

QString printSymbol(const ProcessOptionSet& set, const QString& symbol, const QString& current)
{
    const QString slot = slotOf(symbol);
    // Returning current keeps the text already in the cell for a symbol that has no column.
    if (slot.isEmpty())
        return current;
    const QString v = set.value(slot);
    return v.trimmed().isEmpty() ? symbol : v;
}

void applyPrintSymbols(QcGridModel& d, const ProcessOptionSet& set)
{
    for (int r = 1; r < d.rowCount(); ++r)
        Grid_SetCellByCol(
            d, u"출력기호"_s, r,
            printSymbol(set, Grid_GetCellByCol(d, u"AGG_MARK"_s, r), Grid_GetCellByCol(d, u"출력기호"_s, r)));
}

TickedRows numberAndTick(QcGridModel& d)
{
    TickedRows out;
    for (int r = 1; r < d.rowCount(); ++r) {
        Grid_SetCellByCol(d, u"ORDNO"_s, r, QString::number(r));
        if (!d.isChecked(1, r))
            continue;
        // Rows are gathered from top to bottom, the order removeRows needs; a ticked row without a
        // saved code appears here but not in savedCodes.
        out.rows << r;
        const QString sub = Grid_GetCellByCol(d, u"SUB_IN_CD"_s, r);
        if (!sub.trimmed().isEmpty())
            out.savedCodes << sub;
    }
    return out;
}

void removeRows(QcGridModel& d, const QList<int>& rows)
{
    // Going from the last index to the first keeps the remaining ones valid: with rows 2 and 4,
    // removing 2 first would move row 4 to 3.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        d.removeRows(rows[i], 1);
    if (d.rowCount() < 2) {
        d.setRowCount(2);
        d.addCheckBox(1, 1, false);
    }
}

bool chooseMaterial(QcGridModel& d, int row, const TNodeITEMGP& node, bool fineTree)
{
    const QString grade = materialGradeText(node.ITEM_NM, node.ITEMG_NM);
    auto set = [&d, row](const QString& column, const QString& text) { Grid_SetCellByCol(d, column, row, text); };
    if (QString::number(node.ITEM_CD) == Grid_GetCellByCol(d, u"ITEM_CD"_s, row)) {
        if (fineTree) {
            set(u"규격명"_s, grade);
            set(u"ITEM_NM"_s, node.ITEM_NM);
        }
        return false;
    }
    set(u"규격명"_s, grade);
    set(u"ITEM_CD"_s, QString::number(node.ITEM_CD));
    set(u"ITEMG_CD"_s, QString::number(node.ITEMG_CD));
    set(u"ITEMG_NM"_s, node.ITEMG_NM);
    set(u"ITEM_NM"_s, node.ITEM_NM);
    return true;
}

} // namespace aggregateGrids
