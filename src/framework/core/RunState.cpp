/*
 * Holds the shared folder paths and login values as globals and derives the folders from one base
 * folder. RunState_SetExePath has to run before RunState_SetFolders, which only joins names onto
 * ExePath.
 */
#include "framework/core/RunState.h"

#include <QDir>

QString ExePath;
QString ReportPath;
QString XmlPath;
QString IniPath;
QString TempIniPath;
QString TempDataPath;
QString BuMunCode;
QString SubsiteCd;
QString SubsiteNm;
QString SubsiteNmNoSpace;
QString SubsiteAddr;
QString SubsiteTel;
QString LocalComputerName;
QString CurrentDataSource;

QString RunState_DataFolder(const QString& executableDir)
{
    const QString home = qEnvironmentVariable("QC_HOME");
    QString path = QDir::fromNativeSeparators(home.isEmpty() ? executableDir : QDir(home).absolutePath());
    // The folder names are appended without a separator, so the base has to end in one: "/data"
    // becomes "/data/" and then "/data/INI/".
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

void RunState_SetExePath(const QString& executableDir)
{
    ExePath = RunState_DataFolder(executableDir);
}

void RunState_SetFolders()
{
    ReportPath = ExePath + "Report/";
    XmlPath = ExePath + "WXML/";
    IniPath = ExePath + "INI/";
    TempIniPath = ExePath + "TEMP_INI/";
    TempDataPath = ExePath + "TEMPDATA/";
}
