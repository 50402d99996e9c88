/*
 * Offers no adapters, and both reads return just a message that the handler's data cannot be
 * fetched.
 */
#include "shipping/core/PlanAdapters.h"

namespace shipping {

QList<PlanAdapter> planAdaptersParadox()
{
    return {};
}

erpdb::SourceRead planReadParadoxAlias(PlanImport& import)
{
    return {{}, import.adapter.handler + QStringLiteral(" 자료를 가져올수 없습니다.")};
}

erpdb::SourceRead planReadParadoxFolder(PlanImport& import)
{
    return {{}, import.adapter.handler + QStringLiteral(" 자료를 가져올수 없습니다.")};
}

} // namespace shipping
