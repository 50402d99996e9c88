#pragma once

#include "framework/records/core/RecordLayout.h"
#include "shipping/product/core/ProductJudgement.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <QPoint>
#include <functional>
#include <optional>

// The product-inspection form's grids as data: the day's header in_t_gr (shipping date, option set, dispatch date),
// the shipment grid in_b_gr (one row per inspected delivery), the lot grid in_a_gr (the lots of the selected
// delivery, and its hidden twin in_a_del_gr holding the lots deleted until the next save) and one strength grid per
// test age. Each field says its caption, width, editor, the lookup it runs and whether it is typed in a row; the form
// installs the behaviour and keeps only what it works out between the grids. The rows themselves are the day's value
// objects (ProductDay): read, compared and saved as the four documents of ProductCheckRecords.
//
// None of the grids of rows is a rows part of the record (RowsPart) with a rows family behind it, for three reasons.
// The lot grid and the strength grids show the lots and the sheet of the delivery and lot selected in the grid above,
// not rows of the open day, and the day keeps what was typed for several deliveries until one save (a failed silent
// save moves on with the edits kept); a rows part reads its rows once per record and compares them with that read.
// A save is one call over three levels: deliveries, their lots under codes the save draws (the codes an issued
// certificate's lots point back to) and each lot's sheet rows, a stored row written only where it differs, a sheet row
// emptied deleted, a lot filed under another delivery or one a certificate stands on refused; a rows family's dependent
// rows are replaced whole under their row's code and carry no codes or rows of their own. And a delivery deleted
// leaves the day with its lots (the lot grid, and the day as read that the next save compares with), which a row
// delete that knows only the grid's rows does not do.
namespace shipping {

// The form's own lookups (the day's calendar, the dispatch-date calendar, the plan picker of a row added by hand).
inline const QString kProductDayCalendar = QStringLiteral("productDayCalendar");
inline const QString kProductSendDate = QStringLiteral("productSendDate");
inline const QString kProductPlanPick = QStringLiteral("productPlanPick");

// The grids; entersReadings answers whether the form's kind is an internal one (readings, lots and strengths typed,
// the shipment row's issue columns read only), asked whenever a cell's rule is.
RecordLayout productCheckLayout(std::function<bool()> entersReadings);
// The strength grids' names in tab order (28, 7, 14, 91, 3, 00), and their tabs' captions ("28일강도" …, the other
// age's "기타재령일강도" until a lot names its days).
const QStringList& productStrengthGridNames();
const QStringList& productStrengthTabCaptions();

// Lays a grid of the layout out: the header's cells, or the columns of a grid of rows with their captions and widths
// (a strength grid also its specimen rows, their sheet codes and captions).
void productLayOutGrid(const GridLayout& layout, QcGridModel& grid);

// The columns the kind shows: the issue columns of external kinds, the lot tick of internal ones, the copy source of
// a strength row.
void productShowKindColumns(QcGridModel& deliveries, QcGridModel& lots, const QList<QcGridModel*>& strengths,
                            bool internal);
// The columns the option set shows: the optional shipment columns, the repeated readings, temperature, truck and
// measuring time, the densities.
void productShowOptionColumns(QcGridModel& deliveries, QcGridModel& lots, const QList<QcGridModel*>& strengths,
                              const ProductOptionSet& options, const InspectionRules& rules);
// The shipment grid's optional columns with their option names ("CON_GB" by "콘크리트구분", …).
const QList<QPair<QString, QString>>& productOptionalShipColumns();

// A send date typed on a shipment row keeps this mask beside its calendar button.
inline QString productSendDateMask()
{
    return QStringLiteral("####-##-##");
}

// Where Enter goes from a cell of a strength grid (the strength grids' own order): through the specimens N1..N3 row by
// shown row, then through the inputs after the verdict; any other cell one input to the right. Empty: the grid's own
// move.
std::optional<QPoint> productStrengthEnter(const GridLayout& layout, const QcGridModel& grid, int col, int row);

} // namespace shipping
