#pragma once

#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/product/core/ProductJudgement.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// Taking over measured lots: a lot takes the readings and strengths of one stored lot ("로트시험자료 붙여넣기"), or a
// delivery added by hand in an external kind takes every lot of a stored delivery ("거래처로트자료 붙여넣기"). Nothing
// is made up: every value comes from the stored source, and every pasted lot names its source in OLD_LOT_IN_CD, which
// the lot grid shows and every certificate prints. A source of another mix code is refused. Typing a reading into a
// pasted lot drops its source (the form does that; the readings are then the lot's own).
namespace shipping {

// What a copy command keeps: the stored delivery (IN_CD, or OLD_IN_CD for a row that shows another record's lots)
// and, for a lot copy, the stored lot. The plan number and date of the source are read from the database at paste
// time, so a kept source stays right whichever day the form shows meanwhile.
struct ProductCopySource
{
    QString inCd;
    QString lotInCd;
    bool isEmpty() const { return inCd.trimmed().isEmpty() && lotInCd.trimmed().isEmpty(); }
};

// A stored delivery as a paste reads it: its cells (ORD_DT, ORD_NO, BEAHAPBI ...) and its lots with their sheets.
struct ProductStoredDelivery
{
    ProductCells cells;
    QList<ProductLot> lots;
    bool found = false;
};

// The stored delivery of that code (found false when there is none). Throws qcdb::DbError.
ProductStoredDelivery productStoredDelivery(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                            const QString& product, const QString& inCd);
// The stored delivery of a lot, with only that lot in lots (found false when the lot is not stored).
ProductStoredDelivery productStoredLot(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                       const QString& product, const QString& lotInCd);

// Where a pasted lot came from, as shown and printed: the source's shipping date, plan number and lot number.
struct ProductLotSource
{
    QString date, planNo, lotNo;
};
// The sources of these lot codes (codes that are not stored are missing from the answer). Throws qcdb::DbError.
QHash<QString, ProductLotSource> productLotSources(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                                   const QString& product, const QStringList& lotCodes);
// The sources of the lots' pasted lots (OLD_LOT_IN_CD) not yet known added to known. A database error leaves them
// unknown: a source then shows by its code, and the lot and its readings are unaffected.
void productLotSourcesAdd(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                          const QList<ProductLot>& lots, QHash<QString, ProductLotSource>& known);
// "2026-03-10 / 3 / 2603100031"; a source that is no longer stored shows its code.
QString productLotSourceText(const QString& lotCode, const QHash<QString, ProductLotSource>& sources);

enum class PasteOutcome {
    Pasted,
    NothingKept,    // no source kept, the source is the target itself, or the source is gone: nothing happens
    NotAddedByHand, // external kinds paste only into deliveries added by hand ("외부성적서는 …")
    OtherMix,       // the source's mix code differs from the target's
    NoLot,          // a lot paste needs a lot row to paste into
};
// The message of an outcome; empty for Pasted and NothingKept.
QString pasteMessage(PasteOutcome outcome);

// The sheet of a source lot as a pasted lot keeps it: the stored rows, ORD_NO on "_1" rows set to the source's plan
// number where it differs from the target's; on a delivery added by hand in an external kind, COPY_DATE_ORD_NO of
// "_1" rows names the source ("date/plan number") when the plan number or the day differs, else keeps the stored
// reference (or the stored ORD_NO). Test dates stay those of the source: its specimens were tested then.
QList<ProductStrengthRow> productPastedSheet(const QList<ProductStrengthRow>& source, const ProductCells& target,
                                             const ProductCells& sourceDelivery, const QString& shownDay,
                                             bool externalKind);

// "로트시험자료 붙여넣기": lot `lotIndex` of the target takes every lot column of the source lot except IN_CD,
// LOT_IN_CD, LOT_NO and LOT_SIZE, OLD_LOT_IN_CD = the source lot, and the source's sheet; then it is judged and the
// delivery's verdict recomputed. The target lot and delivery are marked. `source` is productStoredLot's answer.
PasteOutcome productLotPaste(ProductDelivery& target, int lotIndex, const ProductStoredDelivery& source,
                             const QString& shownDay, const QString& kind, const InspectionRules& rules);

// "거래처로트자료 붙여넣기": the target takes every lot of the source delivery as new lots (OLD_LOT_IN_CD = the source
// lot), after its own; OLD_IN_CD and COPY_IN_CD = the source, COPY_ORD_NO and COPY_DATE its plan number and date. The
// target's shipped quantity is cut again into lots of 450 m³, the last taking the rest (a quantity of 0 leaves the
// sources' sizes), and the lots are numbered from the shown day and the target's plan number after its last lot.
PasteOutcome productDeliveryPaste(ProductDelivery& target, const ProductStoredDelivery& source, const QString& shownDay,
                                  const QString& kind, const InspectionRules& rules);

} // namespace shipping
