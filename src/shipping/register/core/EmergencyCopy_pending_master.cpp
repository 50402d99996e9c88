// Stand-ins for the emergency copy's entries the register form calls, until the service lands (dropped then): the
// emergency copy counts as switched off.
#include "shipping/register/core/EmergencyCopy.h"

namespace shipping {

QString emergencyCaption()
{
    return QStringLiteral("자료저장");
}

EmergencyResult Emergency_DeleteDesign(qcdb::QcDatabase&, const EmergencySite&, const QString&,
                                       const EmergencyProgress&)
{
    return EmergencyResult{};
}

} // namespace shipping
