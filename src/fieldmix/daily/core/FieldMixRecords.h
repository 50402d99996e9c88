#pragma once

// Field-mix records (QM_QCC_0006 with one QM_QCC_0006_DETAIL row per mix) and the field-mix reports issued per
// shipping day (QM_QCC_0008 with one QM_QCC_0008_DETAIL row per report). Every procedure runs in one transaction.
//
// Records:
//   QM_QCC_0006_LST01_SG_SP    BuMunCode, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD, AS_WORK ("=NEXT", "NEXT", "PRE"):
//                              one page of records, newest work date first
//   QM_QCC_0006_LST01_SP       IN_CD (department, site and product by name when given): the header row
//   QM_QCC_0006_DETAIL_LST01_SP AS_BUMUNCODE, AS_SUBSITE_CD, AS_PRODUCT_CD, AS_IN_CD: the mixes of the record in
//                              their order (ORD_NO)
//   QM_QCC_0006_INS_SP         @MYXML (header: keys, IN_CD of the record to copy, V_DIV; the mixes), @RS_IN_CD: a new
//                              record that takes over the header of the record it is made from, with the mixes sent
//   QM_QCC_0006_UDT01_SP       @MYXML: the header and the mixes; WORK_DIV "수정" updates the mix by SUB_IN_CD,
//                              "추가" adds it with a new SUB_IN_CD
//   QM_QCC_0006_DEL_SP         @AS_BuMunCode, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AS_IN_CD: the record and its mixes
//   QM_QCC_0006_DEL02_SP       @MYXML: the mixes named by their SUB_IN_CD, the record by each row's key or once
//                              under the header's group
// Issued reports of a day:
//   QM_QCC_0008_DETAIL_LST01_SP AS_BUMUNCODE, AS_SUBSITE_CD, AS_IN_DT, AS_SERKE_NO: the day's reports with the mix
//                              code and the W/C and S/a of the specified mix (BEAHAPBI, WC1, SA), in planned-delivery
//                              order
//   QM_QCC_0008_UDT01_SP       @MYXML: the day header (created when missing) and the changed rows; a row without
//                              ISU_SQ is added with a new one; 2002 when its planned-delivery number is already there
//   QM_QCC_0008_DEL01_SP       @MYXML: the day key and the ISU_SQ of the rows to delete
void registerFieldMixRecordProcedures();

namespace qcdb {
struct RowsFamilyDef;
}
namespace fieldmix {
// The mixes of a record (QM_QCC_0006_DETAIL under QM_QCC_0006): the rows part of the record's form.
const qcdb::RowsFamilyDef& recordMixes();
// The reports a day page issues (QM_QCC_0008_DETAIL under QM_QCC_0008, never the plan form's deliveries): the rows
// part of the page's list.
const qcdb::RowsFamilyDef& dayReports();
} // namespace fieldmix
