#pragma once

#include "qcdb/core/RowSet.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/product/core/ProductJudgement.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace qcdb {
class QcDatabase;
}

// What the product-inspection form does to a day's deliveries and lots, over the value objects of
// ProductInspectionRecords: the import of the QC day plan, new lots of a delivery, the judgement of a lot and the
// roll-up into the delivery. The form copies cells in and out; nothing here reads a grid or shows anything.
namespace shipping {

// The day-plan items of a date as QM_QCC_0001_ITEMS_LST01_SP gives them (read only). Throws qcdb::DbError.
qcdb::RowSet productPlanItems(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& ordDt);

// One field of a delivery that the day plan now gives another value.
struct PlanChange
{
    QString column;  // the delivery column (CUST_NM, ORDOUT_QT, ...)
    QString caption; // as the shipment grid heads it ("거래처명", "출하량", ...)
    QString before, after;
    bool operator==(const PlanChange&) const = default;
};

// What the import did with one delivery of the day, in the order of the day plan's items and then the deliveries
// the plan no longer holds.
struct PlanDeliveryNews
{
    enum class Outcome {
        Added,     // a new delivery from a plan item
        Updated,   // a delivery without lots took the plan's values
        Unchanged, // the plan says what the delivery holds
        Confirmed, // a guarded delivery took the plan's values on the user's word
        Kept,      // a guarded delivery kept what it holds; the plan's values were not taken
        NotInPlan, // no ticked plan item of its plan number: left as it is
    };
    Outcome outcome = Outcome::Unchanged;
    int delivery = -1;
    QString name; // "예정No 1 (주)대림건설 / 세종 6-4생활권 공동주택 현장", as the delivery was before the import
    QString guard; // why the delivery changes only on the user's word ("판정된 로트가 있는"); empty when not guarded
    QStringList issued; // the issued certificates standing on it
    QList<PlanChange> changes;
};

// The user's word on a guarded delivery whose plan item now says something else: true takes the plan's values.
using PlanConfirm = std::function<bool(const PlanDeliveryNews&)>;

struct PlanImportResult
{
    int taken = 0;         // items ticked for QC use ("CHK" = "Y") that became or updated a delivery
    QList<int> touched;    // indexes of the deliveries written, in the order of the items
    QList<int> mixChanged; // of those, the ones whose mix code changed (their lots are judged again)
    QString message; // "등록된 출하예정표가 없습니다.!", "Y로 체크된 출하예정표가 없습니다." or empty
    QList<PlanDeliveryNews> news; // per delivery, what the plan now says and what was done
};

// Every ticked item becomes a delivery or updates the delivery of its plan number (found by ORD_NO, whole text):
// the item's fields, standards left blank by the item taken from its mix code, ORD_IN_CD = the item's IN_CD, ORD_DT
// and KIND of the day, KITAKANGDO_JEARUNGDAY "7". Other fields of an existing delivery (its IN_CD, lots, verdict) stay.
// A day whose only delivery is the empty free row fills that row first. Written deliveries are marked.
// A guarded delivery (it has lots, or issued certificates stand on it: `issued`, by IN_CD) is never changed without
// the user's word: when its plan item says something else, `confirm` is asked (no confirm: it keeps what it holds);
// on yes it takes the plan's fields and keeps its other age's days, which its lots' test dates follow.
PlanImportResult productPlanImport(ProductDay& day, const qcdb::RowSet& items,
                                   const QMap<QString, QStringList>& issued = {}, const PlanConfirm& confirm = {});

// A delivery of the day, of one inspection kind, that holds lots or stands behind issued certificates and whose plan
// item now says something else: what the import would ask about it (news.outcome Kept).
struct ProductPlanGuarded
{
    QString kind;
    PlanDeliveryNews news;
};
// The guarded deliveries of the day, of every kind stored that day, that plan items (the day plan's rows, as they would
// be saved: QM_QCC_0001_ITEMS columns, CHK "Y" for a chosen one) would change as productPlanImport would; nothing
// written. Throws qcdb::DbError.
QList<ProductPlanGuarded> productPlanGuardedChanges(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                                    const QString& product, const QString& ordDt,
                                                    const qcdb::RowSet& items);

// The question put for a guarded delivery: its name, why it is guarded, each field as it is and as the plan has it.
QString productPlanQuestion(const PlanDeliveryNews& news);
// What the import did, delivery by delivery; empty when no item was taken.
QString productPlanReport(const PlanImportResult& result);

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
// Judges a lot again and rolls the verdict up into its delivery (DECISION left out while no lot has one).
void productJudgeLotOf(ProductDelivery& delivery, int lot, const InspectionRules& rules);

// The plan import with the lots of every delivery whose mix code changed judged again.
PlanImportResult productPlanImportJudged(ProductDay& day, const qcdb::RowSet& items, const InspectionRules& rules,
                                         const QMap<QString, QStringList>& issued = {},
                                         const PlanConfirm& confirm = {});

// A plan item picked for a delivery added by hand (external kinds): the delivery's cells with the item's (its code as
// ORD_IN_CD, its customer as the addressee), the plan number made unique among the day's deliveries (the largest
// number plus one, and on), and the standards left blank taken from the mix code.
ProductCells productPlanItemTaken(const ProductDay& day, int delivery, const ProductCells& item);
// The columns the plan picker lists and a picked item brings (its IN_CD, CUST_CD and FILD_CD hidden).
const QStringList& productPlanPickColumns();

// A typed or looked-up strength row of a lot's sheet: the row's cells replace the sheet row of that code (made when
// the lot has none). A typed specimen is the lot's own reading (a pasted lot's source is dropped) and row 1 takes
// the lot's truck while it has none of its own.
void productStrengthTyped(ProductLot& lot, const QString& insptCd, const ProductCells& row, const QString& column);

// The ticked lots of a delivery removed: the stored ones kept in deletedLots for the next save, the delivery's
// verdict rolled up again.
void productLotsRemoved(ProductDay& day, int delivery, const QList<int>& ticked);
// Deliveries deleted from the database: removed from the day and from the day as read.
void productDeliveriesRemoved(ProductDay& day, ProductDay& loaded, const QList<int>& ticked);

// A delivery added by hand on the day (external kinds): IN_GB "추가", its plan number still to be picked.
ProductDelivery productAddedDelivery(const QString& ordDt, const QString& kind);
// The other age's days of a delivery changed: every lot's test dates follow.
void productOtherAgeChanged(ProductDelivery& delivery, const QString& ordDt);
// A lot cell typed: a fresh-concrete reading (slump, air, chloride) is the lot's own, so a pasted lot no longer shows
// its source; true when it was such a reading (the lot is to be judged again).
bool productReadingTyped(ProductLot& lot, const QString& column);
// The photo dialog stored a lot's photo under this name at once: the day and the day as read both take it, so that
// a later save sends the stored name and the day shows no edit for it.
void productPhotoNamed(ProductDay& day, ProductDay& loaded, int delivery, int lot, const QString& name);

// What the form compares for unsaved edits: the four documents of the day with every row taking part.
QStringList productDayState(const ProductDay& day);
// The day as it goes into the save: the deliveries and lots that differ from the day as read (new ones always) marked.
ProductDay productSavingDay(const ProductDay& day, const ProductDay& loaded);

} // namespace shipping
