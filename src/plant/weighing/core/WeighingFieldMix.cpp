#include "plant/weighing/core/WeighingFieldMix.h"

#include "framework/core/DigitRules.h"

namespace weighing {

namespace {

const QString kGrading6 = QStringLiteral("입도보정6");

// The aggregate row's cells the engine input takes, by column.
const std::pair<const char*, QString FieldMixAggregate::*> kAggregateInputs[] = {
    {"A", &FieldMixAggregate::A},
    {"B", &FieldMixAggregate::B},
    {"C", &FieldMixAggregate::C},
    {"A_PRINT", &FieldMixAggregate::A_PRINT},
    {"B_PRINT", &FieldMixAggregate::B_PRINT},
    {"C_PRINT", &FieldMixAggregate::C_PRINT},
    {"A_DECIMAL", &FieldMixAggregate::A_DECIMAL},
    {"B_DECIMAL", &FieldMixAggregate::B_DECIMAL},
    {"C_DECIMAL", &FieldMixAggregate::C_DECIMAL},
    {"SG_BI", &FieldMixAggregate::SG_BI},
    {"W_BI", &FieldMixAggregate::W_BI},
    {"ITEM_CD", &FieldMixAggregate::ITEM_CD},
    {"ITEMG_CD", &FieldMixAggregate::ITEMG_CD},
    {"ITEM_NM", &FieldMixAggregate::ITEM_NM},
    {"ITEMG_NM", &FieldMixAggregate::ITEMG_NM},
};

// The weighing's cells the engine input takes as they are.
const std::pair<const char*, QString FieldMixInput::*> kWeighingInputs[] = {
    {"M3", &FieldMixInput::M3},
    {"AD_WATER", &FieldMixInput::AD_WATER},
    {"SOLID_C", &FieldMixInput::SOLID_C},
    {"SG_MILDO", &FieldMixInput::SG_MILDO},
    {"BG_MILDO", &FieldMixInput::BG_MILDO},
    {"SG_FM", &FieldMixInput::SG_FM},
};

FieldMixAggregate aggregateInput(const AggregateRow& r)
{
    FieldMixAggregate a;
    for (const auto& [column, member] : kAggregateInputs)
        a.*member = r.value(QString::fromLatin1(column));
    for (int m = 0; m < 4; ++m)
        a.SG[m] = r.value("SG" + QString::number(m + 1));
    return a;
}

// The batch volume as the engine takes it: the row's M3, 1 when that reads 0. The caller has read M3 before.
double batchVolume(const WeighingRow& weighing)
{
    double v = 0;
    cellNumber(weighing.value("M3"), v);
    return v == 0 ? 1 : v;
}

// A batch volume that is not a number stops the run before any cell of the row is written: it is never taken as 1 m3
// (as an empty or zero volume is) and no row is judged on it.
bool volumeIsNumber(const WeighingRow& weighing)
{
    double v = 0;
    return cellNumber(weighing.value("M3"), v);
}

} // namespace

WeighingSetup Weighing_Setup(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& productCd, const QString& optionCd)
{
    WeighingSetup s;
    s.buMunCode = buMunCode;
    s.subsiteCd = subsiteCd;
    s.productCd = productCd;
    s.options = WeighingOptions::read(db, buMunCode, subsiteCd, optionCd);
    s.site = FieldMix_SiteOptions(db, buMunCode, subsiteCd);
    s.itemRule = FieldMix_ItemRules(db, buMunCode, subsiteCd);
    s.judge = judgeSettings(db, buMunCode, subsiteCd);
    qcdb::QcDatabase* conn = &db;
    s.standardFM = [conn](const FieldMixDesignKey& key) { return FieldMix_ReadStandardFM(*conn, key); };
    return s;
}

std::optional<double> judgeVolume(const WeighingSetup& setup, const WeighingRow& weighing)
{
    if (!setup.perCubicMetre)
        return std::nullopt;
    double v = 0;
    cellNumber(weighing.value("M3"), v);
    return v;
}

FieldMixInput WeighingFieldMix_Input(const WeighingSetup& setup, const WeighingRow& weighing,
                                     const AggregateRows& aggregates, const WeighingAnalysis& analysis)
{
    FieldMixInput in;
    for (int s = 0; s < kSlotCount; ++s) {
        const int e = engineSlot(s);
        // The waters come from the hidden BW columns, which keep the design's water kinds.
        in.specified[e] = s >= kW1 && s < kW1 + 3 ? analysis.BW[s - kW1] : analysis.slot[s].perM3;
        in.labels[e] = analysis.slot[s].symbol;
    }
    for (const auto& [column, member] : kWeighingInputs)
        in.*member = weighing.value(QString::fromLatin1(column));
    if (setup.options.bj1() == kGrading6 && setup.standardFM)
        in.ST_FM = setup.standardFM({setup.buMunCode, setup.subsiteCd, setup.productCd, weighing.value("SERKE_NO"),
                                     weighing.value("SERKE_CD")});
    for (int n = 0; n < 4; ++n) {
        in.fine[n] = aggregateInput(aggregates[n]);
        in.coarse[n] = aggregateInput(aggregates[4 + n]);
    }
    in.options = setup.options.set;
    in.site = setup.site;
    if (setup.perCubicMetre) {
        in.M3 = QStringLiteral("1");
        in.options.values.remove(QStringLiteral("TOTAL_AD"));
        in.options.values.remove(QStringLiteral("SEND_M3_DECIMAL"));
    }
    return in;
}

WeighingFieldMixResult FieldMix_Calc(const WeighingSetup& setup, int row, WeighingRow& weighing,
                                     const AggregateRows& aggregates, WeighingAnalysis& analysis)
{
    WeighingFieldMixResult result;
    if (row < 1)
        return result;
    if (!volumeIsNumber(weighing)) {
        result.status = WeighingCalcStatus::BadNumber;
        result.badField = QStringLiteral("M3");
        result.badText = weighing.value("M3");
        return result;
    }
    if (weighing.value("SERKE_NO").isEmpty() || weighing.value("SERKE_CD").isEmpty()) {
        weighing.set(QStringLiteral("배합비"), QString());
        for (AnalysisColumn& c : analysis.slot)
            c.perM3.clear(), c.batch.clear(), c.field.clear(), c.error.clear();
        result.status = WeighingCalcStatus::Cleared;
        return result;
    }
    for (int s = 0; s < kSlotCount; ++s)
        analysis.slot[s].perM3 = weighing.value("CB1_" + slotName(s));

    const FieldMixInput in = WeighingFieldMix_Input(setup, weighing, aggregates, analysis);
    result.engine = FieldMix_CalcRecord(in);
    switch (result.engine.status) {
    case FieldMixStatus::BadNumber:
        result.status = WeighingCalcStatus::BadNumber;
        result.badField = result.engine.badField;
        result.badText = result.engine.badText;
        return result;
    case FieldMixStatus::NoFormula:
        result.status = WeighingCalcStatus::NoFormula;
        break;
    case FieldMixStatus::Computed:
        result.status = WeighingCalcStatus::Computed;
        break;
    }
    // Every slot's field mix is rewritten, empty where the engine names none, so that a mass weighed for a
    // material of an earlier design is never judged against that design's field mix.
    for (int s = 0; s < kSlotCount; ++s)
        analysis.slot[s].field = result.engine.field[engineSlot(s)];

    // The waters' specified rows by the design's water kinds (BW1-BW3), per m3 and for the batch.
    double volume = batchVolume(weighing);
    if (setup.perCubicMetre)
        cellNumber(weighing.value("M3"), volume); // no batch, no water: 0 stays 0
    for (int n = 0; n < 3; ++n) {
        AnalysisColumn& w = analysis.slot[kW1 + n];
        w.batch.clear();
        w.perM3.clear();
        const QString bw = analysis.BW[n];
        double perM3 = 0;
        if (bw.trimmed().isEmpty() || !cellNumber(bw, perM3))
            continue;
        w.batch = FormatNumber(QStringLiteral("#0.####"), volume * perM3);
        w.perM3 = FormatNumber(QStringLiteral("#0.####"), perM3);
    }
    return result;
}

WeighingRecompute Weighing_Recompute(const WeighingSetup& setup, int row, WeighingRow& weighing,
                                     AggregateRows& aggregates, WeighingAnalysis& analysis)
{
    WeighingRecompute out;
    if (row < 1)
        return out;
    if (!volumeIsNumber(weighing))
        return {WeighingCalcStatus::BadNumber, QStringLiteral("M3"), weighing.value("M3")};
    const FillStatus aggregateFill = FillAggregateGrid(weighing, setup.options.bj1(), setup.itemRule, aggregates);
    if (!aggregateFill.ok)
        return {WeighingCalcStatus::BadNumber, aggregateFill.badField, aggregateFill.badText};
    const FillStatus analysisFill = FillAnalysisGrid(weighing, setup.options, analysis);
    if (!analysisFill.ok)
        return {WeighingCalcStatus::BadNumber, analysisFill.badField, analysisFill.badText};
    const WeighingFieldMixResult mix = FieldMix_Calc(setup, row, weighing, aggregates, analysis);
    if (mix.status == WeighingCalcStatus::BadNumber)
        return {mix.status, mix.badField, mix.badText};
    const JudgeStatus judged =
        Error_Judge(analysis, sumSwitches(setup.options), setup.judge, judgeVolume(setup, weighing));
    if (!judged.ok)
        return {WeighingCalcStatus::BadNumber, judged.badField, judged.badText};
    out.status = mix.status;
    return out;
}

} // namespace weighing
