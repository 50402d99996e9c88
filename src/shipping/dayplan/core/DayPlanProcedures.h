#pragma once

#include <QString>

namespace qcdb {
class QcDatabase;
struct RowsFamilyDef;
} // namespace qcdb

// The procedures of the QC day plan (QM_QCC_0001: the day record; QM_QCC_0001_ITEMS: its delivery rows), those of
// its rows family (shipping::dayPlanRowsFamily):
//   QM_QCC_0001_UDT01_SP  @MYXML (QMXML: the day record under QM_QCC_0001, the rows under QM_QCC_0001_ITEMS),
//                         @AS_PROG_CD, @RS_ERROR, @RS_MSG: stores the day record and every row of the document, a row
//                         with IN_CD updated, one without inserted with a newly drawn IN_CD; a row without values
//                         (the item part the save sends when no row changed) is passed over
//   QM_QCC_0001_DEL01_SP  @MYXML (QMXML: the day key under QM_QCC_0001, IN_CD rows under QM_QCC_0001_ITEMS),
//                         @RS_ERROR, @RS_MSG: deletes those rows of that day
// Each runs in one transaction; a document without its day (department, site and date) is answered with code 1,
// "출하예정 일자 자료가 없습니다". QM_QCC_0001_ITEMS_LST01_SP stays with the lookup procedures (the popup's list).
void registerDayPlanProcedures();

namespace shipping {

// The day's rows: keyed by the day (department, site, product, date) and their IN_CD, found by the day without its
// product as the list shows them; new codes are record codes of the save's program (QCC_0001_03 when it names none);
// an update keeps CD_DIV and FIRSTCAR, which other forms write, unless the row sends them; quantities are stored with
// two decimals and customers and sites named for the first time are registered in the save's own transaction.
const qcdb::RowsFamilyDef& dayPlanRowsFamily();

// The program key the rows' IN_CD is drawn under when the save names none.
inline const QString kDayPlanProgram = QStringLiteral("QCC_0001_03");

// The IN_CD of the stored row of a day whose plan number is the integer planNo (paste onto a day: a pasted row takes
// the stored row's code, so the save updates it instead of adding a second). Plan numbers compare as integers
// ("007" is 7; a blank stored number is 0); a planNo or stored number that is no integer matches nothing. Empty when
// no row matches.
QString dayPlanStoredRowCode(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& ordDt, const QString& planNo);

} // namespace shipping
