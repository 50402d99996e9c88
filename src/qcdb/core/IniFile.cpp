/*
 * Reads an INI file into a list of sections with their key and value pairs, answers lookups from
 * that list and writes the list back as a whole. Sections and keys keep their order and are found
 * without regard to case. Comments, blank lines and lines without '=' are not taken into the list,
 * so a save does not write them. The write and delete methods change the list first and then call
 * store().
 */
#include "qcdb/core/IniFile.h"

#include "qcdb/core/Cp949.h"
#include "qcdb/core/PrivateFile.h"
#include "qcdb/core/SaveDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// What the file's line structure would change is written as a character reference of the save documents'
// kind ("&#x<hex>;"), which the reader turns back: in every text a line break, any other control character and a
// character code page 949 lacks; in a key also '=', a leading ';' or '[' and blanks at either end (the reader trims
// keys); in a section name also ']'. Ordinary texts, Windows paths included, are written as they are.
QString reference(QChar c)
{
    // '=' is 0x3D and becomes "&#x3D;"; a line feed becomes "&#xA;".
    return QStringLiteral("&#x") + QString::number(c.unicode(), 16).toUpper() + QChar(u';');
}

QString encodeValue(const QString& value)
{
    // A save document keeps a line feed as it is; a line of the file cannot.
    return qcdb::encodeSaveValue(value).replace(QChar(u'\n'), reference(QChar(u'\n')));
}

QString encodeKey(const QString& key)
{
    // The key " a=b" comes out as "&#x20;a&#x3D;b": first the '=' is replaced, then the leading
    // blank. References contain neither '=' nor ']', so a later replacement leaves earlier ones
    // whole.
    QString e = encodeValue(key);
    e.replace(QChar(u'='), reference(QChar(u'=')));
    if (e.startsWith(u';') || e.startsWith(u'['))
        e.replace(0, 1, reference(e[0]));
    qsizetype lead = 0;
    while (lead < e.size() && e[lead].isSpace())
        ++lead;
    qsizetype trail = 0;
    // The limit leaves out the blanks already counted in lead, so a key of blanks alone is not
    // written twice.
    while (trail < e.size() - lead && e[e.size() - 1 - trail].isSpace())
        ++trail;
    QString out;
    for (qsizetype i = 0; i < lead; ++i)
        out += reference(e[i]);
    out += e.mid(lead, e.size() - lead - trail);
    for (qsizetype i = e.size() - trail; i < e.size(); ++i)
        out += reference(e[i]);
    return out;
}

QString encodeSection(const QString& section)
{
    QString e = encodeKey(section);
    e.replace(QChar(u']'), reference(QChar(u']')));
    return e;
}

} // namespace

IniFile::IniFile(const QString& fileName) : m_fileName(fileName)
{
    load();
}

void IniFile::load()
{
    // Cleared before the file is opened, so a missing or unreadable file leaves an empty list, not
    // the former one.
    m_sections.clear();
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = f.readAll();
    QString text;
    // The UTF-8 mark decides the encoding on reading alone; save() writes code page 949 without a
    // mark, whatever the file was before.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = qcdb::fromCp949(bytes);
    Section* current = nullptr;
    const QStringList lines = text.split('\n');
    for (QString line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';'))
            continue;
        if (t.startsWith('[') && t.endsWith(']')) {
            const QString name = qcdb::decodeSaveValue(t.mid(1, t.size() - 2));
            // A header that comes up again continues the section already in the list, so names
            // stay unique without regard to case. The pointer is set anew after an append, because
            // the list may have moved its elements.
            current = findSection(name);
            if (!current) {
                m_sections.append(Section{name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        // The first '=' separates key and value, so a value may contain more of them. The key is
        // trimmed but the value is not: "A= b" gives " b". A repeated key stays as a second entry,
        // while readString and writeString use the first.
        const int eq = line.indexOf('=');
        if (!current || eq < 0)
            continue;
        current->entries.append(
            {qcdb::decodeSaveValue(line.left(eq).trimmed()), qcdb::decodeSaveValue(line.mid(eq + 1))});
    }
}

bool IniFile::save() const
{
    QString text;
    bool holdsPassword = false;
    for (const Section& s : m_sections) {
        text += "[" + encodeSection(s.name) + "]\r\n";
        for (const auto& [k, v] : s.entries) {
            text += encodeKey(k) + "=" + encodeValue(v) + "\r\n";
            // One key with a secret name is enough to make the whole file owner-only, even if its
            // value is empty.
            holdsPassword = holdsPassword || qcdb::isSecretName(k);
        }
        text += "\r\n";
    }
    // Opening a file for writing does not create its folder.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    // A settings file with a login in it (the file server's, a controller's, the shipping databases') is for its
    // owner's eyes only.
    if (holdsPassword)
        return qcdb::writeOwnerOnlyFile(m_fileName, qcdb::toCp949(text));
    // The text goes to a temporary file that takes the place of the old one at commit(), so a
    // failed open or write leaves the old settings as they were.
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = qcdb::toCp949(text);
    if (f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

// m_held is cleared whether or not the save then succeeds.
bool IniFile::commit()
{
    m_held = false;
    return save();
}

// The pointer leads into m_sections and must not be used after a section is added or removed.
IniFile::Section* IniFile::findSection(const QString& name)
{
    for (Section& s : m_sections) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    return const_cast<IniFile*>(this)->findSection(name);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (const Section* s = findSection(section)) {
        for (const auto& [k, v] : s->entries) {
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return v;
        }
    }
    return defaultValue;
}

// "0x1F" gives 31 and " 12 " gives 12. Text that is no whole number, such as "12a", or a number
// too large for an int gives the default.
int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const QString v = readString(section, key).trimmed();
    int n = v.startsWith("0x", Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16) : v.toInt(&ok);
    return ok ? n : defaultValue;
}

// Any number other than 0 counts as true. A word such as "True" is not a number, so it gives the
// default.
bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// Tells a key with an empty value from one that is absent, which readString with an empty default
// cannot.
bool IniFile::valueExists(const QString& section, const QString& key) const
{
    if (const Section* s = findSection(section)) {
        for (const auto& entry : s->entries) {
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section& s : m_sections)
        out << s.name;
    return out;
}

// A key that the file repeats is listed as often as it occurs; an unknown section gives an empty
// list.
QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    if (const Section* s = findSection(section)) {
        for (const auto& entry : s->entries)
            out << entry.first;
    }
    return out;
}

// An existing entry keeps its place and the spelling of its key, and only the value changes. A new
// section or key goes to the end.
bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(section);
    if (!s) {
        m_sections.append(Section{section, {}});
        s = &m_sections.last();
    }
    bool found = false;
    for (auto& entry : s->entries) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            found = true;
            break;
        }
    }
    if (!found)
        s->entries.append({key, value});
    return store();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

// A section that does not exist counts as success, and store() is not called for it. Names are
// unique in the list, so the search can end at the first match.
bool IniFile::eraseSection(const QString& section)
{
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.removeAt(i);
            return store();
        }
    }
    return true;
}

// Removes the first entry of that name; the section stays even when it has no keys left. As in
// eraseSection, having nothing to delete gives true.
bool IniFile::deleteKey(const QString& section, const QString& key)
{
    if (Section* s = findSection(section)) {
        for (int i = 0; i < s->entries.size(); ++i) {
            if (s->entries[i].first.compare(key, Qt::CaseInsensitive) == 0) {
                s->entries.removeAt(i);
                return store();
            }
        }
    }
    return true;
}
