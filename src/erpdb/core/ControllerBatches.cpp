#include "erpdb/core/BatchSource.h"

namespace erpdb {

QString controllerStatement(const QString&, ControllerRead)
{
    return {};
}

SourceRead readControllerBatches(const ControllerFile&, const BatchKeys&, ControllerRead)
{
    SourceRead r;
    r.message = QStringLiteral("준비 중");
    return r;
}

} // namespace erpdb
