#include "master/core/StandardGrids.h"

namespace standardGrids {

namespace {

FieldLayout column(const QString& name, FieldEditor editor = FieldEditor::Default)
{
    FieldLayout f;
    f.name = name;
    f.editor = editor;
    return f;
}

FieldLayout fixedColumn(const QString& name)
{
    FieldLayout f = column(name);
    f.fixed = true;
    return f;
}

// A cell typed only on a product's row (one whose first column holds its code) and never shaded elsewhere: the rows
// below the products stay white as the grid draws them.
FieldLayout productCell(const QString& name, int codeCol, FieldEditor editor = FieldEditor::Default)
{
    FieldLayout f = column(name, editor);
    f.editableWhen = [codeCol](const QcGridModel& g, int, int row) { return !g.cellText(codeCol, row).isEmpty(); };
    f.greyWhen = [](const QcGridModel&, int, int) { return false; };
    return f;
}

GridLayout standardsGrid(const QString& grid)
{
    return recordLayout::plainGrid(grid); // Space ticks a tick box
}

} // namespace

GridLayout materialSieves_Layout()
{
    GridLayout g = standardsGrid(QStringLiteral("a_gr"));
    g.markCurrent = true;
    g.captionAlign = Qt::AlignCenter;
    FieldLayout tick = column(QStringLiteral("CUYN_*"), FieldEditor::Check);
    tick.enterEdits = true; // a tick takes Space; Enter leaves the cursor on it
    FieldLayout range = column(QStringLiteral("C_*"), FieldEditor::Custom);
    range.enterEdits = true;
    g.fields = {fixedColumn(QStringLiteral("규격명")), fixedColumn(QStringLiteral("사용자명")), tick, range};
    return g;
}

GridLayout materialStandards_Layout(int firstGradeRow)
{
    GridLayout g = standardsGrid(QStringLiteral("a_gr"));
    g.captionAlign = Qt::AlignCenter;
    FieldLayout any = column(QStringLiteral("*"));
    any.editableWhen = [firstGradeRow](const QcGridModel& m, int, int row) {
        return row >= firstGradeRow && row <= m.rowCount() - 2; // the last row holds the allowance marks
    };
    any.greyWhen = [](const QcGridModel&, int, int) { return false; };
    g.fields = {fixedColumn(QStringLiteral("규격명")), any};
    return g;
}

GridLayout productSieves_Layout()
{
    GridLayout g = standardsGrid(QStringLiteral("a_gr"));
    FieldLayout limits = productCell(QStringLiteral("*"), 0, FieldEditor::Custom);
    limits.enterEdits = true;
    g.fields = {productCell(QStringLiteral("CUYN_*"), 0, FieldEditor::Check), limits};
    return g;
}

GridLayout productStandards_Layout(const QString& grid, bool markCurrent)
{
    GridLayout g = standardsGrid(grid);
    g.markCurrent = markCurrent;
    FieldLayout name = column(QStringLiteral("PROD_NM"));
    name.readOnly = true;
    name.colour = FieldColour::Plain;
    g.fields = {name, productCell(QStringLiteral("UYN"), 1, FieldEditor::Check), productCell(QStringLiteral("*"), 1)};
    return g;
}

} // namespace standardGrids
