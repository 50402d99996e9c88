/*
 * Drives the form on which an inspection record's batch weighings are compared with their mix.
 * d_gr holds the weighings as rows, while e_gr and c_gr show the aggregate data and the analysis
 * of one weighing at a time. The calculation steps read the grids into value objects, run a core
 * function and write the results back, so each step finds in the grids what the previous one left.
 * The order is design mix, analysis, field mix, judgement, with m_setup loaded first from the
 * option code. m_quiet and m_shownWeighing keep cursor moves made by the code from starting a
 * recalculation.
 */
#include "plant/weighing/WeighingCheckForm.h"

#include "fieldmix/plan/core/PlanGrading.h"
#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/ItemTree.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/PAS_QCC_0005_LOAD.h"
#include "master/MaterialPages.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/weighing/TFQCC_0006_LOAD.h"
#include "plant/weighing/core/WeighingCheckGrids.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingError.h"
#include "plant/weighing/core/WeighingFetch.h"
#include "plant/weighing/core/WeighingFills.h"
#include "plant/weighing/core/WeighingPickers.h"
#include "plant/weighing/core/WeighingReport.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace wg = weighingGrids;

namespace {

// An untouched mask reads as ":" rather than as empty text, so the colons are dropped for the
// emptiness test only. "12:30" comes back as typed, and ":" or "::" becomes an empty string, which
// keeps bare separators out of the time cell and out of the lookup.
QString weighingTimeText(const QString& masked)
{
    const QString t = masked.trimmed();
    return QString(t).remove(u':').trimmed().isEmpty() ? QString() : t;
}

} // namespace

WeighingInspectionForm::WeighingInspectionForm(const WeighingInspectionDef& def, QWidget* parent)
    : FamilyRecordForm(def, parent), m_def(def)
{
    registerFieldLookups();
    setExternalPrint(&m_external);
    hooks.settings = [this] { settingsClick(); };
    // wire() connects the buttons and adds handlers to the grids that buildUi() creates, so it has
    // to come after it.
    buildUi();
    takeLayout();
    wire();
}

WeighingInspectionForm::~WeighingInspectionForm() = default;

// ---------------------------------------------------------------------------------------------------------------
// Views

void WeighingInspectionForm::buildUi()
{
    QVBoxLayout* main = bodyLayout();

    auto* middle = new QWidget(Panel1);
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    Panel4 = new QWidget(middle);
    Panel4->setObjectName(u"Panel4"_s);
    // A plain child widget does not paint its own background; without this flag the palette colour
    // set below would not show.
    Panel4->setAutoFillBackground(true);
    QPalette strip = Panel4->palette();
    strip.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8)); // the grids' fixed colour (14215660)
    Panel4->setPalette(strip);
    auto* buttons = new QVBoxLayout(Panel4);
    buttons->setContentsMargins(2, 2, 2, 2);
    SpeedButton3 = new QToolButton(Panel4);
    SpeedButton3->setObjectName(u"SpeedButton3"_s);
    SpeedButton3->setText(u"추가"_s);
    SpeedButton2 = new QToolButton(Panel4);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    SpeedButton2->setText(u"삭제"_s);
    buttons->addWidget(SpeedButton3);
    buttons->addWidget(SpeedButton2);
    buttons->addStretch();
    row->addWidget(Panel4);
    d_gr = new QcGrid(u"d_gr"_s, middle);
    row->addWidget(d_gr, 1);
    main->addWidget(middle, 1);

    e_gr = new QcGrid(u"e_gr"_s, Panel1);
    // Added without a stretch factor because familySetup() fits this grid's height to its rows;
    // spare height is left to the weighings above and the tabs below.
    main->addWidget(e_gr);

    QList<QVBoxLayout*> pages;
    AdvPageControl3 = formParts::pageControl(Panel1, u"AdvPageControl3"_s,
                                             {{&AdvTabSheet2, u"AdvTabSheet2"_s, u"재료계량자료분석"_s},
                                              {&AdvTabSheet1, u"AdvTabSheet1"_s, u"특기사항"_s},
                                              {&AdvTabSheet3, u"AdvTabSheet3"_s, QString()}},
                                             &pages);
    c_gr = new QcGrid(u"c_gr"_s, AdvTabSheet2);
    pages[0]->addWidget(c_gr, 1);
    remarksPage(pages[1]);
    // These three hold the process option rather than anything the user edits: LoadProcessOption()
    // fills them, and SpeedButton3Click() reads the print symbols for a new weighing back out of
    // h_gr.
    f_gr = new QcGrid(u"f_gr"_s, AdvTabSheet3);
    g_gr = new QcGrid(u"g_gr"_s, AdvTabSheet3);
    h_gr = new QcGrid(u"h_gr"_s, AdvTabSheet3);
    for (QcGrid* holder : {f_gr, g_gr, h_gr})
        pages[2]->addWidget(holder);
    // The holders' page is never shown.
    AdvPageControl3->setTabVisible(AdvPageControl3->indexOf(AdvTabSheet3), false);
    main->addWidget(AdvPageControl3, 1);

    TV1 = formParts::materialTree(Panel1, u"TV1"_s, [this](QTreeWidgetItem* n) { TVDblClick(TV1, n); });
    TV2 = formParts::materialTree(Panel1, u"TV2"_s, [this](QTreeWidgetItem* n) { TVDblClick(TV2, n); });
    for (QTreeWidget* t : {TV1, TV2})
        MaterialTree_SetLook(t);

    // The panel starts hidden and belongs to no layout: d_gr borrows it as the editor of the
    // INSPT_TIME cells through the edit link set up in wire().
    Panel8 = new QWidget(this);
    Panel8->setObjectName(u"Panel8"_s);
    Panel8->setVisible(false);
    auto* timeRow = new QHBoxLayout(Panel8);
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(0);
    MaskEdit1 = new QLineEdit(Panel8);
    MaskEdit1->setObjectName(u"MaskEdit1"_s);
    MaskEdit1->setInputMask(u"99:99"_s);
    MaskEdit1->setFrame(false);
    SpeedButton4 = new QToolButton(Panel8);
    SpeedButton4->setObjectName(u"SpeedButton4"_s);
    SpeedButton4->setText(u"..."_s);
    timeRow->addWidget(MaskEdit1);
    timeRow->addWidget(SpeedButton4);
    // The grid knows only the panel as its editor, so focus given to the panel is passed on to the
    // time field; otherwise typed digits would not reach it.
    Panel8->setFocusProxy(MaskEdit1);
}

void WeighingInspectionForm::wire()
{
    d_gr->model()->setHint(m_def.detailTable);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });

    // Header: the option set rewrites every weighing.
    fields(u"a_gr"_s)->addLookup(u"weighingOption"_s, [this](const LookupRequest& r) -> LookupAnswer {
        // optionChosen() writes the header fields and the weighings itself, so no answer is handed
        // back. The cursor goes on to "관리자" whether or not something was chosen.
        if (const LookupAnswer chosen = fieldLookups::askList(r, GridKind::Header))
            optionChosen(*chosen);
        TCellColRow rec;
        Grid_NamedCell(*a_gr->model(), u"관리자"_s, rec);
        if (rec.Col >= 0)
            a_gr->editCell(rec.Col, rec.Row);
        return std::nullopt;
    });

    // Weighing rows: the design number and code read the specified mix.
    FieldBehaviour* rows = fields(u"d_gr"_s);
    rows->addLookup(u"weighingDesign"_s, [this](const LookupRequest& r) -> LookupAnswer {
        // Choosing the number the row already has changes nothing. A new number blanks "배합비",
        // which described the mix of the old number, and if the row has a mix code the design is
        // reloaded and analysed at once. Without a code the row waits until one is entered, which
        // is why the cursor moves on to SERKE_CD.
        if (const LookupAnswer chosen = fieldLookups::askList(r, GridKind::Rows)) {
            const QString number = chosen->value(u"SERKE_NO"_s);
            if (number != r.current) {
                QcGridModel& d = *d_gr->model();
                Grid_SetCellByCol(d, u"SERKE_NO"_s, r.row, number);
                Grid_SetCellByCol(d, u"배합비"_s, r.row, QString());
                if (!rowCell(u"SERKE_CD"_s, r.row).trimmed().isEmpty()) {
                    loadDesign(r.row, number, rowCell(u"SERKE_CD"_s, r.row));
                    analyseRow(r.row);
                    ShowUsedSlotColumns();
                }
            }
        }
        d_gr->model()->setCurrentCell(Grid_ColByName(*d_gr->model(), u"SERKE_CD"_s), r.row);
        d_gr->setFocus();
        return std::nullopt;
    });
    rows->addLookup(u"weighingDesignCode"_s, [this](const LookupRequest& r) -> LookupAnswer {
        // A chosen code reloads the design and runs the whole analysis. When the chooser is left
        // without a choice the design stays as it is, and only the field mix and the verdict are
        // worked out again.
        if (const LookupAnswer chosen = fieldLookups::askList(r, GridKind::Rows)) {
            QcGridModel& d = *d_gr->model();
            const QString code = chosen->value(u"SERKE_CD"_s);
            Grid_SetCellByCol(d, u"SERKE_CD"_s, r.row, code);
            loadDesign(r.row, rowCell(u"SERKE_NO"_s, r.row), code);
            // Written after loadDesign(), which rewrites the row, so that the text from the
            // chooser is the one that stays.
            Grid_SetCellByCol(d, u"배합비"_s, r.row, chosen->value(u"BEAHAPBI"_s));
            // Taken from the grid only now: a copy made before loadDesign() would put the old mix
            // back when it is written.
            weighing::WeighingRow w = wg::WeighingRow_Of(d, r.row);
            if (weighing::applyDefaultSymbols(w, m_setup.options))
                wg::WeighingRow_Write(d, r.row, w);
            analyseRow(r.row);
        } else {
            fieldMixRow(r.row);
            judgeRow(r.row);
        }
        ShowUsedSlotColumns();
        d_gr->model()->setCurrentCell(Grid_ColByName(*d_gr->model(), u"M3"_s), r.row);
        d_gr->setFocus();
        return std::nullopt;
    });
    rows->onChange(u"SERKE_CD"_s, [this](int, int row) {
        const QString code = rowCell(u"SERKE_CD"_s, row).trimmed();
        if (code.isEmpty()) {
            // A blank code empties the mix of the row; the analysis shows the old one until the next calculation.
            weighing::WeighingRow w = wg::WeighingRow_Of(*d_gr->model(), row);
            w.set(u"배합비"_s, QString());
            for (const QString& s : weighing::slotNames())
                w.set(u"CB1_"_s + s, QString());
            wg::WeighingRow_Write(*d_gr->model(), row, w);
            return;
        }
        // Same sequence as the chooser: the design goes into the row, default symbols are applied
        // to a freshly read row, and only then is it analysed, because analyseRow() works from
        // what the grid holds.
        loadDesign(row, rowCell(u"SERKE_NO"_s, row), code);
        weighing::WeighingRow w = wg::WeighingRow_Of(*d_gr->model(), row);
        if (weighing::applyDefaultSymbols(w, m_setup.options))
            wg::WeighingRow_Write(*d_gr->model(), row, w);
        analyseRow(row);
        ShowUsedSlotColumns();
    });
    // A changed M3 goes through analyseRow(), which refills the analysis first. The columns below
    // restart at the field mix and keep the analysis figures already in c_gr as their input.
    rows->onChange(u"M3"_s, [this](int, int row) { analyseRow(row); });
    for (const QString& n : {u"AD_WATER"_s, u"SOLID_C"_s, u"SG_MILDO"_s, u"BG_MILDO"_s, u"SG_FM"_s, u"ST_FM"_s})
        rows->onChange(n, [this](int, int row) {
            fieldMixRow(row);
            judgeRow(row);
        });
    // Another weighing becomes current: the aggregate and analysis grids show it.
    connect(d_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int row) {
        // Skips moves made by the code (m_quiet), moves during loading, the header rows, and moves
        // between columns of the weighing already shown. Without the last test each step sideways
        // would recompute the row.
        if (m_quiet > 0 || isLoading() || row < d_gr->model()->fixedRows() || row == m_shownWeighing)
            return;
        guarded([this, row] {
            // fetch() takes the time from this editor and not from the cell, so the editor has to
            // follow the current row even while it is closed; otherwise the "..." button could
            // look up another batch's time.
            MaskEdit1->setText(rowCell(u"INSPT_TIME"_s, row));
            recomputeRow(row);
            ShowUsedSlotColumns();
        });
    });
    // The batch time is typed in the panel editor, whose keys fetch the grading and moisture data. The grid asks
    // for the link only for a cell whose editor is the custom one.
    d_gr->getEditorType.add([this](int col, int, GridEditor& kind, QStringList&) {
        if (d_gr->model()->columnHeaders().value(col) == u"INSPT_TIME")
            kind = GridEditor::Custom;
    });
    d_gr->editLink.add([this](int col, int) {
        QcGrid::EditLink link;
        if (d_gr->model()->columnHeaders().value(col) != u"INSPT_TIME")
            return link;
        // "수동" takes the data by hand: the fetch button is hidden (Space still fetches).
        const bool manual =
            SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, weighing::kCfgFetchSource, QString(), QString())
                .contains(u"수동"_s);
        SpeedButton4->setVisible(!manual);
        // The mask is set before the width because the width counts its colons. "99:99:99" has
        // two, which adds 18 pixels: 58 with the fetch button shown (40 + 18) and 77 without it
        // (59 + 18).
        MaskEdit1->setInputMask(timeMask());
        MaskEdit1->setFixedWidth((manual ? 59 : 40) + (MaskEdit1->inputMask().count(u':') > 1 ? 18 : 0));
        link.widget = Panel8;
        link.setText = [this](const QString& t) { MaskEdit1->setText(t); };
        link.text = [this] { return weighingTimeText(MaskEdit1->text()); };
        return link;
    });
    // The time editor's keys reach the grid's key handling first (which would end the edit on Return and turn Space
    // into F4), so they are taken there while the panel is the open editor. Up is taken as well: left to the grid
    // it would move a second row.
    d_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        // The handler sees the keys of the whole grid, so it steps aside unless the time panel is
        // the open editor.
        if (!d_gr->isEditing() || d_gr->editorWidget() != Panel8)
            return;
        // Undoes the grid's translation: Space arrives here as F4 and is turned back, so it ends
        // in timeKey() as Space and opens the fetch dialog. A real F4 therefore does the same.
        const int timeKeyOf = key == Qt::Key_F4 ? int(Qt::Key_Space) : key;
        if (timeKeyOf != Qt::Key_Down && timeKeyOf != Qt::Key_Up && timeKeyOf != Qt::Key_Space &&
            timeKeyOf != Qt::Key_Return && timeKeyOf != Qt::Key_Enter)
            return;
        // Clearing the key marks it as used, so that the grid does not act on it a second time
        // after timeKey() has moved the cursor or opened an editor.
        key = 0;
        guarded([this, timeKeyOf] { timeKey(timeKeyOf); });
    });

    // Aggregate grid: a committed value goes into the current weighing, which is analysed again.
    FieldBehaviour* aggregates = fields(u"e_gr"_s);
    aggregates->addLookup(u"gradingMaterial"_s, [this](const LookupRequest& r) -> LookupAnswer {
        // The tree only opens here and the lookup ends without an answer. The choice arrives later
        // through TVDblClick(), which writes the cells itself.
        openTree(r.row);
        return std::nullopt;
    });
    connect(aggregates, &FieldBehaviour::fieldChanged, this,
            [this](const QString&, int col, int row) { guarded([=, this] { aggregateCommitted(col, row); }); });
    // Runs with the cell being left, while its row and column are still known, so that its text is
    // put into the row's digit format before the cursor goes on.
    e_gr->model()->cellChanging.add([this](int oldCol, int oldRow, int, int) {
        guarded([=, this] { aggregateLeft(oldCol, oldRow); });
        return true;
    });
    e_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        // Return is taken from the grid because aggregateReturn() commits the cell and picks the
        // next one itself.
        key = 0;
        guarded([this] { aggregateReturn(); });
    });

    // Analysis grid: the figures below the print symbols stand right, from the first slot column on.
    c_gr->getAlignment.add([this](int col, int row) -> int {
        // Columns and rows are found by name at each call, so the rule holds for whichever
        // analysis layout the form definition selects. A missing C1 column gives -1 and leaves the
        // alignment alone.
        const QcGridModel& c = *c_gr->model();
        const int first = Grid_ColByName(c, u"C1"_s);
        if (first < 0 || col < first || row <= Grid_RowByName(c, u"출력기호"_s))
            return 0;
        return Qt::AlignRight | Qt::AlignVCenter;
    });
    // Analysis grid: a hidden cell (an unused slot, BW1..BW3, the verdict row) is a fixed one, so that the cursor
    // never stops on what cannot be seen.
    gridHooks::hiddenCellsFixed(*c_gr, true);
    // Analysis grid: print symbols and weighed masses belong to the current weighing.
    connect(fields(u"c_gr"_s), &FieldBehaviour::fieldChanged, this,
            [this](const QString&, int col, int row) { guarded([=, this] { analysisCommitted(col, row); }); });
}

// The layouts give the grids the column and row names by which the other methods address their
// cells, so they come before anything that looks a cell up. Within the method, the measured
// caption needs the analysis layout first: its row is found by name and its text replaces what the
// layout put there.
void WeighingInspectionForm::familySetup()
{
    for (QcGrid* g : {d_gr, e_gr, c_gr, f_gr, g_gr, h_gr})
        Grid_StdLook(*g->model());
    wg::WeighingGrid_Layout(*d_gr->model(), m_def.rowColumns);
    wg::AggregateGrid_Layout(*e_gr->model());
    // The aggregate grid draws no lines of its own: its value columns end in a black rule.
    e_gr->model()->options().gridLines = false;
    e_gr->drawCell.add([this](QPainter& p, int col, int row, const QRect& r) {
        static const QStringList ruled = {u"규격명"_s, u"B"_s, u"A"_s, u"C"_s, u"SG1"_s, u"SG2"_s, u"SG3"_s, u"SG4"_s};
        if (row < e_gr->model()->fixedRows() || !ruled.contains(e_gr->model()->columnHeaders().value(col)))
            return;
        // The pen is restored afterwards so that the black rule does not carry over into whatever
        // is painted next with the same painter.
        p.save();
        p.setPen(QPen(Qt::black, 1));
        // QRect::right() is the last pixel inside the cell, so the line lies one pixel further in:
        // a cell starting at 100 and 50 wide has right() 149 and gets its rule at 148.
        p.drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom());
        p.restore();
    });
    e_gr->fitHeightToRows();
    if (m_def.analysisRows.isEmpty())
        wg::AnalysisGrid_Layout(*c_gr->model());
    else
        wg::AnalysisGrid_Layout(*c_gr->model(), m_def.analysisRows, m_def.analysisCaptionWidth);
    if (!m_def.measuredCaption.isEmpty())
        c_gr->model()->setCellText(1, Grid_RowByName(*c_gr->model(), u"측정치"_s), m_def.measuredCaption);
    wg::OptionHolders_Layout(*f_gr->model(), *g_gr->model(), *h_gr->model());
    PageControl_Style3(AdvPageControl3);
    AdvPageControl3->setCurrentWidget(AdvTabSheet2);
    loadTrees();
}

// Fine aggregates in TV1, coarse ones in TV2, each led by "입력취소".
void WeighingInspectionForm::loadTrees()
{
    // Both trees receive the same full list, and each then drops the branch that belongs to the
    // other.
    for (QTreeWidget* t : {TV1, TV2}) {
        try {
            QmItemTree_Load(MyBuMunCode, MySubsiteCd, MyProgramId, MyModuleCd, MyProductCd, MyProgramId, t);
        } catch (const qcdb::DbError&) {
            t->clear(); // a site without its material master chooses from empty trees
        }
        // A branch is removed only when the first two top entries are exactly "잔골재" and "굵은골재" in
        // this order. With any other list both trees keep everything, so no material becomes
        // unreachable. Both flags are read before a removal shifts the indexes.
        const bool fineFirst = t->topLevelItemCount() > 0 && t->topLevelItem(0)->text(0) == u"잔골재";
        const bool coarseNext = t->topLevelItemCount() > 1 && t->topLevelItem(1)->text(0) == u"굵은골재";
        // takeTopLevelItem() hands the item over to the caller, so it has to be deleted here
        // together with its children.
        if (t == TV1 && fineFirst && coarseNext)
            delete t->takeTopLevelItem(1);
        if (t == TV2 && fineFirst && coarseNext)
            delete t->takeTopLevelItem(0);
        // Inserted after the removal above, which counts on the branches being at 0 and 1.
        // TVDblClick() recognises the entry by its place at index 0 and its text, so both must be
        // kept in step with it.
        t->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{u"입력취소"_s}));
        for (QTreeWidgetItemIterator it(t); *it; ++it) {
            if ((*it)->childCount() > 0)
                continue;
            QFont bold = (*it)->font(0);
            bold.setBold(true);
            (*it)->setFont(0, bold);
            // Selectable entries are blue except the cancel entry. indexOfTopLevelItem() gives 0
            // for that one and -1 for a nested leaf, so the leaves pass the test.
            if (t->indexOfTopLevelItem(*it) != 0)
                (*it)->setForeground(0, QColor(0, 0, 255));
        }
    }
}

void WeighingInspectionForm::editEnable(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{a_gr, c_gr, d_gr, e_gr, Memo1, SpeedButton3, SpeedButton2})
        w->setEnabled(on);
}

QString WeighingInspectionForm::rowCell(const QString& column, int row) const
{
    return Grid_GetCellByCol(*d_gr->model(), column, row);
}

// Gives the row of the current weighing, or 0 when the cursor is on a header row or outside the
// grid. The calculation steps return at once for a row below 1, so the result can be passed on
// unchecked.
int WeighingInspectionForm::currentWeighing() const
{
    const QcGridModel& d = *d_gr->model();
    return d.currentRow() >= d.fixedRows() && d.currentRow() < d.rowCount() ? d.currentRow() : 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void WeighingInspectionForm::recordClear()
{
    RecordForm::recordClear();
    // Clearing the grids may move the current cell, which must not start a calculation on
    // half-emptied grids. The hold is a counter, so nested holds work, and the guard releases it
    // even when an exception leaves the method.
    ++m_quiet;
    auto done = qScopeGuard([this] { --m_quiet; });
    // Open edits are dropped rather than committed, so that text belonging to the old record does
    // not land in the emptied grids.
    for (QcGrid* g : {d_gr, e_gr, c_gr})
        g->cancelEdit();
    wg::WeighingGrid_Clear(*d_gr->model());
    GradingGrid_ClearValues(*e_gr->model());
    wg::AnalysisGrid_Clear(*c_gr->model());
    Memo1->clear();
    // No weighing counts as shown any more; otherwise the next record's row with the same number
    // would be taken for the one already on display.
    m_shownWeighing = 0;
}

void WeighingInspectionForm::recordShow(const qcdb::RowSet& record)
{
    RecordForm::recordShow(record);
    // The header field takes its value from the record's SERKE_NO column, and is blanked when
    // there is no record so that the previous one does not linger.
    setNamed(u"OPTION_SERKE_NO"_s, record.isEmpty() ? QString() : record.text(0, "SERKE_NO"));
    Memo1->setPlainText(named(u"SPMEMO"_s));
    // Needs the OPTION_CD that the base class has just shown, so it cannot come before
    // RecordForm::recordShow().
    LoadProcessOption(named(u"OPTION_CD"_s));
    // The weighings the base showed: the first one current.
    ++m_quiet;
    auto done = qScopeGuard([this] { --m_quiet; });
    QcGridModel& d = *d_gr->model();
    // The move is made quietly, so the aggregate and analysis grids are not worked out here;
    // recordCalc() does that for the current row.
    d.setCurrentCell(Grid_ColByName(d, u"INSPT_TIME"_s), d.fixedRows());
}

void WeighingInspectionForm::LoadProcessOption(const QString& optionCd)
{
    // m_setup is replaced as a whole, so the perCubicMetre setting, which comes from the form
    // definition and not from the option, has to be put back each time. The grids are then adapted
    // to the same options, and captions from the definition are written last so that they win.
    m_setup = weighing::Weighing_Setup(db(), MyBuMunCode, MySubsiteCd, MyProductCd, optionCd);
    m_setup.perCubicMetre = m_def.perCubicMetre;
    wg::OptionHolders_Show(*f_gr->model(), *g_gr->model(), *h_gr->model(), m_setup.options);
    wg::AggregateGrid_ApplyOptions(*e_gr->model(), m_setup.options.bj1(), m_setup.options.value(u"WGRATE_YN"_s));
    wg::WeighingGrid_ApplyOptions(*d_gr->model(), m_setup.options.bj1(), m_setup.options.value(u"DWBJ_YN"_s));
    if (!m_def.sludgeCaption.isEmpty()) {
        QcGridModel& d = *d_gr->model();
        d.setCellText(Grid_ColByName(d, u"AD_WATER"_s), 0, m_def.sludgeCaption);
        d.setCellText(Grid_ColByName(d, u"SOLID_C"_s), 0, m_def.solidsCaption);
    }
}

void WeighingInspectionForm::recordCalc()
{
    QcGridModel& d = *d_gr->model();
    // With the cursor on a header row the first weighing is made current. The move is held quiet
    // because the row change would otherwise compute the same weighing that is computed just
    // below.
    if (d.currentRow() < d.fixedRows()) {
        ++m_quiet;
        d.setCurrentRow(d.fixedRows());
        --m_quiet;
    }
    recomputeRow(currentWeighing());
    ShowUsedSlotColumns();
}

void WeighingInspectionForm::commitEdits()
{
    for (QcGrid* g : {a_gr, d_gr, e_gr, c_gr})
        Grid_CommitEdit(*g->model());
}

// Seconds are offered only when the form definition names a site option and that option, trimmed,
// is exactly "초". With no option named, the configuration is not read at all and the mask stays
// "99:99".
QString WeighingInspectionForm::timeMask() const
{
    // Read whenever the editor opens, so that a changed setting holds at once.
    const bool seconds =
        !m_def.timeSecondsOption.isEmpty() &&
        SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, m_def.timeSecondsOption, QString(), QString()).trimmed() ==
            u"초";
    return seconds ? u"99:99:99"_s : u"99:99"_s;
}

void WeighingInspectionForm::settingsClick()
{
    guarded([this] {
        TFB_BSCONFIG::OpenFor(this, 0);
        // Changed site options take effect at once.
        const int row = currentWeighing();
        // Replaces the setup without going through LoadProcessOption(), so perCubicMetre has to be
        // restored here as well. Only the current weighing is worked out again; the other rows
        // keep their figures.
        m_setup = weighing::Weighing_Setup(db(), MyBuMunCode, MySubsiteCd, MyProductCd, named(u"OPTION_CD"_s));
        m_setup.perCubicMetre = m_def.perCubicMetre;
        fieldMixRow(row);
        judgeRow(row);
    });
}

QString WeighingInspectionForm::reportFile() const
{
    // The cross contents of four fine aggregates print on their own template.
    const bool fourFine = !m_def.reportFileFourFine.isEmpty() && m_setup.options.bj1().contains(u"입도보정7"_s);
    return fourFine ? m_def.reportFileFourFine : m_def.reportFile;
}

plant::WeighingReportLayout WeighingInspectionForm::printLayout() const
{
    return weighingCheck::printLayoutOf(m_def);
}

// The blank form still has its blocks: the report's data sets are served empty.
void WeighingInspectionForm::reportPrepare(Report& report)
{
    if (BinPrintItem->isChecked())
        plant::serveBlankWeighingReport(report, printLayout());
}

// Every print reads the record as stored and recomputes its weighings.
void WeighingInspectionForm::reportFill(Report& report)
{
    // Hands over the record's code and the connection but none of the grids, so the figures on
    // screen play no part in what is printed.
    plant::fillWeighingCheckReport(report, db(), MyBuMunCode, MySubsiteCd, MyProductCd, openCode(), printLayout());
}

// ---------------------------------------------------------------------------------------------------------------
// Calculation steps: the current weighing's cells as value objects through the cores, and back.

void WeighingInspectionForm::badNumber(const QString& field, const QString& text)
{
    // The two-argument arg() replaces both places in one pass, so a typed text that itself
    // contains "%1" or "%2" is shown as it is.
    MessageBox::info(this, u"%1의 값 \"%2\"은(는) 숫자가 아닙니다. 고친 뒤 다시 계산됩니다."_s.arg(field, text));
}

// Runs the full calculation for one weighing, including the aggregate rows, which analyseRow()
// leaves untouched. Used when another weighing comes on display.
void WeighingInspectionForm::recomputeRow(int row)
{
    if (row < 1)
        return;
    // Noted before any cell is written, so that a cursor event for the same row during the writes
    // is recognised as already handled.
    m_shownWeighing = row;
    weighing::WeighingRow w = wg::WeighingRow_Of(*d_gr->model(), row);
    weighing::AggregateRows aggregates = wg::AggregateRows_Of(*e_gr->model());
    weighing::WeighingAnalysis analysis = wg::Analysis_Of(*c_gr->model());
    const weighing::WeighingRecompute r = weighing::Weighing_Recompute(m_setup, row, w, aggregates, analysis);
    // All three results are written even when a number could not be read, so the grids show how
    // far the calculation came; the message follows last.
    wg::AggregateRows_Write(*e_gr->model(), aggregates);
    wg::Analysis_Write(*c_gr->model(), analysis);
    wg::WeighingRow_Write(*d_gr->model(), row, w);
    if (r.status == weighing::WeighingCalcStatus::BadNumber)
        badNumber(r.badField, r.badText);
}

// Refills the analysis from the weighing and then runs the field mix and the verdict on it. The
// result goes into the one analysis grid whichever row is passed, so a caller that analyses a row
// other than the current one has to bring the current one back afterwards.
void WeighingInspectionForm::analyseRow(int row)
{
    if (row < 1)
        return;
    weighing::WeighingRow w = wg::WeighingRow_Of(*d_gr->model(), row);
    weighing::WeighingAnalysis analysis = wg::Analysis_Of(*c_gr->model());
    const weighing::FillStatus fill = weighing::FillAnalysisGrid(w, m_setup.options, analysis);
    // Written before the next steps because fieldMixRow() and judgeRow() read the analysis back
    // from c_gr. After an unreadable number they are skipped, so they do not calculate on
    // incomplete figures.
    wg::Analysis_Write(*c_gr->model(), analysis);
    if (!fill.ok) {
        badNumber(fill.badField, fill.badText);
        return;
    }
    fieldMixRow(row);
    judgeRow(row);
}

// Reads the aggregate rows but does not write them; the results go into the analysis and the
// weighing. The verdict is left as it was, because judging is a separate step that reads the
// analysis written here.
void WeighingInspectionForm::fieldMixRow(int row)
{
    if (row < 1)
        return;
    weighing::WeighingRow w = wg::WeighingRow_Of(*d_gr->model(), row);
    const weighing::AggregateRows aggregates = wg::AggregateRows_Of(*e_gr->model());
    weighing::WeighingAnalysis analysis = wg::Analysis_Of(*c_gr->model());
    const weighing::WeighingFieldMixResult r = weighing::FieldMix_Calc(m_setup, row, w, aggregates, analysis);
    wg::Analysis_Write(*c_gr->model(), analysis);
    wg::WeighingRow_Write(*d_gr->model(), row, w);
    if (r.status == weighing::WeighingCalcStatus::BadNumber)
        badNumber(r.badField, r.badText);
}

// The figures to be judged come from c_gr, and the row supplies only what the volume is derived
// from. The row must therefore be the weighing whose analysis the grid holds, or the figures of
// one batch would be judged by the volume of another.
void WeighingInspectionForm::judgeRow(int row)
{
    if (row < 1)
        return;
    weighing::WeighingAnalysis analysis = wg::Analysis_Of(*c_gr->model());
    const weighing::JudgeStatus r =
        weighing::Error_Judge(analysis, weighing::sumSwitches(m_setup.options), m_setup.judge,
                              weighing::judgeVolume(m_setup, wg::WeighingRow_Of(*d_gr->model(), row)));
    wg::Analysis_Write(*c_gr->model(), analysis);
    if (!r.ok)
        badNumber(r.badField, r.badText);
}

// The columns are chosen from what the analysis grid holds at this moment, so it belongs after the
// analysis has been written; callers run it as the closing step.
void WeighingInspectionForm::ShowUsedSlotColumns()
{
    wg::Analysis_ShowSlots(*c_gr->model(), weighing::usedSlotColumns(wg::Analysis_Of(*c_gr->model())));
}

void WeighingInspectionForm::loadDesign(int row, const QString& serkeNo, const QString& serkeCd)
{
    // The mix is read before the row is copied and written, so a failing read leaves the weighing
    // as it was. The row is only filled here; analysing it is up to the caller.
    const FieldMixDesignMix mix = FieldMix_ReadDesign(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, serkeNo, serkeCd});
    weighing::WeighingRow w = wg::WeighingRow_Of(*d_gr->model(), row);
    wg::WeighingRow_SetDesign(w, mix);
    wg::WeighingRow_Write(*d_gr->model(), row, w);
}

// ---------------------------------------------------------------------------------------------------------------
// Editing

void WeighingInspectionForm::optionChosen(const QHash<QString, QString>& chosen)
{
    QcGridModel& d = *d_gr->model();
    const QString optionCd = chosen.value(u"OPTION_CD"_s);
    setNamed(u"OPTION_CD"_s, optionCd);
    setNamed(u"OPTION_SERKE_NO"_s, chosen.value(u"SERKE_NO"_s));
    // Comes before the loop because analyseRow() calculates with m_setup, which must already
    // belong to the new option.
    LoadProcessOption(optionCd);
    for (int v = d.fixedRows(); v < d.rowCount(); ++v) {
        weighing::WeighingRow w = wg::WeighingRow_Of(d, v);
        w.set(u"OPTION_CD"_s, optionCd);
        // The symbols are overwritten slot by slot with those of the chosen option; a slot the
        // option does not name becomes blank rather than keeping its old symbol.
        for (int s = 0; s < weighing::kSlotCount; ++s)
            w.set(weighing::symbolField(s), chosen.value(weighing::slotName(s)));
        wg::WeighingRow_Write(d, v, w);
        // Rows without a mix code take over the option and its symbols but have no design to load.
        // For the others the row is written first, since loadDesign() reads it again from the
        // grid.
        if (!rowCell(u"SERKE_CD"_s, v).trimmed().isEmpty()) {
            loadDesign(v, rowCell(u"SERKE_NO"_s, v), rowCell(u"SERKE_CD"_s, v));
            analyseRow(v);
        }
    }
    // Row 1 becomes current (the row change shows it), and is analysed again.
    d.setCurrentRow(d.fixedRows());
    // Needed besides the row change: when row 1 was already current no change is reported, and the
    // loop has left the last analysed weighing in c_gr.
    recomputeRow(d.fixedRows());
    ShowUsedSlotColumns();
}

void WeighingInspectionForm::SpeedButton3Click()
{
    guarded([this] {
        QcGridModel& d = *d_gr->model();
        Grid_CommitEdit(d);
        int row;
        {
            // Inserting a row can move the cursor before the new weighing has its option code,
            // number and symbols, so the row change is ignored until it is complete.
            ++m_quiet;
            auto done = qScopeGuard([this] { --m_quiet; });
            row = wg::WeighingGrid_AddRow(d, named(u"OPTION_CD"_s), named(u"OPTION_SERKE_NO"_s),
                                          wg::OptionHolders_Symbols(*h_gr->model()));
        }
        // Stands outside the quiet block on purpose: this move is what makes the row handler show
        // and compute the new weighing.
        d.setCurrentCell(Grid_ColByName(d, u"INSPT_TIME"_s), row);
        d_gr->setFocus();
    });
}

void WeighingInspectionForm::SpeedButton2Click()
{
    guarded([this] {
        QcGridModel& d = *d_gr->model();
        {
            // Rows vanish and shift here, so cursor events are ignored until the first weighing
            // has been made current. The early return releases the hold through the guard as well.
            ++m_quiet;
            auto done = qScopeGuard([this] { --m_quiet; });
            if (!deleteTickedRows(u"d_gr"_s))
                return;
            d.setCurrentCell(Grid_ColByName(d, u"INSPT_TIME"_s), d.fixedRows());
        }
        // Called directly because row numbers no longer tell the weighings apart: if row 1 was
        // shown and deleted, the former row 2 is now row 1, and a comparison with m_shownWeighing
        // would find nothing new.
        recomputeRow(currentWeighing());
        ShowUsedSlotColumns();
        d_gr->setFocus();
    });
}

void WeighingInspectionForm::aggregateCommitted(int col, int row)
{
    QcGridModel& e = *e_gr->model();
    const int c = currentWeighing();
    if (c < 1)
        return;
    // Translates a grid cell (value column plus S1-G4 row) into the weighing's column for it; an
    // empty name means the cell has no column there. The copy must come before analyseRow(), which
    // reads the weighing and not this grid.
    const QString column = gradingListColumn(e.columnHeaders().value(col), e.rowHeaders().value(row));
    if (!column.isEmpty())
        Grid_SetCellByCol(*d_gr->model(), column, c, e.cellText(col, row));
    analyseRow(c);
    if (e.columnHeaders().value(col) == u"W_BI")
        ShowUsedSlotColumns();
}

// Leaving a value cell writes it by its row's digit rule, into the grid and the weighing.
void WeighingInspectionForm::aggregateLeft(int col, int row)
{
    QcGridModel& e = *e_gr->model();
    const int c = currentWeighing();
    // Also called while the grids are being cleared, loaded or moved by the code, when the old
    // cell may no longer exist or may belong to another weighing.
    if (m_quiet > 0 || isLoading() || c < 1 || row < e.fixedRows() || row >= e.rowCount())
        return;
    const QString name = e.columnHeaders().value(col);
    const QString rowName = e.rowHeaders().value(row);
    // A, B and C each have their own digit column and the other value columns share SG_DECIMAL:
    // leaving SG1 in row S1 formats the text by the SG_DECIMAL cell of row S1.
    const QString formatted = wg::AggregateCell_LeaveText(name, e.cellText(col, row),
                                                          Grid_GetCellByCol(e,
                                                                            name == u"A"   ? u"A_DECIMAL"_s
                                                                            : name == u"B" ? u"B_DECIMAL"_s
                                                                            : name == u"C" ? u"C_DECIMAL"_s
                                                                                           : u"SG_DECIMAL"_s,
                                                                            row));
    // Cells are written only when the text differs, so merely walking through the grid raises no
    // change events.
    if (formatted != e.cellText(col, row))
        e.setCellText(col, row, formatted);
    const QString column = gradingListColumn(name, rowName);
    if (!column.isEmpty() && rowCell(column, c) != e.cellText(col, row))
        Grid_SetCellByCol(*d_gr->model(), column, c, e.cellText(col, row));
}

void WeighingInspectionForm::analysisCommitted(int col, int row)
{
    QcGridModel& cg = *c_gr->model();
    const int c = currentWeighing();
    // Caption columns are no slots and give a negative number, so edits there are not passed on to
    // the weighing.
    const int slot = weighing::slotOf(cg.columnHeaders().value(col));
    if (c < 1 || slot < 0)
        return;
    const QString rowName = cg.rowHeaders().value(row);
    if (rowName == u"출력기호")
        Grid_SetCellByCol(*d_gr->model(), weighing::symbolField(slot), c, cg.cellText(col, row));
    else if (rowName == u"측정치") {
        // A weighed mass is stored under "MS_" plus the slot name and changes only the verdict, so
        // judging is enough. A print symbol enters no calculation step here and is just stored.
        Grid_SetCellByCol(*d_gr->model(), u"MS_"_s + weighing::slotName(slot), c, cg.cellText(col, row));
        judgeRow(c);
    }
}

// Return walks down a column's input cells, then to the next shown column, and from the last one (or the third
// water) into the weighed masses.
void WeighingInspectionForm::aggregateReturn()
{
    QcGridModel& e = *e_gr->model();
    // A refused entry keeps the cursor in its cell. An accepted one has gone through
    // aggregateCommitted() before the next cell is looked for, so that search sees the updated
    // grid.
    if (!e_gr->commitEdit())
        return;
    const wg::AggregateStep step = wg::AggregateGrid_ReturnStep(e, e.currentCol(), e.currentRow());
    if (step.col >= 0) {
        e.setCurrentCell(step.col, step.row);
        e_gr->setFocus();
        return;
    }
    QcGridModel& c = *c_gr->model();
    // A negative step means that no aggregate input is left, and the cursor goes to the first
    // weighed mass on display. When no slot column is shown there is nowhere to go and it stays.
    const int first = wg::AnalysisGrid_FirstShownSlot(c);
    if (first < 0)
        return;
    c.setCurrentCell(first, Grid_RowByName(c, u"측정치"_s));
    c_gr->setFocus();
}

void WeighingInspectionForm::openTree(int row)
{
    QcGridModel& e = *e_gr->model();
    const bool fine = e.rowHeaders().value(row).startsWith(u'S');
    // The row is remembered because the tree answers later, by a double click, when the grid's own
    // cursor is no guide to the row that asked.
    m_aggregateCell = QPoint(Grid_ColByName(e, u"규격명"_s), row);
    MaterialTree_Show(fine ? TV1 : TV2, e_gr, Panel1, Grid_GetCellByCol(e, u"ITEM_CD"_s, row));
}

void WeighingInspectionForm::TVDblClick(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // Group nodes only open and close; a choice is made on an entry without children.
    if (!node || node->childCount() > 0)
        return;
    guarded([this, tree, node] {
        QcGridModel& e = *e_gr->model();
        const int row = m_aggregateCell.y();
        const int c = currentWeighing();
        if (row < e.fixedRows() || c < 1)
            return;
        GradingMaterial material;
        // The text is checked as well as the position, so that a material standing first in the
        // list is not taken for the cancel entry.
        material.cancel = tree->indexOfTopLevelItem(node) == 0 && node->text(0) == u"입력취소";
        QString fiveMm, moisture;
        if (!material.cancel && m_setup.itemRule) {
            const TNodeITEMGP n = TreeNode_Data(node);
            material.itemCd = QString::number(n.ITEM_CD);
            material.itemNm = n.ITEM_NM;
            material.itemgCd = QString::number(n.ITEMG_CD);
            material.itemgNm = n.ITEMG_NM;
            fiveMm = m_setup.itemRule(u"0000000002"_s, material.itemCd);
            moisture = m_setup.itemRule(u"0000000137"_s, material.itemCd);
        }
        // Gets both grids, because the material belongs to the aggregate row on display as well as
        // to the weighing behind it. On a cancel the rule texts stay empty.
        GradingMaterial_Apply(e, *d_gr->model(), row, c, material, fiveMm, moisture);
        tree->hide();
        const bool fine = tree == TV1;
        e.setCurrentCell(Grid_ColByName(e, fine ? u"A"_s : u"B"_s), row);
        e_gr->setFocus();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// The time editor and the fetch of grading and moisture data

void WeighingInspectionForm::timeKey(int key)
{
    QcGridModel& d = *d_gr->model();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        const int row = currentWeighing();
        // The target is held within the weighings: with rows 1 to 3, Down on row 3 gives min(4, 3)
        // = 3 and Up on row 1 gives max(0, 1) = 1.
        const int to = key == Qt::Key_Down ? qMin(row + 1, d.rowCount() - 1) : qMax(row - 1, d.fixedRows());
        // Committed before the cursor moves so that the typed time goes into the row being left;
        // the editor is then opened again on the target row, which lets a column of times be typed
        // without a break.
        d_gr->commitEdit();
        d.setCurrentCell(Grid_ColByName(d, u"INSPT_TIME"_s), to);
        d_gr->editCell(d.currentCol(), to);
        return;
    }
    if (key == Qt::Key_Space) {
        fetch(true);
        return;
    }
    timeReturn();
}

void WeighingInspectionForm::SpeedButton4Click()
{
    guarded([this] { fetch(true); });
}

void WeighingInspectionForm::timeReturn()
{
    fetch(false);
}

void WeighingInspectionForm::focusDesignNumber()
{
    QcGridModel& d = *d_gr->model();
    // Ends the time edit first, so that the typed time is in its cell before the editor of the
    // design number opens.
    d_gr->commitEdit();
    const int row = currentWeighing();
    if (row > 0)
        d_gr->editCell(Grid_ColByName(d, u"SERKE_NO"_s), row);
}

// Brings grading and moisture data for the batch time into the current weighing. With dialog true
// (Space, F4 or the "..." button) the user confirms a picker; with false (Return) the same picker
// is loaded without being shown. fetchChoice() decides the source from the trigger, the site
// setting and the option, and may also answer that nothing is fetched or that the cursor just goes
// on.
void WeighingInspectionForm::fetch(bool dialog)
{
    const int row = currentWeighing();
    if (row < 1)
        return;
    const QString option =
        SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, weighing::kCfgFetchSource, QString(), QString());
    const QString bj1 = m_setup.options.bj1();
    const weighing::FetchChoice choice =
        weighing::fetchChoice(dialog ? weighing::FetchTrigger::Dialog : weighing::FetchTrigger::Return, option, bj1);
    if (choice.source == weighing::FetchSource::None)
        return;
    if (choice.source == weighing::FetchSource::ToDesign) {
        focusDesignNumber();
        return;
    }
    // The time being typed is the one looked up, before it reaches its cell. A batch that carries its own shipping
    // date (the production mix check's rows may come from another day than the check) is looked up on that day.
    QString date = named(u"INSPT_DT"_s);
    // The column exists only in some row layouts; without it, or with a blank cell, the inspection
    // date stands.
    if (const int ordCol = Grid_ColByName(*d_gr->model(), u"ORD_DT"_s); ordCol >= 0) {
        const QString shipped = d_gr->model()->cells(ordCol, row).trimmed();
        if (!shipped.isEmpty())
            date = shipped;
    }
    const QString time = weighingTimeText(MaskEdit1->text()), plantDiv = named(u"BP_DIV"_s);
    weighing::PickedAggregates picked;
    if (choice.source == weighing::FetchSource::GradingMoisture) {
        TFQCC_0005_LOAD picker(this);
        picker.setInputs(MyBuMunCode, MySubsiteCd, date, time, plantDiv);
        if (dialog) {
            // Leaving by cancel ends the whole fetch: no cell is changed and the cursor stays at
            // the time.
            if (ExecDialog(&picker) != QDialog::Accepted)
                return;
        } else {
            picker.Grid_Init();
            // The argument order differs from the other picker: here plant division, time, date,
            // there date, time, plant division. All are strings, so a swap would compile without
            // complaint. Grid_Init() comes first because a picker that is not shown does not lay
            // itself out.
            picker.Data_Load(MyBuMunCode, MySubsiteCd, plantDiv, time, date);
        }
        picked = weighing::pickedFromGradingMoisture(picker.pick());
    } else {
        // The picker has the form as its parent and a unique_ptr as its owner. That does not
        // delete it twice: a QObject destroyed first removes itself from its parent's children.
        std::unique_ptr<FieldMixPickDialog> picker;
        if (choice.source == weighing::FetchSource::FieldMix7) {
            picker = std::make_unique<TFQCC_0006_7_LOAD>(this);
            picker->setWindowTitle(u" "_s);
        } else {
            picker = std::make_unique<TFQCC_0006_LOAD>(this);
            picker->setWindowTitle(QString());
        }
        picker->setInputs(MyBuMunCode, MySubsiteCd, date, time, plantDiv);
        if (dialog) {
            if (ExecDialog(picker.get()) != QDialog::Accepted)
                return;
        } else {
            picker->Grid_Init();
            picker->Data_Load(MyBuMunCode, MySubsiteCd, date, time, plantDiv);
        }
        // The data is converted while the picker still exists, since pick() only refers to a
        // member of it and the picker ends with this block.
        picked = plant::pickedFromFieldMix(picker->pick());
        // A dialog's OK copies what it shows, found or not.
        if (dialog)
            picked.found = true;
    }
    weighing::AggregateRows aggregates = wg::AggregateRows_Of(*e_gr->model());
    weighing::WeighingRow w = wg::WeighingRow_Of(*d_gr->model(), row);
    // A false result leaves both grids as they were. Otherwise they are written before
    // fieldMixRow(), which reads its input from them again.
    if (weighing::applyFetch(picked, choice.source, dialog, bj1, m_setup.itemRule, aggregates, w)) {
        wg::AggregateRows_Write(*e_gr->model(), aggregates);
        wg::WeighingRow_Write(*d_gr->model(), row, w);
        fieldMixRow(row);
    }
    // After Return the cursor goes on to the design number even when nothing was found, so that
    // typing can continue. After a dialog it does so only for the grading and moisture source; a
    // field mix dialog leaves it at the time.
    if (!dialog || choice.source == weighing::FetchSource::GradingMoisture)
        focusDesignNumber();
}
