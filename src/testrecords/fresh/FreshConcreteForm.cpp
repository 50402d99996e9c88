/*
 * Runs an entry form for fresh concrete tests whose grids, tick boxes, design use and calculation
 * come from a definition object. The constructor builds the widgets and then wires them; an edit
 * in a test grid leads to FreshCalc(), which copies the cells into a sheet, runs the definition's
 * calculation and writes the outcome back. Ticks, chosen solution and instrument are kept as named
 * header fields, which the boxes, radio group and prints read again. The counter m_quiet is shared
 * by loading, clearing and calculating and holds back recalculation while code fills cells.
 * readingGaps() decides both which results are shown and whether a pass may be saved.
 */
#include "testrecords/fresh/FreshConcreteForm.h"

#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/ReadingCheck.h"
#include "framework/quality/core/TBeahapbi.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/core/PopQuery.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellValue.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace freshConcrete;

namespace {

// Under this grid name cell() and setCell() go to the named header fields; the header grid is not
// looked up in m_grids.
const QString kHeader = u"a_gr"_s;

} // namespace

FreshConcreteForm::FreshConcreteForm(const Def& def, QWidget* parent) : FamilyRecordForm(def, parent), m_def(def)
{
    registerFieldLookups();
    setExternalPrint(&m_external);
    hooks.settings = [this] { settingsClick(); };
    hooks.collect = [this] { recordCollect(); };
    hooks.newRecordFields = [this] { return newRecordFields(); };
    // wire() connects to the grids that buildUi() creates and finds them through m_grids, so it
    // has to come last.
    buildUi();
    takeLayout();
    wire();
}

FreshConcreteForm::~FreshConcreteForm() = default;

// ---------------------------------------------------------------------------------------------------------------
// Views

void FreshConcreteForm::buildUi()
{
    QVBoxLayout* main = bodyLayout();
    // The strip, T_gr1 and f_gr are made only when the definition asks for them. Later code tests
    // these pointers for null before using them, and new code has to do the same.
    if (!m_def.selection.boxes.isEmpty()) {
        strip = new QcGrid(u"d_gr"_s, Panel1);
        main->addWidget(strip);
    }
    QList<QVBoxLayout*> pages;
    AdvPageControl3 = formParts::pageControl(
        Panel1, u"AdvPageControl3"_s,
        {{&AdvTabSheet2, u"AdvTabSheet2"_s, u"시험"_s}, {&AdvTabSheet1, u"AdvTabSheet1"_s, u"특기사항"_s}}, &pages);
    if (!m_def.instrumentField.isEmpty()) {
        T_gr1 = new QcGrid(u"T_gr1"_s, AdvTabSheet2);
        pages[0]->addWidget(T_gr1);
    }
    for (const GridShape& shape : m_def.grids) {
        // The solution choice is placed directly above c_gr, the grid whose labels and formula it
        // changes.
        if (shape.grid == u"c_gr" && !m_def.solutionField.isEmpty()) {
            f_gr = new QcGrid(u"f_gr"_s, AdvTabSheet2);
            pages[0]->addWidget(f_gr);
        }
        auto* g = new QcGrid(shape.grid, AdvTabSheet2);
        m_grids.insert(shape.grid, g);
        // Only c_gr gets a stretch factor, so it takes up the spare height of the page. For the
        // same reason familySetup() fits every other test grid to its rows but leaves c_gr out.
        pages[0]->addWidget(g, shape.grid == u"c_gr" ? 1 : 0);
    }
    remarksPage(pages[1]);
    main->addWidget(AdvPageControl3, 1);
}

void FreshConcreteForm::familySetup()
{
    QcGridModel& a = *a_gr->model();
    for (const auto& [col, row, text] : m_def.headerTexts) {
        a.setCellText(col, row, text);
        a.setReadOnly(col, row, true);
    }
    for (const auto& [col, row, span] : m_def.headerSpans)
        a.mergeCells(col, row, span, 1);
    a_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        for (const auto& [c, r, text] : m_def.headerTexts)
            if (c == col && r == row)
                s.background = recordLayout::computedColour();
    });

    if (strip) {
        QcGridModel& d = *strip->model();
        Grid_StdLook(d);
        // The column names are the record's field names: selectionClicked() reads the field of a
        // clicked box back from them. Column 0 holds the title, so box i sits in column i + 1
        // here, in showSelection() and in recordCollect().
        QStringList cols = {u"TITLE"_s};
        for (const auto& [field, caption] : m_def.selection.boxes)
            cols << field;
        d.setColCount(cols.size());
        d.setRowCount(1);
        d.setFixedRows(0);
        d.setFixedCols(1);
        d.setColumnHeaders(cols);
        d.setCellText(0, 0, m_def.selection.title);
        d.setColWidth(0, 100);
        for (int i = 0; i < m_def.selection.boxes.size(); ++i) {
            d.addCheckBox(i + 1, 0, false);
            d.setCellText(i + 1, 0, m_def.selection.boxes[i].second);
            d.setColWidth(i + 1, 150);
        }
        strip->fitHeightToRows();
    }
    if (T_gr1) {
        QcGridModel& t = *T_gr1->model();
        Grid_StdLook(t);
        t.setColCount(3);
        t.setRowCount(1);
        t.setFixedRows(0);
        t.setFixedCols(2);
        t.setColumnHeaders({u"TITLE"_s, u"CAPTION"_s, m_def.instrumentField});
        t.setCellText(0, 0, u"1.염소이온전극측정"_s);
        t.setCellText(1, 0, u" 시험기기명"_s);
        t.setColWidth(0, 180);
        t.setColWidth(1, 100);
        t.setColWidth(2, 160);
        T_gr1->fitHeightToRows();
    }
    if (f_gr) {
        QcGridModel& f = *f_gr->model();
        Grid_StdLook(f);
        f.setColCount(3);
        f.setRowCount(1);
        f.setFixedRows(0);
        f.setFixedCols(2);
        f.setColumnHeaders({u"TITLE"_s, u"CAPTION"_s, u"SILVER_BATH"_s});
        f.setCellText(0, 0, u"2.질산은 정적법"_s);
        f.setCellText(1, 0, u"  질산은용액구분"_s);
        QStringList items;
        // The order of this list gives the radio index its meaning: solutionChosen() uses the
        // index directly on silverSolutions().
        for (const SilverSolution& s : silverSolutions())
            items << s.text;
        f.addRadioGroup(2, 0, items, -1);
        f.setColWidth(0, 180);
        f.setColWidth(1, 100);
        f.setColWidth(2, 480);
        f_gr->fitHeightToRows();
    }
    for (const GridShape& shape : m_def.grids) {
        QcGrid* g = m_grids.value(shape.grid);
        Grid_StdLook(*g->model());
        layOutGrid(shape, *g->model());
        if (shape.grid != u"c_gr")
            g->fitHeightToRows();
    }
    AdvPageControl3->setCurrentIndex(0);
    // The options have to be loaded before showRatioLabels(), which takes its captions from
    // m_options.
    Option_Load();
    showRatioLabels();
}

void FreshConcreteForm::wire()
{
    // A remark typed in a test grid (the chloride test's 비고 row) takes no more than its column holds, said by the
    // cell's caption as in the header.
    QHash<QString, int> limits;
    guarded([&] {
        for (const qcdb::ColumnDef& c : db().columns(m_def.table))
            if (c.maxLength() > 0)
                limits.insert(c.name, c.maxLength());
    });
    for (const GridShape& shape : m_def.grids) {
        QcGrid* g = m_grids.value(shape.grid);
        if (!g)
            continue;
        QHash<QString, int> cells; // "row|column" -> limit of the field saved from that cell
        // Only rows marked as words get a limit, and only where the table column states a length
        // above 0. Keys are built from row and column names, not positions, so the lookup below
        // has to build them in the same way.
        for (const GridRow& r : shape.rows)
            for (auto it = r.fields.cbegin(); it != r.fields.cend(); ++it)
                if (r.words && limits.contains(it.value()))
                    cells.insert(r.name + u'|' + it.key(), limits.value(it.value()));
        if (cells.isEmpty())
            continue;
        g->maxLength.add([g, cells](int col, int row) {
            const QcGridModel& m = *g->model();
            return cells.value(m.rowHeaders().value(row) + u'|' + m.columnHeaders().value(col), 0);
        });
    }

    FieldBehaviour* head = fields(kHeader);
    head->addLookup(u"freshDesignNo"_s, std::bind_front(&FreshConcreteForm::designNoLookup, this));
    head->addLookup(u"freshDesignCode"_s, std::bind_front(&FreshConcreteForm::designCodeLookup, this));
    connect(head, &FieldBehaviour::fieldChanged, this,
            [this](const QString& field, int, int) { guarded([&] { headerEdited(field); }); });

    // The boxes, the radio group and the instrument cell are only views: each handler writes its
    // value to a header field, and selected(), the calculation and the prints read it from there.
    if (strip)
        connect(strip, &QcGrid::checkBoxClicked, this, &FreshConcreteForm::selectionClicked);
    if (f_gr)
        connect(f_gr, &QcGrid::radioClicked, this, [this](int, int, int index) { solutionChosen(index); });
    if (T_gr1) {
        T_gr1->canEditCell.add([](int col, int) { return col == 2; });
        connect(T_gr1, &QcGrid::cellChanged, this,
                [this](int col, int) { setNamed(m_def.instrumentField, T_gr1->model()->cellText(col, 0)); });
    }

    for (const GridShape& shape : m_def.grids) {
        QcGrid* g = m_grids.value(shape.grid);
        const QString name = shape.grid;
        // Rows of an unticked test cannot be typed.
        g->canEditCell.add([this, g, name](int col, int row) {
            // A lock lists, for one selection field, the rows it governs in each grid. If a field
            // governs this row and is not ticked, the cell refuses editing; rows under no lock
            // stay open.
            const QString r = g->model()->rowHeaders().value(row);
            for (const auto& [field, grids] : m_def.selection.locks.asKeyValueRange())
                if (grids.value(name).contains(r) && !selected(field))
                    return false;
            Q_UNUSED(col);
            return true;
        });
        g->getCellColor.add([g](int col, int row, QcGrid::CellStyle& s) {
            const QcGridModel& m = *g->model();
            if (row < m.fixedRows() || col < m.fixedCols())
                return;
            if (m.isReadOnly(col, row))
                s.background = recordLayout::computedColour();
            // Set after the read-only colour so that the current cell stands out even when it is a
            // computed one.
            if (g->gridHasFocus() && m.currentCol() == col && m.currentRow() == row)
                s.background = recordLayout::currentColour();
        });
        // A reading is a number: its cell refuses any other text where it is typed and at the save. Times, names
        // and remarks are typed as text.
        g->getEditorType.add([g, sp = &shape](int col, int row, GridEditor& kind, QStringList&) {
            const QString field = g->model()->cellHint(col, row);
            if (field.isEmpty())
                return;
            // Times are sorted out before the row kind is looked at, so an input row holding a
            // time does not become a Float cell. This matters beyond typing: readingGaps() counts
            // only cells whose editor is Float, so an empty time is not reported as a missing
            // reading.
            if (field.startsWith(u"INSPT_TIME")) {
                kind = GridEditor::Default;
                return;
            }
            const GridRow* r = sp->row(g->model()->rowHeaders().value(row));
            if (r && r->kind == GridRow::Kind::Input && !r->words)
                kind = GridEditor::Float;
        });
        g->getEditMask.add([g](int col, int row) {
            return g->model()->cellHint(col, row).startsWith(u"INSPT_TIME") ? u"99:99"_s : QString();
        });
        // Results written back by FreshCalc() can reach this handler too. The raised m_quiet makes
        // such a nested call return at once instead of calculating without end.
        connect(g, &QcGrid::cellChanged, this, [this](int, int) { guarded([this] { FreshCalc(); }); });
        // A refused reading is named as the user finds it: its caption, symbol and trial.
        g->cellCaption.add([this, g, sp = &shape](int col, int row) {
            const QcGridModel& m = *g->model();
            const GridRow* r = sp->row(m.rowHeaders().value(row));
            const QString c = m.columnHeaders().value(col).trimmed();
            return !r || c.isEmpty() || !sp->valueColumns.contains(c) ? QString() : readingName(*sp, *r, c);
        });
    }

    // Enter past the header's last cell goes on into the first test that is ticked.
    if (!m_def.enterAfter.isEmpty()) {
        // If no target is ticked, next is left untouched and the grid's normal step applies.
        a_gr->autoAdvance.add([this](int col, int row, QcGrid::Advance& next) {
            if (CellTag_NameAt(*a_gr->model(), col, row) != m_def.enterAfter)
                return;
            for (const QString& t : m_def.enterTargets) {
                // A target is written "field:grid:row:column". The first one whose field is ticked
                // and whose grid exists wins, so the order in enterTargets is the order of
                // preference.
                const QStringList p = t.split(u':');
                if (!selected(p.value(0)))
                    continue;
                QcGrid* g = grid(p.value(1));
                if (!g)
                    continue;
                // The header must not make its own move as well, since the editor is opened in
                // another grid.
                next.kind = QcGrid::Advance::Kind::Stay;
                g->editCell(Grid_ColByName(*g->model(), p.value(3)), Grid_RowByName(*g->model(), p.value(2)));
                return;
            }
        });
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Cells

QString FreshConcreteForm::cell(const QString& grid, const QString& row, const QString& col) const
{
    // For the header the row argument is the field name and the column is ignored. An unknown grid
    // name reads as empty text.
    if (grid == kHeader)
        return named(row);
    const QcGrid* g = m_grids.value(grid);
    return g ? Grid_GetCellByRow(*g->model(), Grid_ColByName(*g->model(), col), row) : QString();
}

void FreshConcreteForm::setCell(const QString& grid, const QString& row, const QString& col, const QString& text)
{
    if (grid == kHeader) {
        setNamed(row, text);
        return;
    }
    // An unknown grid name is passed over silently, so a misspelt name shows up only as a value
    // that does not appear.
    if (QcGrid* g = m_grids.value(grid))
        Grid_SetCellByNames(*g->model(), col, row, text);
}

DesignKey FreshConcreteForm::designKey(const QString& code) const
{
    // The design number is taken from the header at the time of the call, so SERKE_NO has to be
    // set before a design code is read under it.
    return {MyBuMunCode, MySubsiteCd, MyProductCd, named(u"SERKE_NO"_s), code};
}

// ---------------------------------------------------------------------------------------------------------------
// Calculation

void FreshConcreteForm::FreshCalc()
{
    // m_quiet is a counter and not a flag, so quiet stretches can nest; calculation resumes only
    // when the outermost one has ended. Every increment needs its decrement on each way out.
    if (!m_def.calc || m_quiet)
        return;
    // The calculation works on a copy of the cells taken before the grids are cleared below. Trial
    // columns and summary columns are both copied, under the same grid, row and column names that
    // the outcome uses for its cells.
    Sheet sheet;
    for (const FieldLayout& f : m_def.header.fields)
        sheet.setHeader(f.name, named(f.name));
    for (const GridShape& shape : m_def.grids) {
        const QcGridModel& g = *m_grids.value(shape.grid)->model();
        for (const GridRow& r : shape.rows)
            for (const QString& c : shape.valueColumns + shape.summaryColumns)
                sheet.set(shape.grid, r.name, c, Grid_GetCellByRow(g, Grid_ColByName(g, c), r.name));
    }
    const Outcome out = m_def.calc(sheet, m_options);
    // Kept for recordCanSave(), which names this value when the typed readings themselves show no
    // gap.
    m_calcMissing = out.missing;
    ++m_quiet;
    // Old results go first, so one that the new outcome no longer gives does not stay on display.
    // The readings have to survive this call, because readingGaps() reads them from the grids
    // afterwards; recordClear() passes true instead.
    for (const GridShape& shape : m_def.grids)
        clearGrid(shape, *m_grids.value(shape.grid)->model(), false);
    if (out.stopped) {
        // This early way out must lower the counter itself, otherwise the form would stop
        // calculating for good.
        --m_quiet;
        // The family's guard: a reading that is not a number is named once, and nothing is computed or judged.
        QString where = out.badCell.grid == kHeader ? out.badCell.row : out.badCell.row + u' ' + out.badCell.col;
        // The plain row and column names are a fallback. A bad cell in a trial column gets its
        // full reading name, and a bad header field gets its label.
        for (const GridShape& shape : m_def.grids)
            if (const GridRow* r = shape.row(out.badCell.row);
                r && shape.grid == out.badCell.grid && shape.valueColumns.contains(out.badCell.col))
                where = readingName(shape, *r, out.badCell.col);
        if (const FieldLayout* f = layout()->grid(kHeader)->field(out.badCell.row); f && out.badCell.grid == kHeader)
            where = f->label.isEmpty() ? f->name : f->label.simplified();
        // Each further edit calculates again, so without this test the same message would come
        // back at every cell typed while the bad reading stands. It is forgotten after a
        // calculation that is not stopped, and the same cell can then be reported anew.
        if (where != m_badShown) {
            m_badShown = where;
            MessageBox::info(this, Reading_NotNumberMessage(where));
        }
        return;
    }
    m_badShown.clear();
    // An empty reading is no 0: a test lacking one that a result needs shows no result, nor do the results computed
    // from that test's in another grid (the comparison with the mix of a wash-out test).
    const ReadingGaps gaps = readingGaps();
    // Results are withheld by whole grid: one missing reading in c_gr keeps back all outcome cells
    // of c_gr and those of any grid whose resultsFrom entry names c_gr. Other grids still get
    // theirs.
    for (const CellText& c : out.cells)
        if (!gaps.grids.contains(c.at.grid) && !gaps.grids.contains(m_def.resultsFrom.value(c.at.grid)))
            setCell(c.at.grid, c.at.row, c.at.col, c.text);
    --m_quiet;
    if (!m_def.solutionField.isEmpty())
        showSolution(named(m_def.solutionField));
}

void FreshConcreteForm::Option_Load()
{
    m_options = namedOptions(db(), MyBuMunCode, MySubsiteCd, MyProgramId);
    // These codes go into the same map as the named options, so a code that is already there is
    // replaced by the value read here.
    for (const QString& code : m_def.optionCodes)
        m_options.insert(code, SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, code, QString(), QString()));
}

void FreshConcreteForm::showRatioLabels(bool withMixOptions)
{
    // The lines below use d_gr and c_gr without a null test, so a definition with SpecifiedMix has
    // to list both grids.
    if (m_def.design != DesignUse::SpecifiedMix)
        return;
    const WashOutOptions o = washOutOptions(m_options.value(kAdmixtureOptionName), m_options.value(kBinderOptionName));
    const RatioLabels labels = ratioLabels(m_options.value(u"0000000246"_s));
    QcGridModel& d = *grid(u"d_gr"_s)->model();
    d.setCellText(Grid_ColByName(d, u"WC"_s), 0, labels.caption);
    QcGridModel& c = *grid(u"c_gr"_s)->model();
    Grid_SetCellByNames(c, u"기호"_s, u"WC"_s, labels.symbol);
    Grid_SetCellByNames(c, u"시험항목"_s, u"WC"_s, labels.item);
    // The admixture column and the ratio's formula follow the admixture option only for a record with a mix: a
    // record without one keeps what the grids show.
    if (!withMixOptions)
        return;
    // Width 0 hides the admixture column while the column itself stays, so lookups by its name go
    // on working.
    d.setColWidth(Grid_ColByName(d, u"혼화제"_s), o.admixtureInUnitMass ? 70 : 0);
    Grid_SetCellByNames(c, u"계산식"_s, u"WC"_s, ratioFormula(o));
}

// ---------------------------------------------------------------------------------------------------------------
// Design

void FreshConcreteForm::designCodeSet(const QString& code)
{
    // Brings everything that depends on the design code into line with it: the two header fields
    // first, then the cells this kind of test takes from the mix, and last the results.
    const SpecifiedMix mix = readSpecifiedMix(db(), designKey(code.trimmed()));
    setNamed(u"BEAHAPBI"_s, mix.BEAHAPBI);
    setNamed(u"CON_GB"_s, Beahapbi_Parse(mix.BEAHAPBI).ConcreteKind);
    switch (m_def.design) {
    case DesignUse::UnitWater: {
        // A design that is not found gives "0" as unit water and not an empty cell. Both trials
        // get the same value, since it belongs to the design and not to a trial.
        const QString w = mix.found ? unitWaterText(mix.q.W[0], mix.q.W[1], mix.q.W[2]) : u"0"_s;
        setCell(u"c_gr"_s, u"W"_s, u"1회"_s, w);
        setCell(u"c_gr"_s, u"W"_s, u"2회"_s, w);
        break;
    }
    case DesignUse::ReferenceMass: {
        // Only this exact option text leaves the admixture out of the reference mass; any other
        // value, an unset option included, counts it in.
        const QString bf = referenceUnitMassText(mix.q, m_options.value(u"0000000148"_s) != u"혼화제포함안함");
        // With no text to give, the six cells (three rows by two trials) keep what they hold.
        // Otherwise all six get the same value.
        if (!bf.isEmpty())
            for (const QString& r : {u"BF1"_s, u"BF2"_s, u"BF3"_s})
                for (const QString& c : {u"1회"_s, u"2회"_s})
                    setCell(u"c_gr"_s, r, c, bf);
        break;
    }
    case DesignUse::SpecifiedMix: {
        const WashOutOptions o =
            washOutOptions(m_options.value(kAdmixtureOptionName), m_options.value(kBinderOptionName));
        const auto row = specifiedMixRow(mix.q, o);
        // Without a mix row the columns are blanked by name, so the quantities of the previous
        // design do not remain beside the new code.
        if (row.isEmpty())
            for (const QString& c : specifiedMixColumns())
                setCell(u"d_gr"_s, u"시방배합"_s, c, QString());
        for (const auto& [c, text] : row)
            setCell(u"d_gr"_s, u"시방배합"_s, c, text);
        break;
    }
    case DesignUse::MixCodeOnly:
        break;
    }
    // Runs for every design use, also when no mix was found, so the results on display do not rest
    // on the former design.
    FreshCalc();
}

LookupAnswer FreshConcreteForm::designNoLookup(const LookupRequest& r)
{
    const QString before = named(u"SERKE_NO"_s);
    if (const LookupAnswer answer = fieldLookups::askList(r, GridKind::Header)) {
        const QString chosen = answer->value(u"SERKE_NO"_s);
        // Code, mix designation and concrete kind belong to the design number, so a different
        // number drops them. Picking the same number again, or leaving the list without an answer,
        // keeps them.
        if (chosen != before) {
            setNamed(u"SERKE_NO"_s, chosen);
            for (const QString& f : {u"SERKE_CD"_s, u"BEAHAPBI"_s, u"CON_GB"_s})
                setNamed(f, QString());
        }
    }
    // The design code's editor opens on the code the cell holds: leaving it as it is keeps the code.
    TCellColRow at;
    Grid_NamedCell(*a_gr->model(), u"SERKE_CD"_s, at);
    if (at.Col >= 0)
        a_gr->editCell(at.Col, at.Row);
    // The fields have been set above, so no answer is handed back for the caller to fill in.
    return std::nullopt;
}

LookupAnswer FreshConcreteForm::designCodeLookup(const LookupRequest& r)
{
    // Read before the list opens, because the choice overwrites the field and the test below has
    // to tell a re-chosen code from a new one.
    const QString before = named(u"SERKE_CD"_s);
    if (const LookupAnswer answer = fieldLookups::askList(r, GridKind::Header)) {
        const QString chosen = answer->value(u"SERKE_CD"_s);
        setNamed(u"SERKE_CD"_s, chosen);
        designCodeSet(chosen);
        // The wash-out test keeps the kind its design header gives, as long as that header exists.
        if (m_def.design == DesignUse::SpecifiedMix && chosen == before) {
            // This has to follow designCodeSet(), which sets CON_GB from the mix designation and
            // would overwrite the kind set here. An empty kind from the design header leaves the
            // parsed one standing.
            const QString kind = designHeaderKind(db(), designKey(chosen));
            if (!kind.isEmpty())
                setNamed(u"CON_GB"_s, kind);
        }
    }
    TCellColRow at;
    // The editor moves on whether or not a code was chosen: to ST_M3 for the reference mass test,
    // to INSPT_DT for the others.
    const QString next = m_def.design == DesignUse::ReferenceMass ? u"ST_M3"_s : u"INSPT_DT"_s;
    Grid_NamedCell(*a_gr->model(), next, at);
    if (at.Col >= 0)
        a_gr->editCell(at.Col, at.Row);
    return std::nullopt;
}

void FreshConcreteForm::headerEdited(const QString& field)
{
    // Values set while a record is loaded or cleared are not edits. Reacting to them would read
    // the design again and replace stored values.
    if (isLoading() || m_quiet)
        return;
    if (field == u"SERKE_CD") {
        const QString code = named(u"SERKE_CD"_s);
        // For the reference mass test an emptied code clears the mix designation only: the masses
        // in the grid stay, and no design is looked up.
        if (code.trimmed().isEmpty() && m_def.design == DesignUse::ReferenceMass) {
            setNamed(u"BEAHAPBI"_s, QString());
            return;
        }
        designCodeSet(code);
        return;
    }
    // FreshCalc() hands every header field to the calculation, but apart from the design code only
    // this one starts it from here. A further header field that affects results has to be added to
    // this test.
    if (field == u"INSPT_ST")
        FreshCalc();
}

// ---------------------------------------------------------------------------------------------------------------
// Test selection and solution

bool FreshConcreteForm::selected(const QString& field) const
{
    const QString v = named(field);
    // The two kinds of selection treat an empty field in opposite ways. With yesNo anything but
    // "N" is ticked, so an empty field counts as ticked; without it only an exact "Y" is, so an
    // empty field counts as unticked.
    return m_def.selection.yesNo ? v != u"N" : v == u"Y";
}

void FreshConcreteForm::showSelection()
{
    if (!strip)
        return;
    QcGridModel& d = *strip->model();
    // Goes through selected(), so a yesNo field that is still empty is shown ticked, in agreement
    // with the row locks.
    for (int i = 0; i < m_def.selection.boxes.size(); ++i)
        d.setChecked(i + 1, 0, selected(m_def.selection.boxes[i].first));
}

void FreshConcreteForm::selectionClicked(int col, int, bool checked)
{
    const QString field = strip->model()->columnHeaders().value(col);
    // The header cell follows the box at once; the base hears the change like any edit of the record.
    setNamed(field, checked ? u"Y"_s : (m_def.selection.yesNo ? u"N"_s : QString()));
    // A tick changes which rows are open but no cell of the test grids, so they are asked to
    // repaint here.
    for (QcGrid* g : m_grids)
        g->viewport()->update();
}

void FreshConcreteForm::showSolution(const QString& stored)
{
    if (!f_gr)
        return;
    const SilverSolution& s = solutionShown(stored);
    {
        // The index is set from the stored value, not by the user; blocking the signals keeps it
        // from coming back through solutionChosen().
        const QSignalBlocker b(f_gr);
        // An empty stored value shows no button pressed, yet the labels and formula below are
        // still filled from the entry that solutionShown() returns.
        f_gr->model()->setRadioIndex(2, 0, stored.trimmed().isEmpty() ? -1 : s.index);
    }
    QcGridModel& c = *grid(u"c_gr"_s)->model();
    Grid_SetCellByNames(c, u"시험항목"_s, u"A"_s, s.labelA);
    Grid_SetCellByNames(c, u"시험항목"_s, u"B"_s, s.labelB);
    Grid_SetCellByNames(c, u"계산식"_s, u"C"_s, s.formula);
}

void FreshConcreteForm::solutionChosen(int index)
{
    const QList<SilverSolution>& all = silverSolutions();
    // Guards the list access against an index outside it, such as the -1 used for no choice.
    if (index < 0 || index >= all.size())
        return;
    // The record keeps the text and not the index. The texts of silverSolutions() are therefore
    // stored data, and reportPrepare() searches for them; rewording one would cut the link to
    // records already saved.
    setNamed(m_def.solutionField, all[index].text);
    FreshCalc();
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void FreshConcreteForm::recordClear()
{
    // Held until the end, because the cells pass through half-cleared states that must not be
    // calculated.
    ++m_quiet;
    RecordForm::recordClear();
    for (const GridShape& shape : m_def.grids)
        clearGrid(shape, *m_grids.value(shape.grid)->model(), true);
    // A blank wash-out record starts with an air content of 4.5 in the specified mix. It has to be
    // set after the grids are cleared, or it would be wiped again.
    if (m_def.design == DesignUse::SpecifiedMix)
        setCell(u"d_gr"_s, u"시방배합"_s, u"공기량"_s, u"4.5"_s);
    if (T_gr1)
        T_gr1->model()->setCellText(2, 0, QString());
    if (f_gr) {
        f_gr->model()->setRadioIndex(2, 0, -1);
        const SilverSolution blank = blankSolution();
        QcGridModel& c = *grid(u"c_gr"_s)->model();
        Grid_SetCellByNames(c, u"시험항목"_s, u"A"_s, blank.labelA);
        Grid_SetCellByNames(c, u"시험항목"_s, u"B"_s, blank.labelB);
        Grid_SetCellByNames(c, u"계산식"_s, u"C"_s, blank.formula);
    }
    {
        // Clearing by code must not look like typing to whatever listens to the memo.
        const QSignalBlocker b(Memo1);
        Memo1->clear();
    }
    // Needs the header already cleared by the base class, since the boxes are drawn from the
    // header fields.
    showSelection();
    --m_quiet;
}

void FreshConcreteForm::recordShow(const qcdb::RowSet& rs)
{
    // The counter stays raised to the end and no calculation follows, so a record opens with the
    // results that were saved and not with newly computed ones.
    ++m_quiet;
    RecordForm::recordShow(rs);
    QHash<QString, QString> row;
    // Names are put in upper case so that a lookup does not depend on how the query spells its
    // columns. Only the first row is used.
    for (int c = 0; c < rs.columns.size(); ++c)
        row.insert(rs.columns.at(c).toUpper(), rs.text(0, c));
    const QString name = row.value(u"MER_NM"_s).trimmed(), code = row.value(u"MER_CD"_s).trimmed();
    // Shown as name/code: with only the code 12 it reads "/12". The test for both being empty
    // avoids a lone slash.
    setNamed(u"검사자"_s, name.isEmpty() && code.isEmpty() ? QString() : name + u'/' + code);
    setNamed(u"BEAHAPBI"_s, row.value(u"BEAHAPBI"_s));
    // The kind is derived from the mix designation only when the record has none, so a stored kind
    // wins.
    if (named(u"CON_GB"_s).trimmed().isEmpty() && !row.value(u"BEAHAPBI"_s).isEmpty())
        setNamed(u"CON_GB"_s, Beahapbi_Parse(row.value(u"BEAHAPBI"_s)).ConcreteKind);
    setNamed(u"부문코드"_s, MyBuMunCode);
    setNamed(u"SUBSITE_CD"_s, MySubsiteCd);
    setNamed(u"PRODUCT_CD"_s, MyProductCd);
    {
        const QSignalBlocker b(Memo1);
        Memo1->setPlainText(row.value(u"SPMEMO"_s));
    }
    for (const GridShape& shape : m_def.grids) {
        QcGridModel& g = *m_grids.value(shape.grid)->model();
        // Each row maps a column to the field kept there. A field the query did not return reads
        // as empty and so clears the cell.
        for (const GridRow& r : shape.rows)
            for (const auto& [col, field] : r.fields.asKeyValueRange())
                Grid_SetCellByNames(g, col, r.name, row.value(field.toUpper()));
    }
    // This field name and the solution's below are looked up as they stand, while the keys are
    // upper case, so the definition has to write them in upper case.
    if (T_gr1)
        T_gr1->model()->setCellText(2, 0, row.value(m_def.instrumentField));
    if (f_gr)
        showSolution(row.value(m_def.solutionField));
    // A mix designation in the row is the sign that the record has a design. Without one the
    // design-derived cells are not filled from the row.
    const bool designed = !row.value(u"BEAHAPBI"_s).isEmpty();
    if (m_def.design == DesignUse::UnitWater && designed) {
        // Comes after the general loop over the fields, so for a record with a design the design's
        // unit water replaces whatever was put into these two cells.
        const QString w = unitWaterText(StrToFloatSafe(row.value(u"W1"_s)), StrToFloatSafe(row.value(u"W2"_s)),
                                        StrToFloatSafe(row.value(u"W3"_s)));
        setCell(u"c_gr"_s, u"W"_s, u"1회"_s, w);
        setCell(u"c_gr"_s, u"W"_s, u"2회"_s, w);
    }
    if (m_def.design == DesignUse::SpecifiedMix) {
        if (designed) {
            const WashOutOptions o =
                washOutOptions(m_options.value(kAdmixtureOptionName), m_options.value(kBinderOptionName));
            for (const auto& [c, text] : specifiedMixRow(quantitiesOf(row), o))
                setCell(u"d_gr"_s, u"시방배합"_s, c, text);
        }
        const QString air = row.value(u"AIR2"_s);
        setCell(u"d_gr"_s, u"씻기분석값"_s, u"공기량"_s, FormatNumber(u"#0.###"_s, StrToFloatSafe(air)));
        showRatioLabels(designed);
    }
    showSelection();
    --m_quiet;
}

void FreshConcreteForm::commitEdits()
{
    // The optional grids may be null and are skipped; the test grids in m_grids were all created
    // in buildUi().
    for (QcGrid* g : {a_gr, strip, T_gr1, f_gr})
        if (g)
            Grid_CommitEdit(*g->model());
    for (QcGrid* g : m_grids)
        Grid_CommitEdit(*g->model());
}

void FreshConcreteForm::recordCollect()
{
    // The chloride test keeps its two ticks as "Y" or nothing, taken from the boxes at the save.
    if (!strip || m_def.selection.yesNo)
        return;
    const QcGridModel& d = *strip->model();
    for (int i = 0; i < m_def.selection.boxes.size(); ++i) {
        const QString v = d.isChecked(i + 1, 0) ? u"Y"_s : QString();
        // Written only when it differs, so collecting an unchanged record sets no header field.
        if (named(m_def.selection.boxes[i].first) != v)
            setNamed(m_def.selection.boxes[i].first, v);
    }
}

void FreshConcreteForm::editEnable(bool on)
{
    // The casts give the list one element type, as the memo and the grids are different classes.
    // Grids that this definition does not have are null and skipped.
    for (QWidget* w : {static_cast<QWidget*>(a_gr), static_cast<QWidget*>(strip), static_cast<QWidget*>(T_gr1),
                       static_cast<QWidget*>(f_gr), static_cast<QWidget*>(Memo1)})
        if (w)
            w->setEnabled(on);
    for (QcGrid* g : m_grids)
        g->setEnabled(on);
}

bool FreshConcreteForm::recordCanSave()
{
    if (named(u"V_DIV"_s).trimmed().isEmpty()) {
        MessageBox::info(this, u"산술버전오류"_s);
        return false;
    }
    // A lot passed on a reading that was never taken is no verdict: while a test that is ticked lacks a reading of
    // a trial typed in, "합격" is not stored, and the save names the reading. Without a pass the record is kept as
    // typed, without the results the reading withholds, and the user is told which reading that is.
    // A value the results need that the lot's mix design did not give (its unit water) is named the same way.
    const ReadingGaps gaps = readingGaps();
    // A gap among the typed readings is named first; the value the calculation found missing is
    // used only when there is none.
    const QString missing = gaps.missing.isEmpty() ? m_calcMissing : gaps.missing;
    if (!missing.isEmpty()) {
        if (readingCheck::isPass(named(u"DECISION"_s))) {
            MessageBox::info(this, readingCheck::missingMessage(missing));
            return false;
        }
        MessageBox::info(this, ReadingGap_Message(missing));
    }
    return true;
}

QString FreshConcreteForm::readingName(const GridShape& shape, const GridRow& row, const QString& col) const
{
    // Builds the name shown to the user: the test item, else the division, else the row's own key.
    // With the item "용기", the symbol "m" and the group "1" it becomes "1 용기 (m)", followed by the
    // trial. A symbol already in the name is not repeated.
    QString name = row.texts.value(u"시험항목"_s).simplified();
    if (name.isEmpty())
        name = row.texts.value(u"구분"_s).simplified();
    if (name.isEmpty())
        name = row.name;
    const QString symbol = row.texts.value(u"기호"_s).trimmed();
    if (!symbol.isEmpty() && !name.contains(symbol))
        name += u" ("_s + symbol + u')';
    if (!row.group.isEmpty())
        name = row.group + u' ' + name;
    // Sub-captions are matched to the trial columns by position. A column without one is called by
    // its own name.
    const qsizetype i = shape.valueColumns.indexOf(col);
    const QString trial =
        cellValue::spokenName(i >= 0 && i < shape.valueSubCaptions.size() ? shape.valueSubCaptions[i] : col);
    return name + u' ' + trial;
}

FreshConcreteForm::ReadingGaps FreshConcreteForm::readingGaps() const
{
    // Judges each test trial by trial. Take rows A and B with trials 1 and 2: if only trial 1 is
    // filled, trial 2 is listed as left out and nothing is missing. Once A has a value in trial 2,
    // the empty B of that trial is missing, and the whole grid's results are withheld.
    ReadingGaps out;
    for (const GridShape& shape : m_def.grids) {
        QcGrid* g = m_grids.value(shape.grid);
        if (!g)
            continue;
        const QcGridModel& m = *g->model();
        // The tests of the grid: the rows one box ticks, else the rows of one group or under one section caption.
        QStringList blockOrder;
        // The hash has no order of its own, so blockOrder keeps the order of the rows; the first
        // gap found is then the uppermost test's.
        QHash<QString, QList<const GridRow*>> blocks;
        QString section;
        for (const GridRow& r : shape.rows) {
            if (r.kind == GridRow::Kind::Section)
                section = r.name;
            if (r.kind != GridRow::Kind::Input || r.words)
                continue;
            QString block = r.group.isEmpty() ? section : r.group;
            bool locked = false;
            for (const auto& [field, grids] : m_def.selection.locks.asKeyValueRange()) {
                if (grids.value(shape.grid).contains(r.name)) {
                    block = field;
                    locked = !selected(field);
                }
            }
            // Values left over in an unticked test neither count as typed nor demand the rest of
            // their trial.
            if (locked)
                continue;
            if (!blocks.contains(block))
                blockOrder << block;
            blocks[block] << &r;
        }
        for (const QString& block : std::as_const(blockOrder)) {
            struct Reading
            {
                const GridRow* row;
                QString col;
                bool there;
            };
            QHash<QString, QList<Reading>> byTrial;
            bool typed = false;
            for (const QString& c : shape.valueColumns) {
                const int col = Grid_ColByName(m, c);
                for (const GridRow* r : blocks.value(block)) {
                    const int row = Grid_RowByName(m, r->name);
                    // A cell counts as a reading only if it is saved to a field, exists in the
                    // grid and has the Float editor assigned in wire(). Changing the editor of a
                    // cell there also changes what is demanded here.
                    if (!r->fields.contains(c) || col < 0 || row < 0 || g->editorKind(col, row) != GridEditor::Float)
                        continue;
                    const bool there = readingCheck::readingOf(m.cellText(col, row)) != readingCheck::Reading::Missing;
                    byTrial[c].append({r, c, there});
                    typed = typed || there;
                }
            }
            // A test with no reading at all has not been started and is no gap.
            if (!typed)
                continue;
            for (const QString& c : shape.valueColumns) {
                const QList<Reading>& readings = byTrial.value(c);
                if (readings.isEmpty())
                    continue;
                const bool trialTyped =
                    std::any_of(readings.begin(), readings.end(), [](const Reading& x) { return x.there; });
                // A trial left wholly empty counts as not made, provided another trial of the test
                // has a reading. It is noted once by name, even if several tests leave it out.
                if (!trialTyped) {
                    const QString name =
                        cellValue::spokenName(shape.valueColumns.indexOf(c) < shape.valueSubCaptions.size()
                                                  ? shape.valueSubCaptions[shape.valueColumns.indexOf(c)]
                                                  : c);
                    if (!out.leftOut.contains(name))
                        out.leftOut << name;
                    continue;
                }
                for (const Reading& x : readings) {
                    if (x.there)
                        continue;
                    // Only the first gap is named, but the search goes on so that every grid with
                    // a gap is collected for FreshCalc().
                    if (out.missing.isEmpty())
                        out.missing = readingName(shape, *x.row, x.col);
                    if (!out.grids.contains(shape.grid))
                        out.grids << shape.grid;
                }
            }
        }
    }
    return out;
}

QList<QPair<QString, QString>> FreshConcreteForm::newRecordFields()
{
    // A new lot is not judged yet: it never takes over the decision of the record on display.
    return {{u"DECISION"_s, QString()}};
}

void FreshConcreteForm::settingsClick()
{
    if (!m_def.settingsButton)
        return;
    // If the user does not let go of the record, neither the settings nor the reload may follow.
    if (!leaveRecord())
        return;
    TFB_BSCONFIG::OpenFor(this, 0);
    // Must come before the record is opened again, because recordShow() uses these options for the
    // mix row and the ratio labels.
    Option_Load();
    openCurrentRecord();
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

void FreshConcreteForm::reportPrepare(Report& report)
{
    const bool blank = BinPrintItem->isChecked();
    // The sections of the tests not selected are left out (the chloride test: on filled prints only).
    if (!blank || m_def.selection.bandsOnBlank)
        for (const auto& [field, bands] : m_def.selection.bands.asKeyValueRange())
            if (!selected(field))
                for (const QString& b : bands)
                    if (ReportComponent* band = report.findObject(b))
                        band->visible = false;
    if (!m_def.solutionField.isEmpty()) {
        const QString stored = named(m_def.solutionField);
        const SilverSolution* s = nullptr;
        // The stored text only has to contain a solution's text. If more than one matches, the
        // last in the list is taken.
        for (const SilverSolution& x : silverSolutions())
            if (stored.contains(x.text))
                s = &x;
        const QStringList memos = {u"MEMO34"_s, u"MEMO35"_s, u"MEMO38"_s};
        // Matched to the memo names by position. Without a recognised solution the three memos are
        // emptied, so the template's own wording is not printed.
        const QStringList texts = s ? QStringList{s->labelA, s->labelB, s->formula} : QStringList{{}, {}, {}};
        for (int i = 0; i < memos.size(); ++i)
            if (ReportMemo* m = report.findMemo(memos[i]))
                m->text = texts[i];
    }
    if (m_def.design == DesignUse::SpecifiedMix) {
        // The admixture section follows its option; the 5-mm section is not printed.
        const bool admixture = m_options.value(kAdmixtureOptionName) == u"혼화제포함";
        // Child3 and Child6 form a pair of which exactly one is visible.
        for (const auto& [name, shown] :
             {std::pair{u"Child3"_s, admixture}, {u"Child6"_s, !admixture}, {u"Child4"_s, false}, {u"Child7"_s, true}})
            if (ReportComponent* band = report.findObject(name))
                band->visible = shown;
        // For any other value of the option the template's own ratio texts are left as they are.
        if (m_options.value(u"0000000246"_s) == u"W/B") {
            for (const auto& [name, text] : {std::pair{u"MEMO126"_s, u"W/B(%)"_s},
                                             {u"MEMO185"_s, u"W/B(%)"_s},
                                             {u"MEMO25"_s, u"물-결합재비"_s},
                                             {u"MEMO38"_s, u"(W/B)"_s}})
                if (ReportMemo* m = report.findMemo(name))
                    m->text = text;
        }
    }
}

void FreshConcreteForm::reportFill(Report& report)
{
    TaggedMemoFill fill;
    // A header tag names the field in its column part, so the row part is ignored.
    fill.grid(u"A_GR"_s, [this](const QString& column, const QString&) -> std::optional<QString> {
        QString text = named(column);
        // The joined field comes first and the suffix last: a value 10 with the separator "~", a
        // second field 20 and the suffix " C" prints "10~20 C". Separator and suffix are added
        // even when the values are empty.
        if (m_def.printJoin.contains(column)) {
            const auto& [sep, other] = m_def.printJoin.value(column);
            text += sep + named(other);
        }
        if (m_def.printSuffix.contains(column))
            text += m_def.printSuffix.value(column);
        return text;
    });
    for (const GridShape& shape : m_def.grids) {
        const QString name = shape.grid;
        fill.grid(name.toUpper(),
                  [this, name, shape](const QString& column, const QString& row) -> std::optional<QString> {
                      // Tags may use other names than the grid. They are translated first, so the
                      // rules below have to be written with the grid's own row and column names.
                      const QString col = m_def.printColAlias.value(column, column);
                      const QString r = m_def.printRowAlias.value(row, row);
                      // Each entry prints the cell at row er and column ec as empty when the cell
                      // at row dr and column dc is empty. The grid name in an entry has to be in
                      // upper case.
                      for (const auto& [g, er, ec, dr, dc] : m_def.printEmptyUnless)
                          if (g == name.toUpper() && er == r && ec == col && cell(name, dr, dc).trimmed().isEmpty())
                              return QString();
                      // A mean is printed only if all trials of its row are filled: with the first
                      // trial typed and the second empty, the summary cell stays blank on paper
                      // whatever the form shows.
                      if (m_def.averageNeedsAll && shape.summaryColumns.contains(col))
                          for (const QString& v : shape.valueColumns)
                              if (cell(name, r, v).trimmed().isEmpty())
                                  return QString();
                      return cell(name, r, col);
                  });
    }
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
    // Set after the tags are filled, so a remark that happens to look like a tag is not replaced
    // by this fill. With an empty remark the memo is not touched.
    if (!Memo1->toPlainText().trimmed().isEmpty())
        if (ReportMemo* m = report.findMemo(u"SP_MEMO"_s))
            m->text = Memo1->toPlainText();
}
