#pragma once

#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingFieldMix.h"

#include <QList>
#include <QString>
#include <optional>

// The production mix check (QCC_0024_01): a member of the weighing family whose batches are production batches as
// delivered (plant, shipping date, inspection cycle, customer and site), whose field mix is per m3 and whose weighed
// masses are judged per m3. Its tables are QM_QCC_0024 (header) and QM_QCC_0024_DETAIL (batch rows).

namespace plant {

inline const QString kProductionMixProgram = QStringLiteral("QCC_0024_01");
inline const QString kProductionMixTable = QStringLiteral("QM_QCC_0024");
inline const QString kProductionMixRowTable = QStringLiteral("QM_QCC_0024_DETAIL");
// The site option that types the batch time with seconds ("초").
inline const QString kCfgTimeSeconds = QStringLiteral("0000000251");

// The inspection cycles a batch is marked with.
inline const QString kCycleAuditDay = QStringLiteral("심사당일");
inline const QString kCycleThreeMonths = QStringLiteral("3개월이전");

// The tables, numbering and the batch columns beyond the family's.
const WeighingTables& productionMixTables();

// The inspection cycle of a batch after its shipping date was typed: the work date itself gives "심사당일"; a date
// before the work date moved back three calendar months (a day the earlier month lacks becomes its last day), compared
// as "yyyy-mm-dd" texts, gives "3개월이전"; otherwise the cycle stays as it was. A work date that is no date leaves it
// unchanged as well (valid is then false).
QString InspectionCycle(const QString& orderDate, const QString& workDate, const QString& current,
                        bool* valid = nullptr);

// A batch whose weighing error fails its tolerance: its place among the batches (1 = the first), the material slot
// (its print symbol, else the slot's name) and the error as the analysis shows it.
struct FailingBatch
{
    int batch = 0;
    QString slot;
    QString error;
};
// The first batch that fails, each batch recomputed from its own row as the screen and the print do it; none when
// every judged slot passes.
std::optional<FailingBatch> firstFailingBatch(const weighing::WeighingSetup& setup,
                                              QList<weighing::WeighingRow> batches);
// Whether a chosen lot verdict is a pass word ("합격", "적합", "양호").
bool isPassingVerdict(const QString& lotVerdict);
// The question put before saving a passing lot verdict over a failing batch.
QString verdictContradictionQuestion(const QString& lotVerdict, const FailingBatch& failing, const QString& failWord);

} // namespace plant

// The procedures of QM_QCC_0024 and QM_QCC_0024_DETAIL, the weighing family's set for these tables.
void registerProductionMixProcedures();
