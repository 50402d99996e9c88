#include "erpdb/core/BatchImport.h"

namespace erpdb {

BatchNaming batchNaming(const QString& optionValue)
{
    if (optionValue.contains(QStringLiteral("예정번호")))
        return BatchNaming::PlanNumber;
    if (optionValue.contains(QStringLiteral("시간")))
        return BatchNaming::DepartureTime;
    return BatchNaming::Controller;
}

BatchImportResult importControllerDay(qcdb::QcDatabase&, const ControllerFile&, const BatchKeys&,
                                      const BatchImportContext&)
{
    return {false, 0, QStringLiteral("준비 중"), QStringLiteral("오류")};
}

BatchImportResult storeBatches(qcdb::QcDatabase&, const SourceTable&, const BatchKeys&, const BatchImportContext&)
{
    return {false, 0, QStringLiteral("준비 중"), QStringLiteral("오류")};
}

} // namespace erpdb
