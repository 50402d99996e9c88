#pragma once

#include <QString>
#include <QStringList>

struct FieldLookup;
struct GridLayout;

// The header grids of the field-mix forms as fields (framework/records/core/RecordLayout.h): where each named cell
// stands, the label left of it, the widths, which cells the record saves. The forms lay them out with
// recordLayout::layOutHeader and find their cells by these fields.
namespace fieldmix {

// The field-mix record's header a_gr: fifteen shown pairs in three rows ("관리자" is a lookup's display text, never
// saved), then from column 10 on the record's other columns in hidden cells, run down the three rows.
const GridLayout& recordHeader();
// What the record's option set shows beside it, never saved: the three formulas (i_gr), the conditions (f_gr) and the
// roundings (g_gr). The total-weight print's label stands two columns left of its value.
const GridLayout& formulaGrid();
const GridLayout& optionGrid();
const GridLayout& decimalGrid();
// The day page's header Tj_gr: the shipping and issue dates with their named label cells, the manager and the day's
// hidden key. The day's save puts its document together itself, so no cell is marked.
const GridLayout& dayHeader();
// The header Tj_gr of the field mix per shipment plan: shipping and issue dates, the day's process-option set and its
// manager, each behind a named label cell, then the day's key and manager in hidden cells. The dates are picked, the
// set and the manager looked up; the day's saved cells are the key, the dates, the set and the manager's parts.
const GridLayout& planDayHeader();
// The issue register's search header: period, customer, order and issue kind, each behind a named label cell.
const GridLayout& registerSearchHeader();

// The register's customer: searched by the typed name in the list "거래처명(영업)"; its code and name go into the
// hidden CUST_CD and CUST_NM, and "name/code" into the shown 거래처.
const FieldLookup& registerCustomerLookup();

// The 27 material slots in the order of the record's save columns (C, W, B, S, G, AD).
const QStringList& saveSlots();
// The header cell keeping a slot's label: LBL_CEMENT1, LBL_WATER2, LBL_FLYASH3, LBL_SG1, LBL_BG4, LBL_AD10.
QString headerLabelOf(const QString& slot);

} // namespace fieldmix
