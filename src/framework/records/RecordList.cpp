/*
 * Builds the slide-out list beside a record form and fills its grid in one of two ways, depending
 * on whether listByPeriod has set m_period. Without it, load reads one page through
 * recordListPage; with it, load reads the records between the two days held in the period grid.
 * Both ways write their rows inside quietly, whose counter m_quiet suppresses the rowChanging
 * question. listByPeriod has to run before setup and load, because they branch on m_period and
 * then use the period grid and calendar it creates.
 */
#include "framework/records/RecordList.h"

#include "framework/DateCalendar.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/records/RecordForm.h"
#include "framework/records/RecordFormLook.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordListRows.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kCopyMark(255, 0, 0);
const QString kTickColumn = QStringLiteral("선택");
const QString kPeriodStart = QStringLiteral("START_DT");
const QString kPeriodEnd = QStringLiteral("END_DT");
// Serves as the panel's object name and as the name the pin is read and written under, so both
// uses change together.
const QString kListPanel = QStringLiteral("AdvToolPanel1");

} // namespace

using recordFormLook::paint;
using recordFormLook::toolButton;

// The definition is kept by reference and must outlive the list. The database is kept as a
// function and asked for at each read.
RecordList::RecordList(TFmProgram& form, const RecordFormDef& def, std::function<qcdb::QcDatabase&()> db)
    : QObject(&form), m_form(form), m_def(def), m_db(std::move(db))
{
    tab = new QToolButton(&form);
    tab->setObjectName("AdvToolPanelTab1");
    // The line breaks stack the caption one character per line, which lets it fit a tab 22 px
    // wide.
    tab->setText(QStringLiteral("검\n색\n현\n황"));
    tab->setFixedWidth(22);
    tab->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    tab->setCheckable(true);
    panel = new QWidget(&form);
    panel->setObjectName(kListPanel);
    panel->setFixedWidth(400);
    paint(panel);
    auto* listLayout = new QVBoxLayout(panel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    auto* captionRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("검색현황"), panel);
    caption->setAlignment(Qt::AlignCenter);
    captionRow->addWidget(caption, 1);
    // The pin keeps the list out; its state is kept per form.
    m_pin = new QToolButton(panel);
    m_pin->setObjectName(QStringLiteral("AdvToolPanel1Lock"));
    m_pin->setText(QStringLiteral("고정"));
    m_pin->setCheckable(true);
    m_pin->setAutoRaise(true);
    captionRow->addWidget(m_pin);
    listLayout->addLayout(captionRow);
    // Until readPin has supplied a form key, a toggle changes m_pinned but stores nothing.
    // Unpinning here does not close the panel.
    connect(m_pin, &QToolButton::toggled, this, [this](bool on) {
        m_pinned = on;
        if (!m_formKey.isEmpty())
            ToolPanel_WriteLock(m_formKey, kListPanel, on);
    });
    tools = new QWidget(panel);
    tools->setObjectName("Shader2");
    deleteButton = toolButton(tools, "Btn_Delete", "삭제");
    batchPrint = toolButton(tools, "Check_Print", "일괄내부");
    previous = toolButton(tools, "PRE_LOAD", "◀ 이동");
    next = toolButton(tools, "NEXT_LOAD", "이동 ▶");
    previous->setProperty("Tag", -1);
    next->setProperty("Tag", 1);
    recordFormLook::toolRow(tools, {deleteButton, batchPrint, previous, next});
    listLayout->addWidget(tools);
    grid = new QcGrid("b_gr", panel);
    listLayout->addWidget(grid, 1);
    panel->setVisible(false);
    menu = new QMenu(grid);
    menu->setObjectName("PopupMenu2");
    copyItem = menu->addAction(QStringLiteral("복사하기"));
    copyItem->setObjectName("MenuItem1");
    pasteItem = menu->addAction(QStringLiteral("붙여넣기"));
    pasteItem->setObjectName(m_def.pasteMenuName);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menu->popup(grid->mapToGlobal(p)); });

    // Listens to clicked rather than toggled: slideOut and slideIn call setChecked on this tab,
    // which emits toggled but not clicked, so they don't come back here.
    connect(tab, &QToolButton::clicked, this, [this](bool on) {
        if (on)
            slideOut();
        else {
            // slideIn returns at once while m_pinned is set, so closing by the tab has to drop the
            // flag first. The stored pin is not written here.
            m_pinned = false;
            slideIn();
        }
    });
    // Only the check column is edited; the copy mark is red.
    grid->canEditCell.add(
        [this](int col, int row) { return row > 0 && grid->model()->columnHeaders().value(col) == kTickColumn; });
    grid->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (m_def.redCopyMark && row > 0 && grid->model()->columnHeaders().value(col) == kTickColumn)
            s.foreground = kCopyMark;
    });
    // The move is allowed without asking while m_quiet is above zero or when the form has set no
    // rowChanging; otherwise the form's answer decides.
    grid->model()->rowChanging.add(
        [this](int oldRow, int newRow) { return m_quiet > 0 || !rowChanging || rowChanging(oldRow, newRow); });
}

QcGridModel& RecordList::model() const
{
    return *grid->model();
}

// Keeps the address of the given list, which therefore has to outlive this object. A non-null
// m_period is also what switches setup, load and showRecord to the period list.
void RecordList::listByPeriod(const PeriodList& list, QVBoxLayout* body, int at, std::function<bool()> mayLeave,
                              std::function<void()> chosen)
{
    m_period = &list;
    period = new QcGrid(QStringLiteral("in_t_gr"), body->parentWidget());
    body->insertWidget(at, period);
    QcGridModel& g = *period->model();
    g.beginUpdate();
    Grid_StdLook(g);
    g.setColCount(4);
    g.setRowCount(1);
    // The single row has no fixed band; the label cells are held fixed one by one through
    // isFixedCell instead.
    g.setFixedRows(0);
    g.setFixedCols(0);
    // Each name is tied to a cell, column 1 or 3 of row 0, and setup and load reach the two dates
    // by these names.
    g.setColumnHeaders({QStringLiteral("[1,0]=") + kPeriodStart, QStringLiteral("[3,0]=") + kPeriodEnd});
    g.setCellText(0, 0, QStringLiteral("검색시작일"));
    g.setCellText(2, 0, QStringLiteral("검색마감일"));
    for (int c = 0; c < 4; ++c) {
        g.setColWidth(c, 100);
        g.setAlignment(c, 0, Qt::AlignCenter);
    }
    g.endUpdate();
    period->fitHeightToRows();
    period->setMaximumWidth(404);
    // Labels stand in the even columns; the dates are only chosen on the calendar. A form may add cells of its own
    // after the two dates (a filter beside the period), which it gives their editors.
    period->isFixedCell.add([](int c, int) { return c % 2 == 0; });
    period->getEditorType.add([](int c, int, GridEditor& kind, QStringList&) {
        if (c == 1 || c == 3)
            kind = GridEditor::EllipsisReadOnly;
    });
    // Covers odd columns beyond the two dates as well: a cell added in column 5 turns yellow too.
    period->getCellColor.add([](int c, int, QcGrid::CellStyle& st) {
        if (c % 2 == 1)
            st.background = cellColours::kYellow;
    });

    calendar = new DateCalendar(QStringLiteral("PCalendar1"), &m_form);
    // A day chosen while the open record holds unsaved edits goes through the one question first: Cancel, or a save
    // that failed, keeps the period and the record as they are.
    calendar->setDayGuard([mayLeave = std::move(mayLeave)](const QString&) { return mayLeave(); });
    connect(calendar, &DateCalendar::dayChosen, this, std::move(chosen));
    connect(period, &QcGrid::ellipsisClicked, this, [this](int col, int row) {
        if (col == 1 || col == 3)
            calendar->openAt(period, col, row);
    });
    for (QToolButton* b : {previous, next, batchPrint})
        b->setVisible(false);
}

// The paged list takes its columns from InsptList_Setup and returns early; the period list builds
// them from m_period->columns and then fills in the first period.
void RecordList::setup()
{
    QcGridModel& b = model();
    if (!m_period) {
        InsptList_Setup(b);
        b.options().editing = true;
        // setCurrentRow tests this option to decide whether it must also reset the chosen rows.
        b.options().disjointRowSelect = true;
        Grid_SetColWidthByName(b, kTickColumn, 50, 0);
        const int cSel = Grid_ColByName(b, kTickColumn);
        // Changes the visible caption; the column is still looked up by its name, kTickColumn.
        b.setCellText(cSel, 0, QStringLiteral("출력"));
        b.addCheckBox(cSel, 0, false);
        b.setRowCount(2);
        grid->widenToHeaders();
        return;
    }
    b.beginUpdate();
    Grid_StdLook(b);
    GridOptions& o = b.options();
    o.gridLines = true;
    o.rowSelect = true;
    b.setFixedCols(1);
    b.setFixedRows(1);
    QStringList names;
    for (const ListColumn& c : m_period->columns)
        names << QString::fromUtf8(c.name);
    // The records listed are counted in a hidden COUNT column of the caption row.
    const bool counted = names.contains(QStringLiteral("COUNT"));
    // Five configured columns without COUNT give six, the sixth being COUNT at width 0; if COUNT
    // is among the five, the grid stays at five.
    b.setColCount(int(names.size()) + (counted ? 0 : 1));
    if (!counted)
        names << QStringLiteral("COUNT");
    b.setColumnHeaders(names);
    for (int c = 0; c < m_period->columns.size(); ++c) {
        b.setCellText(c, 0, QString::fromUtf8(m_period->columns[c].caption));
        b.setColWidth(c, m_period->columns[c].width);
        b.setAlignment(c, 0, Qt::AlignCenter);
    }
    if (!counted)
        b.setColWidth(b.colCount() - 1, 0);
    const int cSel = Grid_ColByName(b, kTickColumn);
    // The tick column is optional in a period list, and this branch turns editing on when the
    // layout has one.
    if (cSel >= 0) {
        b.options().editing = true;
        b.addCheckBox(cSel, 0, false);
    }
    b.setRowCount(2);
    b.endUpdate();

    QcGridModel& g = *period->model();
    const QDate today = RecordForm::Today();
    // Set up on 2024-03-15, the period runs from 2024-01-01 to 2024-03-15.
    Grid_SetNamed(g, kPeriodStart, QDate(today.year(), 1, 1).toString(QStringLiteral("yyyy-MM-dd")));
    Grid_SetNamed(g, kPeriodEnd, today.toString(QStringLiteral("yyyy-MM-dd")));
    if (!m_period->dateField.isEmpty()) {
        calendar->setMarkSource(m_db, {m_def.table,
                                       m_period->dateField,
                                       {{QStringLiteral("부문코드"), m_form.MyBuMunCode},
                                        {QStringLiteral("SUBSITE_CD"), m_form.MySubsiteCd},
                                        {QStringLiteral("PRODUCT_CD"), m_form.MyProductCd}}});
        // Reads the start day back from the grid, so it must follow the lines that write the
        // dates.
        calendar->markMonth(Grid_GetNamed(g, kPeriodStart));
    }
}

// In a period list inCd is the one argument used; the date, direction, lot and item matter to the
// paged query alone.
void RecordList::load(const QString& insptDt, const QString& inCd, const QString& work, const QString& lotNo,
                      const QString& itemCd)
{
    const TFmProgram& f = m_form;
    if (m_period) {
        QcGridModel& g = *period->model();
        const qcdb::RowSet rs = recordPeriodList(m_db(), m_def.table, f.MyBuMunCode, f.MySubsiteCd, f.MyProductCd,
                                                 Grid_GetNamed(g, kPeriodStart), Grid_GetNamed(g, kPeriodEnd));
        quietly([&] { recordList::showPeriod(model(), *m_period, rs, inCd); });
        return;
    }
    // The query finishes before any row is touched, so an exception from it leaves the listed rows
    // as they were.
    const qcdb::RowSet rs = recordListPage(m_db(), m_def.table, f.MyBuMunCode, f.MySubsiteCd, f.MyProductCd, insptDt,
                                           inCd, work, lotNo, itemCd);
    quietly([&] { recordList::showPage(model(), rs); });
}

// An empty record set leaves the row as it stands instead of blanking it.
void RecordList::showRecord(int row, const qcdb::RowSet& record)
{
    if (record.isEmpty())
        return;
    if (m_period)
        recordList::showPeriodRow(model(), *m_period, row, record, 0);
    else
        recordList::showRecordRow(model(), row, record, 0);
}

int RecordList::count() const
{
    return recordList::count(model());
}

void RecordList::setCount(int n)
{
    recordList::setCount(model(), n);
}

QString RecordList::code(int row) const
{
    return recordList::code(model(), row);
}

int RecordList::dataRows() const
{
    return recordList::dataRows(model());
}

// Moves inside quietly, so rowChanging is not asked; a caller that needs the question must ask it
// beforehand.
void RecordList::setCurrentRow(int row)
{
    quietly([&] { model().setCurrentRow(row); });
    // The highlight is the record on screen: rows chosen by an earlier click are no longer chosen (the delete takes
    // every chosen row).
    QcGridModel& b = model();
    // The selection is reset once the move has really taken place. With rows 2 and 5 chosen,
    // moving to 7 leaves 7 as the sole chosen row.
    if (b.options().disjointRowSelect && b.currentRow() == row) {
        b.beginUpdate();
        b.clearRowSelection();
        b.setRowSelected(row, true);
        b.endUpdate();
    }
}

// A counter rather than a flag lets calls nest: an inner call goes from 1 to 2 and back to 1, so
// the outer one stays quiet.
void RecordList::quietly(const std::function<void()>& work)
{
    ++m_quiet;
    // The guard lowers the counter even when work throws; otherwise rowChanging would stay
    // silenced from then on.
    auto done = qScopeGuard([this] { --m_quiet; });
    work();
}

void RecordList::slideOut()
{
    panel->setVisible(true);
    tab->setChecked(true);
}

void RecordList::slideIn()
{
    if (m_pinned)
        return;
    panel->setVisible(false);
    tab->setChecked(false);
}

// Qt reports a child as not visible while its window is hidden, even after setVisible(true). The
// second test covers that: a pinned panel already counts as out before the form is shown.
bool RecordList::isOut() const
{
    return panel->isVisible() || (!m_form.isVisible() && !panel->isHidden());
}

void RecordList::readPin(const QString& formKey)
{
    m_pinned = ToolPanel_ReadLock(formKey, kListPanel);
    {
        // Without the blocker, setChecked would run the toggled handler, and on a repeated call
        // that would store the new form's pin under the previous key.
        const QSignalBlocker quiet(m_pin);
        m_pin->setChecked(m_pinned);
    }
    m_formKey = formKey;
    // A pinned list is opened here; an unpinned one is left as it is, not closed.
    if (m_pinned)
        slideOut();
}
