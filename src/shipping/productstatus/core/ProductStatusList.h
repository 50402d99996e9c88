#pragma once

#include "qcdb/core/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The status list of product inspection: the inspected lots of a shipping period, or, for the issue list, which
// deliveries have an issued certificate and which planned deliveries have no record yet. Reads only; a ticked lot
// (or an issued delivery) is deleted through productLotsDelete of the records.

namespace shipping {

// What a menu id opens: the record kind, the issue list instead of the lot list, and the report template.
struct StatusListVariant
{
    QString kind; // empty for an id that is not one of the list's
    bool issueList = false;
    QString reportFile;
};
StatusListVariant statusListVariant(const QString& programId);
// A kind containing "외부" keeps only records with a send date and shows the issue columns.
bool statusKindIsExternal(const QString& kind);

// A column of the list grid.
struct StatusColumn
{
    QString name;
    QString caption;
    bool hidden = false;
};
// The list's columns after the row indicator, in order: 삭제, the issue columns of an external kind, the lot columns
// of the lot lists (or ORDOUT_QT and CD_DIV of the issue list), then the hidden codes.
QList<StatusColumn> statusListColumns(const StatusListVariant& variant);

// The customer cell: "name/code" from the lookup filters by the code after the first "/" (nothing when it is
// empty); a typed text without "/" filters by that name; a blank text filters nothing.
struct CustomerFilter
{
    QString code;
    QString name;
    bool operator==(const CustomerFilter&) const = default;
};
CustomerFilter customerFilter(const QString& text);

struct StatusListQuery
{
    QString dept, site, product, kind;
    QString startDt, endDt; // "yyyy-mm-dd", both included
    QString customer;       // the 거래처명 cell
    QString sortBy;         // "출하일자" (by date) or "거래처명" (by customer first)
    QString issueChoice;    // issue list: "발행", "미발행" or "출하예정표자료"
};

// The lots with a lot number of the kind's deliveries in the period (external kinds: sent ones only), with the 28-day
// and additional-age means and INSPT_DT, the 28-day test date.
qcdb::RowSet productStatusLots(qcdb::QcDatabase& db, const StatusListQuery& q);
// "발행": the kind's deliveries with a send date; "미발행": the planned deliveries that have no record of the kind for
// their date and plan number; "출하예정표자료": both.
qcdb::RowSet productStatusIssues(qcdb::QcDatabase& db, const StatusListQuery& q);
// Days of the month ("yyyy-mm…") that hold lots of the lot list (the same rules, without the customer).
QStringList productStatusDayMarks(qcdb::QcDatabase& db, const StatusListQuery& q, const QString& month);

} // namespace shipping
