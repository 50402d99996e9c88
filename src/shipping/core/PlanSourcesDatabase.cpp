/*
 * Offers no adapters; the reads for an alias, SQL Server and Firebird each return only a message
 * that the handler's data cannot be fetched.
 */
#include "shipping/core/PlanAdapters.h"

namespace shipping {

QList<PlanAdapter> planAdaptersDatabase()
{
    return {};
}

erpdb::SourceRead planReadAliasDatabase(PlanImport& import)
{
    return {{}, import.adapter.handler + QStringLiteral(" 자료를 가져올수 없습니다.")};
}

erpdb::SourceRead planReadSqlServer(PlanImport& import)
{
    return {{}, import.adapter.handler + QStringLiteral(" 자료를 가져올수 없습니다.")};
}

erpdb::SourceRead planReadFirebird(PlanImport& import)
{
    return {{}, import.adapter.handler + QStringLiteral(" 자료를 가져올수 없습니다.")};
}

} // namespace shipping
