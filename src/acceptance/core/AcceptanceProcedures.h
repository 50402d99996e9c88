#pragma once

#include <QString>

namespace qcdb {
class QcDatabase;
}
struct AcceptanceDef;

// The stored procedures of the acceptance-inspection tables, for every member (QM_QC0_0001_*, QM_QC0_0014_*):
//   _LST01_SG_SP, _LST02_SP   list pages and one header row (the record tables' shared reads)
//   _INS_SP                   a new record after the one open before: its material and, from the item master, its
//                             item rows; result row ERROR, MSG, IN_CD
//   _UDT_01                   header, sieve and item documents applied together
//   _DEL_SP                   the record with its sieve and item rows
//   _SIEVE_LST02_SP           the material's sieve set with the record's masses
//   _INSPT_LST01_SP           the record's items for the material, else the material's items with empty trials
void registerAcceptanceProcedures();

// Carries the results of the member's carry-over items from the previous record to the new one: trials, verdict,
// linked test and its date, remark. A carried item that names no test keeps the previous record's code in
// COPY_IN_CD, so that its origin is shown and printed. One transaction; returns the rows carried. Database errors
// are thrown as qcdb::DbError.
int Acceptance_CarryOver(qcdb::QcDatabase& db, const AcceptanceDef& def, const QString& buMunCode,
                         const QString& subsiteCd, const QString& productCd, const QString& previousCode,
                         const QString& newCode);

// The statement a lot's save checks that no other lot of the site holds its material and lot number with ('?':
// department, site, product, the lot's own code, material, lot number), so that its plan can be checked.
QString AcceptanceLotCheck_Statement(const AcceptanceDef& def);
