#pragma once

#include "qcdb/core/RowSet.h"
#include "shipping/dayplan/core/DayPlanDay.h"

#include <QList>
#include <QString>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// What a save of the day plan would leave disagreeing with the plan: deliveries already judged (product inspection
// lots with a verdict, external certificates issued on them) or issued (field-mix reports) whose records hold other
// values than the plan rows about to be written. Their forms ask at their own import of the plan and keep them on a
// no; the plan's save asks first, so that the user knows which records the new plan no longer matches. Nothing here
// writes or shows anything; database errors are thrown as qcdb::DbError.
namespace shipping {

// The plan rows of the grid (data rows, b_gr's columns) a save writes: as they are stored (rows not yet stored left
// out) and as the save would write them (each stored row's columns the form does not show kept as stored, the grid's
// saved cells over them, CHK as its check box stands, "Y"/"N").
struct DayPlanRowsSaving
{
    qcdb::RowSet stored;
    qcdb::RowSet saved;
};
DayPlanRowsSaving dayPlanRowsSaving(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day,
                                    const QcGridModel& plan, const QList<int>& rows);

// The judged or issued records of the day that the rows as saved would leave disagreeing with the plan, chosen for
// QC use or not, as each form's import of the plan compares them, where the rows as stored did not already disagree
// the same way: one line per delivery and changed value ("[현장배합설계 외부] 예정NO 1 ((주)대림건설)",
// "  거래처: (주)대림건설/11 → 행복도시개발공사/23"); empty when none.
QString dayPlanJudgedWorkChanges(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day,
                                 const DayPlanRowsSaving& rows);

// The question at the save (Yes saves the plan and leaves those records as they are; No keeps the edits unsaved).
QString dayPlanJudgedWorkQuestion(const QString& changes);
inline const QString kDayPlanJudgedWorkCaption = QStringLiteral("자료저장");

} // namespace shipping
