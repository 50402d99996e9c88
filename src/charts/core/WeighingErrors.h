#pragma once

#include "charts/core/ControlChart.h"
#include "plant/weighing/core/WeighingFieldMix.h"
#include "plant/weighing/core/WeighingSlots.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qcdb {
class QcDatabase;
}

// The weighing-error control chart's data: the weighings of the material-weighing checks of a period, each one's
// field mix computed again and the chosen material's weighed mass turned into an error in per cent, one subgroup per
// check (a row of up to five weighings), and the chart figures of those subgroups.
namespace charts {

// "QM_QCC_0019_LST02_SP": @부문코드, @SUBSITE_CD, @START_DT, @END_DT, @START_LOT (by position or by those names).
// One row per weighing of a check of the period, the check's columns (INSPT_DT, LOTNO, OPTION_CD as REC_OPTION_CD)
// on each of its rows, by work date, lot, check and weighing; a start lot, when given, is the lowest lot listed. Only
// the first 41 checks are returned: the chart lists 40 and names the lot of the next.
void registerWeighingChartProcedures();
inline const QString kWeighingChartProcedure = QStringLiteral("QM_QCC_0019_LST02_SP");
// The statement of that procedure (start lot given or not).
QString weighingChartSql(bool withStartLot);
// The same rows as the load reads them: of each weighing only IN_CD and the columns a recompute reads
// (weighingRecomputeColumns), with the check's INSPT_DT, LOTNO and REC_OPTION_CD. A weighing row has 217 columns;
// reading them all and keying every one cost the load more than the field mixes themselves.
QString weighingChartReadSql(bool withStartLot);
// The weighing columns Weighing_Recompute reads (the fills of the aggregate rows and of the analysis, the field mix's
// own cells, the design's keys), upper case; no other column of a weighing can change its error.
const QStringList& weighingRecomputeColumns();

// The material names the chart offers, in the list's order ("시멘트 1" … "혼화제 10"), and the slot of each.
const QStringList& weighingMaterialNames();
int weighingMaterialSlot(const QString& name); // the QC slot (weighing::slotOf order); -1 for a name outside the list

constexpr int kWeighingRowCap = 40;
constexpr int kWeighingMaxSize = 5; // the list has N1 … N5

// One chart cell of a weighing. unmeasured: a mass was weighed for a material whose field mix is 0, so no error can
// be computed; the cell is empty and counts as a defect.
struct WeighingErrorCell
{
    QString text;
    bool unmeasured = false;
};

// The chart cell of `slot` from an analysis whose field mix, batch and weighed masses are filled: Error_Judge's
// errors and group sums (a group summed by its switch gives every slot of the group the sum's error); a slot the
// judgement leaves out (no quantity) has a field mix of 0: error 0 against a mass of 0, none against any other mass.
WeighingErrorCell weighingErrorOf(weighing::WeighingAnalysis analysis,
                                  const std::array<QString, weighing::kGroupCount>& sumSwitches,
                                  const weighing::JudgeSettings& judge, int slot);
// The same cell read off an analysis that Error_Judge has already judged with these switches and settings (as
// Weighing_Recompute leaves it).
WeighingErrorCell judgedErrorOf(const weighing::WeighingAnalysis& analysis,
                                const std::array<QString, weighing::kGroupCount>& sumSwitches,
                                const weighing::JudgeSettings& judge, int slot);

struct WeighingChartQuery
{
    QString dept, site, product;
    QString startDt, endDt, startLot;
    QString material; // 재료명, trimmed by the load
    QString size;     // 시료수 as the cell holds it: a whole number 1 … 5
};

struct WeighingChartRow
{
    QString date, lot;
    QStringList values;       // N1 … Nn (fewer when the check had fewer weighings)
    QVector<bool> unmeasured; // per value
};

struct WeighingChartLoad
{
    QString message;    // a refusal or a reading that stopped; the list stays empty then
    bool found = false; // the procedure returned rows
    int n = 0;
    QVector<WeighingChartRow> rows;
    QString remark;     // 비고: the lot of the first check left out, else empty
    QString totalCount; // 총시료수 = rows × n
};

// 시료수 as the load and the calculation read it: the cell's whole number, 0 for anything else ("4.0" included).
int weighingSampleSize(const QString& cell);

// The subgroups of the period. setups caches the process-option sets and site options by OPTION_CD for one load.
WeighingChartLoad loadWeighingErrors(qcdb::QcDatabase& db, const WeighingChartQuery& query);

// The chart figures of the listed subgroups (the engine's weighing variant). values are the cells N1 … Nn of each row;
// unmeasured marks the cells left empty for a mass without a field mix: each counts as a defect. 시료수 outside
// 1 … 5 is refused as the load refuses it; with one subgroup σ and Cp stay empty.
struct WeighingChartInput
{
    QString size;
    QString purpose;
    double su = 0, sl = 0;
    bool suGiven = true, slGiven = true; // an empty limit judges nothing; with neither, no weighing is a defect
    std::array<QString, 5> adoptedLimits;
    QVector<QStringList> values;
    QVector<QVector<bool>> unmeasured;
};
ChartResult weighingChart(const WeighingChartInput& input);

} // namespace charts
