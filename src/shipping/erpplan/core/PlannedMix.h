#pragma once

#include "qcdb/core/RowSet.h"
#include "shipping/core/MixSlots.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The planned mix table ("예정배합표"): the day's planned deliveries of the ERP's shipment plan, each with the
// specified mix per cubic metre that the ERP's register holds for its design number and design code. It only reads: the
// mix values are placed into the rows in memory and never written.
namespace shipping {

struct PlannedMixContext
{
    QString buMunCode;                          // the current department
    QString siteCode;                           // the form's site; empty: every site
    QString productClass = QStringLiteral("3"); // ready-mixed concrete
};

// The sort choices of the condition bar ("예정번호" first) and the column each orders by.
const QStringList& plannedMixSortChoices();

// The columns placed beside the view's: 제품코드2 (characters 3 to 6 of the product code) and the empty numeric mix
// columns WB, WC, SA, C1 … AD10, 슬러지농도, 회수수비율, 고형분율 that the register fills.
const QStringList& plannedMixValueColumns();

// The code basis: 지정내용 of specified item 15 of the department, product class and site (empty when there is none).
// "제품코드" in it means that the register's design codes are the last four characters of the product code.
QString plannedMixCodeBasis(qcdb::QcDatabase& erp, const PlannedMixContext& ctx);

struct PlannedMixTable
{
    qcdb::RowSet rows; // every column of the view, then 제품코드2 and the mix columns
    QString codeBasis; // as read (empty when none)
};

// The day's planned deliveries in the order of the sort choice, each design number's rows filled from its own
// register rows (Beahappyo_Load).
PlannedMixTable PlannedMix_Load(qcdb::QcDatabase& erp, const PlannedMixContext& ctx, const QString& day,
                                const QString& sortChoice, const MixSlotList& slotList);

// Fills the mix columns of the rows (indexes into rows.rows, all of one design number: that of the first) from the
// register rows of that design number: per row the register row of its product code and its design code (the product
// code's last four characters when the basis says "제품코드" and the code has them), compared without case; each used
// slot's column takes the register's 배합n, WC and WB the register's W/C, SA its S/a, and the three solids columns 0.
// A row without a register row stays as it was. Nothing happens when the ERP has no 배차관리_일일배합표.
void Beahappyo_Load(qcdb::QcDatabase& erp, const PlannedMixContext& ctx, qcdb::RowSet& rows, const QList<int>& indexes,
                    const QString& codeBasis, const MixSlotList& slotList);

} // namespace shipping
