/*
 * Fills, counts and edits the rows of a record list grid, with row 0 as the caption row and
 * records from row 1 on. Row 1 stays even when no record is left, so an empty IN_CD there tells an
 * empty list, and it is tested before a new row is inserted or appended. The number of records is
 * kept as text in the COUNT cell of the caption row; showPage and showPeriod set it and
 * deleteChosen lowers it. Cells are filled by matching column captions to the column names of a
 * record set.
 */
#include "framework/records/core/RecordListRows.h"

#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace recordList {

int currentRow(const QcGridModel& list)
{
    const int r = list.currentRow();
    return r < 1 ? 1 : r;
}

// A blank `inCd` matches the first row without a code, so on an empty list it gives row 1 rather
// than -1.
int rowOf(const QcGridModel& list, const QString& inCd)
{
    for (int r = 1; r < list.rowCount(); ++r)
        if (Grid_GetCellByCol(list, QStringLiteral("IN_CD"), r).trimmed() == inCd.trimmed())
            return r;
    return -1;
}

int newRecordRow(QcGridModel& list, int current)
{
    if (Grid_GetCellByCol(list, QStringLiteral("IN_CD"), 1).trimmed().isEmpty())
        return 1;
    list.insertRows(current, 1);
    return current;
}

void removeRecordRow(QcGridModel& list, int row)
{
    // Mark and cells are cleared first because the last data row is not removed and has to stay
    // behind blank. With 6 rows and row 5 deleted, 5 rows remain and min(5, 4) makes row 4
    // current.
    list.setChangedMark(row, false);
    list.clearRow(row);
    if (list.rowCount() > 2)
        list.removeRows(row, 1);
    list.setCurrentCell(1, std::min(row, list.rowCount() - 1));
}

namespace {

const QString kCount = QStringLiteral("COUNT");
const QString kTick = QStringLiteral("선택");

// Where each list column stands in the record set (-1: not there), found once for all the rows of a list.
QList<int> columnsOf(const QcGridModel& list, const qcdb::RowSet& rs)
{
    QList<int> at;
    for (int c = 0; c < list.colCount(); ++c) {
        const QString name = list.columnHeaders().value(c);
        // A COUNT column is not filled from the set, even when the set has a column of that name.
        at << (!name.trimmed().isEmpty() && name != kCount ? rs.indexOf(name) : -1);
    }
    return at;
}

void fillRow(QcGridModel& list, const PeriodList& period, int row, const qcdb::RowSet& rs, int index,
             const QList<int>& columns)
{
    for (int c = 0; c < list.colCount() && c < columns.size(); ++c) {
        if (columns[c] >= 0)
            list.setCellText(c, row, rs.text(index, columns[c]));
    }
    recordLayout::composeListRow(period, list, row);
}

} // namespace

int count(const QcGridModel& list)
{
    return Grid_GetCellByCol(list, kCount, 0).toInt();
}

void setCount(QcGridModel& list, int n)
{
    Grid_SetCellByCol(list, kCount, 0, QString::number(std::max(0, n)));
}

QString code(const QcGridModel& list, int row)
{
    return Grid_GetCellByCol(list, QStringLiteral("IN_CD"), row);
}

int dataRows(const QcGridModel& list)
{
    int n = 0;
    for (int r = 1; r < list.rowCount(); ++r) {
        if (!code(list, r).isEmpty())
            ++n;
    }
    return n;
}

void showRecordRow(QcGridModel& list, int row, const qcdb::RowSet& rs, int index)
{
    for (int c = 0; c < list.colCount(); ++c) {
        const QString name = list.columnHeaders().value(c);
        if (!name.trimmed().isEmpty() && rs.indexOf(name) >= 0)
            list.setCellText(c, row, rs.text(index, name));
    }
}

void layOutDayList(QcGridModel& d)
{
    d.setColCount(1);
    d.setRowCount(2);
    d.setFixedRows(1);
    d.setFixedCols(0);
    d.setColumnHeaders({QStringLiteral("IN_CD")});
    d.setCurrentCell(0, 1);
}

void markCopySource(QcGridModel& list)
{
    const int cSel = Grid_ColByName(list, kTick);
    for (int r = 1; r < list.rowCount(); ++r)
        list.setCellText(cSel, r, QString());
    if (list.currentRow() >= 1)
        list.setCellText(cSel, list.currentRow(), QStringLiteral("C"));
}

int takeCopySource(QcGridModel& list)
{
    const int cSel = Grid_ColByName(list, kTick);
    int source = -1;
    for (int r = 1; r < list.rowCount(); ++r) {
        if (list.cellText(cSel, r) == QStringLiteral("C")) {
            list.setCellText(cSel, r, QString());
            // The loop goes on after a hit so that no mark is left; with several marked rows the
            // last one is returned.
            source = r;
        }
    }
    return source;
}

int addRecordRow(QcGridModel& list)
{
    int row = 1;
    if (!code(list, 1).isEmpty()) {
        row = std::max(1, list.currentRow());
        list.insertRows(row, 1);
    }
    const int cSel = Grid_ColByName(list, kTick);
    if (cSel >= 0)
        list.addCheckBox(cSel, row, false);
    return row;
}

DeletedRows deleteChosen(QcGridModel& b, const std::function<bool(const QString& code)>& remove)
{
    if (b.currentRow() >= 1)
        b.setRowSelected(b.currentRow(), true);
    // The loop itself takes no row out of the list, so `r + 1` is still the record below. With A,
    // B, C, D in rows 1 to 4 and rows 1 and 2 chosen, `below` ends as C and `readFrom` as 3.
    const int last = b.rowCount() - 1;
    int firstKept = -1;
    DeletedRows out;
    for (int r = 1; r <= last; ++r) {
        if (!b.isRowSelected(r)) {
            if (firstKept < 0)
                firstKept = r;
            continue;
        }
        const QString inCd = code(b, r);
        if (inCd.isEmpty())
            continue;
        out.below = r < last ? code(b, r + 1) : QString();
        if (!remove(inCd))
            break;
        setCount(b, count(b) - 1);
    }
    out.readFrom = firstKept >= 0 ? firstKept : 1;
    return out;
}

bool showPage(QcGridModel& b, const qcdb::RowSet& rs)
{
    // The count still belongs to the page shown before, so an empty set is accepted only when
    // nothing was listed.
    if (rs.isEmpty() && count(b) != 0)
        return false;
    const int cSel = Grid_ColByName(b, kTick);
    b.beginUpdate();
    b.setCurrentCell(cSel, 1);
    b.clearRowSelection();
    b.clearChangedMarks();
    // Cuts the list to its one permanent row, whose cells are blanked below; the loop then finds
    // no code in row 1 and puts the first record there, appending the others.
    b.setRowCount(2);
    for (int c = cSel; c < b.colCount(); ++c)
        b.setCellText(c, 1, QString());
    b.removeCheckBox(cSel, 1);
    setCount(b, rs.size());
    b.setChecked(cSel, 0, false);
    for (int i = 0; i < rs.size(); ++i) {
        int row = 1;
        if (!code(b, 1).isEmpty()) {
            b.addRow();
            row = b.rowCount() - 1;
        }
        showRecordRow(b, row, rs, i);
        b.addCheckBox(cSel, row, false);
    }
    b.endUpdate();
    return true;
}

void showPeriodRow(QcGridModel& list, const PeriodList& period, int row, const qcdb::RowSet& rs, int index)
{
    fillRow(list, period, row, rs, index, columnsOf(list, rs));
}

void showPeriod(QcGridModel& b, const PeriodList& period, const qcdb::RowSet& rs, const QString& code)
{
    b.beginUpdate();
    b.clearRowSelection();
    b.clearChangedMarks();
    // Holds indexes into `rs`, not list rows: with 0, 2 and 5 kept, list row 2 shows record 2 and
    // list row 3 shows record 5.
    QList<int> shown;
    if (period.rowsShown) {
        shown = period.rowsShown(rs);
    } else {
        for (int i = 0; i < rs.size(); ++i)
            shown << i;
    }
    // A list with a "선택" column ticks its rows for the batch print (the caption's box ticks them all).
    const int cSel = Grid_ColByName(b, kTick);
    // One caption row plus the records, but at least one data row: 0 records give 2 rows, 3 give
    // 4.
    b.setRowCount(std::max(2, int(shown.size()) + 1));
    for (int r = 1; r < b.rowCount(); ++r) {
        for (int c = 0; c < b.colCount(); ++c)
            b.setCellText(c, r, QString());
        if (cSel >= 0)
            b.removeCheckBox(cSel, r);
    }
    int current = 1;
    const QList<int> at = columnsOf(b, rs);
    for (int n = 0; n < shown.size(); ++n) {
        const int i = shown[n];
        fillRow(b, period, n + 1, rs, i, at);
        if (cSel >= 0)
            b.addCheckBox(cSel, n + 1, false);
        // `code` is compared as given, so it must come without surrounding blanks; if a code
        // occurs twice, the later row wins.
        if (!code.isEmpty() && rs.text(i, QStringLiteral("IN_CD")).trimmed() == code)
            current = n + 1;
    }
    if (cSel >= 0)
        b.setChecked(cSel, 0, false);
    setCount(b, int(shown.size()));
    b.setCurrentCell(std::min(1, b.colCount() - 1), current);
    b.endUpdate();
}

} // namespace recordList
