#pragma once

#include <QString>

namespace qcdb {
class QcDatabase;
struct RowSet;
struct RowsFamilyDef;
} // namespace qcdb

// The procedures of the process-control aggregate tests (QM_QCC_0005: header; _DETAIL: one aggregate row per symbol;
// _SIEVE: masses per sieve; _S_WATER / _B_WATER: moisture measurements of fine / coarse aggregates; the view
// _SIEVE_WATER: each aggregate row with its header's date, lot and plant):
//   QM_QCC_0005_LST01_SG_SP          BuMunCode, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD, AS_WORK: one list page,
//                                    newest work date first ("=NEXT", "NEXT", "PRE")
//   QM_QCC_0005_LST01_SP             IN_CD (with BuMunCode, SUBSITE_CD, PRODUCT_CD when given): the header row
//   QM_QCC_0005_SIEVE_WATER_LST01_SP department, site, code: the aggregate rows in their saved order, from the view
//                                    (the aggregate rows' family)
//   QM_QCC_0005_SIEVE_LST01_SP       @AS_BUMUNCODE, @AS_SUBSITE_CD, @AS_IN_CD, @AS_SUB_IN_CD, @AI_ITEM_CD: the
//                                    material's sieve set with the row's stored masses and limits (a family's list)
//   QM_QCC_0005_S_WATER_LST01_SP,    @AS_BUMUNCODE, @AS_SUBSITE_CD, @AS_IN_CD, @AS_SUB_IN_CD: the row's moisture
//   QM_QCC_0005_B_WATER_LST01_SP     tests by SUB_NO (a family's list)
//   QM_QCC_0005_INS_SP               @MYXML (PROG_CD, keys, V_DIV): a new header dated today; @RS_IN_CD
//   QM_QCC_0005_UDT01_SP             @MYXML (QMXML: header, aggregate rows, sieve rows, fine and coarse tests): the
//                                    record family's update, the rows saved by their family with their sieve and
//                                    test rows
//   QM_QCC_0005_DEL_SP               @AS_BuMunCode, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AS_IN_CD: the whole record
//   QM_QCC_0005_DEL02_SP             @MYXML (QMXML, group QM_QCC_0005_DETAIL): the listed aggregate rows with
//                                    their sieve and test rows (the aggregate rows' family)
//   QMSSIEVESIZE_LIST01_SP           @AS_BUMUNCODE, @AS_SUBSITE_CD: the site's sieve list, coarsest first, pan last
// Every write runs in one transaction; a value a numeric column cannot hold is refused with a message naming it.
void registerAggregateTestProcedures();
// The aggregate rows (QM_QCC_0005_DETAIL by SUB_IN_CD): their list, their save with the header's update and the
// delete of named rows, which store and take each row's sieve and test rows (held under the record's IN_CD and the
// row's SUB_IN_CD) with it.
qcdb::RowsFamilyDef aggregateRowsFamily();

// Numbers aggregate rows are keyed by: the program key their SUB_IN_CD is drawn under.
inline const QString kAggRowSequence = QStringLiteral("QCC_0005_02");
