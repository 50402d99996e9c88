/*
 * Builds the grid layouts that the day plan editors and the dispatch screens are drawn from; no
 * data is read here. A layout without inputs is built once, on the first call, and handed out as a
 * reference to that one shared object. A layout that depends on the caller's callback or lists is
 * built anew on each call and returned by value, so two callers never share it.
 */
#include "shipping/erpplan/core/PlanDayGrids.h"

#include "framework/core/GridAccess.h"
#include "shipping/erpplan/core/ChulhacrDay.h"
#include "shipping/erpplan/core/ErpPlanDay.h"

namespace shipping {

// Both editors keep the grids' plain behaviour: Enter, Space and the current cell as the grid has them.
using recordLayout::plainGrid;

const GridLayout& planDayHeader_Layout()
{
    static const GridLayout l = [] {
        GridLayout g = plainGrid(QStringLiteral("a_gr"), GridKind::Header);
        g.rows = 1;
        FieldLayout day =
            recordLayout::headerField(QStringLiteral("ORD_DT"), 2, 0, QStringLiteral("일자"), FieldStore::Shown);
        day.editor = FieldEditor::LookupOnly;
        g.fields << day;
        return g;
    }();
    return l;
}

const GridLayout& erpPlanRows_Layout()
{
    static const GridLayout l = [] {
        GridLayout g = plainGrid(QStringLiteral("b_gr"), GridKind::Rows);
        // The fields are declared in the order ErpPlan_EditableColumns gives.
        for (const QString& name : ErpPlan_EditableColumns()) {
            FieldLayout f = recordLayout::columnField(name);
            // These three take a value only from their list, so typing is shut off with
            // LookupOnly; the other editable columns accept both typing and the picker.
            const bool pickedOnly = name == QStringLiteral("혼화제명") || name == QStringLiteral("배합출력") ||
                                    name == QStringLiteral("회수수적용");
            f.editor = pickedOnly ? FieldEditor::LookupOnly : FieldEditor::Lookup;
            if (name == QStringLiteral("염화물량"))
                f.colour = FieldColour::Plain;
            g.fields << f;
        }
        return g;
    }();
    return l;
}

// The callback is copied into the cell predicates and asked again whenever one runs, so opening or
// closing a day needs no new layout. Whatever dayOpen captures must outlive the grid that uses the
// layout.
GridLayout chulhacrRows_Layout(std::function<bool()> dayOpen)
{
    GridLayout g = plainGrid(QStringLiteral("b_gr"), GridKind::Rows);
    const auto inPlan = [dayOpen](const QcGridModel& grid, int, int row) {
        return dayOpen() && !Grid_GetCellByCol(grid, QStringLiteral("DISPLAYNO"), row).trimmed().isEmpty();
    };
    for (const ChulhacrColumn& c : Chulhacr_Columns()) {
        // Latin-1 decoding suits plain ASCII column names; a Korean name in this table would be
        // garbled and would need fromUtf8, as in dispatchList_Layout.
        FieldLayout f = recordLayout::columnField(QString::fromLatin1(c.name));
        if (!c.editable) {
            f.readOnly = true;
        } else if (f.name == QStringLiteral("SETMARKNUM")) {
            f.editableWhen = inPlan;
            // Answers false for every cell, so the set number stays unshaded even in rows where
            // inPlan refuses typing.
            f.greyWhen = [](const QcGridModel&, int, int) { return false; };
        } else {
            f.editor = FieldEditor::Lookup;
            f.editableWhen = inPlan;
        }
        g.fields << f;
    }
    return g;
}

GridLayout dispatchConditions_Layout(const QStringList& orders, const QStringList& plants)
{
    GridLayout g = plainGrid(QStringLiteral("in_t_gr"), GridKind::Header);
    g.rows = 1;
    FieldLayout day =
        recordLayout::headerField(QStringLiteral("ORD_DT"), 1, 0, QStringLiteral("출하일자"), FieldStore::Shown);
    day.editor = FieldEditor::LookupOnly;
    FieldLayout order =
        recordLayout::headerField(QStringLiteral("ORD_SUNBUN"), 3, 0, QStringLiteral("예정정렬"), FieldStore::Shown);
    order.editor = FieldEditor::Choice;
    order.items = orders;
    FieldLayout plant =
        recordLayout::headerField(QStringLiteral("BP"), 5, 0, QStringLiteral("BP구분"), FieldStore::Shown);
    plant.editor = FieldEditor::Choice;
    plant.items = plants;
    g.fields << day << order << plant;
    return g;
}

const GridLayout& dispatchList_Layout()
{
    static const GridLayout l = [] {
        GridLayout g = plainGrid(QString(), GridKind::Rows);
        g.editing = false;
        for (const char* name : {"예정량", "출하량", "잔량", "회수", "배차간격"})
            g.fields << recordLayout::columnField(QString::fromUtf8(name), FieldStore::Shown,
                                                  Qt::AlignRight | Qt::AlignVCenter);
        return g;
    }();
    return l;
}

} // namespace shipping
