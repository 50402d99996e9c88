#pragma once

#include "qcdb/core/RowSet.h"

#include <QString>

class Report;
namespace qcdb {
class QcDatabase;
}

// Registers the procedures of the print layouts (QMS_PR_INS_01_SP). Start-up and tests call it once.
void registerReportProcedures();

// The QM_PR row of a layout for the department and site. A layout printed for the first time has no row: its name
// is registered in QMS_PR and a row is created (title = the layout name, no approval box, no stamp) and read.
qcdb::RowSet readPrintLayout(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& printNm);

// Number of approval boxes of a layout value: the digits at its start after blanks, 0 without digits. The layout
// has five box titles, so the count is limited to 0..5.
int approvalBoxCount(const QString& decideCount);

// Printer settings of PR.INI.
struct PrIniSettings
{
    QString printer;      // empty: the default printer
    double topMm = 25;    // 0, missing or not a number gives 25
    double leftMm = 25;   // likewise
    QString paper = "A4"; // a value that reads "LETTER" in capitals stays as written, anything else is "A4"
    double rightMm = 0;   // always
    double bottomMm = 20; // always
};
PrIniSettings readPrIni(const QString& fileName);

// Prepares a report loaded from a template for printing with the site's layout on the database and PR.INI file given:
// title, approval box, form number and size, site name, the site's stamp on external reports, paper, margins and
// printer. Scope "ALL" (any case) shows the approval box on every page, anything else on the first page only.
// Database errors are thrown (qcdb::DbError). (framework/SitePrintSettings.h applies them for the program's
// own database and INI folder.)
void Report_ApplyPrintSettings(Report& report, qcdb::QcDatabase& db, const QString& prIniFile, const QString& buMunCode,
                               const QString& subsiteCd, const QString& printNm, const QString& scope = QString());
