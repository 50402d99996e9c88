#pragma once

#include "shipping/register/core/RegisterSymbolMap.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The transfer of QC specified-mix designs (QM_QCG_0001_TABLE, KIND "시방배합") into the ERP's register of specified
// mixes (시방배합표, 시방배합표디테일) under one ERP design number.
namespace shipping {

// The register the rows go to: department, the register form's site (every row is kept and looked up under it) and
// the product kind (3 = "레미콘").
using TransferScope = SymbolMapScope;

// One work row: a QC mix row with one ERP product of its mix code (or none).
struct TransferWorkRow
{
    bool selected = false;
    bool registered = false; // the register already holds this product and design code
    QString productCode;     // the ERP product code without its first two characters (empty: no product)
    QString designCode;      // the last four digits of the QC design code, zero-padded
    QString qcDesignCode;    // SERKE_CD
    QString mixCode;         // BEAHAPBI (= 규격명 of the product)
    QString sortKey;         // registerSortKey(mixCode)
    QString qcDesignNo;      // SERKE_NO
    double wc = 0.0;
    double sa = 0.0;
    QHash<QString, double> slotAmounts; // transferSlots() -> amount
    QString remark;

    bool hasProduct() const { return !productCode.isEmpty(); }
    // The full product code the register keeps: "30" + the four stored characters.
    QString registerProductCode() const { return QStringLiteral("30") + productCode; }
};

// The work rows of one QC design number, in QC design-code and mix-code order: per QC row one row for each product
// of the department whose 규격명 is the mix code (product-code order, 사용유무 "N" left out), or one row without
// product. When the design number is already in the register (registered), rows whose product and design code are
// there are marked registered.
QList<TransferWorkRow> transferWorkRows(qcdb::QcDatabase& qc, qcdb::QcDatabase& erp, const TransferScope& scope,
                                        const QString& qcDesignNo, bool registered);

// Marks a row for transfer; a row without product cannot be marked. Returns whether the mark changed.
bool markTransferRow(TransferWorkRow& row, bool selected);

// The amounts per slot summed over rows (the check that every used slot is mapped).
QHash<QString, double> transferSlotSums(const QList<TransferWorkRow>& rows);

// What a transfer needs: the rows (only the selected ones are written), the map (entries 배합1..배합20) and the
// ERP design number they all go under.
struct TransferRequest
{
    TransferScope scope;
    QString designNo;
    QStringList map;
    QList<TransferWorkRow> rows;
    QString today; // 설계일자 of a new header, "YYYY-MM-DD"
};

struct TransferResult
{
    QString refusal;  // a check's message: nothing was written
    int inserted = 0; // detail rows added
    int updated = 0;  // detail rows overwritten
    int skipped = 0;  // selected rows whose product is not among the department's "3…" products
    bool headerAdded = false;
    bool written() const { return refusal.isEmpty() && inserted + updated > 0; }
};

// The checks of the map (checkSymbolMap, checkSymbolMapCovers over every row), "선택된 자료가 없습니다!", and a
// selected mix without quantities (every such row named); empty when the transfer may go ahead.
QString checkTransfer(const TransferRequest& request);

// The transfer, when checkTransfer passes: the header of the design number added when missing (an existing one is
// left as it is); each selected row whose product is among the department's products beginning with "3" overwrites
// the detail row of its product and design code, or adds one with the next running number; then the map used is
// remembered for the design number and as the department's default. All of it in one transaction: a failure leaves
// the register as it was and throws.
TransferResult transferToRegister(qcdb::QcDatabase& erp, const TransferRequest& request);

// The QC design numbers of KIND "시방배합" and whether the register of the scope already holds each.
struct QcDesignNumber
{
    QString designNo;
    bool registered = false;
};
// Whether the register of the scope holds the design number.
bool registerHoldsDesign(qcdb::QcDatabase& erp, const TransferScope& scope, const QString& designNo);
QList<QcDesignNumber> qcDesignNumbers(qcdb::QcDatabase& qc, qcdb::QcDatabase& erp, const TransferScope& scope);

// The designs the list passes to the transfer: the marked ones (in order), the current one when none is marked;
// an empty result with a message when more than three are marked or the list is empty.
struct DesignChoice
{
    QStringList designNos;
    QString refusal;
};
DesignChoice chooseTransferDesigns(const QList<QcDesignNumber>& list, const QList<bool>& marks, int current);

} // namespace shipping
