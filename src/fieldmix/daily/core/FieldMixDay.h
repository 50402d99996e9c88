#pragma once

#include "framework/core/CalendarMarks.h"
#include "framework/records/core/SaveResult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

namespace fieldmix {

// The reads and the save of a shipping day's field-mix reports (QM_QCC_0008 and its _DETAIL rows), for the external
// page of the field-mix design form. Every value is bound.

// The days the calendars of the field-mix forms mark: those on which the department's site issued reports (the
// design form's day editor, fieldmix/daily/core/IssueDay.h).
CalendarMarkSource issuedDays(const QString& buMunCode, const QString& subsiteCd);
// The manager of the day's header (code, name); empty when the day has none.
QPair<QString, QString> dayManager(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                   const QString& productCd, const QString& day);

// The day saved through QM_QCC_0008_UDT01_SP: the header's named cells by the columns of QM_QCC_0008, then the given
// rows of the report list by the columns of QM_QCC_0008_DETAIL, in one document (written to xmlFile first when one is
// given).
SaveResult saveDay(qcdb::QcDatabase& db, QcGridModel& header, const QcGridModel& list, const QList<int>& rows,
                   const QString& xmlFile = QString());

} // namespace fieldmix
