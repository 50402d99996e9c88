#pragma once

#include <QString>

// Run-time state that every form reads: the program's folders (with a trailing '/') and the department and site of
// the current login.
extern QString ExePath;
extern QString ReportPath;
extern QString XmlPath;
extern QString IniPath;
extern QString TempIniPath;
extern QString TempDataPath;
extern QString BuMunCode;
extern QString SubsiteCd;
extern QString SubsiteNm;
extern QString SubsiteNmNoSpace;
extern QString SubsiteAddr;
extern QString SubsiteTel;
extern QString LocalComputerName;
// The name of the data source of the current login, as the data-source list names it (empty before a login).
extern QString CurrentDataSource;

// The data folder: the folder named by QC_HOME when that is set, else the executable's folder (ending in "/").
QString RunState_DataFolder(const QString& executableDir);
// Sets ExePath: the folder named by QC_HOME when that is set, else the executable's folder.
void RunState_SetExePath(const QString& executableDir);
// Sets the folder paths derived from ExePath.
void RunState_SetFolders();
