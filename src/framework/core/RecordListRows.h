#pragma once

#include <QString>

class QcGridModel;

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

} // namespace recordList
