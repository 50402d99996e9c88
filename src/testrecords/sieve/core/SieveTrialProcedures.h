#pragma once

// The procedures of the repeated sieve analysis (QM_QCA_0059: one record per lot and grade; _SIEVE: the
// masses of every trial per sieve). The record table is an ordinary record family; the update and the delete also
// handle the sieve rows:
//   QM_QCA_0059_LST01_SG_SP    BuMunCode, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD, AS_WORK: one list page
//   QM_QCA_0059_LST01_SP       IN_CD (BuMunCode, SUBSITE_CD, PRODUCT_CD by name): the header row
//   QM_QCA_0059_SIEVE_LST01_SP @AS_BUMUNCODE, @AS_SUBSITE_CD, @AS_IN_CD, @AI_ITEM_CD: the grade's sieve set
//                              (the shared sieve-set rule) with SIEVE_AMT1 … SIEVE_AMT10 of the stored rows; a sieve
//                              the record stored keeps its stored limits; also for a record without stored rows
//   QM_QCA_0059_INS_SP         @MYXML (PROG_CD, keys, V_DIV): a new record; @RS_IN_CD
//   QM_QCA_0059_UDT01_SP       @MYXML (QMXML: group QM_QCA_0059 with the header, group QM_QCA_0059_SIEVE with the
//                              sieve rows, which replace the stored ones; a document without that group keeps them)
//   QM_QCA_0059_DEL_SP         @AS_BuMunCode, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AS_IN_CD: the record with its rows
// Registered after registerTestRecordProcedures, whose generic family of the table it completes.
void registerSieveTrialProcedures();
