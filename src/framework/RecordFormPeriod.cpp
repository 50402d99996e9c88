#include "framework/RecordForm.h"

#include "framework/DateCalendar.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QDate>
#include <QToolButton>
#include <QVBoxLayout>

// The record list read by period: the period grid above the form's views, its calendar, and the list it fills.

namespace {

const QString kStart = QStringLiteral("START_DT");
const QString kEnd = QStringLiteral("END_DT");

} // namespace

std::function<QDate()> RecordForm::Today = [] { return QDate::currentDate(); };

bool RecordForm::periodListed() const
{
    return m_layout && m_layout->periodList.has_value();
}

void RecordForm::periodSetup()
{
    in_t_gr = new QcGrid(QStringLiteral("in_t_gr"), Panel1);
    m_body->insertWidget(1, in_t_gr);
    QcGridModel& g = *in_t_gr->model();
    g.beginUpdate();
    Grid_StdLook(g);
    g.setColCount(4);
    g.setRowCount(1);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColumnHeaders({QStringLiteral("[1,0]=") + kStart, QStringLiteral("[3,0]=") + kEnd});
    g.setCellText(0, 0, QStringLiteral("검색시작일"));
    g.setCellText(2, 0, QStringLiteral("검색마감일"));
    for (int c = 0; c < 4; ++c) {
        g.setColWidth(c, 100);
        g.setAlignment(c, 0, Qt::AlignCenter);
    }
    g.endUpdate();
    in_t_gr->fitHeightToRows();
    in_t_gr->setMaximumWidth(404);
    // Labels stand in the even columns; the dates are only chosen on the calendar. A form may add cells of its own
    // after the two dates (a filter beside the period), which it gives their editors.
    in_t_gr->isFixedCell.add([](int c, int) { return c % 2 == 0; });
    in_t_gr->getEditorType.add([](int c, int, GridEditor& kind, QStringList&) {
        if (c == 1 || c == 3)
            kind = GridEditor::EllipsisReadOnly;
    });
    in_t_gr->getCellColor.add([](int c, int, QcGrid::CellStyle& st) {
        if (c % 2 == 1)
            st.background = cellColours::kYellow;
    });

    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);
    // A day chosen while the open record holds unsaved edits goes through the one question first: Cancel, or a save
    // that failed, keeps the period and the record as they are.
    PCalendar1->setDayGuard([this](const QString&) {
        bool ok = false;
        guarded([&] { ok = leaveRecord(); });
        return ok;
    });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this] {
        guarded([this] {
            List_Load(QString(), QString(), QString(), QString(), QString());
            Edit_Enable(!listCode(1).isEmpty());
            openCurrentRecord();
        });
    });
    connect(in_t_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) {
        if (col == 1 || col == 3)
            PCalendar1->openAt(in_t_gr, col, row);
    });

    for (QToolButton* b : {PRE_LOAD, NEXT_LOAD, Check_Print})
        b->setVisible(false);
}

void RecordForm::periodListSetup()
{
    const PeriodList& list = *m_layout->periodList;
    QcGridModel& b = *b_gr->model();
    b.beginUpdate();
    Grid_StdLook(b);
    GridOptions& o = b.options();
    o.gridLines = true;
    o.rowSelect = true;
    b.setFixedCols(1);
    b.setFixedRows(1);
    QStringList names;
    for (const ListColumn& c : list.columns)
        names << QString::fromUtf8(c.name);
    // The base counts the listed records in a hidden COUNT column of the caption row.
    const bool counted = names.contains(QStringLiteral("COUNT"));
    b.setColCount(int(names.size()) + (counted ? 0 : 1));
    if (!counted)
        names << QStringLiteral("COUNT");
    b.setColumnHeaders(names);
    for (int c = 0; c < list.columns.size(); ++c) {
        b.setCellText(c, 0, QString::fromUtf8(list.columns[c].caption));
        b.setColWidth(c, list.columns[c].width);
        b.setAlignment(c, 0, Qt::AlignCenter);
    }
    if (!counted)
        b.setColWidth(b.colCount() - 1, 0);
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    if (cSel >= 0) {
        b.options().editing = true;
        b.addCheckBox(cSel, 0, false);
    }
    b.setRowCount(2);
    b.endUpdate();

    QcGridModel& g = *in_t_gr->model();
    const QDate today = Today();
    Grid_SetNamed(g, kStart, QDate(today.year(), 1, 1).toString(QStringLiteral("yyyy-MM-dd")));
    Grid_SetNamed(g, kEnd, today.toString(QStringLiteral("yyyy-MM-dd")));
    if (!list.dateField.isEmpty()) {
        PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                                  {m_recordDef.table,
                                   list.dateField,
                                   {{QStringLiteral("부문코드"), MyBuMunCode},
                                    {QStringLiteral("SUBSITE_CD"), MySubsiteCd},
                                    {QStringLiteral("PRODUCT_CD"), MyProductCd}}});
        PCalendar1->markMonth(Grid_GetNamed(g, kStart));
    }
}

void RecordForm::periodListLoad(const QString& code)
{
    QcGridModel& g = *in_t_gr->model();
    const qcdb::RowSet rs = recordPeriodList(db(), m_recordDef.table, MyBuMunCode, MySubsiteCd, MyProductCd,
                                             Grid_GetNamed(g, kStart), Grid_GetNamed(g, kEnd));
    QcGridModel& b = *b_gr->model();
    ++m_quietList;
    b.beginUpdate();
    b.clearRowSelection();
    b.clearChangedMarks();
    QList<int> shown;
    if (m_layout->periodList->rowsShown) {
        shown = m_layout->periodList->rowsShown(rs);
    } else {
        for (int i = 0; i < rs.size(); ++i)
            shown << i;
    }
    // A list with a "선택" column ticks its rows for the batch print (the caption's box ticks them all).
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    b.setRowCount(qMax(2, int(shown.size()) + 1));
    for (int r = 1; r < b.rowCount(); ++r) {
        for (int c = 0; c < b.colCount(); ++c)
            b.setCellText(c, r, QString());
        if (cSel >= 0)
            b.removeCheckBox(cSel, r);
    }
    int current = 1;
    const QList<int> at = listColumnsOf(rs);
    for (int n = 0; n < shown.size(); ++n) {
        const int i = shown[n];
        fillListRow(n + 1, rs, i, at);
        if (cSel >= 0)
            b.addCheckBox(cSel, n + 1, false);
        if (!code.isEmpty() && rs.text(i, QStringLiteral("IN_CD")).trimmed() == code)
            current = n + 1;
    }
    if (cSel >= 0)
        b.setChecked(cSel, 0, false);
    setListCount(int(shown.size()));
    b.setCurrentCell(qMin(1, b.colCount() - 1), current);
    b.endUpdate();
    --m_quietList;
}

void RecordForm::fillListRow(int row, const qcdb::RowSet& rs, int index, const QList<int>& at)
{
    QcGridModel& b = *b_gr->model();
    const QList<int> columns = at.isEmpty() ? listColumnsOf(rs) : at;
    for (int c = 0; c < b.colCount() && c < columns.size(); ++c) {
        if (columns[c] >= 0)
            b.setCellText(c, row, rs.text(index, columns[c]));
    }
    recordLayout::composeListRow(*m_layout->periodList, b, row);
}

QList<int> RecordForm::listColumnsOf(const qcdb::RowSet& rs) const
{
    // Where each list column stands in the record set (-1: not there), found once for all the rows of a list.
    const QcGridModel& b = *b_gr->model();
    QList<int> at;
    for (int c = 0; c < b.colCount(); ++c) {
        const QString name = b.columnHeaders().value(c);
        at << (!name.trimmed().isEmpty() && name != QStringLiteral("COUNT") ? rs.indexOf(name) : -1);
    }
    return at;
}
