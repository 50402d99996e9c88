/*
 * Passes the call on to the Report_ApplyPrintSettings overload that takes a database and an INI
 * file, supplying the data module's connection and PR.INI.
 */
#include "framework/SitePrintSettings.h"

#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"

void Report_ApplyPrintSettings(Report& report, const QString& buMunCode, const QString& subsiteCd,
                               const QString& printNm, const QString& scope)
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->QC_Database)
        throw qcdb::DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다!"));
    // IniPath is joined without a separator, so it has to end with one.
    Report_ApplyPrintSettings(report, *dm->QC_Database, IniPath + "PR.INI", buMunCode, subsiteCd, printNm, scope);
}
