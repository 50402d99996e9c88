/*
 * Loads one section of an ini file into a map, writes single keys back and turns Windows paths
 * into paths of this machine. load comes first: it fills the value and drive maps that value, has
 * and localPath read, and keeps the file name that write needs. write updates the map as well as
 * the file, so a later value call sees the change without another load.
 */
#include "shipping/dayplan/core/PlanSettings.h"

#include "framework/core/RunState.h"
#include "qcdb/core/IniFile.h"

#include <QFileInfo>

namespace shipping {

QString PlanSettings::section()
{
    return QStringLiteral("예정데이타경로");
}

QString PlanSettings::driveSection()
{
    return QStringLiteral("드라이브");
}

QString PlanSettings::defaultFileName()
{
    return IniPath + QStringLiteral("출하예정경로.ini");
}

PlanSettings PlanSettings::load(const QString& fileName, const QList<PlanSettingDefault>& defaults, QString* message)
{
    PlanSettings s;
    s.m_fileName = fileName;
    IniFile ini(fileName);
    if (!QFileInfo::exists(fileName) && !defaults.isEmpty()) {
        // A new file: the adapter's defaults, all of them, so the site finds every key it may have to fill in.
        bool written = true;
        // The write stands left of && so that it runs for each default even after one has failed;
        // written only remembers whether all of them succeeded.
        for (const PlanSettingDefault& d : defaults) {
            s.m_values.insert(d.key, d.value);
            written = ini.writeString(section(), d.key, d.value) && written;
        }
        s.m_created = written;
        if (!written && message)
            *message = fileName + QStringLiteral(" 파일을 만들수 없습니다.");
    } else if (QFileInfo::exists(fileName)) {
        for (const QString& key : ini.keys(section()))
            s.m_values.insert(key, ini.readString(section(), key));
        // A key that is present but empty counts as held, so its read default does not replace it.
        for (const PlanSettingDefault& d : defaults) {
            if (d.readDefault && !s.has(d.key))
                s.m_values.insert(d.key, d.value);
        }
    }
    // Drives are read for a new and an existing file alike. Only the key's first letter counts, so
    // "z:" and "Z" both become "Z".
    for (const QString& key : ini.keys(driveSection())) {
        const QString folder = ini.readString(driveSection(), key).trimmed();
        if (!key.trimmed().isEmpty() && !folder.isEmpty())
            s.m_drives.insert(key.trimmed().left(1).toUpper(), folder);
    }
    return s;
}

bool PlanSettings::has(const QString& key) const
{
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (QString::compare(it.key(), key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString PlanSettings::value(const QString& key) const
{
    const auto exact = m_values.constFind(key);
    if (exact != m_values.cend())
        return exact.value();
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (QString::compare(it.key(), key, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

bool PlanSettings::write(const QString& key, const QString& value)
{
    // The spelling already in the map is reused, so writing "dbalias" over "DbAlias" adds no
    // second key.
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        if (QString::compare(it.key(), key, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return IniFile(m_fileName).writeString(section(), it.key(), value);
        }
    }
    m_values.insert(key, value);
    return IniFile(m_fileName).writeString(section(), key, value);
}

QString PlanSettings::localPath(const QString& windowsPath) const
{
    QString path = windowsPath;
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter()) {
        const auto drive = m_drives.constFind(path.left(1).toUpper());
        if (drive != m_drives.cend()) {
            // With Z = "/mnt/plant/", "z:\tship\qc\" splits into "/mnt/plant" and "\tship\qc\" and
            // ends as "/mnt/plant/tship/qc/"; "z:data" gains the missing slash and ends as
            // "/mnt/plant/data".
            QString folder = drive.value();
            folder.replace(u'\\', u'/');
            if (folder.endsWith(u'/'))
                folder.chop(1);
            QString rest = path.mid(2);
            if (!rest.startsWith(u'\\') && !rest.startsWith(u'/'))
                rest.prepend(u'/');
            path = folder + rest;
        }
    }
    path.replace(u'\\', u'/');
    return path;
}

} // namespace shipping
