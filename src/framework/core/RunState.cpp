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

void RunState_SetExePath(const QString& executableDir)
{
    const QString home = qEnvironmentVariable("QC_HOME");
    QString path = QDir::fromNativeSeparators(home.isEmpty() ? executableDir : QDir(home).absolutePath());
    if (!path.endsWith('/'))
        path += '/';
    ExePath = path;
}

void RunState_SetFolders()
{
    ReportPath = ExePath + "Report/";
    XmlPath = ExePath + "WXML/";
    IniPath = ExePath + "INI/";
    TempIniPath = ExePath + "TEMP_INI/";
    TempDataPath = ExePath + "TEMPDATA/";
}
