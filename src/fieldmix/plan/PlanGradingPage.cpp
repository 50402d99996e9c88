/*
 * Edits the grading and moisture rows of the delivery in focus in two linked views: a list with a
 * row per measurement, and a grid that spreads out the list's current row. The list is what gets
 * loaded, compared, ticked, deleted and pasted into; a mapped value typed in the grid is written
 * to the list, and one typed in the current list row goes back to the grid. Both ways end in
 * gradingChanged, which asks the owner for a new field mix. The owner supplies database, form,
 * day, delivery and save callbacks through setHost, which has to run before a delivery is loaded
 * because it creates the list layout. While the page rewrites the list itself, m_loading silences
 * the current-row handler, and loadRow then refreshes the grid once.
 */
#include "fieldmix/plan/PlanGradingPage.h"

#include "fieldmix/plan/core/PlanIssueSave.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/DigitOptionCodes.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordRows.h"
#include "master/MaterialPages.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"
#include "widgets/core/QcGridModel.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Base caption of PM_Copy_0005: PM_Copy_0005Click appends the copied delivery's number to it and
// endDeliveryPaste puts it back.
const QString kCopyCaption = u"입도및표면수복사"_s;

} // namespace

// Builds the widgets and actions without data; the column layouts, tree contents and command
// connections wait for setHost, since they depend on the form and the database.
PlanGradingPage::PlanGradingPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"PlanGradingPage"_s);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(u"Splitter_0005"_s);
    outer->addWidget(splitter);

    e_gr_0005 = new QcGrid(u"e_gr_0005"_s, splitter);
    auto* right = new QWidget(splitter);
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(2);
    auto* strip = new QHBoxLayout();
    All_Delete = new QCheckBox(u"전체선택"_s, right);
    All_Delete->setObjectName(u"All_Delete"_s);
    All_Print = new QCheckBox(u"전체출력"_s, right);
    All_Print->setObjectName(u"All_Print"_s);
    e_gr_0005_List_Add = new QPushButton(u"  추가"_s, right);
    e_gr_0005_List_Add->setObjectName(u"e_gr_0005_List_Add"_s);
    e_gr_0005_List_Delete = new QPushButton(u"  삭제"_s, right);
    e_gr_0005_List_Delete->setObjectName(u"e_gr_0005_List_Delete"_s);
    SpeedButton5 = new QPushButton(u"내부용연동"_s, right);
    SpeedButton5->setObjectName(u"SpeedButton5"_s);
    // Entering grading data on the batching plant's panel is not offered here: the button is shown, without action.
    BtnBpPanel = new QPushButton(u"BP판넬에 입도표면수 입력"_s, right);
    BtnBpPanel->setObjectName(u"BtnBpPanel"_s);
    BtnBpPanel->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{All_Delete, All_Print, e_gr_0005_List_Add, e_gr_0005_List_Delete,
                                                      SpeedButton5, BtnBpPanel})
        strip->addWidget(w);
    strip->addStretch(1);
    rv->addLayout(strip);
    e_gr_0005_List = new QcGrid(u"e_gr_0005_List"_s, right);
    rv->addWidget(e_gr_0005_List, 1);
    // Both widgets are already children of the splitter, and addWidget moves such a child to the
    // end, so this order puts the grid on the left and the list on the right.
    splitter->addWidget(e_gr_0005);
    splitter->addWidget(right);

    listMenu = new QMenu(this);
    listMenu->setObjectName(u"PopupMenu_0005"_s);
    // A null menu gives an action that belongs to the page but stands in no menu here; the two
    // actions that copy a whole delivery's rows are made that way, the row actions go into the
    // list's menu.
    auto action = [this](QMenu* menu, const QString& name, const QString& text, bool enabled) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        a->setEnabled(enabled);
        if (menu)
            menu->addAction(a);
        return a;
    };
    N8 = action(listMenu, u"N8"_s, u"입도표면수추가"_s, true);
    N9 = action(listMenu, u"N9"_s, u"입도표면수삭제"_s, true);
    PM_Copy2_0005 = action(listMenu, u"PM_Copy2_0005"_s, u"입도및표면수 복사"_s, true);
    // The paste actions start disabled, because there is nothing to paste until a copy has stored
    // its keys; the matching copy command enables them.
    PM_Past2_0005 = action(listMenu, u"PM_Past2_0005"_s, u"입도및표면수 붙여놓기"_s, false);
    PM_Past3_0005 = action(listMenu, u"PM_Past3_0005"_s, u"복사한 입도및표면수 삽입"_s, false);
    PM_Copy_0005 = action(nullptr, u"PM_Copy_0005"_s, kCopyCaption, true);
    PM_Past_0005 = action(nullptr, u"PM_Past_0005"_s, u"입도및표면수붙여놓기"_s, false);
    // With this policy the list emits the request instead of opening a menu itself; the position
    // arrives in widget coordinates and popup needs global ones.
    e_gr_0005_List->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e_gr_0005_List, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { listMenu->popup(e_gr_0005_List->mapToGlobal(p)); });

    // The trees are children of the page rather than of the splitter, so that they can float over
    // both views; openTree places and shows them.
    TV3 = new QTreeWidget(this);
    TV3->setObjectName(u"TV3"_s);
    TV4 = new QTreeWidget(this);
    TV4->setObjectName(u"TV4"_s);
    for (QTreeWidget* t : {TV3, TV4}) {
        MaterialTree_SetLook(t);
        t->setVisible(false);
        t->installEventFilter(this);
        connect(t, &QTreeWidget::itemDoubleClicked, this,
                [this, t](QTreeWidgetItem* node) { materialChosen(t, node); });
    }
    setViewsEnabled(false);
}

PlanGradingPage::~PlanGradingPage() = default;

QcGridModel& PlanGradingPage::grid() const
{
    return *e_gr_0005->model();
}

QcGridModel& PlanGradingPage::list() const
{
    return *e_gr_0005_List->model();
}

// Supplies the key values the row deletion asks for by column name. ISU_SQ is answered by the
// caller, as it belongs to the delivery and not to the form; an unknown key, or a page without a
// form, gives a null string.
QString PlanGradingPage::rowsKey(const QString& key) const
{
    if (!m_host.form)
        return QString();
    if (key == u"부문코드")
        return m_host.form->MyBuMunCode;
    if (key == u"SUBSITE_CD")
        return m_host.form->MySubsiteCd;
    if (key == u"PRODUCT_CD")
        return m_host.form->MyProductCd;
    return QString();
}

// A blank ISU_SQ, as a delivery not yet stored has, gives an empty set without a query. With
// subInCd a single copied row is read; PM_Past2_0005Click passes that row's IN_CD as the first
// argument.
qcdb::RowSet PlanGradingPage::storedRows(const QString& isuSq, const QString& subInCd) const
{
    if (isuSq.trimmed().isEmpty() || !m_host.db)
        return {};
    return GradingRows_Stored(*m_host.db, isuSq, subInCd);
}

GradingScope PlanGradingPage::scope() const
{
    if (!m_host.form)
        return {};
    return {m_host.form->MyBuMunCode, m_host.form->MySubsiteCd, m_host.form->MyProductCd};
}

// Collects the values that added and pasted rows are stamped with. The callbacks are asked at each
// call, so the result follows the day and delivery in focus; a callback that is not set leaves its
// fields at their defaults.
GradingTarget PlanGradingPage::target() const
{
    GradingTarget t;
    const Day day = m_host.day ? m_host.day() : Day{};
    const Delivery d = m_host.delivery ? m_host.delivery() : Delivery{};
    t.optionCd = day.optionCd;
    t.inDt = day.inDt;
    t.isuSq = d.isuSq;
    t.ordNo = d.ordNo;
    t.computer = ComputerName();
    if (m_host.printLabels)
        t.printLabels = m_host.printLabels();
    return t;
}

// Lays out both models, installs the field behaviours, fills the trees and connects the signals,
// in that order. Call it once per page: wire() adds its connections on each call, so a second call
// would make every handler run twice.
void PlanGradingPage::setHost(const Host& host)
{
    m_host = host;
    AggregateGradingShape shape;
    shape.grid = u"e_gr_0005"_s;
    shape.sizeNameShown = sizeNameOption();
    Grid_StdLook(grid());
    Grid_StdLook(list());
    GradingGrid_Layout(grid(), shape);
    GradingList_Layout(list());
    // The option values are still those the page was created with; applyOptionSet repeats this
    // step once the day's set is known.
    fitGridWidth(GradingColumns_Apply(grid(), list(), m_bj1, m_wgrateYn));
    // The grid is a view of the list's current row (GradingRow_Copy moves it either way), not rows of its own: the
    // list's rows part reads, compares and deletes them, so the grid keeps its cell rules without a part.
    auto gridLayout = std::make_shared<GridLayout>(AggregateGrading_GridLayout(shape));
    // Kept as a member because loadDelivery shows rows through it and the delete command finds its
    // ticks and table through it.
    m_listLayout = std::make_shared<GridLayout>(GradingList_FieldLayout());
    // A value of the list is named by its row, its place and the time it was measured at ("2번째 입도(13:10) a1").
    m_listLayout->rowName = [](const QcGridModel& list, int row) {
        const QString time = Grid_GetCellByCol(list, u"INSPT_TIME"_s, row).trimmed();
        const QString place = QString::number(row - list.fixedRows() + 1) + u"번째 입도"_s;
        // (A time longer than its column's "hh:mm" is itself what is refused: the row goes by its place then.)
        return time.isEmpty() || time.size() > 5 ? place : place + u'(' + time + u')';
    };
    // Without a form there is no site, product or program to look materials up for, so the
    // behaviours and trees are left out while the layouts and signals still work.
    if (m_host.form) {
        m_gridBehaviour = FieldBehaviour::install(e_gr_0005, *gridLayout, m_host.form, gridLayout);
        FieldBehaviour::install(e_gr_0005_List, *m_listLayout, m_host.form, m_listLayout);
        m_gridBehaviour->addLookup(u"gradingMaterial"_s, [this](const LookupRequest& r) -> LookupAnswer {
            openTree(r.col, r.row);
            return std::nullopt; // the tree writes the choice itself
        });
        for (QTreeWidget* t : {TV3, TV4}) {
            try {
                QmItemTree_Load(m_host.form->MyBuMunCode, m_host.form->MySubsiteCd, u"QCC_0006_01"_s,
                                m_host.form->MyModuleCd, m_host.form->MyProductCd, m_host.form->MyProgramId, t);
            } catch (const qcdb::DbError&) {
                t->clear(); // a site without its material master chooses from empty trees
            }
            // TV3 keeps the fine aggregates, TV4 the coarse ones; each begins with "입력취소".
            const QString keep = t == TV3 ? u"잔골재"_s : u"굵은골재"_s;
            // Runs from the last item to the first, because taking one out shifts the indexes of
            // those after it. takeTopLevelItem hands over ownership, so the delete is needed to
            // free the branch.
            for (int i = t->topLevelItemCount() - 1; i >= 0; --i)
                if (t->topLevelItem(i)->text(0) != keep)
                    delete t->takeTopLevelItem(i);
            // Has to be at index 0: materialChosen recognises a cancellation by that position, not
            // by the text. It is inserted after the filter above, which would otherwise remove it.
            t->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{u"입력취소"_s}));
            // Marks what can be chosen: leaves become bold, and blue as well unless they are the
            // cancel entry. Branches are skipped, as materialChosen ignores them too.
            for (QTreeWidgetItemIterator it(t); *it; ++it) {
                if ((*it)->childCount() > 0)
                    continue;
                QFont bold = (*it)->font(0);
                bold.setBold(true);
                (*it)->setFont(0, bold);
                if (t->indexOfTopLevelItem(*it) != 0)
                    (*it)->setForeground(0, QColor(Qt::blue));
            }
        }
    }
    wire();
    setViewsEnabled(false);
}

// Tells whether the 규격명 column is shown. Only an exact "Y" turns it on; any other value, or a
// missing database or form, leaves it hidden.
bool PlanGradingPage::sizeNameOption() const
{
    if (!m_host.db || !m_host.form)
        return false;
    return SiteConfig_GetOn(*m_host.db, m_host.form->MyBuMunCode, m_host.form->MySubsiteCd, u"0000000256"_s, QString(),
                            QString()) == u"Y";
}

// Both values are remembered, not just applied: the cell colouring reads m_bj1 at each paint, and
// applySizeNameOption applies the columns again with the same set.
void PlanGradingPage::applyOptionSet(const QString& bj1, const QString& wgrateYn)
{
    m_bj1 = bj1;
    m_wgrateYn = wgrateYn;
    fitGridWidth(GradingColumns_Apply(grid(), list(), bj1, wgrateYn));
    // The grey of locked cells depends on m_bj1, which is no cell value, so the repaint is
    // requested explicitly.
    e_gr_0005->viewport()->update();
}

// Sets the column's width first and then applies the remembered option set again, so that the
// splitter is sized from a width computed after the change.
void PlanGradingPage::applySizeNameOption()
{
    grid().setColWidth(Grid_ColByName(grid(), u"규격명"_s), sizeNameOption() ? 100 : 0);
    fitGridWidth(GradingColumns_Apply(grid(), list(), m_bj1, m_wgrateYn));
}

// The extra 200 guarantees the list some room even before the splitter has its real size. With a
// splitter of 1000 and a grid of 600 the sizes are 600 and 400; with a splitter still at 100 the
// total becomes 800 and the sizes 600 and 200.
void PlanGradingPage::fitGridWidth(int width)
{
    // The grid is as wide as its columns; the list takes the rest of the page.
    const int total = qMax(splitter->width(), width + 200);
    splitter->setSizes({width, total - width});
}

void PlanGradingPage::wire()
{
    // A value typed in the grid goes to the list row's mapped column and the field mix is computed again.
    connect(e_gr_0005, &QcGrid::cellChanged, this, [this](int col, int row) {
        const int r = list().currentRow();
        const QString listCol = gradingListColumn(grid().columnHeaders().value(col), grid().rowHeaders().value(row));
        // A grid cell without a counterpart in the list, or a list without a current data row, has
        // nowhere to store the value, so no recalculation is asked for either.
        if (listCol.isEmpty() || r < list().fixedRows())
            return;
        // The list is written before the signal, because listeners take a row's values from the
        // list.
        Grid_SetCellByCol(list(), listCol, r, grid().cellText(col, row));
        emit gradingChanged(r);
    });
    // A value typed in the list goes to the grid's mapped cell.
    connect(e_gr_0005_List, &QcGrid::cellChanged, this, [this](int col, int row) {
        const QString name = list().columnHeaders().value(col);
        for (const GradingCell& c : gradingCellMap()) {
            if (c.listCol == name && row == list().currentRow()) {
                Grid_SetCellByNames(grid(), c.gridCol, c.gridRow, list().cellText(col, row));
                break;
            }
        }
        // Emitted for whichever row was edited, mapped or not, while the copy to the grid above
        // happens for the current row alone, since that is the one the grid shows.
        emit gradingChanged(row);
    });
    // Follows the user to another row. Moving sideways within the shown row is ignored, so the
    // grid is not refilled for nothing; so are header rows, a disabled list and moves the page
    // makes itself under m_loading.
    connect(&list(), &QcGridModel::currentCellChanged, this, [this](int, int row) {
        if (m_loading || row == m_shownRow || row < list().fixedRows() || !listEnabled())
            return;
        loadRow(row);
    });
    connect(e_gr_0005_List, &QcGrid::checkBoxClicked, this, [this](int col, int row, bool checked) {
        // Unticking is ignored, so a row keeps what GradingRow_PrintTicked gave it when it was
        // ticked.
        if (list().columnHeaders().value(col) != u"출력" || !checked)
            return;
        const Day day = m_host.day ? m_host.day() : Day{};
        GradingRow_PrintTicked(list(), row, day.prDt);
    });
    // The halves an aggregate has no value in (b of the fine rows, a of the coarse rows) and the cells the option set
    // locks are grey, as the cells that are never typed.
    e_gr_0005->getCellColor.add([this](int col, int row, QcGrid::CellStyle& st) {
        static const QStringList halves = {u"B_MARK"_s, u"B"_s, u"A_MARK"_s, u"A"_s, u"W_BI"_s};
        if (row > 0 && halves.contains(grid().columnHeaders().value(col)) &&
            GradingGrid_Locked(grid(), col, row, m_bj1))
            st.background = cellColours::kGrey;
    });
    // Enter in the grid walks the input cells down the column, then from the top of the next shown column, not
    // beyond W_BI.
    e_gr_0005->autoAdvance.add([this](int col, int row, QcGrid::Advance& next) {
        // First looks below the current cell in the same column, then from row 1 in each visible
        // column to the right, up to and including W_BI. Leaving row 3 of a column tries row 4 and
        // on; if none of those is editable, the first editable cell of a later column is taken. If
        // that fails too, as from W_BI itself, the focus stays.
        const QcGridModel& e = grid();
        const auto open = [this](int c, int r) { return e_gr_0005->cellEditable(c, r); };
        for (int r = row + 1; r < e.rowCount(); ++r)
            if (open(col, r)) {
                next = {QcGrid::Advance::Kind::ToCell, col, r};
                return;
            }
        const int last = Grid_ColByName(e, u"W_BI"_s);
        for (int c = col + 1; c <= last; ++c) {
            if (e.isColHidden(c))
                continue;
            for (int r = 1; r < e.rowCount(); ++r)
                if (open(c, r)) {
                    next = {QcGrid::Advance::Kind::ToCell, c, r};
                    return;
                }
        }
        next.kind = QcGrid::Advance::Kind::Stay;
    });
    // A database error of a command is shown once and the page goes on.
    auto guard = [this](const std::function<void()>& work) {
        try {
            work();
        } catch (const qcdb::DbError& e) {
            MessageBox::show(this, e.text(), QStringLiteral("알림"));
        }
    };
    connect(e_gr_0005_List_Add, &QPushButton::clicked, this,
            [this, guard] { guard([this] { e_gr_0005_List_AddClick(); }); });
    connect(N8, &QAction::triggered, this, [this, guard] { guard([this] { e_gr_0005_List_AddClick(); }); });
    connect(e_gr_0005_List_Delete, &QPushButton::clicked, this,
            [this, guard] { guard([this] { e_gr_0005_List_DeleteClick(); }); });
    connect(N9, &QAction::triggered, this, [this, guard] { guard([this] { e_gr_0005_List_DeleteClick(); }); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this, guard] { guard([this] { SpeedButton5Click(); }); });
    connect(PM_Copy_0005, &QAction::triggered, this, [this, guard] { guard([this] { PM_Copy_0005Click(); }); });
    connect(PM_Past_0005, &QAction::triggered, this, [this, guard] { guard([this] { PM_Past_0005Click(); }); });
    connect(PM_Copy2_0005, &QAction::triggered, this, [this, guard] { guard([this] { PM_Copy2_0005Click(); }); });
    connect(PM_Past2_0005, &QAction::triggered, this, [this, guard] { guard([this] { PM_Past2_0005Click(false); }); });
    connect(PM_Past3_0005, &QAction::triggered, this, [this, guard] { guard([this] { PM_Past2_0005Click(true); }); });
    // clicked comes from the user and not from setChecked, so setting these boxes from code leaves
    // the row ticks alone.
    connect(All_Print, &QCheckBox::clicked, this, [this] { All_PrintClick(); });
    connect(All_Delete, &QCheckBox::clicked, this, [this] { All_DeleteClick(); });
}

// The list's enabled state doubles as the sign that a delivery's rows are on show: the current-row
// handler and setRowResults do nothing while it is off.
bool PlanGradingPage::listEnabled() const
{
    return e_gr_0005_List->isEnabled();
}

// Grid and list are switched together, as the grid has nothing to show without a list row.
void PlanGradingPage::setViewsEnabled(bool on)
{
    e_gr_0005->setEnabled(on);
    e_gr_0005_List->setEnabled(on);
}

// Copies a list row into the grid ("L" is the direction from the list) and asks for its field mix.
// A row outside the data range is ignored. m_shownRow is set first, so that a current-cell signal
// for the same row does not load it again.
void PlanGradingPage::loadRow(int listRow)
{
    if (listRow < list().fixedRows() || listRow >= list().rowCount())
        return;
    m_shownRow = listRow;
    GradingRow_Copy(grid(), list(), u"L"_s, listRow);
    emit gradingChanged(listRow);
}

// Takes over values still being typed, first in the owner's editors and then in the two views.
// Commands call it before they read cells or change rows, otherwise the open editor's text would
// be missed.
void PlanGradingPage::Grids_CommitEdits()
{
    if (m_host.commitEdits)
        m_host.commitEdits();
    e_gr_0005->commitEdit();
    e_gr_0005_List->commitEdit();
}

// Empties both views and disables them. m_shownRow goes to -1, which matches no row, so that the
// next row selected is loaded even if it has the same index as before.
void PlanGradingPage::clear()
{
    m_loading = true;
    GradingList_Empty(list());
    GradingGrid_ClearValues(grid());
    m_loading = false;
    m_shownRow = -1;
    setViewsEnabled(false);
}

// Shows the stored rows of a delivery, records their state for changedRows and selects the row
// with the given SNO, or the first row if there is none. Edits in the list are replaced, so
// callers that need them save first.
void PlanGradingPage::loadDelivery(const QString& inDt, const QString& isuSq, int sno)
{
    // A pending replacement belongs to the rows shown until now; kept any longer, it would apply
    // to the delivery loaded here.
    m_replace.clear();
    m_loading = true;
    const qcdb::RowSet rows = storedRows(isuSq);
    recordRows::show(*m_listLayout, list(), rows);
    const int n = rows.size();
    m_loaded.clear();
    // The snapshot is taken from the list after it is filled, so later comparisons set displayed
    // text against displayed text. With no stored rows nothing is recorded, which keeps a blank
    // placeholder row out of it.
    for (int r = list().fixedRows(); n > 0 && r < list().rowCount(); ++r)
        m_loaded.insert(Grid_GetCellByCol(list(), u"SUB_IN_CD"_s, r).trimmed(), rowState(r));
    GradingGrid_ClearValues(grid());
    m_loading = false;
    m_shownRow = -1;
    setViewsEnabled(n > 0);
    if (n == 0)
        return;
    int row = list().fixedRows();
    for (int r = list().fixedRows(); r < list().rowCount(); ++r)
        if (Grid_GetCellByCol(list(), u"SNO"_s, r).trimmed().toInt() == sno) {
            row = r;
            break;
        }
    // The handler is silenced while the row is selected, and loadRow below then fills the grid
    // exactly once, even if the current cell did not move.
    m_loading = true;
    list().setCurrentCell(Grid_ColByName(list(), u"BP_DIV"_s), row);
    m_loading = false;
    loadRow(row);
}

// An empty list still has one blank row, so a single row without data counts as 0; the same row
// counts as 1 as soon as it holds data.
int PlanGradingPage::rowCount() const
{
    const int rows = list().rowCount() - list().fixedRows();
    if (rows == 1 && !GradingRow_HasData(list(), list().fixedRows()))
        return 0;
    return qMax(0, rows);
}

int PlanGradingPage::currentRow() const
{
    return list().currentRow();
}

// Returns a row's texts by column name, hidden columns included and fixed columns left out. A row
// outside the data range gives an empty hash.
QHash<QString, QString> PlanGradingPage::rowValues(int listRow) const
{
    QHash<QString, QString> out;
    if (listRow < list().fixedRows() || listRow >= list().rowCount())
        return out;
    for (int c = list().fixedCols(); c < list().colCount(); ++c)
        out.insert(list().columnHeaders().value(c), list().cellText(c, listRow));
    return out;
}

// Joins the cells of the columns tagged 100 in row 0; a change in any other column does not make a
// row count as changed. The separator keeps neighbours apart: "1" and "23" differ from "12" and
// "3", which plain joining would make equal.
QString PlanGradingPage::rowState(int listRow) const
{
    QStringList cells;
    for (int c = list().fixedCols(); c < list().colCount(); ++c)
        if (list().cellTag(c, 0) == 100)
            cells << list().cellText(c, listRow);
    return cells.join(QChar(u'\x1f'));
}

// Lists the model rows a save has to send: those without a SUB_IN_CD, those not in the snapshot,
// those whose state differs from it, and those whose SNO no longer matches their place. A row with
// SNO 3 that now stands second is listed although its values are untouched.
QList<int> PlanGradingPage::changedRows() const
{
    QList<int> out;
    for (int i = 0; i < rowCount(); ++i) {
        const int r = list().fixedRows() + i;
        const QString sub = Grid_GetCellByCol(list(), u"SUB_IN_CD"_s, r).trimmed();
        const auto it = m_loaded.constFind(sub);
        if (sub.isEmpty() || it == m_loaded.constEnd() || *it != rowState(r) ||
            Grid_GetCellByCol(list(), u"SNO"_s, r).trimmed() != QString::number(i + 1))
            out << r;
    }
    return out;
}

// Returns model row indexes from top to bottom, not positions; a column name that is not found
// gives an empty list.
QList<int> PlanGradingPage::ticked(const QString& column) const
{
    QList<int> out;
    const int c = Grid_ColByName(list(), column);
    for (int r = list().fixedRows(); c >= 0 && r < list().rowCount(); ++r)
        if (list().isChecked(c, r))
            out << r;
    return out;
}

QList<int> PlanGradingPage::printTicked() const
{
    return ticked(u"출력"_s);
}

QList<int> PlanGradingPage::deleteTicked() const
{
    return ticked(u"삭제"_s);
}

// Writes computed results into a row by column name. Results that arrive after the views were
// disabled, or for a row that is gone, are dropped.
void PlanGradingPage::setRowResults(int listRow, const QHash<QString, QString>& results)
{
    if (!listEnabled() || listRow < list().fixedRows() || listRow >= list().rowCount())
        return;
    for (auto it = results.constBegin(); it != results.constEnd(); ++it)
        Grid_SetCellByCol(list(), it.key(), listRow, it.value());
}

// Adds a row for the delivery in focus and shows it. A delivery without an ISU_SQ is refused, as
// its rows would have nothing to belong to.
void PlanGradingPage::e_gr_0005_List_AddClick()
{
    const Delivery d = m_host.delivery ? m_host.delivery() : Delivery{};
    if (d.isuSq.trimmed().isEmpty())
        return;
    // Read before the edits are committed, so that GradingRow_Add is given the row the user was
    // on.
    const int r0 = list().currentRow();
    // A delivery without rows has its views disabled by loadDelivery; they are switched on here so
    // that the first row can be typed in.
    setViewsEnabled(true);
    Grids_CommitEdits();
    m_loading = true;
    const int g = GradingRow_Add(list(), r0, target());
    m_loading = false;
    e_gr_0005_List->setFocus();
    GradingGrid_ClearValues(grid());
    loadRow(g);
}

// Deletes the ticked rows from the database and then from the list. The database comes first, so a
// refused or failed deletion leaves the list as it was.
void PlanGradingPage::e_gr_0005_List_DeleteClick()
{
    Grids_CommitEdits();
    const QList<int> rows = recordRows::ticked(*m_listLayout, list());
    if (rows.isEmpty())
        return;
    // The ticked stored rows are deleted at once (rows never stored have nothing to delete); then they leave the
    // list. Without this the next save kept them and a reload brought them back.
    if (m_host.db) {
        const Delivery d = m_host.delivery ? m_host.delivery() : Delivery{};
        // Captures local variables by reference, so checkedDelete has to run it before returning
        // and must not keep it for later.
        const auto remove = [&] {
            return recordRows::deleteStored(
                *m_host.db, *m_listLayout, list(), rows, fieldmix::planDeliveryRows().table,
                [this, d](const QString& key) { return key == u"ISU_SQ" ? d.isuSq : rowsKey(key); }, XmlPath,
                m_listLayout->table + u".xml"_s);
        };
        // No value means the host's check stopped the deletion; a failed result is reported by
        // saveFailure. Either way the rows stay.
        const std::optional<SaveResult> deleted = m_host.checkedDelete ? m_host.checkedDelete(remove) : remove();
        if (!deleted || MessageBox::saveFailure(this, *deleted))
            return;
        if (m_host.storedByPage)
            m_host.storedByPage();
    }
    m_loading = true;
    // Goes from the last ticked row to the first, since removing a row moves up those below it:
    // with rows 2 and 4 ticked, removing 2 first would turn 4 into 3. The last remaining row is
    // emptied instead of removed, because the list keeps one blank row.
    for (int i = rows.size() - 1; i >= 0; --i) {
        if (list().rowCount() - list().fixedRows() > 1)
            list().removeRows(rows[i]);
        else
            GradingList_Empty(list());
    }
    m_loading = false;
    m_shownRow = -1;
    // With nothing left the views are disabled, but the signal is still sent, so that a field mix
    // computed from the deleted rows does not stay on show.
    if (rowCount() == 0) {
        GradingList_Empty(list());
        e_gr_0005_List->setFocus();
        setViewsEnabled(false);
        GradingGrid_ClearValues(grid());
        emit gradingChanged(list().fixedRows());
        return;
    }
    // The current row may now lie past the end, so it is limited to the data rows: with one header
    // row and three rows in total, a current row of 4 becomes 2.
    loadRow(qBound(list().fixedRows(), list().currentRow(), list().rowCount() - 1));
}

// Saves the delivery if it has unsaved edits and returns whether the caller may go on. When there
// is nothing to save, sno stays untouched, so a caller that starts it at 0 can tell from a
// positive value that a save took place and the rows need reloading.
bool PlanGradingPage::saveFirst(int* sno)
{
    if (!m_host.deliveryModified || !m_host.deliveryModified() || !m_host.saveDelivery)
        return true;
    const int n = list().currentRow();
    for (;;) {
        const QString status = m_host.saveDelivery();
        if (status == u"성공") {
            if (sno)
                *sno = n;
            return true;
        }
        // Yes tries the save again, No confirms that it failed, and Cancel leaves without a
        // further message; the last two stop the calling command.
        const int answer =
            MessageBox::askYesNoCancel(this, u"저장실패했습니다 다시 저장하시겠습니까?"_s, u"자료저장"_s);
        if (answer == MessageBox::Yes)
            continue;
        if (answer == MessageBox::No)
            MessageBox::info(this, u"저장실패"_s, u"저장"_s);
        return false;
    }
}

void PlanGradingPage::SpeedButton5Click()
{
    Grids_CommitEdits();
    // The ticks of the rows to copy are taken by position before a save reloads the rows, and given back to the
    // rows of the same SNO afterwards: one press saves and copies.
    QList<int> positions;
    // Positions count from 1 below the header: with two fixed rows, row 4 is position 3. They are
    // compared with SNO after the reload.
    for (int r : deleteTicked())
        positions << r - list().fixedRows() + 1;
    int sno = 0;
    if (!saveFirst(&sno))
        return;
    const Day day = m_host.day ? m_host.day() : Day{};
    const Delivery d = m_host.delivery ? m_host.delivery() : Delivery{};
    // Positive only if saveFirst really saved; otherwise the rows and their ticks are still in
    // place and no reload is needed.
    if (sno > 0) {
        loadDelivery(day.inDt, d.isuSq, sno);
        const int c = Grid_ColByName(list(), u"삭제"_s);
        for (int r = list().fixedRows(); r < list().rowCount(); ++r)
            if (positions.contains(Grid_GetCellByCol(list(), u"SNO"_s, r).trimmed().toInt()))
                list().setChecked(c, r, true);
    }
    InternalSaveRequest req;
    req.scope = scope();
    req.day = day.inDt;
    req.optionCd = day.optionCd;
    req.isuSq = d.isuSq;
    req.today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    for (int r : deleteTicked())
        req.rows.append({r - list().fixedRows() + 1, Grid_GetCellByCol(list(), u"BP_DIV"_s, r),
                         Grid_GetCellByCol(list(), u"INSPT_TIME"_s, r), Grid_GetCellByCol(list(), u"SUB_IN_CD"_s, r)});
    if (req.rows.isEmpty() || !m_host.db)
        return;
    // The callback is asked per position whether data already stored for the same day, BP division
    // and time may be overwritten; only a Yes allows it.
    const InternalSaveResult result = GradingRows_SaveInternal(*m_host.db, req, [this](int position) {
        return MessageBox::askYesNo(this,
                                    QString::number(position) +
                                        u"번재 자료 해당일자,BP구분,실시시간에 기존자료가 있습니다"_s + u"\n\r"_s +
                                        u"기존자료에 덮어쓰겠습니까"_s,
                                    u"현장배합 입도표면수 내부저장"_s) == MessageBox::Yes;
    });
    for (const QString& m : result.messages)
        MessageBox::info(this, m);
    // Success is announced when something was written and no message came back; if nothing was
    // written and there is no message, the command ends silently.
    if (result.messages.isEmpty() && result.written > 0)
        MessageBox::info(this, u"등록되었습니다!"_s);
}

// Remembers just the delivery's key. The rows are read from the database when pasted, so the paste
// carries what is stored by then, not edits still on the screen.
void PlanGradingPage::PM_Copy_0005Click()
{
    const Delivery d = m_host.delivery ? m_host.delivery() : Delivery{};
    m_copiedDelivery = d.isuSq;
    PM_Copy_0005->setText(kCopyCaption + u" 예정번호:"_s + d.ordNo);
    PM_Past_0005->setEnabled(true);
}

// A copied delivery serves for one paste; afterwards the caption and the disabled paste action
// show that nothing is held.
void PlanGradingPage::endDeliveryPaste()
{
    m_copiedDelivery.clear();
    PM_Copy_0005->setText(kCopyCaption);
    PM_Past_0005->setEnabled(false);
}

// Replaces the rows of the delivery in focus with those of the copied one and saves at once.
// Refusing the question or choosing the same delivery keeps the copy for another attempt; a source
// without rows changes nothing but uses the copy up.
void PlanGradingPage::PM_Past_0005Click()
{
    Grids_CommitEdits();
    const Delivery d = m_host.delivery ? m_host.delivery() : Delivery{};
    if (m_copiedDelivery.isEmpty() || !m_host.db)
        return;
    if (m_copiedDelivery == d.isuSq) {
        // Pasting a delivery's rows over themselves would first delete what is to be pasted.
        MessageBox::info(this, u"복사한 예정과 같은 예정에는 붙여놓을 수 없습니다."_s);
        return;
    }
    // The source is read before anything of the target is touched.
    const qcdb::RowSet source = storedRows(m_copiedDelivery);
    if (!storedRows(d.isuSq).isEmpty() &&
        MessageBox::askYesNo(this, u"기존자료가 있습니다\n\r기존자료 삭제후 일괄복사됩니다\n\r붙여놓기 하시겠습니까"_s,
                             u"입도및표면수 일괄복사"_s) != MessageBox::Yes)
        return;
    if (!source.isEmpty()) {
        m_loading = true;
        const int t = GradingRows_Paste(list(), list().currentRow(), source, GradingPasteMode::Bulk, target());
        m_loading = false;
        // The target's stored rows give way in the save's own transaction, so a failed save keeps them.
        m_replace = QStringList{d.isuSq};
        setViewsEnabled(true);
        loadRow(t);
        // m_replace has to be set by now, as the save reads it; the reload below clears it again
        // and shows the rows as the database holds them.
        if (m_host.saveDelivery)
            m_host.saveDelivery();
        const Day day = m_host.day ? m_host.day() : Day{};
        loadDelivery(day.inDt, d.isuSq, 1);
    }
    endDeliveryPaste();
}

// Copies one row by its IN_CD and SUB_IN_CD. Pending edits are saved first, because the paste
// reads the row from the database; a row without these keys cannot be found there and is refused.
void PlanGradingPage::PM_Copy2_0005Click()
{
    const int n = list().currentRow();
    int sno = 0;
    if (!saveFirst(&sno))
        return;
    if (sno > 0) {
        const Day day = m_host.day ? m_host.day() : Day{};
        const Delivery d = m_host.delivery ? m_host.delivery() : Delivery{};
        loadDelivery(day.inDt, d.isuSq, n - list().fixedRows() + 1);
    }
    // Read again, because a save and reload may have changed which row is current.
    const int r = list().currentRow();
    const QString inCd = Grid_GetCellByCol(list(), u"IN_CD"_s, r).trimmed();
    const QString sub = Grid_GetCellByCol(list(), u"SUB_IN_CD"_s, r).trimmed();
    if (inCd.isEmpty() || sub.isEmpty()) {
        MessageBox::info(this, u"저장안된 자료는 복사할수 없습니다."_s);
        return;
    }
    m_copiedInCd = inCd;
    m_copiedSub = sub;
    PM_Past2_0005->setEnabled(true);
    PM_Past3_0005->setEnabled(true);
}

// Pastes the copied row over the current one or, with insert, as an additional row, then saves and
// reloads at the same position. The copy is used up even if nothing was pasted.
void PlanGradingPage::PM_Past2_0005Click(bool insert)
{
    Grids_CommitEdits();
    const int n = list().currentRow();
    if (m_copiedInCd.isEmpty() || !m_host.db)
        return;
    const qcdb::RowSet source = storedRows(m_copiedInCd, m_copiedSub);
    const Delivery d = m_host.delivery ? m_host.delivery() : Delivery{};
    if (!d.isuSq.trimmed().isEmpty()) {
        m_loading = true;
        const int t = GradingRows_Paste(list(), n, source,
                                        insert ? GradingPasteMode::Insert : GradingPasteMode::Overwrite, target());
        m_loading = false;
        // A negative row means that nothing was pasted, so there is nothing to save or reload.
        if (t >= 0) {
            setViewsEnabled(true);
            loadRow(t);
            if (m_host.saveDelivery)
                m_host.saveDelivery();
            const Day day = m_host.day ? m_host.day() : Day{};
            loadDelivery(day.inDt, d.isuSq, n - list().fixedRows() + 1);
        }
    }
    m_copiedInCd.clear();
    m_copiedSub.clear();
    PM_Past2_0005->setEnabled(false);
    PM_Past3_0005->setEnabled(false);
}

void PlanGradingPage::All_PrintClick()
{
    list().setColumnChecked(Grid_ColByName(list(), u"출력"_s), All_Print->isChecked());
}

void PlanGradingPage::All_DeleteClick()
{
    list().setColumnChecked(Grid_ColByName(list(), u"삭제"_s), All_Delete->isChecked());
}

// Opens the material tree for a grid row: a symbol beginning with S gets TV3 with the fine
// aggregates, any other TV4 with the coarse ones.
void PlanGradingPage::openTree(int col, int row)
{
    const QString symbol = Grid_GetCellByCol(grid(), u"기호"_s, row);
    QTreeWidget* tree = symbol.startsWith(u'S') ? TV3 : TV4;
    // materialChosen takes its row from the grid's current cell, so the cell has to be made
    // current before the tree is shown.
    grid().setCurrentCell(col, row);
    MaterialTree_Show(tree, e_gr_0005, this, Grid_GetCellByCol(grid(), u"ITEM_CD"_s, row));
    // Over the page from its top, from the cell's left edge, 400 pixels wide.
    const QPoint cellLeft = e_gr_0005->viewport()->mapTo(this, e_gr_0005->cellRect(col, row).topLeft());
    const int height = tree == TV3 ? this->height() : qMax(100, this->height() - cellLeft.x() - 20);
    tree->setGeometry(cellLeft.x(), 0, 400, height);
}

// Puts the chosen material into the grid and the list's current row. Branches are ignored and
// leave the tree open, since only leaves stand for a material.
void PlanGradingPage::materialChosen(QTreeWidget* tree, QTreeWidgetItem* node)
{
    if (!node || node->childCount() > 0)
        return;
    tree->setVisible(false);
    const int row = grid().currentRow();
    if (row < 1)
        return;
    GradingMaterial m;
    // Nested items give -1 here, so only the entry setHost put at the top counts as a
    // cancellation; the codes, names and digit rules then stay empty.
    m.cancel = tree->indexOfTopLevelItem(node) == 0;
    QString fiveMm, moisture;
    if (!m.cancel) {
        const TNodeITEMGP item = TreeNode_Data(node);
        m.itemCd = QString::number(item.ITEM_CD);
        m.itemNm = item.ITEM_NM;
        m.itemgCd = QString::number(item.ITEMG_CD);
        m.itemgNm = item.ITEMG_NM;
        // Digit rules can differ by material, so both are looked up again for each choice.
        fiveMm = itemRule(kCfgFiveMmDigits, m.itemCd);
        moisture = itemRule(kCfgMoistureDigits, m.itemCd);
    }
    GradingMaterial_Apply(grid(), list(), row, list().currentRow(), m, fiveMm, moisture);
    // Moves on to the value to be typed next, A for a fine aggregate and B for a coarse one.
    const bool fine = tree == TV3;
    const int value = Grid_ColByName(grid(), fine ? u"A"_s : u"B"_s);
    grid().setCurrentCell(value, row);
    e_gr_0005->setFocus();
}

// Reads a digit setting for one material and turns the stored option into a rule; without a
// database or form it is a null string.
QString PlanGradingPage::itemRule(const QString& cfgCd, const QString& itemCd) const
{
    if (!m_host.db || !m_host.form)
        return QString();
    return DigitOptionRule(
        SiteConfig_GetOn(*m_host.db, m_host.form->MyBuMunCode, m_host.form->MySubsiteCd, cfgCd, QString(), itemCd));
}

// Lets MaterialTree_Event handle the trees' events with the same choice routine as a double-click.
// Returning true keeps a handled event from reaching the tree as well.
bool PlanGradingPage::eventFilter(QObject* watched, QEvent* event)
{
    for (QTreeWidget* t : {TV3, TV4}) {
        if (watched == t && MaterialTree_Event(t, event, [this, t](QTreeWidgetItem* node) { materialChosen(t, node); }))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
