#include "plant/batch/core/BatchPanelGrids.h"

#include "framework/core/GridAccess.h"
#include "plant/batch/core/BatchAnalysis.h"
#include "widgets/core/QcGridModel.h"

namespace batchpanel {

GridLayout dayStripLayout()
{
    GridLayout g;
    g.grid = QStringLiteral("in_t_gr");
    g.rows = 1;
    g.colWidths = {70, 100, 70, 50};
    FieldLayout day = recordLayout::headerField(QStringLiteral("출하일자"), 1, 0, QStringLiteral("출하일자"),
                                                FieldStore::Shown);
    day.editor = FieldEditor::LookupOnly;
    day.lookup.kind = kDayLookup;
    day.labelAlign = Qt::AlignCenter;
    FieldLayout plant =
        recordLayout::headerField(QStringLiteral("BP"), 3, 0, QStringLiteral("B/P구분"), FieldStore::Shown);
    plant.editor = FieldEditor::Choice;
    plant.items = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    plant.text = QStringLiteral("A");
    plant.labelAlign = Qt::AlignCenter;
    g.fields = {day, plant};
    return g;
}

GridLayout batchGridLayout(const QString& grid)
{
    GridLayout g;
    g.grid = grid;
    g.kind = GridKind::Rows;
    g.editing = false;
    g.markCurrent = false; // the batches' colouring marks the current cell itself
    g.spaceOpensLookup = false;
    return g;
}

void appendBatchRows(QcGridModel& grid, const QList<batchrecord::GridRow>& rows)
{
    if (rows.isEmpty())
        return;
    // Each row lands on cells that are empty: only its texts are written, by column, without a look-up by name.
    auto write = [&grid](int row, const batchrecord::GridRow& texts) {
        for (int c = 0; c < int(texts.size()); ++c)
            if (!texts[c].isEmpty())
                grid.setCellText(c, row, texts[c]);
    };
    qsizetype next = 0;
    if (grid.rowCount() == 2 && Grid_GetCellByCol(grid, QStringLiteral("GUBUN"), 1).isEmpty() &&
        grid.cellText(1, 1).isEmpty() && Grid_GetCellByCol(grid, QStringLiteral("P_TIME"), 1).isEmpty())
        write(1, rows[next++]);
    int row = grid.rowCount();
    grid.setRowCount(row + int(rows.size() - next));
    for (; next < rows.size(); ++next)
        write(row++, rows[next]);
}

GridLayout criteriaLayout()
{
    GridLayout g;
    g.grid = QStringLiteral("Ocha_gr");
    g.kind = GridKind::Rows;
    g.spaceOpensLookup = false;
    g.currentOverGrey = true;
    FieldLayout caption = recordLayout::columnField(QStringLiteral("GUBUN"), FieldStore::Computed);
    g.fields << caption;
    for (const QString& c : batchrecord::materialColumns()) {
        FieldLayout f = recordLayout::columnField(c);
        f.editor = FieldEditor::Number;
        g.fields << f;
    }
    return g;
}

FieldLookup approverLookup()
{
    FieldLookup l;
    l.kind = QStringLiteral("pop");
    l.source = QStringLiteral("결재자");
    l.find = LookupFind::Prepare;
    l.locate = QStringLiteral("MER_CD");
    l.nameColumn = QStringLiteral("MER");
    return l;
}

} // namespace batchpanel
