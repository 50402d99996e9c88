#pragma once

#include "qcdb/core/RowSet.h"

#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}
class QcGridModel;

// The register of field-mix reports issued to customers' sites: for a period of shipping dates of one department and
// site, the printed reports of the design form (alone, or with the field-mix record they were issued from) and the
// printed reports of the field mix per shipment plan with their grading rows. It only reads.

// The customer filter of the search: "name/code" both, "name" or "name/" the name, "/code" the code, "/" or a blank
// text neither. A name without "/" is taken as typed.
struct RegisterCustomer
{
    QString name;
    QString code;
};
RegisterCustomer Register_ParseCustomer(const QString& cell);

// The columns of the register list, in order, after the fixed column (which has no name).
const QStringList& Register_Columns();

// The rows of the period (shipping dates "yyyy-mm-dd", bounds included), in the order of `order`: "거래처명" by
// customer, date and number, anything else by date, number and customer. Columns as the list names them where the
// list has them (결합재1 …), and WDIV 1 or 2.
qcdb::RowSet Register_Search(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& from, const QString& to, const RegisterCustomer& customer,
                             const QString& order = QString());

// Writes the rows into the list (data rows from row 1; the list is cut to the header and the rows, one empty row when
// there are none): copies, the specified mix of each row's design (all designs read at once), the concrete kind and air
// standard derived from the mix code where the row has none, the 삭제 box and the 출력 box where the row has a
// field-mix record.
void Register_Fill(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& productCd,
                   const qcdb::RowSet& rows, QcGridModel& list);

// A planned quantity as the list shows it: two decimals with thousands separators ("2,500.00"); a text that is no
// number stays as it is.
QString Register_QuantityText(const QString& text);

// The site's value of option "0000000254" (the batching plant's weighing-data server), the definition's default when
// the site row holds none; empty when the site has no row.
QString Register_WeighingServer(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
