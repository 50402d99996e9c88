#pragma once

// How one cell of a grid behaves for the user, as a short text: "fixed", or whether it is typed ("typed"/"locked"),
// its editor, its mask, its shading and its alignment. Tests of a form's cell rules compare these texts in a table, so
// a change in how the cells are wired (hook by hook, or from a declared layout) must keep every cell as it was.
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QString>

namespace qctest {

inline QString editorName(GridEditor e)
{
    switch (e) {
    case GridEditor::Default:
        return QStringLiteral("default");
    case GridEditor::None:
        return QStringLiteral("none");
    case GridEditor::Text:
        return QStringLiteral("text");
    case GridEditor::Float:
        return QStringLiteral("number");
    case GridEditor::Combo:
        return QStringLiteral("combo");
    case GridEditor::ComboList:
        return QStringLiteral("choice");
    case GridEditor::Spin:
        return QStringLiteral("spin");
    case GridEditor::Date:
        return QStringLiteral("date");
    case GridEditor::Mask:
        return QStringLiteral("mask");
    case GridEditor::Time:
        return QStringLiteral("time");
    case GridEditor::Memo:
        return QStringLiteral("memo");
    case GridEditor::Ellipsis:
        return QStringLiteral("ellipsis");
    case GridEditor::EllipsisReadOnly:
        return QStringLiteral("pick");
    case GridEditor::Check:
        return QStringLiteral("check");
    case GridEditor::Radio:
        return QStringLiteral("radio");
    case GridEditor::Custom:
        return QStringLiteral("custom");
    }
    return QStringLiteral("?");
}

inline QString colourName(const QColor& c)
{
    if (!c.isValid())
        return QString();
    if (c == cellColours::kYellow)
        return QStringLiteral("yellow");
    if (c == cellColours::kGrey)
        return QStringLiteral("grey");
    if (c == cellColours::kAqua)
        return QStringLiteral("aqua");
    return c.name();
}

// "fixed" | "typed choice[A|B] mask=####-##-## bg=yellow fg=#ff0000 align=4"; the parts a cell does not have are left
// out (no items, no mask, the grid's own colours, the cell's own alignment).
inline QString cellRule(QcGrid* grid, int col, int row)
{
    if (grid->cellFixed(col, row))
        return QStringLiteral("fixed");
    QStringList items;
    const GridEditor e = grid->editorKind(col, row, &items);
    QString s = (grid->cellEditable(col, row) ? QStringLiteral("typed ") : QStringLiteral("locked ")) + editorName(e);
    if (!items.isEmpty())
        s += u'[' + items.join(u'|') + u']';
    // A mask counts where the grid uses one: typed through it, or read as a date when a typed cell holds one.
    const bool masked = e == GridEditor::Mask || e == GridEditor::Time || e == GridEditor::Ellipsis ||
                        e == GridEditor::Text || e == GridEditor::Default;
    if (masked && grid->getEditMask) {
        const QString mask = grid->getEditMask(col, row);
        if (!mask.isEmpty())
            s += QStringLiteral(" mask=") + mask;
    }
    QcGrid::CellStyle style;
    if (const GridCellProps* p = grid->model()->propsIfAny(col, row); p && p->color.isValid())
        style.background = p->color;
    if (grid->getCellColor)
        grid->getCellColor(col, row, style);
    if (style.background.isValid())
        s += QStringLiteral(" bg=") + colourName(style.background);
    if (style.foreground.isValid())
        s += QStringLiteral(" fg=") + colourName(style.foreground);
    if (grid->getAlignment) {
        const int a = grid->getAlignment(col, row);
        if (a != 0)
            s += QStringLiteral(" align=") + QString::number(a);
    }
    return s;
}

} // namespace qctest
