#pragma once

#include <QString>
#include <functional>

namespace qcdb {
class QcDatabase;
struct ConnectionInfo;
} // namespace qcdb

// The emergency copy of the ERP register of specified mixes: a second database, named by the ERP common option
// "응급용DB정보" (server;port;database), that every form changing the register keeps in step for the one design number
// it has just changed. The design number's rows are read from the ERP and replaced on the emergency side in one
// transaction over a second connection, so a failed insert leaves the emergency rows as they were. The ERP rows are
// only read: whatever happens on the emergency side, the ERP save stands.
namespace shipping {

// The rows an entry touches: the form's department, its site code and the product kind (3 "레미콘").
struct EmergencySite
{
    QString department; // 부문코드
    QString site;       // SUBSITE_CD
    int productKind = 3;
};

// The emergency database named by the option; blank when the option is (the copy is switched off).
struct EmergencyTarget
{
    QString server;
    int port = 0;
    QString database;
    bool isBlank() const { return server.isEmpty() && database.isEmpty(); }
};

// How a run ended. `status` is what the form's status panel shows afterwards (empty: cleared); `message` is the
// message the form shows once when the run failed (caption emergencyCaption()), `detail` the driver's text.
struct EmergencyResult
{
    enum class Outcome { Off, Done, Failed };
    Outcome outcome = Outcome::Off;
    QString status;
    QString message;
    QString detail;
    bool failed() const { return outcome == Outcome::Failed; }
    bool ran() const { return outcome != Outcome::Off; }
};

// Called with the running status ("응급db에 저장중입니다!", "응급용db 삭제중입니다!") before the connection is tried,
// so that the form shows it and disables its close button; the form clears / re-enables from the result.
using EmergencyProgress = std::function<void(const QString& status)>;

QString emergencySavingStatus();   // "응급db에 저장중입니다!"
QString emergencyDeletingStatus(); // "응급용db 삭제중입니다!"
QString emergencySavedStatus();    // "응급db에 저장완료되었습니다!"
QString emergencyFailedMessage();  // "응급db연결이 되지않았습니다"
QString emergencyCaption();        // "자료저장"

// The option's name, and its value for the department (created blank when the department has none).
QString emergencyOptionName(); // "응급용DB정보"
EmergencyTarget emergencyTarget(qcdb::QcDatabase& erp, const QString& department);
// Splits "server;port;database".
EmergencyTarget parseEmergencyTarget(const QString& optionValue);
// The connection string of the emergency database: the ERP connection's provider and login with the target's
// server, port and database (ODBC through the ERP's driver, FreeTDS at a plant; PostgreSQL; a SQLite ERP takes the
// database item as the file).
QString emergencyConnectionString(const qcdb::ConnectionInfo& erp, const EmergencyTarget& target);

// The entries. Each reads the option itself; a blank option does nothing (Outcome::Off, nothing to show).
// Header, detail rows (with AIR_GM) and ranges of the design number; adds missing columns on the emergency side.
EmergencyResult Emergency_CopyDesign(qcdb::QcDatabase& erp, const EmergencySite& at, const QString& designNo,
                                     const EmergencyProgress& progress = {});
// The transfer dialog's copy: as Emergency_CopyDesign without AIR_GM and without adding columns.
EmergencyResult Emergency_CopyDesignTransfer(qcdb::QcDatabase& erp, const EmergencySite& at, const QString& designNo,
                                             const EmergencyProgress& progress = {});
// The ranges (혼화재료등록) of the design number; adds 시멘트종류1/2 when missing.
EmergencyResult Emergency_CopyAdmixtures(qcdb::QcDatabase& erp, const EmergencySite& at, const QString& designNo,
                                         const EmergencyProgress& progress = {});
// Removes the design number's detail rows, header and ranges from the emergency side.
EmergencyResult Emergency_DeleteDesign(qcdb::QcDatabase& erp, const EmergencySite& at, const QString& designNo,
                                       const EmergencyProgress& progress = {});

} // namespace shipping
