#pragma once

#include <QList>
#include <QString>
#include <functional>

class QcGridModel;
struct PeriodList;
namespace qcdb {
class RowSet;
}

// The rows of a form's own record list (one fixed row of captions, then a record a row, its code in IN_CD, and one
// empty row while the list holds none), as the option-set forms keep theirs.
namespace recordList {

// The row of the open record: the current row, or row 1 while none is current.
int currentRow(const QcGridModel& list);

// The row holding the record `inCd` (compared without surrounding blanks); -1 when the list has none.
int rowOf(const QcGridModel& list, const QString& inCd);

// The row a new record goes into: row 1 while it holds no record, else a row inserted at `current`.
int newRecordRow(QcGridModel& list, int current);

// Takes a deleted record's row away: its change mark and cells cleared, the row removed unless it is the only one left,
// and the row now in its place (or the last) made current.
void removeRecordRow(QcGridModel& list, int row);

// The own list of a form whose record is a day: one row under the column IN_CD, current.
void layOutDayList(QcGridModel& list);

// The record list of the record-form base: a caption row whose hidden COUNT column counts the listed records, a "선택"
// column ticked for the batch print (a copy source carries "C" in it), then a record a row.

// The count in the caption row, and its writing (never below zero).
int count(const QcGridModel& list);
void setCount(QcGridModel& list, int n);
// IN_CD of a list row.
QString code(const QcGridModel& list, int row);
// The rows that hold a record.
int dataRows(const QcGridModel& list);

// The copy source of a paste: the current row alone carries the mark "C" in the "선택" column.
void markCopySource(QcGridModel& list);
// The row marked as the copy source, every mark taken away; -1 when no row is marked.
int takeCopySource(QcGridModel& list);

// A new record's row, with its tick box: row 1 while the list holds no record, else a row inserted at the current one.
int addRecordRow(QcGridModel& list);

// The delete of the chosen rows (the current row is always one): each record is removed in list order through remove,
// which says why and answers false when it failed; the first failure ends the delete. Every record removed counts one
// less. What the list is read again from: the first row kept (row 1 when none was), and the code of the record below
// the last one deleted (empty when it was the last row), which becomes current again.
struct DeletedRows
{
    int readFrom = 1;
    QString below;
};
DeletedRows deleteChosen(QcGridModel& list, const std::function<bool(const QString& code)>& remove);

// A page of records shown in the list (_LST01_SG_SP's rows): the rows replaced, each with its tick box, the count
// set. An empty page while records are listed is paging beyond either end: the page shown stays, and false says so.
bool showPage(QcGridModel& list, const qcdb::RowSet& page);
// A record's row written from a record set's row (the columns the set holds; the others keep their text).
void showRecordRow(QcGridModel& list, int row, const qcdb::RowSet& record, int index = 0);

// The records of a period shown in a list laid out by `period`: the rows `period.rowsShown` keeps (all without it),
// composite columns put together, tick boxes in a "선택" column. The row of `code` (or the first) becomes current.
void showPeriod(QcGridModel& list, const PeriodList& period, const qcdb::RowSet& records, const QString& code);
// One row of such a list from row `index` of a record set, its composite columns put together.
void showPeriodRow(QcGridModel& list, const PeriodList& period, int row, const qcdb::RowSet& records, int index);

} // namespace recordList
