#pragma once

#include "framework/records/core/RecordLayout.h"

// The QC day plan as a record: its header a_gr (the day, the author, the reference design number, the note and the
// day's key) and its plan grid b_gr, a grid of rows that is a part of the day. The base reads the day's rows through
// QM_QCC_0001_ITEMS_LST01_SP, keeps each row's change mark, saves the header with the rows changed since they were
// read through QM_QCC_0001_UDT01_SP (CHK travelling as its text twin CHK_STR) and deletes ticked rows through
// QM_QCC_0001_DEL01_SP.
namespace shipping {

// The lookup kind of the day cell: the form's calendar.
inline const QString kDayPlanCalendar = QStringLiteral("dayPlanCalendar");
// The follow-ups of the plan's pickers (registered when the layout is built): a design number picked brings the
// design code and standards of the row's mix under it (dayPlanDesignNoWrites); a design picked from the specified-mix
// list brings the standards of its mix code.
inline const QString kDayPlanDesignNoPicked = QStringLiteral("dayPlanDesignNoPicked");
inline const QString kDayPlanMixPicked = QStringLiteral("dayPlanMixPicked");

RecordLayout dayPlanLayout();
// The plan grid's columns a save stores and the base compares: the table's columns, CHK travelling as CHK_STR.
const QStringList& dayPlanSavedColumns();

} // namespace shipping
