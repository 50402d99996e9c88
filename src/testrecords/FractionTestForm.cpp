/*
 * Shows and edits a test record whose readings lie in grids of size fractions or classes, on top
 * of what TestRecordForm does. A cell tagged 100 holds a record field whose name is in the cell's
 * hint; recordValue and setRecordValue find a field by that pair. familySetup sets the grid
 * options and then has the subclass lay the grids out, recordClear and recordShow empty and fill
 * them, and edits in grids wired by wireTestGrid run Record_Calc. testGrids() must therefore
 * return existing grids from familySetup on.
 */
#include "testrecords/FractionTestForm.h"

#include "framework/FormUtils.h"
#include "framework/GridHooks.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ReadingCheck.h"
#include "qcdb/core/RowSet.h"
#include "testrecords/ChoiceStrip.h"
#include "testrecords/core/MaterialTestGrids.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordQueries.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"
#include "widgets/core/CellValue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QColor kPanel(236, 233, 216);

} // namespace

FractionTestForm::FractionTestForm(const TestRecordDef& def, QWidget* parent) : TestRecordForm(def, parent)
{
    // The standard sits beside the choice; a test without a choice shows it on a strip of its own under the header.
    QWidget* strip = d_gr;
    // Either strip ends in a stretch, as ChoiceStrip builds its row the same way; the inserts
    // below rely on that last item and on the QHBoxLayout.
    if (!strip) {
        strip = new QWidget(Panel1);
        strip->setObjectName(QStringLiteral("d_gr"));
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(4, 2, 4, 2);
        row->addStretch(1);
        auto* body = bodyLayout();
        body->insertWidget(body->indexOf(a_gr) + 1, strip);
    }
    auto* row = static_cast<QHBoxLayout*>(strip->layout());
    auto* caption = new QLabel(QStringLiteral(" 품질기준 "), strip);
    caption->setObjectName(QStringLiteral("INSPTST_TITLE"));
    caption->setAutoFillBackground(true);
    QPalette p = caption->palette();
    p.setColor(QPalette::Window, kPanel);
    caption->setPalette(p);
    standardCell = new QLineEdit(strip);
    standardCell->setObjectName(QStringLiteral("INSPTITEM_ST1"));
    standardCell->setReadOnly(true);
    standardCell->setFocusPolicy(Qt::NoFocus);
    standardCell->setFixedWidth(200);
    QPalette g = standardCell->palette();
    g.setColor(QPalette::Base, cellColours::kGrey);
    standardCell->setPalette(g);
    // Both go in just before the stretch: with a title and three radios the row has five items, so
    // the caption lands at 4 and, with six items then, the cell at 5.
    row->insertWidget(row->count() - 1, caption);
    row->insertWidget(row->count() - 1, standardCell);
    wireLook(c_gr);
}

QString FractionTestForm::shownStandard() const
{
    return standardCell->text();
}

// Collects the shown, editable cells tagged 100 of the judged grids, then returns the first empty
// one that is needed, in grid, row and column order. With M1 typed in a row and M2 empty, M2 is
// reported; a row with neither typed passes as long as its grid holds some reading elsewhere and
// everyShownInputNeeded() is false.
TestRecordDef::ReadingGaps FractionTestForm::readingGaps() const
{
    struct Input
    {
        QcGrid* grid;
        int col;
        int row;
        bool there;
    };
    QList<Input> inputs;
    bool anyTyped = false;
    for (QcGrid* g : judgedGrids()) {
        const QcGridModel& m = *g->model();
        for (int r = m.fixedRows(); r < m.rowCount(); ++r) {
            if (m.rowHeight(r) <= 0)
                continue;
            for (int c = 0; c < m.colCount(); ++c) {
                if (m.colWidth(c) <= 0 || m.cellTag(c, r) != 100 || m.isReadOnly(c, r))
                    continue;
                const bool there = readingCheck::readingOf(m.cellText(c, r)) != readingCheck::Reading::Missing;
                inputs.append({g, c, r, there});
                anyTyped = anyTyped || there;
            }
        }
    }
    TestRecordDef::ReadingGaps out;
    // A record with no reading at all reports no gap.
    if (!anyTyped)
        return out;
    // The masses before and after the test (m1, m2) make a fraction tested: its grading mass and both of them are
    // then needed. A fraction with its grading mass alone is one the test leaves out.
    const auto tested = [](const Input& x) {
        const QString col = x.grid->model()->columnHeaders().value(x.col);
        return col == QStringLiteral("M1") || col == QStringLiteral("M2");
    };
    for (const Input& in : inputs) {
        if (in.there)
            continue;
        bool needed = everyShownInputNeeded();
        bool gridTyped = false;
        for (const Input& other : inputs) {
            if (other.grid != in.grid || !other.there)
                continue;
            gridTyped = true;
            needed = needed || (other.row == in.row && tested(other));
        }
        // A grid of its own method with nothing typed is wanted as a whole.
        if (needed || !gridTyped) {
            out.missing = in.grid->captionOf(in.col, in.row);
            return out;
        }
    }
    return out;
}

void FractionTestForm::wireLook(QcGrid* grid)
{
    // A cell is named by the size fraction or class row it lies in and the caption over its column
    // ("15~20mm 각 입자별 연석질량(g) m2").
    grid->cellCaption.add([grid](int col, int row) {
        const QcGridModel& m = *grid->model();
        if (row < m.fixedRows())
            return QString();
        // The lowest filled header row wins, so a group heading above a column gives way to the
        // caption nearest the data.
        QString column;
        for (int r = 0; r < m.fixedRows(); ++r) {
            const QString t = QString(m.cellText(col, r)).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
            if (!t.isEmpty())
                column = t;
        }
        const QString retained =
            Grid_GetCellByRow(m, Grid_ColByName(m, QStringLiteral("남는체")), m.rowHeaders().value(row));
        const QString passing =
            Grid_GetCellByRow(m, Grid_ColByName(m, QStringLiteral("통과체")), m.rowHeaders().value(row));
        QString where;
        if (!retained.trimmed().isEmpty() && !passing.trimmed().isEmpty())
            where = retained.trimmed() + QLatin1Char('~') + passing.trimmed() + QStringLiteral("mm");
        // Without both sieve sizes, the first shown read-only cell that is not tagged 100 names
        // the row; the cell's own column is skipped so that it does not name itself.
        for (int c = 0; where.isEmpty() && c < m.colCount(); ++c) {
            if (m.colWidth(c) > 0 && m.isReadOnly(c, row) && m.cellTag(c, row) != 100 && c != col) {
                where = cellValue::spokenName(m.cellText(c, row));
                break;
            }
        }
        return where.isEmpty() ? column : where + QLatin1Char(' ') + column;
    });

    gridHooks::hiddenCellsFixed(*grid, true);
    grid->getEditorType.add([grid](int col, int row, GridEditor& kind, QStringList&) {
        if (!grid->model()->isReadOnly(col, row))
            kind = GridEditor::Float;
    });
    grid->getAlignment.add([grid](int col, int row) -> int {
        const QcGridModel& m = *grid->model();
        // Label cells, meaning read-only and untagged ones in columns 0 to 3, are centred like the
        // header; a read-only cell in column 5 stays right-aligned with the figures.
        if (row < m.fixedRows() || (m.isReadOnly(col, row) && m.cellTag(col, row) != 100 && col <= 3))
            return Qt::AlignCenter;
        return Qt::AlignRight | Qt::AlignVCenter;
    });
    grid->getCellColor.add([grid](int col, int row, QcGrid::CellStyle& s) {
        if (grid->cellFixed(col, row))
            return;
        const QcGridModel& m = *grid->model();
        s.background = m.isReadOnly(col, row) ? cellColours::kGrey : QColor(Qt::white);
        // Set last so that the current cell stands out even when it is read-only, but only while
        // the grid has the focus.
        if (grid->gridHasFocus() && col == m.currentCol() && row == m.currentRow())
            s.background = cellColours::kAqua;
    });
}

void FractionTestForm::wireTestGrid(QcGrid* grid)
{
    wireLook(grid);
    connect(grid, &QcGrid::cellChanged, this, [this](int, int) { guarded([this] { Record_Calc(); }); });
    // Moving to another cell recalculates too, but not while a record loads or the header grid is
    // disabled.
    connect(grid->model(), &QcGridModel::currentCellChanged, this, [this](int, int) {
        if (a_gr->isEnabled() && !isLoading())
            guarded([this] { Record_Calc(); });
    });
}

// The options are set before layoutGrids(), so a subclass can still change them for its own grids.
void FractionTestForm::familySetup()
{
    TestRecordForm::familySetup();
    for (QcGrid* g : testGrids()) {
        QcGridModel& m = *g->model();
        m.options().fixedColor = kPanel;
        m.options().editing = true;
        m.options().enterMoves = GridEnterMove::Down;
    }
    layoutGrids();
}

void FractionTestForm::recordClear()
{
    TestRecordForm::recordClear();
    standardCell->clear();
    for (QcGrid* g : testGrids()) {
        // An open editor is dropped first, so that its text is not left over the emptied cells.
        g->cancelEdit();
        Grid_ShowFields(*g->model(), qcdb::RowSet(), false);
    }
    computedClear();
}

void FractionTestForm::recordShow(const qcdb::RowSet& record)
{
    // The grids are filled before the base class's part, which therefore runs with the record's
    // readings in place.
    for (QcGrid* g : testGrids())
        Grid_ShowFields(*g->model(), record, false);
    TestRecordForm::recordShow(record);
}

void FractionTestForm::commitEdits()
{
    TestRecordForm::commitEdits();
    for (QcGrid* g : testGrids())
        Grid_CommitEdit(*g->model());
}

bool FractionTestForm::recordCanSave()
{
    if (!TestRecordForm::recordCanSave())
        return false;
    // Reached only when the base class allows the save, so a refused save does not run the
    // subclass's preparation.
    savePrepare();
    return true;
}

// Grid cells come before the base class's fields: the first one tagged 100 whose hint equals the
// field name gives the value, hidden columns included, and the base class is asked only when none
// matches.
QString FractionTestForm::recordValue(const QString& field) const
{
    for (QcGrid* g : testGrids()) {
        const QcGridModel& m = *g->model();
        for (int r = m.fixedRows(); r < m.rowCount(); ++r)
            for (int c = 0; c < m.colCount(); ++c)
                if (m.cellTag(c, r) == 100 && m.cellHint(c, r) == field)
                    return m.cellText(c, r);
    }
    return TestRecordForm::recordValue(field);
}

// Searches in the same order as recordValue, so a field is written to the cell it is read from;
// writing stops at the first match.
void FractionTestForm::setRecordValue(const QString& field, const QString& value)
{
    for (QcGrid* g : testGrids()) {
        QcGridModel& m = *g->model();
        for (int r = m.fixedRows(); r < m.rowCount(); ++r) {
            for (int c = 0; c < m.colCount(); ++c) {
                if (m.cellTag(c, r) == 100 && m.cellHint(c, r) == field) {
                    m.setCellText(c, r, value);
                    return;
                }
            }
        }
    }
    TestRecordForm::setRecordValue(field, value);
}

QStringList FractionTestForm::pastedFields() const
{
    QStringList fields;
    for (QcGrid* g : testGrids())
        fields << Grid_InputFields(*g->model());
    return fields + def().copiedHeaderFields;
}

void FractionTestForm::standardsShown()
{
    QcGridModel& a = *a_gr->model();
    const QString key = def().relatedStdUserCd;
    Grid_SetNamed(a, QStringLiteral("RESULT_UNIT1"), InsptItem_Unit(db(), key));
    // Cleared first, so that a blank item code leaves no standard of the material shown before.
    standardCell->clear();
    const QString itemCd = Grid_GetNamed(a, QStringLiteral("ITEM_CD"));
    if (!itemCd.trimmed().isEmpty())
        standardCell->setText(ItemInspt_Standard(db(), MyBuMunCode, MySubsiteCd, itemCd, key).standard);
}

void FractionTestForm::editFirstReading()
{
    // The first shown input of the first enabled grid.
    for (QcGrid* g : testGrids()) {
        if (!g->isEnabled())
            continue;
        const QcGridModel& m = *g->model();
        for (int r = m.fixedRows(); r < m.rowCount(); ++r) {
            if (m.rowHeight(r) <= 0)
                continue;
            for (int c = 0; c < m.colCount(); ++c) {
                // Skips hidden, read-only and untagged cells; when no grid offers a fitting one,
                // no editor opens.
                if (m.colWidth(c) > 0 && !m.isReadOnly(c, r) && m.cellTag(c, r) == 100) {
                    g->editCell(c, r);
                    return;
                }
            }
        }
    }
}
