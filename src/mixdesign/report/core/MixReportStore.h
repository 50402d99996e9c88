#pragma once

// Storage of the mix reports (QM_QCG_0005 with its material rows QM_QCG_0005_JAERYO) and of the material option sets
// (QM_QCG_0009 with QM_QCG_0009_ITEMKIJUN): the procedures the database answers, and the calls the forms make. Every
// value is bound; a write is one procedure call, so its documents are applied together or not at all.

#include "framework/records/core/SaveResult.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/report/core/MixReport.h"
#include "qcdb/core/RowSet.h"

#include <QDate>
#include <QString>

namespace qcdb {
class QcDatabase;
}

// Registers the procedures of both families:
//   QM_QCG_0005_LST01_SP        department, site, product, start, end: the reports issued in the period (both ends
//                               included, an empty end leaves that side open), newest first
//   QM_QCG_0005_JAERYO_LST01_SP department, site, product, IN_CD: the material rows by GUBUN_CD
//   QM_QCG_0005_UDT01_SP        Return_Value, @MYXML, @MYXML_JAERYO, @RS_ERROR, @RS_MSG: the report's saved columns as
//                               the document gives them (one it leaves out is emptied), its material rows replaced
//   QM_QCG_0005_INS01_SP        Return_Value, @MYXML (PROG_CD, keys, COPY_IN_CD), @RS_ERROR, @RS_MSG, @RS_IN_CD: a new
//                               report holding the values and material rows of COPY_IN_CD, issued today
//   QM_QCG_0005_DEL_SP          Return_Value, @AS_BuMunCode, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AS_IN_CD, @RS_ERROR,
//                               @RS_MSG: the report with its material rows
//   QM_QCG_0009_LST01_SP        department, site, product: every set, by code
//   QM_QCG_0009_ITEMKIJUN_LST01_SP department, site, product, IN_CD: the set's material rows in their fixed order
//   QM_QCG_0009_INS01_SP        Return_Value, @MYXML (PROG_CD, keys), @RS_ERROR, @RS_MSG, @RS_IN_CD: a new set
//                               numbered "0", registered today; refused while another set is numbered "0"
//   QM_QCG_0009_UDT01_SP        Return_Value, @MYXML, @MYXML_ITEMKIJUN, @RS_ERROR, @RS_MSG: the header's columns and
//                               the 17 material rows (rows with other keys are ignored)
//   QM_QCG_0009_DEL_SP          as QM_QCG_0005_DEL_SP: the set with its material rows
// Called by registerMixDesignProcedures.
void registerMixReportProcedures();
// The statement of QM_QCG_0005_LST01_SP for a period with both ends ('?': department, site, product, start, end), so
// that its plan can be checked.
QString mixReportListStatement();

namespace mixdesign {

// The report and its three material rows as the issue form holds them.
struct MixReportRecord
{
    ReportCells header;                // the saved header, designation, specified-item and ratio cells
    ReportCells print, design, report; // material rows "2", "3", "4"
    QList<bool> shown;                 // the shown slots (Jaeryo_Columns), in Report_SlotColumns order
};

// The saved cells of the report's header document, in document order after the four keys.
const QStringList& MixReport_SavedColumns();
// Why a report may not be saved: "수신처명이 …" without a recipient, "배합비가 …" without a mix code (the header's
// BEAHAPBI / SERKE_CD); empty when it may.
QString MixReport_SaveRefusal(const ReportCells& header);

// The two save documents: the header (keys and the saved columns) and the material rows "2", "3", "4" (keys, the
// shown slots in slot order, GUBUN_CD, WC, SA). Empty values are left out.
QByteArray MixReport_HeaderDocument(const MixKey& key, const ReportCells& header);
QByteArray MixReport_MaterialDocument(const MixKey& key, const MixReportRecord& r);

// The reports of a period, and those of them whose CUST_CD is the code after "/" of the customer search cell (all
// when the cell has no code after a "/").
qcdb::RowSet MixReport_List(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                            const QString& start, const QString& end);
QList<int> MixReport_CustomerRows(const qcdb::RowSet& list, const QString& customerCell);
qcdb::RowSet MixReport_Materials(qcdb::QcDatabase& db, const MixKey& key);
qcdb::RowSet MixReport_Read(qcdb::QcDatabase& db, const MixKey& key);

// The save: refused before anything is written when MixReport_SaveRefusal has a message (its text, not run);
// otherwise the two documents (written into xmlDir when given) in one QM_QCG_0005_UDT01_SP call.
SaveResult saveMixReport(qcdb::QcDatabase& db, const MixKey& key, const MixReportRecord& r,
                         const QString& xmlDir = QString());

// A new record and its code (@RS_IN_CD, or the program's current document number when the procedure gave none).
struct CreateResult
{
    SaveResult result;
    QString inCd;
};
// A new report copied from copyInCd (may be empty).
CreateResult createMixReport(qcdb::QcDatabase& db, const QString& progCd, const QString& dept, const QString& site,
                             const QString& product, const QString& copyInCd, const QString& xmlDir = QString());
SaveResult deleteMixReport(qcdb::QcDatabase& db, const MixKey& key);

// The search period the form remembers: start + "~" + end in QM_REF_MEMO under the program id.
struct SearchPeriod
{
    QString start, end;
};
// The stored period, or today less 90 days to today when none (or a blank one) is stored; when the newest report is
// older than that, the period starts 90 days before it instead, so that a first opening lists the reports there are.
SearchPeriod Period_Load(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                         const QString& progId, const QDate& today);
SaveResult Period_Save(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                       const QString& progId, const SearchPeriod& period, const QString& xmlDir = QString());

// ---- material option sets

qcdb::RowSet OptionSet_List(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product);
qcdb::RowSet OptionSet_Read(qcdb::QcDatabase& db, const MixKey& key);
// A set read back: its header from a list row, its material rows from the database.
OptionSet OptionSet_Load(qcdb::QcDatabase& db, const MixKey& key, const ReportCells& listRow);
// The header document (keys, then the header columns with the two display texts) and the 17 material rows.
QByteArray OptionSet_HeaderDocument(const MixKey& key, const OptionSet& set);
QByteArray OptionSet_MaterialDocument(const MixKey& key, const OptionSet& set);
SaveResult saveOptionSet(qcdb::QcDatabase& db, const MixKey& key, const OptionSet& set,
                         const QString& xmlDir = QString());
// A new set numbered "0"; refused with "동일한 신규자재옵션NO 0 이 존재합니다." (nothing written) while one exists.
CreateResult createOptionSet(qcdb::QcDatabase& db, const QString& progCd, const QString& dept, const QString& site,
                             const QString& product, const QString& xmlDir = QString());
SaveResult deleteOptionSet(qcdb::QcDatabase& db, const MixKey& key);
// The reference design and its materials (Design_Apply's inputs).
qcdb::RowSet OptionSet_DesignHeader(qcdb::QcDatabase& db, const MixKey& design);
qcdb::RowSet OptionSet_DesignMaterials(qcdb::QcDatabase& db, const MixKey& design);

} // namespace mixdesign
