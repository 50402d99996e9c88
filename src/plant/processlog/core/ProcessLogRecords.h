#pragma once

#include "framework/records/core/SaveResult.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QPair>
#include <QString>

namespace qcdb {
class QcDatabase;
}

// The records of the daily process-control log (QM_QCC_0014) through its five procedures: _INS_SP, _UDT01_SP,
// _DEL_SP, _LST01_SG_SP and _LST02_SP (the record family's, registered here). The form goes through the same
// procedures with its save definition; these routines serve the tests, the bench and the demo.
namespace processLog {

// The table's procedures. An update whose document leaves a stored cell out (the save document carries no empty
// cell) clears it, so an erased entry does not come back; the work date, which the list orders by, is kept.
void registerProcessLogProcedures();

struct LogKey
{
    QString dept, site, product;
};
using LogFields = QList<QPair<QString, QString>>;

// A new log after currentInCd (the record on screen; empty when none) with V_DIV "1"; its code in *inCd.
SaveResult logInsert(qcdb::QcDatabase& db, const LogKey& key, const QString& currentInCd, QString* inCd);
// Writes the cells given (name, value) into the log inCd; empty values are left out of the document as the form's
// save leaves them out.
SaveResult logUpdate(qcdb::QcDatabase& db, const LogKey& key, const QString& inCd, const LogFields& fields);
SaveResult logDelete(qcdb::QcDatabase& db, const LogKey& key, const QString& inCd);
qcdb::RowSet logRead(qcdb::QcDatabase& db, const LogKey& key, const QString& inCd);
// The site's certification body (option "0000000240" read straight from the site's options); empty without a row.
QString certBodyOf(qcdb::QcDatabase& db, const QString& dept, const QString& site);
qcdb::RowSet logListPage(qcdb::QcDatabase& db, const LogKey& key, const QString& date, const QString& inCd,
                         const QString& work);

} // namespace processLog
