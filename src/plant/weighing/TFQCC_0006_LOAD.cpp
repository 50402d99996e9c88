/*
 * Shows the stored aggregate grading and surface moisture of a field mix in a read-only grid and
 * hands the chosen set back to the caller. One dialog class serves two layouts: columnsOf
 * describes the columns, gridLayoutOf their look, Grid_Init builds the empty grid and Data_Load
 * fills it. Grid_Init has to run before each load, because it clears the cells, enables the grid
 * and resets m_pick. The two functions in plant are the entry points, one with the dialog shown
 * and one without.
 */
#include "plant/weighing/TFQCC_0006_LOAD.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/FieldBehaviour.h"
#include "qcdb/core/DbError.h"
#include "widgets/QcGrid.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using plant::FieldMixPickLayout;

namespace {

// One grid column. The name is the key by which cells are addressed; a width of 0 keeps the column
// in the grid but out of sight.
struct Column
{
    QString name;
    QString caption; // over `span` columns from this one; empty: the name
    int width;
    int span = 1;
};

QList<Column> columnsOf(FieldMixPickLayout layout)
{
    QList<Column> cols{{QString(), QString(), 0},
                       {u"작업일자"_s, QString(), 90},
                       {u"측정시간"_s, QString(), 60},
                       {u"기호"_s, QString(), 40},
                       {u"규격명"_s, QString(), 140}};
    if (layout == FieldMixPickLayout::FiveMm) {
        cols << Column{u"B_MARK"_s, u"5mm체 통과율"_s, 80, 2} << Column{u"B"_s, QString(), 60}
             << Column{u"A_MARK"_s, u"5mm체 남은율"_s, 80, 2} << Column{u"A"_s, QString(), 60}
             << Column{u"C_MARK"_s, u"표면수(%)"_s, 80, 2} << Column{u"C"_s, QString(), 60};
    } else {
        // The first mark carries the caption for all four mark and value pairs, hence its span of
        // 8; the other columns have none of their own.
        for (int m = 1; m <= 4; ++m)
            cols << Column{u"SG%1_MARK"_s.arg(m), m == 1 ? u"잔유율 및 통과율 (%)"_s : QString(), 50, m == 1 ? 8 : 1}
                 << Column{u"SG%1"_s.arg(m), QString(), 40};
        cols << Column{u"C_MARK"_s, u"표면수(%)"_s, 40, 2} << Column{u"C"_s, QString(), 50};
    }
    // Data_Load writes these four by name, so they must exist although they are hidden.
    for (const char* hidden : {"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM"})
        cols << Column{QString::fromLatin1(hidden), QString(), 0};
    if (layout == FieldMixPickLayout::CrossContents)
        cols << Column{u"C_DECIMAL"_s, QString(), 0} << Column{u"SG_DECIMAL"_s, QString(), 0};
    return cols;
}

// "a = ", "a1= ", "a2= ", "a3= " for index 0-3.
QString valueMark(const QString& letter, int index)
{
    // With a one-letter mark both forms are four characters long, "a = " and "a1= ", so the marks
    // line up.
    return letter + (index == 0 ? u" = "_s : QString::number(index) + u"= "_s);
}

// The grid is only looked at (its model takes no edits): the marks stand right of their values as fixed cells, the
// values centred. In the five-mm layout the symbols are fixed too, and the fine rows' b and the coarse rows' a are
// empty merged blocks drawn as ordinary cells.
GridLayout gridLayoutOf(FieldMixPickLayout layout)
{
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const int centre = Qt::AlignCenter;
    GridLayout g = recordLayout::plainGrid(u"e_gr"_s);
    g.editing = false;
    g.captionAlign = centre;
    // With onlyRow set, the entry applies to that named row; otherwise it is meant for the whole
    // column.
    auto mark = [&](const QString& name, const QString& onlyRow = QString(), bool fixed = true) {
        FieldLayout f = recordLayout::columnField(name, FieldStore::Shown, right);
        f.fixed = fixed;
        f.onlyRow = onlyRow;
        g.fields << f;
    };
    auto value = [&](const QString& name) { g.fields << recordLayout::columnField(name, FieldStore::Shown, centre); };
    if (layout == FieldMixPickLayout::FiveMm) {
        FieldLayout symbol = recordLayout::columnField(u"기호"_s, FieldStore::Shown);
        symbol.fixed = true;
        g.fields << symbol;
        mark(u"B_MARK"_s);
        mark(u"A_MARK"_s);
        // These rows are the ones Grid_Init merges into the empty blocks; the row names here and
        // the merged ranges there must change together.
        for (const QString& fine : {u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s})
            mark(u"B_MARK"_s, fine, false);
        for (const QString& coarse : {u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s})
            mark(u"A_MARK"_s, coarse, false);
        for (const QString& v : {u"A"_s, u"B"_s})
            value(v);
    } else {
        for (int m = 1; m <= 4; ++m) {
            mark(u"SG%1_MARK"_s.arg(m));
            value(u"SG%1"_s.arg(m));
        }
    }
    mark(u"C_MARK"_s);
    value(u"C"_s);
    return g;
}

} // namespace

FieldMixPickDialog::FieldMixPickDialog(FieldMixPickLayout layout, QWidget* parent)
    : PickerDialog(parent), m_layout(layout)
{
    resize(800, 330);

    // The layout is handed over with a shared pointer, since a reference alone would end with this
    // constructor.
    auto cells = std::make_shared<const GridLayout>(gridLayoutOf(m_layout));
    FieldBehaviour::install(e_gr, *cells, nullptr, cells);
    Grid_Init();
}

FieldMixPickDialog::~FieldMixPickDialog() = default;

// Rebuilds the grid from nothing: sizes and names first, then captions, merges and the fixed
// marks. It can run repeatedly, as old merges and texts are removed.
void FieldMixPickDialog::Grid_Init()
{
    const QList<Column> cols = columnsOf(m_layout);
    QcGridModel& g = *e_gr->model();
    g.beginUpdate();
    Grid_StdLook(g);
    g.options().editing = false; // the user only looks at the grid
    g.clearMerges();
    g.setColCount(int(cols.size()));
    // One caption row and eight data rows, S1 to S4 for the fine and G1 to G4 for the coarse
    // aggregates.
    g.setRowCount(9);
    g.setFixedRows(1);
    g.setFixedCols(0);
    QStringList names;
    for (const Column& c : cols)
        names << c.name;
    // Set before any cell is written by name, as the later calls find their columns through these
    // names.
    g.setColumnHeaders(names);
    g.setRowHeaders({QString(), u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s, u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s});
    // Captions first, then the merges: a cell of a merged block stands for the whole block.
    int coveredUpTo = -1;
    for (int c = 0; c < cols.size(); ++c) {
        g.setColWidth(c, cols[c].width);
        for (int r = 0; r < 9; ++r)
            g.setCellText(c, r, QString());
        // Hidden columns get no caption, nor do those under a spanning one, whose text would
        // overwrite the block's caption once merged.
        if (cols[c].width > 0 && c > coveredUpTo)
            g.setCellText(c, 0, cols[c].caption.isEmpty() ? cols[c].name : cols[c].caption);
        // In the five-mm layout B_MARK is column 5 with a span of 2, so this becomes 6 and column
        // B is skipped.
        if (cols[c].span > 1)
            coveredUpTo = c + cols[c].span - 1;
    }
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].span > 1)
            g.mergeCells(c, 0, cols[c].span, 1);
    const bool fiveMm = m_layout == FieldMixPickLayout::FiveMm;
    // Index 0 to 3 are the fine rows, 4 to 7 the coarse ones. Index 5 is grid row 6, with n = 2
    // and the marks "b1= " and "d1= ".
    for (int i = 0; i < 8; ++i) {
        const int r = i + 1;
        const bool fine = i < 4;
        const int n = i % 4 + 1;
        Grid_SetCellByCol(g, u"기호"_s, r, plant::fieldMixPickMark(i));
        Grid_SetCellByCol(g, u"C_MARK"_s, r, valueMark(fine ? u"c"_s : u"d"_s, i % 4));
        if (fiveMm) {
            Grid_SetCellByCol(g, fine ? u"A_MARK"_s : u"B_MARK"_s, r, valueMark(fine ? u"a"_s : u"b"_s, i % 4));
        } else {
            // Each row names its own aggregate first: S1 reads "S1속G1" to "S1속G4", G2 reads
            // "G2속S1" to "G2속S4".
            for (int m = 1; m <= 4; ++m)
                Grid_SetCellByCol(g, u"SG%1_MARK"_s.arg(m), r,
                                  fine ? u"S%1속G%2"_s.arg(n).arg(m) : u"G%1속S%2"_s.arg(n).arg(m));
        }
    }
    if (fiveMm) {
        // Two columns wide and four rows high: mark and value of b over the fine rows, then those
        // of a over the coarse rows.
        g.mergeCells(Grid_ColByName(g, u"B_MARK"_s), 1, 2, 4);
        g.mergeCells(Grid_ColByName(g, u"A_MARK"_s), 5, 2, 4);
    } else {
        // One date and one time stand for all eight rows, which is why Data_Load writes them in
        // row 1 only.
        g.mergeCells(Grid_ColByName(g, u"작업일자"_s), 1, 1, 8);
        g.mergeCells(Grid_ColByName(g, u"측정시간"_s), 1, 1, 8);
    }
    g.endUpdate();
    // An earlier load may have disabled the grid, which is the sign for "nothing found".
    e_gr->setEnabled(true);
    m_pick = plant::FieldMixPick();
}

void FieldMixPickDialog::Data_Load(const QString& buMunCode, const QString& subsiteCd, const QString& date,
                                   const QString& time, const QString& bpDiv)
{
    // A database error leaves here as an exception, before m_pick is assigned.
    m_pick = plant::fieldMixPickLoad(TERPSetData::qc(), m_layout, buMunCode, subsiteCd, date, time, bpDiv);
    if (!m_pick.found) {
        e_gr->setEnabled(false);
        return;
    }
    QcGridModel& g = *e_gr->model();
    QStringList values{u"규격명"_s, u"C"_s, u"ITEM_CD"_s, u"ITEM_NM"_s, u"ITEMG_CD"_s, u"ITEMG_NM"_s};
    if (m_layout == FieldMixPickLayout::FiveMm)
        values << u"A"_s << u"B"_s;
    else
        values << u"SG1"_s << u"SG2"_s << u"SG3"_s << u"SG4"_s;
    for (int i = 0; i < 8; ++i) {
        const plant::FieldMixPickLine& line = m_pick.lines[i];
        const bool fine = i < 4;
        for (const QString& column : values) {
            // A and B belong to the fine and coarse rows only; the others' cells are the merged empty blocks.
            if ((column == u"A" && !fine) || (column == u"B" && fine))
                continue;
            // Line i goes to grid row i + 1, below the captions.
            Grid_SetCellByCol(g, column, i + 1, line.cell(column));
        }
    }
    Grid_SetCellByCol(g, u"작업일자"_s, 1, m_pick.insptDt);
    Grid_SetCellByCol(g, u"측정시간"_s, 1, m_pick.insptTime);
}

void FieldMixPickDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Runs at each show and reads anew, taking the criteria from the dialog's own edits; they must be
// set before the dialog opens.
void FieldMixPickDialog::FormShow()
{
    resize(800, height());
    Grid_Init();
    // When the read fails, m_pick is still the empty one from Grid_Init, so no earlier pick can be
    // returned.
    try {
        Data_Load(BUMUNCODE->text(), SUBSITE_CD->text(), Wdate->text(), Wtime->text(), BP->text());
    } catch (const qcdb::DbError& e) {
        // The picker shows nothing it could not read; the caller's dialog stays answerable.
        e_gr->setEnabled(false);
        MessageBox::show(this, e.text(), u"알림"_s);
    }
}

TFQCC_0006_LOAD::TFQCC_0006_LOAD(QWidget* parent) : FieldMixPickDialog(FieldMixPickLayout::FiveMm, parent)
{
    setObjectName(u"FQCC_0006_LOAD"_s);
}

void TFQCC_0006_LOAD::FormShow()
{
    // Set here rather than in the constructor, because fieldMixPickDialog sets an empty title
    // after construction.
    setWindowTitle(u"골재 입도및 표면수 자료(현장배합에 등록되어 있는자료) "_s);
    FieldMixPickDialog::FormShow();
}

TFQCC_0006_7_LOAD::TFQCC_0006_7_LOAD(QWidget* parent) : FieldMixPickDialog(FieldMixPickLayout::CrossContents, parent)
{
    setObjectName(u"FQCC_0006_7_LOAD"_s);
}

namespace plant {

// Shows the picker and answers true only when it was accepted; otherwise *pick is not touched. The
// caller may pass null to learn just the answer.
bool fieldMixPickDialog(QWidget* owner, FieldMixPickLayout layout, const QString& dept, const QString& site,
                        const QString& date, const QString& time, const QString& bpDiv, FieldMixPick* pick)
{
    // The dialog is destroyed on return although it has a Qt parent, so repeated calls do not pile
    // up hidden dialogs under the owner.
    std::unique_ptr<FieldMixPickDialog> dialog;
    if (layout == FieldMixPickLayout::FiveMm)
        dialog = std::make_unique<TFQCC_0006_LOAD>(owner);
    else
        dialog = std::make_unique<TFQCC_0006_7_LOAD>(owner);
    // The five-mm picker names itself when shown; the other keeps the caller's title.
    dialog->setWindowTitle(layout == FieldMixPickLayout::FiveMm ? QString() : u" "_s);
    dialog->setInputs(dept, site, date, time, bpDiv);
    if (TFmProgram::ExecDialog(dialog.get()) != QDialog::Accepted)
        return false;
    if (pick)
        *pick = dialog->pick();
    return true;
}

// Loads the same data without showing the dialog. No show event occurs, so the build and the load
// are called directly, and a DbError goes to the caller instead of into a message box.
FieldMixPick fieldMixPickSilent(QWidget* owner, FieldMixPickLayout layout, const QString& dept, const QString& site,
                                const QString& date, const QString& time, const QString& bpDiv)
{
    std::unique_ptr<FieldMixPickDialog> dialog;
    if (layout == FieldMixPickLayout::FiveMm)
        dialog = std::make_unique<TFQCC_0006_LOAD>(owner);
    else
        dialog = std::make_unique<TFQCC_0006_7_LOAD>(owner);
    dialog->setInputs(dept, site, date, time, bpDiv);
    dialog->Grid_Init();
    dialog->Data_Load(dept, site, date, time, bpDiv);
    // Data_Load disables the grid when nothing was found; the caller then gets an empty pick.
    return dialog->e_gr->isEnabled() ? dialog->pick() : FieldMixPick();
}

} // namespace plant
