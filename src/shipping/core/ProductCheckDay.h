#pragma once

#include "qcdb/core/RowSet.h"
#include "shipping/core/ProductJudgement.h"
#include "shipping/core/ProductCheckRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// What the product-inspection form does to a day's deliveries and lots, over the value objects of
// ProductInspectionRecords: the import of the QC day plan, new lots of a delivery, the judgement of a lot and the
// roll-up into the delivery. The form copies cells in and out; nothing here reads a grid or shows anything.
namespace shipping {

// The day-plan items of a date as QM_QCC_0001_ITEMS_LST01_SP gives them (read only). Throws qcdb::DbError.
qcdb::RowSet productPlanItems(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& ordDt);

struct PlanImportResult
{
    int taken = 0;             // items ticked for QC use ("CHK" = "Y") that became or updated a delivery
    QList<int> touched;        // indexes of the deliveries written, in the order of the items
    QList<int> mixChanged;     // of those, the ones whose mix code changed (their lots are judged again)
    QString message;           // "등록된 출하예정표가 없습니다.!", "Y로 체크된 출하예정표가 없습니다." or empty
};

// Every ticked item becomes a delivery or updates the delivery of its plan number (found by ORD_NO, whole text):
// the item's fields, standards left blank by the item taken from its mix code, ORD_IN_CD = the item's IN_CD, ORD_DT
// and KIND of the day, KITAKANGDO_JEARUNGDAY "7". Other fields of an existing delivery (its IN_CD, lots, verdict) stay.
// A day whose only delivery is the empty free row fills that row first. Written deliveries are marked.
PlanImportResult productPlanImport(ProductDay& day, const qcdb::RowSet& items);

// The lots "로트신규등록" adds to a delivery: number, size and test dates only (nothing copied from another lot).
// lotsBefore: the delivery's lots as they stand. Empty when the delivery has no plan number (the caller says
// "먼저 출하예정자료가져오기 하시고 추가하세요!"). otherAgeDays: the days of the additional age.
QList<ProductLot> productNewLots(const ProductDelivery& delivery, const QList<ProductLot>& lotsBefore,
                                 const QString& ordDt, const InspectionRules& rules, const QString& otherAgeDays);

// The test dates of a lot: "<age>_1" INSPT_DT = the shipping date plus the age's days ("00": otherAgeDays).
void productSetTestDates(ProductLot& lot, const QString& ordDt, const QString& otherAgeDays);

// The additional age's days of a delivery: KITAKANGDO_JEARUNGDAY, "7" when empty.
QString productOtherAgeDays(const ProductDelivery& delivery);

// Judges a lot's fresh-concrete readings against the delivery's standards and every strength age, writing the
// averages, counts, verdicts, sheet means and the specimen slots into the lot.
void productJudgeLot(const ProductDelivery& delivery, ProductLot& lot, const InspectionRules& rules);
// The delivery's DECISION from its lots.
QString productDeliveryDecision(const ProductDelivery& delivery);

} // namespace shipping
