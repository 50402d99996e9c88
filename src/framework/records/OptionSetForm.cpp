/*
 * Drives a form that shows one option set at a time beside a list of sets, where the list's
 * current row decides which set is open. A user's move in that list passes through
 * in_b_grRowChanging(), which settles pending edits before loadSetRow() reads the new set. Moves
 * the form makes itself run inside changeListQuietly(), so they skip that step and the caller
 * loads the set afterwards. Saving goes through one registered page, whose callbacks write the set
 * and then refresh its list row. Layout comes first: the list grid has to exist before a tool bar
 * button is used or a set is listed.
 */
#include "framework/records/OptionSetForm.h"

#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordListRows.h"
#include "qcdb/core/RowSet.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

OptionSetForm::OptionSetForm(const RecordFormDef& def, QWidget* parent) : RecordForm(def, parent) {}

OptionSetForm::~OptionSetForm() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void OptionSetForm::buildToolBar(const QString& saveName, const QString& closeName)
{
    auto* bar = new QHBoxLayout;
    AddBtn = formParts::textButton(u"AddBtn"_s, u"신규등록"_s, Panel1, bar);
    m_save = formParts::textButton(saveName, u"저장"_s, Panel1, bar);
    SpeedButton22 = formParts::textButton(u"SpeedButton22"_s, u"삭제"_s, Panel1, bar);
    bar->addStretch(1);
    m_close = formParts::textButton(closeName, u"닫기"_s, Panel1, bar);
    bodyLayout()->addLayout(bar);

    connect(AddBtn, &QToolButton::clicked, this, [this] { guarded([this] { AddBtnClick(); }); });
    connect(m_save, &QToolButton::clicked, this, [this] { guarded([this] { Data_Save(currentListRow()); }); });
    connect(SpeedButton22, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton22Click(); }); });
    connect(m_close, &QToolButton::clicked, this, &QWidget::close);
}

// Both public overloads wrap their view in a callback, because a widget and a layout enter a box
// layout through different calls; the rest of the row is built once, in the private overload.
void OptionSetForm::buildSetRow(QWidget* view, const QString& panelName, bool searchPeriod)
{
    buildSetRow([view](QHBoxLayout* row) { row->addWidget(view, 1); }, panelName, searchPeriod);
}

void OptionSetForm::buildSetRow(QLayout* view, const QString& panelName, bool searchPeriod)
{
    buildSetRow([view](QHBoxLayout* row) { row->addLayout(view, 1); }, panelName, searchPeriod);
}

void OptionSetForm::buildSetRow(const std::function<void(QHBoxLayout*)>& placeView, const QString& panelName,
                                bool searchPeriod)
{
    auto* row = new QHBoxLayout;
    // The view goes in first and so stands on the left. It carries stretch 1 while the panel has a
    // fixed width, so widening the form widens only the view.
    placeView(row);
    auto* panel = new QWidget(Panel1);
    panel->setObjectName(panelName);
    panel->setFixedWidth(400);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(2, 0, 0, 0);
    auto* title = new QLabel(u"검색현황"_s, panel);
    title->setStyleSheet(u"font-weight: bold"_s);
    pl->addWidget(title);
    if (searchPeriod) {
        in_t_gr = new QcGrid(u"in_t_gr"_s, panel);
        pl->addWidget(in_t_gr);
    }
    in_b_gr = new QcGrid(u"in_b_gr"_s, panel);
    pl->addWidget(in_b_gr, 1);
    row->addWidget(panel);
    bodyLayout()->addLayout(row, 1);
    // Another row chosen leaves the open set through the one question.
    in_b_gr->model()->rowChanging.add([this](int oldRow, int newRow) { return in_b_grRowChanging(oldRow, newRow); });
}

// Call this after the grids have their object names, since the page identifies them by those
// names. The same list later decides which grids are committed, cancelled and enabled.
void OptionSetForm::setSetGrids(const QList<QcGrid*>& grids, const QList<QWidget*>& alsoEnabled)
{
    m_grids = grids;
    m_alsoEnabled = alsoEnabled;
    // One page: the header and everything else of the set go to the database in one call.
    QStringList names;
    for (const QcGrid* g : grids)
        names << g->objectName();
    setPages({RecordPage{names, [this] { return writeSet(); }, [this] { setStored(); }}});
}

void OptionSetForm::useGridFont(const QList<QcGrid*>& grids)
{
    QFont font(u"굴림체"_s);
    font.setPointSize(9);
    for (QcGrid* g : grids)
        g->setFont(font);
}

// ---------------------------------------------------------------------------------------------------------------
// List and set

int OptionSetForm::currentListRow() const
{
    return recordList::currentRow(*in_b_gr->model());
}

int OptionSetForm::listRowOf(const QString& inCd) const
{
    return recordList::rowOf(*in_b_gr->model(), inCd);
}

// A counter rather than a flag, so quiet changes can nest: the row handler stays silent until the
// outermost one has finished. `change` runs at once, so callers may capture locals by reference.
void OptionSetForm::changeListQuietly(const std::function<void(QcGridModel&)>& change)
{
    ++m_quiet;
    change(*in_b_gr->model());
    --m_quiet;
}

void OptionSetForm::setListRowQuiet(int row)
{
    // The cursor keeps its column, but a current column below 1 becomes 1.
    changeListQuietly([row](QcGridModel& list) { list.setCurrentCell(std::max(1, list.currentCol()), row); });
}

void OptionSetForm::showSetList(const qcdb::RowSet& rows, int row)
{
    changeListQuietly([&](QcGridModel& list) {
        list.beginUpdate();
        // Shrinking to a single cleared row first means an empty result leaves one blank row,
        // whose missing IN_CD is what marks the list as holding no set.
        list.setRowCount(2);
        list.clearRow(1);
        list.setChangedMark(1, false);
        // Row 0 is the heading, so result i lands in list row i + 1: three sets give a row count
        // of 4.
        if (!rows.isEmpty())
            list.setRowCount(1 + rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            list.setChangedMark(i + 1, false);
            fillListRow(list, i + 1, rows, i);
        }
        list.endUpdate();
        // With three sets listed, a requested row of 7 becomes 3. A request of 0 looks for the
        // first "Y" and falls back to row 1 when none is found.
        int pick = row;
        if (pick < 1) {
            pick = 1;
            for (int r = 1; r < list.rowCount(); ++r)
                if (Grid_GetCellByCol(list, u"UYN"_s, r).trimmed() == u"Y") {
                    pick = r;
                    break;
                }
        }
        list.setCurrentCell(1, std::min(pick, list.rowCount() - 1));
    });
}

void OptionSetForm::loadSetRow(int row)
{
    Record_Load(Grid_GetCellByCol(*in_b_gr->model(), u"IN_CD"_s, row).trimmed());
    enableSetViews();
}

// Row 1 alone answers for the whole list, because a blank IN_CD there occurs only while no set is
// listed. The list grid is disabled along with the set's grids.
void OptionSetForm::enableSetViews()
{
    // Without any set there is nothing to edit: only the buttons (and a search period) stay usable.
    const bool any = !Grid_GetCellByCol(*in_b_gr->model(), u"IN_CD"_s, 1).trimmed().isEmpty();
    in_b_gr->setEnabled(any);
    for (QcGrid* g : std::as_const(m_grids))
        g->setEnabled(any);
    for (QWidget* w : std::as_const(m_alsoEnabled))
        w->setEnabled(any);
}

void OptionSetForm::commitEdits()
{
    for (QcGrid* g : std::as_const(m_grids))
        g->commitEdit();
}

void OptionSetForm::cancelEdits()
{
    for (QcGrid* g : std::as_const(m_grids))
        g->cancelEdit();
}

// ---------------------------------------------------------------------------------------------------------------
// Saving, new set, delete

SaveResult OptionSetForm::writeSet()
{
    // With no set open there is nothing to write, and reporting success keeps saveSet() from being
    // called with an empty code.
    if (openCode().isEmpty())
        return SaveResult::saved();
    return saveSet();
}

void OptionSetForm::setStored()
{
    // The list row of the set shows its header as stored.
    const int row = listRowOf(openCode());
    // The set may no longer be in the list, in which case listRowOf() gives -1 and nothing is
    // rewritten.
    if (row >= 1)
        changeListQuietly([&](QcGridModel& list) { takeStoredHeader(list, row); });
}

QString OptionSetForm::Data_Save(int row)
{
    Q_UNUSED(row); // the shown set is the current row's
    QString status;
    Record_Save(status);
    // Any status other than "성공" is reported as "에러", so callers have just two results to tell
    // apart.
    return status == u"성공" ? u"성공"_s : u"에러"_s;
}

void OptionSetForm::AddBtnClick()
{
    // A cell still being edited is committed first, so that leaveRecord() counts its text among
    // the unsaved edits.
    commitEdits();
    if (!leaveRecord())
        return;
    if (newSetRefused())
        return;
    const NewSet created = createSet(MyProgramId.isEmpty() ? recordDef().programId : MyProgramId);
    if (MessageBox::saveFailure(this, created.result))
        return;
    int target = 0;
    // The row is filled from the set as fetched back from the store. The move is quiet because the
    // open set has already been left above; loadSetRow() then shows the new one.
    changeListQuietly([&](QcGridModel& list) {
        target = recordList::newRecordRow(list, currentListRow());
        fillListRow(list, target, recordFetch(created.inCd), 0);
        list.setCurrentCell(1, target);
    });
    loadSetRow(target);
}

void OptionSetForm::SpeedButton22Click()
{
    commitEdits();
    const int row = currentListRow();
    const QString inCd = Grid_GetCellByCol(*in_b_gr->model(), u"IN_CD"_s, row).trimmed();
    // The blank row of an empty list has no code, so delete ends here without asking.
    if (inCd.isEmpty())
        return;
    if (MessageBox::show(this, u"자료를 삭제하시겠습니까?"_s, u"자료삭제"_s, MessageBox::Buttons::YesNo, MessageBox::No,
                         MessageBox::Icon::Question) != MessageBox::Yes)
        return;
    // The shown set is deleted only as it was read: another user's change of it since is not deleted unseen.
    const std::optional<SaveResult> deleted =
        inCd == openCode() ? checkedWrite(true, [&] { return deleteSet(inCd); }) : std::optional(deleteSet(inCd));
    if (!deleted)
        return; // said and answered
    if (!deleted->ok()) {
        MessageBox::show(this, u"삭제가 안되었습니다"_s, u"알림"_s);
        return;
    }
    // Removing the row quietly avoids a question about edits to a set that no longer exists. The
    // current row is read again afterwards, as another set may now occupy it.
    changeListQuietly([row](QcGridModel& list) { recordList::removeRecordRow(list, row); });
    loadSetRow(currentListRow());
}

// ---------------------------------------------------------------------------------------------------------------
// Leaving a set

bool OptionSetForm::in_b_grRowChanging(int oldRow, int newRow)
{
    // Moves pass freely while the form changes the list itself, before the sets are first listed,
    // and when the row stays the same.
    if (m_quiet > 0 || !m_listed || oldRow == newRow)
        return true;
    // Stays false unless the open set was left, so a refused question or failed save returns false
    // and the cursor keeps its row. A new row below 1 is allowed but loads nothing.
    bool moved = false;
    guarded([&] {
        commitEdits();
        // Yes saves the shown set first (a failed save keeps the row); No drops its edits with the load below.
        if (!leaveRecord())
            return;
        moved = true;
        if (newRow >= 1)
            loadSetRow(newRow);
    });
    return moved;
}
