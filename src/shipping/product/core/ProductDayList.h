#pragma once

// The daily test overview of product inspection: every inspected lot of one shipping date and kind, one row each,
// with its delivery's plan number, customer, site and mix, its fresh-concrete averages, the mean strengths of 28 days
// and of the other age and its verdicts. Read only.

#include "qcdb/core/RowSet.h"

#include <QList>
#include <QString>

namespace qcdb {
class QcDatabase;
}

namespace shipping {

// A column of the overview grid: its name (the field it shows) and caption, blanks kept (they widen the sized
// column).
struct DayListColumn
{
    QString name;
    QString caption;
};
// The columns after the fixed one, in order. External kinds (the kind contains "외부") show the recipient and the
// send date after the plan number; LOT_IN_CD and IN_CD close the list and stay hidden.
QList<DayListColumn> productDayListColumns(const QString& kind);
// The fields of the overview report's data set.
const QStringList& productDayListReportFields();
// The overview report's template and print-settings name.
inline QString productDayListTemplate()
{
    return QStringLiteral("레미콘제품검사일일시험자료현황.fr3");
}
inline QString productDayListLayout()
{
    return QStringLiteral("레미콘제품검사일일검사자료현황");
}

// The lots of the date and kind that have 28-day or other-age specimens, a slump, a temperature or a lot number,
// ordered by plan number and lot number; KANGDO28_AVG and KANGDO00_AVG are the mean rows ("28_AVG", "00_AVG") of the
// lot's strength sheet.
qcdb::RowSet productDayList(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                            const QString& ordDt, const QString& kind);

} // namespace shipping
