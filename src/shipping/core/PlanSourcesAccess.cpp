/*
 * Offers no adapters, and answers a read with a message naming the handler.
 */
#include "shipping/core/PlanAdapters.h"

namespace shipping {

QList<PlanAdapter> planAdaptersAccess()
{
    return {};
}

erpdb::SourceRead planReadAccess(PlanImport& import)
{
    return {{}, import.adapter.handler + QStringLiteral(" 자료를 가져올수 없습니다.")};
}

} // namespace shipping
