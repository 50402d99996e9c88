/*
 * Carries the site and product codes into a WeighingSetup and returns value-initialised results
 * from the calculation functions, which leave their reference arguments unchanged.
 */
#include "plant/core/WeighingFieldMix.h"

namespace weighing {

WeighingSetup Weighing_Setup(qcdb::QcDatabase&, const QString& buMunCode, const QString& subsiteCd,
                             const QString& productCd, const QString&)
{
    // Only the three codes are set from the arguments; the other members keep their defaults.
    WeighingSetup s;
    s.buMunCode = buMunCode;
    s.subsiteCd = subsiteCd;
    s.productCd = productCd;
    return s;
}

FieldMixInput WeighingFieldMix_Input(const WeighingSetup&, const WeighingRow&, const AggregateRows&,
                                     const WeighingAnalysis&)
{
    return {};
}

WeighingFieldMixResult FieldMix_Calc(const WeighingSetup&, int, WeighingRow&, const AggregateRows&, WeighingAnalysis&)
{
    return {};
}

WeighingRecompute Weighing_Recompute(const WeighingSetup&, int, WeighingRow&, AggregateRows&, WeighingAnalysis&)
{
    return {};
}

} // namespace weighing
