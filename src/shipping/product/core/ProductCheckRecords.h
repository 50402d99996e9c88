#pragma once

#include "framework/core/CalendarMarks.h"
#include "framework/records/core/SaveResult.h"
#include "qcdb/core/SaveDocument.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The product-inspection records of one shipping date: the day's option set (QM_QCD_0001_MAIN), the inspected
// deliveries (QM_QCD_0001), their lots (QM_QCD_0001_LOT) and every lot's strength sheet (QM_QCD_0001_KANGDO).
// Procedures, registered by registerProductInspectionProcedures():
//   QM_QCD_0001_MAIN_LST01_SP  AS_BUMUNCODE, AS_SUBSITE_CD, AS_PRODUCT_CD, AS_ORD_DT, AS_KIND: the day's main row
//   QM_QCD_0001_LST01_SP       the same parameters: the day's deliveries of that kind, oldest record first
//   QM_QCD_0001_UDT01_SP       Return_Value, @MYXML, @MYXML_LOT, @MYXML_KANGDO, @MYXML_MAIN, @RS_ERROR, @RS_MSG:
//                              the four save documents in one transaction; new deliveries and lots get their codes,
//                              lots and strength rows are attached through IN_CD_NO / LOT_IN_CD_NO. A stored row is
//                              written only where it differs (a row the documents name twice takes its last values);
//                              a strength row sent without readings is deleted, and a lot's rows the document leaves
//                              out stay as stored
//   QM_QCD_0001_DEL02_SP       Return_Value, @MYXML (IN_CD rows), @RS_ERROR, @RS_MSG: the deliveries with their lots
//                              and strength rows
//   QM_QCD_0001_LOT_DEL_SP     Return_Value, @MYXML (IN_CD, LOT_IN_CD rows), @RS_ERROR, @RS_MSG: a row with a lot code
//                              deletes that lot and its strengths; a row without one deletes the delivery with its lots
void registerProductInspectionProcedures();

namespace shipping {

// The program id written as PROG_CD, whatever menu id opened the form.
inline const QString kProductInspectionProgram = QStringLiteral("QCD_0001_01");

// KIND of a menu id: QCD_0001_01 "제품내부", QCD_0003_01 "제품외부", QCE_0001_01 "확인내부", QCE_0003_01 "확인외부";
// empty for any other id.
QString productInspectionKind(const QString& programId);
bool productKindIsInternal(const QString& kind);
// "제품" or "확인": the first two characters.
QString productKindFamily(const QString& kind);

// The strength ages in tab order, and the sheet codes of one lot in save order (age + "_1", "_2", "_3", "_AVG"):
// 24 codes.
const QStringList& productStrengthAges();
const QStringList& productStrengthSheetCodes();

// The saved columns of each record, in save order. The delivery columns are the shipment row's named columns (the
// check boxes excepted); the lot columns are those sent before CHK_STR; the strength columns those of a sheet row
// (INSPT_CD not included).
const QStringList& productDeliveryColumns();
const QStringList& productLotColumns();
const QStringList& productStrengthColumns();

// A row of named texts, as the grids show them.
struct ProductCells
{
    QMap<QString, QString> values;

    QString value(const QString& name) const { return values.value(name); }
    void set(const QString& name, const QString& text) { values.insert(name, text); }
    bool operator==(const ProductCells&) const = default;
};

// One sheet row of a lot's strengths: INSPT_CD ("28_1", "28_AVG", ...) and the strength columns.
struct ProductStrengthRow
{
    QString insptCd;
    ProductCells cells;
    bool operator==(const ProductStrengthRow&) const = default;
};

struct ProductLot
{
    ProductCells cells; // the lot columns; LOT_IN_CD empty for a lot not stored yet
    // The sheet as read (stored rows only) or, for a save, all 24 rows in sheet order (empty ones included).
    QList<ProductStrengthRow> strength;
    bool marked = false; // goes into the next save
    bool operator==(const ProductLot&) const = default;

    // The sheet row of that code; nullptr when the lot has none.
    const ProductStrengthRow* sheetRow(const QString& insptCd) const;
};

struct ProductDelivery
{
    ProductCells cells; // the delivery columns; IN_CD empty for a delivery not stored yet
    QList<ProductLot> lots;
    bool marked = false;
    bool operator==(const ProductDelivery&) const = default;
};

// One shipping date of one kind, as read or as it is to be saved.
struct ProductDay
{
    QString dept, site, product;
    QString ordDt; // "yyyy-mm-dd"
    QString kind;
    QString optionInCd, optionNo;
    QList<ProductDelivery> deliveries;
    // Stored lots the user deleted; they leave the database with the next save.
    QList<ProductLot> deletedLots;
};

// The four save documents of a day. Rows are built as the save sends them: the main row; one delivery row for every
// delivery that is marked (or every delivery with allRows, or ticked for printing: PRN_CHK "Y"), IN_CD_NO = its
// 1-based position; the deleted lots first (IN_CD_NO empty, LOT_IN_CD_NO = 1000 + d, DEL_GUBUN "D"), then every marked
// lot with a LOT_NO of a marked delivery (LOT_IN_CD_NO = IN_CD_NO x 1000 + its 1-based position, DEL_GUBUN "I"), each
// followed in the strength document by its 24 sheet rows. A document without a row holds one empty row.
// Given the day as it was read (`loaded`), a stored lot sends only the sheet rows whose readings differ from the ones
// read (a row emptied is sent empty), so that a save writes what changed and no more.
struct ProductDocuments
{
    QList<qcdb::SaveRow> main, deliveries, lots, strength;
    bool operator==(const ProductDocuments&) const = default;
};
ProductDocuments productDocuments(const ProductDay& day, bool allRows = false, const ProductDay* loaded = nullptr);

// The document as the save sends it: "<?xml …EUC-KR…?>", root = table, rows "ROW", empty values left out.
QByteArray productDocumentXml(const QString& table, const QList<qcdb::SaveRow>& rows);

// Reads the day: the main row of family + "내부" (external kinds show the option set of the internal record), the
// deliveries of the kind with their lots (by LOT_NO, LOT_IN_CD) and every lot's stored strength rows. Nothing is
// marked.
ProductDay productDayRead(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                          const QString& ordDt, const QString& kind);
// The day as stored, as another user's change since it was read is told by: its option set, each delivery of the kind,
// its lots and their strength rows, one row of named texts each (PART, TEXTS: "NAME=value" joined by U+001F).
qcdb::RowSet productDayStored(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                              const QString& ordDt, const QString& kind);
// The days of the calendar marked for a kind: those holding its inspected deliveries.
CalendarMarkSource productMarkedDays(const QString& dept, const QString& site, const QString& kind);
// The lots of one stored delivery, with their strength rows.
QList<ProductLot> productLotsRead(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                  const QString& product, const QString& inCd);

// Saves the marked part of the day through QM_QCD_0001_UDT01_SP; shows nothing. With the day as read (`loaded`) the
// sheets send only their changed rows (see productDocuments).
SaveResult productDaySave(qcdb::QcDatabase& db, const ProductDay& day, bool allRows = false,
                          const ProductDay* loaded = nullptr);
// Deletes the stored deliveries of these codes through QM_QCD_0001_DEL02_SP (no call when the list is empty).
SaveResult productDeliveriesDelete(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                   const QString& product, const QString& kind, const QStringList& inCodes);
// Deletes lots (or, for a pair without a lot code, the delivery with its lots) through QM_QCD_0001_LOT_DEL_SP.
struct ProductLotRef
{
    QString inCd, lotInCd;
};
SaveResult productLotsDelete(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                             const QString& kind, const QList<ProductLotRef>& rows);

// The issued certificates that stand on stored records: external deliveries with an issue type (PRN_GB) that took
// over the lots of one of these deliveries (COPY_IN_CD, OLD_IN_CD) or one of these lots or a lot of these deliveries
// (a lot's OLD_LOT_IN_CD). By the code of the delivery or lot they stand on, each certificate named as the user
// knows it: "외부성적서 2026-03-10 예정No 1 (주)대림건설 품질관리팀 (발행 2026-03-12)". A certificate that is itself
// among the codes does not count. Throws qcdb::DbError.
QMap<QString, QStringList> productIssuedOn(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                           const QString& product, const QStringList& inCodes,
                                           const QStringList& lotCodes = {});
// The message of a delete refused because issued certificates stand on the records (issuedOn as productIssuedOn
// gives it, names: the record's name by its code).
QString productIssuedDeleteMessage(const QMap<QString, QStringList>& issuedOn, const QMap<QString, QString>& names);

// Days of the month ("yyyy-mm") that hold deliveries: of exactly this kind for an internal kind, of its family for
// an external one.
QStringList productDayMarks(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& month,
                            const QString& kind);
// Days of the month that hold QC day-plan items (the plan picker's marks). Read only.
QStringList productPlanDayMarks(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& month);

} // namespace shipping
