#pragma once

#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/SaveResult.h"

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
class ProcContext;
class QcDatabase;
struct RowsFamilyDef;
} // namespace qcdb

// The writes of the field mix per shipment plan: a shipping day (QM_QCC_0008), its planned deliveries
// (QM_QCC_0008_DETAIL rows with WDIV '2') and the grading rows of a delivery (QM_QCC_0006_2, IN_CD = the delivery's
// ISU_SQ). Each call is one document and one procedure, and each procedure runs in one transaction: all of it is
// stored or nothing.
//
// Procedures (registered by registerPlanIssueProcedures):
//   QM_QCC_0008_DETAIL_LST02_SP  AS_BUMUNCODE, AS_SUBSITE_CD, AS_IN_DT, AS_SERKE_NO: the day's deliveries of this form
//                                with the mix code and the specified W/C and S/a of the design (BEAHAPBI, WC1, SA),
//                                in planned-delivery order (the shorter number first, then as text)
//   QM_QCC_0006_2_LST01_SP       IN_CD: the grading rows of a delivery in SNO order
//   QM_QCC_0008_UDT02_SP         @MYXML, @AS_PROG_CD: the day header (created when missing), the delivery rows sent
//                                (a row without ISU_SQ gets a new one) and the grading rows sent (a row without
//                                SUB_IN_CD gets a new one; one without IN_CD belongs to the first delivery of the
//                                document; one without INSPT_DT takes the delivery's shipping date)
//   QM_QCC_0008_UDT03_SP         @MYXML, @AS_PROG_CD: the day header and the delivery rows sent, each led by SNO
//   QM_QCC_0006_2_DEL01_SP       @MYXML: the delivery's key and the SUB_IN_CD of the grading rows to delete
//   QM_QCC_0008_0006_2_DEL01_SP  @MYXML: the day key and the ISU_SQ of the deliveries to delete, with their grading
//                                rows; refused whole, naming them, while an issued report is among them
// Only rows of this form (WDIV '2') are ever updated or deleted.
namespace fieldmix {

void registerPlanIssueProcedures();

// This form's deliveries of a day (QM_QCC_0008_DETAIL rows marked WDIV "2"): found by their site and ISU_SQ, updated
// in place (the day's key with them), new ones marked WDIV "2"; a stored delivery of another form is refused; a
// deleted delivery takes its grading rows and print link with it.
const qcdb::RowsFamilyDef& planDeliveryRows();
// How a day's rows of QM_QCC_0008_DETAIL are listed, by either field-mix form: with the mix code and the W/C and S/a
// of their design's specified mix (BEAHAPBI, WC1, SA; empty where the design is gone), in planned-delivery order
// (ORD_NO's digits, the shorter first), narrowed to one design number where AS_SERKE_NO gives one.
void listDayRowsWithDesigns(qcdb::RowsFamilyDef& family);
// A delivery's grading rows (IN_CD the delivery's ISU_SQ), numbered by their own program, listed by the delivery's
// code alone in their SNO order; a delete names the delivery by its ISU_SQ under the deliveries' group.
const qcdb::RowsFamilyDef& planGradingRows();

// The save of a shipping day of issued reports, shared by both field-mix forms: @MYXML with the day header
// (QM_QCC_0008, made when missing by the rows family's dayHeader rule) and its rows (QM_QCC_0008_DETAIL) through the
// form's rows family, new rows numbered by @AS_PROG_CD (QCC_0008_01 when none); with a grading family also the grading
// rows (QM_QCC_0006_2) of the document, a row without IN_CD belonging to its first delivery. All of it in the call's
// transaction, or nothing.
struct IssueDaySave
{
    const qcdb::RowsFamilyDef* rows = nullptr; // its dayHeader states how the day's header is written
    const qcdb::RowsFamilyDef* grading = nullptr;
};
int saveIssueDay(qcdb::ProcContext& ctx, const IssueDaySave& how);

inline const QString kPlanDeliverySaveProc = QStringLiteral("QM_QCC_0008_UDT02_SP");
inline const QString kPlanDaySaveProc = QStringLiteral("QM_QCC_0008_UDT03_SP");
inline const QString kPlanGradingDeleteProc = QStringLiteral("QM_QCC_0006_2_DEL01_SP");
inline const QString kPlanDeliveryDeleteProc = QStringLiteral("QM_QCC_0008_0006_2_DEL01_SP");

// The deliveries' rows of the list (numbered by their position: SNO), the header's named cells by the columns of
// QM_QCC_0008 and the grading rows of the list given (by the columns of QM_QCC_0006_2, SAVECALC: every column the
// table has) through UDT02. Grading rows are written only when some are given.
SaveResult PlanIssue_SaveDeliveries(qcdb::QcDatabase& db, QcGridModel& header, QcGridModel& list,
                                    const QList<int>& rows, const QcGridModel* grading = nullptr,
                                    const QList<int>& gradingRows = {}, const QString& xmlFile = QString());
// The same save after a bulk paste: the stored grading rows of the deliveries named by replacedInCds (their IN_CD)
// are deleted in the save's own transaction, so that a failed save keeps them.
SaveResult PlanIssue_SaveDeliveriesReplacing(qcdb::QcDatabase& db, QcGridModel& header, QcGridModel& list,
                                             const QList<int>& rows, const QcGridModel* grading,
                                             const QList<int>& gradingRows, const QString& buMunCode,
                                             const QString& subsiteCd, const QStringList& replacedInCds,
                                             const QString& xmlFile = QString());
// The day save of the plan import: the header and the rows given through UDT03, every row numbered.
SaveResult PlanIssue_SaveDay(qcdb::QcDatabase& db, QcGridModel& header, QcGridModel& list, const QList<int>& rows,
                             const QString& xmlFile = QString());

// The rows part of the day's deliveries (a grid of QM_QCC_0008_DETAIL's columns): read by the deliveries' list with the
// day's 부문코드, SUBSITE_CD and IN_DT, the rows ticked in 삭제 deleted through the family with their grading rows and
// print links (the day named once under QM_QCC_0008 by 부문코드, SUBSITE_CD, PRODUCT_CD and IN_DT); written with the
// day's save. The caller adds how the rows are shown.
RowsPart planDeliveriesPart();

} // namespace fieldmix
