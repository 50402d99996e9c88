#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The site's settings of its shipping adapter: INI/출하예정경로.ini, section 예정데이타경로. An adapter reads the file
// when it exists and writes its own defaults into a new file when it does not: the file decides, not the key, so a
// file another adapter wrote is read as it is and a key this adapter needs then reads as empty (or as its read
// default). No default holds a login, host, catalog or database path: those stay empty until the site sets them.
//
// The vendors' programs name Windows folders ("z:\tship\qc\"); section 드라이브 of the same file maps a drive letter
// to a folder of this machine (key "Z" = "/mnt/plant"), so a default folder stays as the vendor wrote it.
namespace shipping {

// One key an adapter needs: its value written into a new file, and whether that value is also what the read gives
// when the file exists but lacks the key.
struct PlanSettingDefault
{
    QString key;
    QString value;
    bool readDefault = false;
};

class PlanSettings
{
public:
    static QString section();      // "예정데이타경로"
    static QString driveSection(); // "드라이브"
    // IniPath + "출하예정경로.ini".
    static QString defaultFileName();

    // Reads the file, or writes the defaults into a new one and takes them (an adapter without keys leaves a missing
    // file missing). False with a Korean message naming the
    // file when a new file cannot be written (the values are then the defaults all the same).
    static PlanSettings load(const QString& fileName, const QList<PlanSettingDefault>& defaults,
                             QString* message = nullptr);

    const QString& fileName() const { return m_fileName; }
    // True when this load wrote the file.
    bool created() const { return m_created; }
    // The key's value; empty for a key the file lacks (unless its read default applies).
    QString value(const QString& key) const;
    // Whether the file holds the key (a key written empty counts).
    bool has(const QString& key) const;
    // Writes one key back (the value is taken at once); false when the file cannot be written.
    bool write(const QString& key, const QString& value);

    // The folder or file of this machine that a vendor's Windows path stands for: a leading drive letter replaced by
    // its folder of section 드라이브 (when the file maps it), every backslash by "/". A path without a mapped drive
    // comes back with its separators turned and nothing else.
    QString localPath(const QString& windowsPath) const;

private:
    QString m_fileName;
    QMap<QString, QString> m_values; // keys as written in the file (lookup ignores ASCII case)
    QMap<QString, QString> m_drives; // upper-case drive letter -> folder
    bool m_created = false;
};

} // namespace shipping
