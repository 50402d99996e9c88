#pragma once

#include <QString>

// The demo site's batching controller: its SQLite file with three closed days, and the transfer settings that point
// the batch import at it.
namespace erpdb {

// Writes folder + "bpprod.sqlite" when it is missing, and "배합비전송기준.ini" in the INI folder (section "전송기준A":
// 전송경로 the folder, DbFileName "bpprod.sqlite") when that file is missing; a site's own files are never replaced.
// False and the reason in *error when a file cannot be written.
bool demoController_Place(const QString& folder, const QString& iniFolder, QString* error);

} // namespace erpdb
