/*
 * Builds and runs the common form of the plant checks from a PlantCheckDef: pages, grids,
 * detail-row buttons, clearing, settings and printing. The constructor creates the widgets, hands
 * the layout to the record base and then connects the edits. An edited cell leads either to
 * Record_Calc() or, in a detail row, to the member's detailRowChanged(). The counter m_quiet holds
 * both back while the form itself fills, clears or deletes. Printing goes through reportPrepare()
 * for the data sets and reportFill() for the memos, each ending in a member hook.
 */
#include "plant/checks/PlantCheckForm.h"

#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordRows.h"
#include "lookups/FieldLookupKinds.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/checks/core/PlantCheckRows.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The record-form definition the base reads: a copy of the member's, one per member alive as long as the program, as
// a member switches the print layout its next print takes (setPrintName).
RecordFormDef& plantRecordDef(const PlantCheckDef& def)
{
    static QHash<QString, RecordFormDef*> defs;
    // The lookup inserts a null pointer for a new program id, which the next lines replace. Forms
    // with the same id share the one copy, and the reference returned stays good when the hash
    // grows because the definition lives on the heap.
    RecordFormDef*& d = defs[def.programId];
    if (!d)
        d = new RecordFormDef(def);
    return *d;
}

} // namespace

// The definition is held by reference in m_def, so it must outlive the form. The hooks read it
// when they are called, not when they are set.
PlantCheckForm::PlantCheckForm(const PlantCheckDef& def, QWidget* parent)
    : FamilyRecordForm(plantRecordDef(def), parent), m_def(def)
{
    registerFieldLookups();
    setExternalPrint(&m_external);
    hooks.newRecordFields = [this] { return m_def.insertExtras; };
    hooks.settings = [this] { settingsClick(); };
    buildUi();
    if (m_def.layout)
        setLayout(formLayout());
    // Last, because it needs the buttons and grids made by buildUi() and the field behaviour of
    // the grids named in the definition.
    wire();
}

PlantCheckForm::~PlantCheckForm() = default;

RecordLayout PlantCheckForm::formLayout()
{
    // A copy is changed, as the hook set below captures this form. The caller has already checked
    // that the definition has a layout.
    RecordLayout l = *m_def.layout;
    for (GridLayout& g : l.grids) {
        if (g.grid != u"c_gr" || !g.rowsPart || !m_def.rows)
            continue;
        g.rowsPart->show = [this](QcGridModel& grid, const qcdb::RowSet& stored) {
            // Filling the rows must not count as typing, or detailRowChanged() would run for cells
            // of half-filled rows. The guard lowers the counter on every way out, exceptions
            // included. A counter rather than a flag lets quiet sections nest: 0, 1, 2, then back
            // to 1 and 0.
            ++m_quiet;
            auto done = qScopeGuard([this] { --m_quiet; });
            plantCheck::DetailGrid_Fill(grid, stored);
            // Computed only after the whole grid is filled, and from the first row below the fixed
            // heading rows.
            for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
                detailRowLoaded(r);
        };
    }
    return l;
}

void PlantCheckForm::buildUi()
{
    QVBoxLayout* main = bodyLayout();

    QList<QVBoxLayout*> pages;
    if (m_def.leadPageCaption.isEmpty()) {
        AdvPageControl1 = formParts::pageControl(Panel1, u"AdvPageControl1"_s,
                                                 {{&AdvTabSheet1, u"AdvTabSheet1"_s, m_def.itemPageCaption},
                                                  {&AdvTabSheet2, u"AdvTabSheet2"_s, u"특기사항"_s}},
                                                 &pages);
    } else {
        AdvPageControl1 = formParts::pageControl(Panel1, u"AdvPageControl1"_s,
                                                 {{&leadPage, u"AdvTabSheet1"_s, m_def.leadPageCaption},
                                                  {&AdvTabSheet1, u"AdvTabSheet2"_s, m_def.itemPageCaption},
                                                  {&AdvTabSheet2, u"AdvTabSheet3"_s, u"특기사항"_s}},
                                                 &pages);
        // Taking the lead page out of the list leaves the item page at index 0 and the remarks
        // page at index 1, as on a form without a lead page. The code below relies on those two
        // positions.
        QVBoxLayout* lead = pages.takeFirst();
        for (const PlantCheckDef::LeadGrid& g : m_def.leadGrids) {
            auto* grid = new QcGrid(g.layout.grid, leadPage);
            // Shaped before the layout takes it: the layout finds its columns and rows by name.
            if (g.shape)
                g.shape(*grid->model());
            lead->addWidget(grid, g.stretch);
        }
    }
    QVBoxLayout* items = pages[0];
    // d_gr and e_gr are made only when named among the plain or the laid-out item grids, and stay
    // null otherwise; c_gr is made in either case. The order of the addWidget calls puts d_gr
    // above it and e_gr below.
    QStringList itemGrids = m_def.plainGrids;
    for (const GridLayout& g : m_def.itemGrids)
        itemGrids << g.grid;
    if (itemGrids.contains(u"d_gr"_s))
        items->addWidget(d_gr = new QcGrid(u"d_gr"_s, AdvTabSheet1));
    if (m_def.rows) {
        auto* row = new QWidget(AdvTabSheet1);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        Panel4 = new QWidget(row);
        Panel4->setObjectName(u"Panel4"_s);
        auto* buttons = new QVBoxLayout(Panel4);
        buttons->setContentsMargins(2, 2, 2, 2);
        SpeedButton2 = new QToolButton(Panel4);
        SpeedButton2->setObjectName(u"SpeedButton2"_s);
        SpeedButton2->setText(m_def.rows->addCaption);
        SpeedButton4 = new QToolButton(Panel4);
        SpeedButton4->setObjectName(u"SpeedButton4"_s);
        SpeedButton4->setText(m_def.rows->deleteCaption);
        buttons->addWidget(SpeedButton2);
        buttons->addWidget(SpeedButton4);
        buttons->addStretch();
        line->addWidget(Panel4);
        c_gr = new QcGrid(u"c_gr"_s, row);
        line->addWidget(c_gr, 1);
        items->addWidget(row, 1);
    } else {
        c_gr = new QcGrid(u"c_gr"_s, AdvTabSheet1);
        items->addWidget(c_gr, 1);
    }
    if (itemGrids.contains(u"e_gr"_s))
        items->addWidget(e_gr = new QcGrid(u"e_gr"_s, AdvTabSheet1));
    remarksPage(pages[1]);
    main->addWidget(AdvPageControl1, 1);

    BinPrintItem->setText(m_def.blankCaption);
}

void PlantCheckForm::wire()
{
    for (const GridLayout& g : m_def.itemGrids) {
        if (!m_def.calcOnEdit)
            break;
        FieldBehaviour* grid = fields(g.grid);
        for (const FieldLayout& f : g.fields)
            if (f.typed())
                grid->onChange(f.name, [this](int, int) {
                    // A change made by the form itself or during a load does not recalculate; only
                    // a user's edit should start a calculation of the whole record.
                    if (m_quiet == 0 && !isLoading())
                        Record_Calc();
                });
    }
    // Without detail rows the two buttons were never created, so nothing below may run.
    if (!m_def.rows)
        return;
    c_gr->model()->setHint(m_def.rows->table);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    if (!m_def.rows->insertCaption.isEmpty()) {
        // On the form's popup menu, and Ctrl+Insert anywhere in the form.
        N1 = PopupMenu1->addAction(m_def.rows->insertCaption);
        N1->setObjectName(u"N1"_s);
        N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
        N1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Qt matches this shortcut context against the widgets that hold the action, so the form
        // must hold it as well as the menu for the key to work from the form's child widgets.
        addAction(N1);
        connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    }
    FieldBehaviour* rows = fields(u"c_gr"_s);
    for (const FieldLayout& f : m_def.rows->fields)
        rows->onChange(f.name, [this](int col, int row) {
            if (m_quiet == 0 && !isLoading())
                detailRowChanged(col, row);
        });
}

void PlantCheckForm::familySetup()
{
    // The columns are laid out before memberSetup(), since members look up columns by name there.
    if (m_def.rows)
        plantCheck::DetailGrid_Layout(*c_gr->model(), m_def.rows->columns, m_def.rows->stored);
    memberSetup();
    AdvPageControl1->setCurrentWidget(leadPage ? leadPage : AdvTabSheet1);
}

QcGrid* PlantCheckForm::grid(const QString& name) const
{
    return findChild<QcGrid*>(name);
}

void PlantCheckForm::setPrintName(const QString& name)
{
    // This writes to the definition shared by program id, so the name stays in force for later
    // prints, and for other forms of the same program, until it is set again.
    plantRecordDef(m_def).printLayoutName = name;
}

QString PlantCheckForm::siteOption(const QString& code) const
{
    // Trimmed so that blanks around a stored value do not defeat exact comparisons such as the one
    // in decisionShown().
    return SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, code, QString(), QString()).trimmed();
}

bool PlantCheckForm::decisionShown() const
{
    // With an option named, only the exact text shows the decision; an unset option or any other
    // text hides it.
    return m_def.decisionOption.isEmpty() || siteOption(m_def.decisionOption) == u"표시함";
}

// The caption left of the lot decision follows the option; a hidden decision is never shown or printed.
void PlantCheckForm::showDecisionCaption()
{
    if (m_def.decisionOption.isEmpty())
        return;
    TCellColRow rec;
    Grid_NamedCell(*a_gr->model(), u"DECISION"_s, rec);
    // The caption goes one column to the left on the same row: a decision in column 4 has its
    // caption in column 3. A decision in column 0 has no such neighbour.
    if (rec.Col < 1)
        return;
    a_gr->model()->setCellText(rec.Col - 1, rec.Row, decisionShown() ? m_def.decisionCaption : QString());
}

void PlantCheckForm::recordClear()
{
    ++m_quiet;
    auto done = qScopeGuard([this] { --m_quiet; });
    const RecordLayout* l = layout();
    for (const GridLayout& g : l->grids) {
        auto* grid = findChild<QcGrid*>(g.grid);
        if (!grid)
            continue;
        // An open editor is cancelled before its grid is cleared, so that its text does not belong
        // to the next record.
        grid->cancelEdit();
        // Grids listed in memberClearedGrids are left for memberClear(). The fields in headerKeeps
        // survive the clear, but only in a_gr.
        if (g.kind == GridKind::Header && !m_def.memberClearedGrids.contains(g.grid))
            recordLayout::clearHeader(g, *grid->model(), MyBuMunCode, MySubsiteCd, MyProductCd,
                                      g.grid == u"a_gr" ? m_def.headerKeeps : QStringList());
        // A member's sheet of the record's own cells, as the base clears it.
        if (g.kind == GridKind::Rows && g.rowsPart && g.rowsPart->namedCells) {
            recordRows::clear(g, *grid->model());
            rowsAllNew(g.grid);
        }
    }
    if (m_def.rows) {
        plantCheck::DetailGrid_Clear(*c_gr->model());
        rowsAllNew(u"c_gr"_s);
    }
    Memo1->clear();
    memberClear();
    // After the header has been cleared, so the caption is written into the emptied grid by the
    // option as it now stands.
    showDecisionCaption();
}

void PlantCheckForm::recordShow(const qcdb::RowSet& record)
{
    RecordForm::recordShow(record);
    Memo1->setPlainText(named(u"SPMEMO"_s));
}

void PlantCheckForm::commitEdits()
{
    for (QcGrid* g : {a_gr, c_gr, d_gr, e_gr})
        if (g)
            Grid_CommitEdit(*g->model());
}

void PlantCheckForm::editEnable(bool on)
{
    // The list holds null for whatever this member does not have: d_gr, e_gr, or the buttons on a
    // form without detail rows.
    for (QWidget* w : std::initializer_list<QWidget*>{a_gr, c_gr, d_gr, e_gr, Memo1, SpeedButton2, SpeedButton4})
        if (w)
            w->setEnabled(on);
}

void PlantCheckForm::settingsClick()
{
    if (!m_def.settingsButton)
        return;
    guarded([this] {
        TFB_BSCONFIG::OpenFor(this, 0);
        // What the changed options decide takes effect at once.
        settingsApplied();
        showDecisionCaption();
        // The recalculation comes after settingsApplied(), so that it works with the options just
        // re-read.
        if (m_def.settingsRecalc)
            Record_Calc();
    });
}

bool PlantCheckForm::recordCanSave()
{
    // A record of a version-checked member is not saved while V_DIV is empty or only blanks.
    if (m_def.versionChecked && named(u"V_DIV"_s).trimmed().isEmpty()) {
        MessageBox::info(this, u"산술버전오류"_s, u"알림"_s);
        return false;
    }
    return true;
}

void PlantCheckForm::SpeedButton2Click()
{
    guarded([this] {
        QcGridModel& c = *c_gr->model();
        // What is being typed is committed before the rows and the current cell change.
        Grid_CommitEdit(c);
        const int row = plantCheck::DetailGrid_AddRow(c);
        // If the first field is not found or lies in column 0, column 1 is opened instead.
        const int col = qMax(1, Grid_ColByName(c, m_def.rows->firstField));
        c.setCurrentCell(col, row);
        c_gr->setFocus();
        c_gr->editCell(col, row);
    });
}

void PlantCheckForm::N1Click()
{
    guarded([this] {
        QcGridModel& c = *c_gr->model();
        Grid_CommitEdit(c);
        const int row = plantCheck::DetailGrid_InsertRow(c, c.currentRow());
        const int col = qMax(1, Grid_ColByName(c, m_def.rows->firstField));
        c.setCurrentCell(col, row);
        c_gr->setFocus();
        c_gr->editCell(col, row);
    });
}

void PlantCheckForm::SpeedButton4Click()
{
    guarded([this] {
        QcGridModel& c = *c_gr->model();
        ++m_quiet;
        auto done = qScopeGuard([this] { --m_quiet; });
        // When nothing was deleted the current cell stays where it was. Otherwise it moves to the
        // first detail row, because the row it stood on may be gone.
        if (!deleteTickedRows(u"c_gr"_s))
            return;
        c.setCurrentCell(qMax(1, Grid_ColByName(c, m_def.rows->firstField)), c.fixedRows());
        c_gr->setFocus();
    });
}

std::optional<QString> PlantCheckForm::printedCell(const QString& grid, const QString& column, const QString& row) const
{
    Q_UNUSED(grid);
    Q_UNUSED(column);
    Q_UNUSED(row);
    return std::nullopt;
}

void PlantCheckForm::reportPrepare(Report& report)
{
    if (m_def.rows) {
        // The detail rows, none on a blank form.
        QStringList names;
        for (const plantCheck::RowColumn& c : m_def.rows->columns)
            names << c.name;
        // These two fields are offered to the report in addition to the member's own columns.
        names << u"SUB_IN_CD"_s << u"ORDNO"_s;
        auto set = std::make_shared<ReportDataSet>(m_def.rows->printDataSet, names);
        const QcGridModel* c = c_gr->model();
        const bool blank = BinPrintItem->isChecked();
        // Records are grid rows counted from 1 up to, but not including, this end. A grid of 4
        // rows gives records 1 to 3, and an end of 1 gives none.
        set->rangeEndCount = blank ? 1 : c->rowCount();
        // Cells are read from the grid when the report asks for them, so the grid must stay alive
        // and unchanged while the report uses this set.
        set->walkRows(
            1, [c](int record, const QString& field) -> QVariant { return Grid_GetCellByCol(*c, field, record); });
        report.addDataSet(set);
    }
    memberPrepare(report);
}

void PlantCheckForm::reportFill(Report& report)
{
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [this](const QString& column, const QString&) -> std::optional<QString> {
        // A hidden decision is answered with an empty text here, so the value cannot reach the
        // paper although the record still holds it.
        if (column.compare(u"DECISION"_s, Qt::CaseInsensitive) == 0 && !decisionShown())
            return QString();
        return named(column);
    });
    // Members receive the grid name in capitals, as written here, not the object name such as
    // c_gr.
    for (const QString& g : {u"C_GR"_s, u"D_GR"_s, u"E_GR"_s})
        fill.grid(g, [this, g](const QString& column, const QString& row) { return printedCell(g, column, row); });
    // Tagged memos without a value are emptied by this call, so the caption, the remarks and the
    // member's own texts are written after it.
    fill.fill(report, TaggedMemoFill::Unresolved::Empty);
    if (!decisionShown())
        if (ReportMemo* m = report.findMemo(u"PLBL_DECISION"_s))
            m->text.clear();
    if (!Memo1->toPlainText().trimmed().isEmpty())
        if (ReportMemo* m = report.findMemo(u"SP_MEMO"_s))
            m->text = Memo1->toPlainText();
    memberFill(report);
}
