// Stand-ins for the look-up catalogue's two functions until the catalogue itself is merged; delete this file then.
// Every name derives no key, so a look-up reports success and does nothing.
#include "shipping/erpgrid/core/LookupCatalogue.h"

namespace erpgrid {

std::optional<QString> lookupKeyDerive(const QString&, const LookupContext&)
{
    return std::nullopt;
}

CatalogueHit lookupCatalogueFind(const QString&, const LookupContext&)
{
    return {};
}

} // namespace erpgrid
