// Stand-in of the emergency copy until its service lands (removed at merge): every entry finds the copy switched off.
#include "shipping/register/core/EmergencyCopy.h"

namespace shipping {

// The status and message texts are fixed literals, so they need no database and read the same
// whatever the copy entries return.
QString emergencySavingStatus() { return QStringLiteral("응급db에 저장중입니다!"); }
QString emergencyDeletingStatus() { return QStringLiteral("응급용db 삭제중입니다!"); }
QString emergencySavedStatus() { return QStringLiteral("응급db에 저장완료되었습니다!"); }
QString emergencyFailedMessage() { return QStringLiteral("응급db연결이 되지않았습니다"); }
QString emergencyCaption() { return QStringLiteral("자료저장"); }
QString emergencyOptionName() { return QStringLiteral("응급용DB정보"); }

// Touches neither the database nor the progress callback: the value-initialised result is the
// whole outcome, so a caller gets no progress text and has only the default fields of
// EmergencyResult to go by. The three entries below answer the same way.
EmergencyResult Emergency_CopyDesign(qcdb::QcDatabase&, const EmergencySite&, const QString&, const EmergencyProgress&)
{
    return {};
}
EmergencyResult Emergency_CopyDesignTransfer(qcdb::QcDatabase&, const EmergencySite&, const QString&,
                                             const EmergencyProgress&)
{
    return {};
}
EmergencyResult Emergency_CopyAdmixtures(qcdb::QcDatabase&, const EmergencySite&, const QString&,
                                         const EmergencyProgress&)
{
    return {};
}
EmergencyResult Emergency_DeleteDesign(qcdb::QcDatabase&, const EmergencySite&, const QString&,
                                       const EmergencyProgress&)
{
    return {};
}

} // namespace shipping
