#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// An INI file of the program: text in code page 949, "[section]" lines and "key=value" lines, sections and keys in
// Korean kept exactly as written (no escaping of ordinary texts, unlike QSettings). Every text reads back as it was
// written: what would change the file's lines (a line break in a value, '=' in a key, a "[…]" line) is written as a
// character reference and read back. Sections and keys are compared without ASCII case,
// as Windows does. Every write goes to disk at once, atomically; a file that does not exist reads as defaults.
class IniFile
{
public:
    explicit IniFile(const QString& fileName);

    const QString& fileName() const { return m_fileName; }
    QString readString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue = false) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Writes return false when the file cannot be written (the old file stays as it was).
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    // Settings that belong together reach the disk together: after holdWrites() the writes change only what is read
    // back here, and commit() writes them in one go, all or none (false when the file cannot be written: the old file
    // stays whole). Writing goes on at once again after the commit.
    void holdWrites() { m_held = true; }
    bool commit();

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    void load();
    bool save() const;
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    bool store() const { return m_held || save(); }

    QString m_fileName;
    QList<Section> m_sections;
    bool m_held = false;
};
