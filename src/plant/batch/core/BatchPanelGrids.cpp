#include "plant/batch/core/BatchPanelGrids.h"

#include "plant/batch/core/BatchAnalysis.h"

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
