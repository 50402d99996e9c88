#include "plant/weighing/core/ProductionMix.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace plant {

const WeighingTables& productionMixTables()
{
    static const WeighingTables t = [] {
        WeighingTables x;
        x.table = kProductionMixTable;
        x.detailTable = kProductionMixRowTable;
        x.rowSequence = u"QCC_0024_02"_s;
        // SUB_IN_CD holds 21 characters: a prefix of five, the day's eight, a number of eight.
        x.rowSequencePrefix = u"QC24S"_s;
        x.clearableColumns = {u"OPTION_CD"_s, u"MER_CD"_s, u"MER_NM"_s,         u"LOT_DECISION"_s,
                              u"SPMEMO"_s,    u"V_DIV"_s,  u"OPTION_SERKE_NO"_s};
        x.extraRowColumns = {u"BP_DIV"_s,  u"ORD_DT"_s,  u"ORD_DT_CYCLE"_s, u"CUST_NM"_s,
                             u"CUST_CD"_s, u"FILD_NM"_s, u"FILD_CD"_s};
        return x;
    }();
    return t;
}

std::optional<FailingBatch> firstFailingBatch(const weighing::WeighingSetup& setup,
                                              QList<weighing::WeighingRow> batches)
{
    for (int i = 0; i < batches.size(); ++i) {
        weighing::AggregateRows aggregates;
        weighing::WeighingAnalysis analysis;
        // A batch stopped by a cell that is no number is judged as far as it got, as the screen shows it.
        weighing::Weighing_Recompute(setup, i + 1, batches[i], aggregates, analysis);
        for (int s = 0; s < weighing::kSlotCount; ++s) {
            const weighing::AnalysisColumn& c = analysis.slot[size_t(s)];
            if (!setup.judge.fail.isEmpty() && c.verdict.trimmed() == setup.judge.fail) {
                const QString symbol = c.symbol.trimmed();
                return FailingBatch{i + 1, symbol.isEmpty() ? weighing::slotName(s) : symbol, c.error.trimmed()};
            }
        }
    }
    return std::nullopt;
}

bool isPassingVerdict(const QString& lotVerdict)
{
    const QString v = lotVerdict.trimmed();
    return v == u"합격"_s || v == u"적합"_s || v == u"양호"_s;
}

QString verdictContradictionQuestion(const QString& lotVerdict, const FailingBatch& failing, const QString& failWord)
{
    return u"종합판정이 '%1'이지만 %2번째 배치의 %3 계량오차가 %4%로 %5입니다.\n그대로 저장하시겠습니까?"_s.arg(
        lotVerdict.trimmed(), QString::number(failing.batch), failing.slot, failing.error, failWord);
}

QString InspectionCycle(const QString& orderDate, const QString& workDate, const QString& current, bool* valid)
{
    if (valid)
        *valid = true;
    if (orderDate == workDate)
        return kCycleAuditDay;
    const QDate work = QDate::fromString(workDate.trimmed(), u"yyyy-MM-dd"_s);
    if (!work.isValid()) {
        if (valid)
            *valid = false;
        return current;
    }
    // QDate::addMonths keeps the day where the month has it and takes the month's last day where it has not.
    const QString limit = work.addMonths(-3).toString(u"yyyy-MM-dd"_s);
    return orderDate < limit ? kCycleThreeMonths : current;
}

} // namespace plant

void registerProductionMixProcedures()
{
    plant::registerWeighingCheckProcedures(plant::productionMixTables());
}
