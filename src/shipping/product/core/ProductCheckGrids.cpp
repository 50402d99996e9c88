/*
 * Carries a day's deliveries, lots and strength rows from the value objects to the inspection
 * form's grids and back. Showing writes list entry i to grid row i + 1, and collecting reads the
 * same row back into the same entry, so list and grid must keep the same order and a grid must
 * show the current list before it is collected. Collecting replaces an entry's cells but never
 * adds or removes entries. The print-tick functions work on the delivery grid and consult the
 * day's lots for a verdict.
 */
#include "shipping/product/core/ProductCheckGrids.h"

#include "framework/core/GridAccess.h"
#include "shipping/product/core/ProductCertificate.h"
#include "shipping/product/core/ProductCheckDay.h"
#include "shipping/product/core/ProductJudgement.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace shipping {

namespace productgrids {

// Text that is already there is not written again, so showing an unchanged row makes no set calls
// on the model.
void setCell(QcGridModel& g, const QString& column, int row, const QString& text)
{
    if (Grid_GetCellByCol(g, column, row) != text)
        Grid_SetCellByCol(g, column, row, text);
}

} // namespace productgrids

// Blank cells are left out, so a cleared cell and a column that was never set look the same to the
// caller.
ProductCells productCellsOfRow(const QcGridModel& g, const QStringList& columns, int row)
{
    ProductCells c;
    for (const QString& name : columns) {
        const QString v = Grid_GetCellByCol(g, name, row);
        if (!v.isEmpty())
            c.set(name, v);
    }
    return c;
}

// Returns zero-based list indexes, not grid rows: ticks on rows 1 and 3 give 0 and 2. The
// row-count bound covers a grid shorter than count.
QList<int> productTickedRows(const QcGridModel& g, const QString& column, int count)
{
    const int col = Grid_ColByName(g, column);
    QList<int> ticked;
    for (int i = 0; i < count && i + 1 < g.rowCount(); ++i)
        if (g.isChecked(col, i + 1))
            ticked << i;
    return ticked;
}

void productShowDeliveries(QcGridModel& b, const ProductDay& day, int sel)
{
    // At least two rows, so an empty day still has a blank row 1 for the current cell.
    b.setRowCount(std::max(2, int(day.deliveries.size()) + 1));
    b.clearNormalCells();
    for (int i = 0; i < day.deliveries.size(); ++i) {
        productShowDeliveryRow(b, day.deliveries[i], i);
        // Showing the whole list starts with no delete ticks, while the print tick is restored
        // from PRN_CHK.
        b.addCheckBox(Grid_ColByName(b, kProductDeleteColumn), i + 1, false);
        b.addCheckBox(Grid_ColByName(b, kProductPrintColumn), i + 1,
                      day.deliveries[i].cells.value(u"PRN_CHK"_s) == u"Y");
    }
    b.setCurrentCell(std::max(1, b.currentCol()), sel + 1);
}

void productShowDeliveryRow(QcGridModel& b, const ProductDelivery& d, int i)
{
    for (const QString& c : productDeliveryColumns())
        productgrids::setCell(b, c, i + 1, d.cells.value(c));
}

void productShowLots(QcGridModel& a, const QList<ProductLot>& lots, int sel)
{
    a.setRowCount(std::max(2, int(lots.size()) + 1));
    a.clearNormalCells();
    for (int i = 0; i < lots.size(); ++i)
        productShowLotRow(a, lots[i], i);
    a.setCurrentCell(std::max(1, a.currentCol()), sel + 1);
}

void productShowLotRow(QcGridModel& a, const ProductLot& lot, int i)
{
    const int row = i + 1;
    for (const QString& c : productLotColumns())
        productgrids::setCell(a, c, row, lot.cells.value(c));
    productgrids::setCell(a, u"CHK_STR"_s, row, u"Y"_s);
    // The box is added only where missing, so showing a row again does not reset a delete tick it
    // already carries.
    if (!a.hasCheckBox(Grid_ColByName(a, kProductDeleteColumn), row))
        a.addCheckBox(Grid_ColByName(a, kProductDeleteColumn), row, false);
}

void productShowDeletedLots(QcGridModel& del, const QList<ProductLot>& lots)
{
    del.setRowCount(std::max(2, int(lots.size()) + 1));
    if (lots.isEmpty())
        del.clearNormalCells();
    for (int i = 0; i < lots.size(); ++i)
        for (const QString& c : productLotColumns())
            productgrids::setCell(del, c, i + 1, lots[i].cells.value(c));
}

// The grids must come in the order of productStrengthAges(), as the age is taken by position. Age
// "00" shows the given days instead: days "7" gives "7일 압축강도".
void productShowStrengthCaptions(const QList<QcGridModel*>& strengths, const QString& mix, const QString& days)
{
    const QString strengthKind = isFlexuralMix(mix) ? u"휨강도"_s : u"압축강도"_s;
    for (int i = 0; i < strengths.size(); ++i) {
        const QString age = productStrengthAges()[i];
        for (int r = 1; r <= 3; ++r)
            productgrids::setCell(*strengths[i], u"품질항목"_s, r,
                                  (age == u"00" ? days : age) + u"일 "_s + strengthKind);
    }
}

// Sheet rows are found by the INSPT_CD already standing in the grid, so the codes must be filled
// in first. A null lot, or a code the lot has no row for, blanks the strength columns.
void productShowStrengths(const QList<QcGridModel*>& strengths, const ProductLot* lot)
{
    for (QcGridModel* k : strengths)
        for (int r = 1; r <= 4; ++r) {
            const ProductStrengthRow* s = lot ? lot->sheetRow(Grid_GetCellByCol(*k, u"INSPT_CD"_s, r)) : nullptr;
            for (const QString& c : productStrengthColumns())
                productgrids::setCell(*k, c, r, s ? s->cells.value(c) : QString());
        }
}

void productShowSpecimenRows(QcGridModel& k, int rows)
{
    // Height 0 hides a row without losing its cells: rows = 2 hides row 3. Row 4 is not touched.
    for (int r = 1; r <= 3; ++r)
        k.setRowHeight(r, r <= rows ? k.options().defaultRowHeight : 0);
}

QString productOtherAgeTab(const QString& days)
{
    return u"기타재령일강도("_s + days + u")일"_s;
}

void productCollectDeliveries(const QcGridModel& b, ProductDay& day)
{
    for (int i = 0; i < day.deliveries.size() && i + 1 < b.rowCount(); ++i) {
        ProductDelivery& d = day.deliveries[i];
        d.cells = productCellsOfRow(b, productDeliveryColumns(), i + 1);
        // Must follow the replacement of the cells above, because the box, not the cell text,
        // decides PRN_CHK. Unticked removes the key rather than storing a blank.
        if (b.isChecked(Grid_ColByName(b, kProductPrintColumn), i + 1))
            d.cells.set(u"PRN_CHK"_s, u"Y"_s);
        else
            d.cells.values.remove(u"PRN_CHK"_s);
    }
}

void productCollectLots(const QcGridModel& a, QList<ProductLot>& lots)
{
    for (int i = 0; i < lots.size() && i + 1 < a.rowCount(); ++i)
        lots[i].cells = productCellsOfRow(a, productLotColumns(), i + 1);
}

// Stops at count, so the blank row kept for an empty day is not ticked.
void productPrintBoxesSet(QcGridModel& b, int count, bool on)
{
    const int col = Grid_ColByName(b, kProductPrintColumn);
    for (int row = 1; row <= count && row < b.rowCount(); ++row)
        b.setChecked(col, row, on);
}

void productPrintBoxClicked(QcGridModel& b, const ProductDelivery& delivery, int row, bool checked, bool internal,
                            const QString& headerSendDate)
{
    CertCells cells;
    for (const char* c : {"PRN_DT", "PRN_GB", "PRN_CHK"})
        cells[QString::fromUtf8(c)] = Grid_GetCellByCol(b, QString::fromUtf8(c), row);
    // A delivery without a judged lot is not issued: its tick fills neither the send date nor the issue type (the
    // print leaves it out and says so).
    const bool issuable = internal || certHasJudgedLot(delivery);
    if (issuable && certPrintTick(cells, checked, !internal, headerSendDate)) {
        Grid_SetCellByCol(b, u"PRN_DT"_s, row, cells.value(u"PRN_DT"_s));
        Grid_SetCellByCol(b, u"PRN_GB"_s, row, cells.value(u"PRN_GB"_s));
    }
}

// Judged by the lots in the day, not by grid text. Only the grid's boxes change here; PRN_CHK in
// the day follows when the deliveries are next collected.
QStringList productUnjudgedTicksCleared(QcGridModel& b, const ProductDay& day)
{
    QStringList leftOut;
    const int col = Grid_ColByName(b, kProductPrintColumn);
    for (int i = 0; i < day.deliveries.size() && i + 1 < b.rowCount(); ++i)
        if (b.isChecked(col, i + 1) && !certHasJudgedLot(day.deliveries[i])) {
            b.setChecked(col, i + 1, false);
            CertCells named;
            for (const char* c : {"ORD_NO", "CUST_NM", "FILD_NM"})
                named.insert(QString::fromUtf8(c), day.deliveries[i].cells.value(QString::fromUtf8(c)));
            leftOut << certShipmentName(named);
        }
    return leftOut;
}

} // namespace shipping
