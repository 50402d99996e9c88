#pragma once

#include <QString>

// Registers the procedures of the strength relation records (QM_QCG_0004 with its stage rows QM_QCG_0004_JAERYO and
// QM_QCG_0004_KANGDO) and of the strength deviation records (QM_QCG_0007 with its sets QM_QCG_0007_KANGDO):
//   <T>_INS01_SP   Return_Value, @MYXML (PROG_CD, 부문코드, SUBSITE_CD, PRODUCT_CD), @RS_ERROR, @RS_MSG, @RS_IN_CD
//                  a new record under the program's next document number, dated today (a deviation record starts
//                  with NCOUNT 10)
//   <T>_UDT01_SP   Return_Value, @MYXML, @MYXML_JAERYO and @MYXML_KANGDO (0004) or @MYXML_KANGDO (0007), @RS_ERROR,
//                  @RS_MSG: the record row's columns as the document gives them (a column it leaves out is emptied)
//                  and the record's rows replaced by those of the row documents
//   <T>_DEL_SP     Return_Value, @AS_BuMunCode, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AS_IN_CD, @RS_ERROR, @RS_MSG
//   <T>_LST01_SP   department, site, product, start date, end date: the records tested in the period, newest first
//   <T>_LST02_SP   IN_CD, BuMunCode, SUBSITE_CD, PRODUCT_CD: one record by its key
//   QM_QCG_0004_JAERYO_LST01_SP, QM_QCG_0004_KANGDO_LST01_SP, QM_QCG_0007_KANGDO_LST01_SP
//                  department, site, product, IN_CD: the record's rows by DANKE_CD / N_CD
// Called by registerMixDesignProcedures.
void registerStrengthRelationProcedures();

// The statement of <table>_LST01_SP for a period with both ends ('?': department, site, product, start, end), so that
// its plan can be checked.
QString strengthRecordListStatement(const QString& table);
