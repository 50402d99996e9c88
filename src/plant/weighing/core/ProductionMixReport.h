#pragma once

#include "plant/weighing/core/WeighingReport.h"

#include <QHash>
#include <QList>
#include <QString>

class Report;
namespace qcdb {
class QcDatabase;
}

// The production mix check's report "레미콘제품생산배합량검사": three batches to a page, each block a row of up to 15
// material columns. The batches are placed by the weighing family's staging; each page is then written into the
// template's objects by name (T{b}_{k} designation, S mix per m3, H field mix, W measured, MP tolerance, P error,
// D verdict, ORD_DT_CYCLE_{b}_1/_2 the block's heading), one copy of the template page per page.

namespace plant {

inline constexpr int kProductionMixBlocks = 3;
inline constexpr int kProductionMixColumns = 15;

// The staging's layout of this report.
WeighingReportLayout productionMixReportLayout();

// One block of a printed page: its heading and its material columns (each the eleven block fields).
struct ProductionMixBlock
{
    bool shown = false;
    QString cycle;                // ORD_DT_CYCLE_{b}_1
    QStringList heading;          // the two lines of ORD_DT_CYCLE_{b}_2
    QList<QStringList> materials; // rows of weighingBlockFields()
};
struct ProductionMixPage
{
    std::array<ProductionMixBlock, kProductionMixBlocks> blocks;
};
// The pages of a staged record: per page each block's rows from PJ{b} to PJ{b}_END (or the table's end).
QList<ProductionMixPage> productionMixPages(const WeighingReportStage& stage);

// Left edge and width (cm) of material column k (0-based) of a block with n columns: 15 cm shared from 2.7 cm, the
// last ending at 17.7 cm; columns from n on have width 0.
struct ColumnPlace
{
    double left = 0, width = 0;
};
ColumnPlace productionMixColumn(int k, int n);

// The first block with more material columns than the template has: its batch (mix code and shipping date) and its
// count; empty when every batch fits.
QString productionMixOverflow(const QList<ProductionMixPage>& pages);

// Writes one page into the objects of the report named prefix + object name. Returns the name of the first object the
// template lacks (nothing is written then), or an empty text.
QString fillProductionMixPage(Report& report, const QString& prefix, const ProductionMixPage& page,
                              const QHash<QString, QString>& header, const QString& remarks);

// The record's print on the loaded template: its pages, one copy of the template page each (the template page itself
// when there is one page). A batch with more material columns than the template has, or a missing object, is named in
// the thrown error (qcdb::DbError) and nothing is printed. Database errors are thrown as well.
void fillProductionMixReport(Report& report, qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& productCd, const QString& inCd);
// The same for a record already read (tests, the bench).
void serveProductionMixReport(Report& report, const WeighingReportRecord& record);
// The blank form: every block shown, its columns left as the template has them.
void fillBlankProductionMixReport(Report& report);

} // namespace plant
