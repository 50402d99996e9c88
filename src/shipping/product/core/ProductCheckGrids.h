#pragma once

#include "shipping/product/core/ProductCheckRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;

// The day's records on the product-inspection grids: what the shipment grid, the lot grid and the strength grids show
// of a ProductDay, and what their rows give back to it. A cell is written only where its text changes, so that the
// grids' change marks follow what was typed.
namespace shipping {

inline const QString kProductPrintColumn = QStringLiteral("출력");
inline const QString kProductDeleteColumn = QStringLiteral("삭제");

// The named cells of a row that hold a text.
ProductCells productCellsOfRow(const QcGridModel& grid, const QStringList& columns, int row);
// The rows (0-based, of the first count under the caption row) whose box in the column is ticked.
QList<int> productTickedRows(const QcGridModel& grid, const QString& column, int count);

// The shipment grid: a row per delivery (at least one row) with its delete box clear and its print box as PRN_CHK
// says ("Y": ticked); the current row is the selected delivery's.
void productShowDeliveries(QcGridModel& deliveries, const ProductDay& day, int selected);
void productShowDeliveryRow(QcGridModel& deliveries, const ProductDelivery& delivery, int index);
// The lot grid: a row per lot (at least one row), each with CHK_STR "Y" and a delete box; the current row is the
// selected lot's.
void productShowLots(QcGridModel& lots, const QList<ProductLot>& shown, int selected);
void productShowLotRow(QcGridModel& lots, const ProductLot& lot, int index);
// The hidden grid of the stored lots deleted until the next save.
void productShowDeletedLots(QcGridModel& deleted, const QList<ProductLot>& lots);
// The strength grids' specimen captions: "<age>일 압축강도" (the other age: its days; a flexural mix: "휨강도").
void productShowStrengthCaptions(const QList<QcGridModel*>& strengths, const QString& mixCode,
                                 const QString& otherAgeDays);
// The strength sheet of the lot (none: every reading empty).
void productShowStrengths(const QList<QcGridModel*>& strengths, const ProductLot* lot);
// A strength grid shows this many of its three specimen rows.
void productShowSpecimenRows(QcGridModel& strength, int rows);
// The other age's tab: "기타재령일강도(7)일".
QString productOtherAgeTab(const QString& days);

// Back into the day: every delivery's cells (PRN_CHK "Y" while its print box is ticked), the lots' cells.
void productCollectDeliveries(const QcGridModel& deliveries, ProductDay& day);
void productCollectLots(const QcGridModel& lots, QList<ProductLot>& into);

// The print boxes: all ticked or cleared; one clicked (an issuable delivery's tick fills its send date and issue type
// as certPrintTick says; a delivery without a judged lot is not issued by an external kind).
void productPrintBoxesSet(QcGridModel& deliveries, int count, bool on);
void productPrintBoxClicked(QcGridModel& deliveries, const ProductDelivery& delivery, int row, bool checked,
                            bool internal, const QString& headerSendDate);
// Before an external certificate: the ticked deliveries without a judged lot lose their tick (nothing of them is
// printed or recorded as issued); their names as the user is told of them (certShipmentName), in list order.
QStringList productUnjudgedTicksCleared(QcGridModel& deliveries, const ProductDay& day);

} // namespace shipping
