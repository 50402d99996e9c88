#pragma once

// The procedures of the combined grading (QM_QCC_0016: header; QM_QCC_0016_SIEVE: masses per sieve):
//   QM_QCC_0016_LST01_SG_SP     BuMunCode, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD, AS_WORK: one list page
//   QM_QCC_0016_LST01_SP        IN_CD: the header row
//   QM_QCC_0016_SIEVE_LST01_SP  @AS_BUMUNCODE, @AS_SUBSITE_CD, @AS_IN_CD, @AI_ITEM_CD: the sieve set of the
//                               grade with the record's SIEVE_AMT1..4
//   QM_QCC_0016_INS_SP          @MYXML (PROG_CD, keys, V_DIV): a new record; @RS_IN_CD
//   QM_QCC_0016_UDT01_SP        @MYXML (header and sieve rows): the header, the sieve rows replaced
//   QM_QCC_0016_DEL_SP          @AS_BuMunCode, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AS_IN_CD: record and sieve rows
// The update and the delete are the record family's, the sieve rows and their list its rows family.
void registerCombinedGradingProcedures();

namespace qcdb {
struct RowsFamilyDef;
}

namespace combinedGrading {
// The record's sieve rows (QM_QCC_0016_SIEVE, one a sieve by SIEVE_CD): every row of the grade's set sent with each
// save, in the places the document gives; rows of a set the record no longer has go with the save.
qcdb::RowsFamilyDef sieveRowsFamily();
} // namespace combinedGrading
