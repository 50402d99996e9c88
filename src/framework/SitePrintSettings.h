#pragma once

#include "report/core/PrintSettings.h"

// Report_ApplyPrintSettings for the program's own QC database (the data module's) and PR.INI in its INI folder.
// Without an open database it throws qcdb::DbError, as a database error would. (In the framework's widget library,
// the one that links the report engine.)
void Report_ApplyPrintSettings(Report& report, const QString& buMunCode, const QString& subsiteCd,
                               const QString& printNm, const QString& scope = QString());
