/*
 * Looks up named connection strings in an INI file and can replace the Data Source of one of them.
 * Nothing is cached: a lookup reads the file afresh through readLines, which tags each line with
 * the section it stands in, and the helpers above the class methods then pick section, key and
 * value out of the raw line. Because the raw lines are kept, setDataSource can change one and
 * write the others back in their old order, comments included.
 */
#include "qcdb/core/DbAlias.h"

#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/PrivateFile.h"

#include <QFile>

namespace qcdb {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// "[name]" gives name; any other line gives a null text.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith('[') && t.endsWith(']'))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool isComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(';') || t.startsWith('#');
}

// The key of a "key=value" line (empty for a comment or a line without '=').
QString keyOf(const QString& line)
{
    if (isComment(line))
        return {};
    // The first '=' ends the key, so "Connection=Provider=SQLite" has the key "Connection" and the
    // value "Provider=SQLite".
    const int eq = line.indexOf('=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

// Expects a line for which keyOf found a key; without an '=' the whole line would come back as the
// value.
QString valueOf(const QString& line)
{
    return line.mid(line.indexOf('=') + 1).trimmed();
}

} // namespace

DbAliasFile::DbAliasFile(QString path) : m_path(std::move(path)) {}

// "C:/qc/INI" and "C:/qc/INI/" give the same path. An empty folder gives the bare file name,
// without a leading slash that would point at the root.
QString dbAliasPath(const QString& iniFolder)
{
    QString folder = iniFolder;
    if (!folder.isEmpty() && !folder.endsWith('/') && !folder.endsWith('\\'))
        folder += '/';
    return folder + QStringLiteral("DBALIAS.ini");
}

QList<DbAliasFile::Line> DbAliasFile::readLines() const
{
    QList<Line> lines;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace("\r\n", "\n");
    // Lines ahead of the first section header carry an empty section name.
    QString section;
    for (const QString& line : text.split('\n')) {
        const QString s = sectionOf(line);
        if (!s.isNull())
            section = s;
        lines.append(Line{section, line});
    }
    // "a\nb\n" splits into "a", "b" and an empty text. Since setDataSource adds a line break at
    // the end, keeping the empty text would lengthen the file by a blank line at each save.
    if (!lines.isEmpty() && lines.last().text.isEmpty())
        lines.removeLast(); // the final line break
    return lines;
}

QStringList DbAliasFile::names() const
{
    QStringList out;
    for (const Line& l : readLines()) {
        const QString s = sectionOf(l.text);
        if (!s.isNull() && !out.contains(s, Qt::CaseInsensitive))
            out << s;
    }
    return out;
}

bool DbAliasFile::exists(const QString& alias) const
{
    return names().contains(alias.trimmed(), Qt::CaseInsensitive);
}

QString DbAliasFile::connection(const QString& alias) const
{
    for (const Line& l : readLines())
        if (sameName(l.section, alias) && sameName(keyOf(l.text), QStringLiteral("Connection")))
            return valueOf(l.text);
    return {};
}

bool DbAliasFile::isParadoxFolder(const QString& alias) const
{
    return sameName(connectionValue(connection(alias), QStringLiteral("Provider")), QStringLiteral("Paradox"));
}

QString DbAliasFile::paradoxFolder(const QString& alias) const
{
    const QString text = connection(alias);
    if (!sameName(connectionValue(text, QStringLiteral("Provider")), QStringLiteral("Paradox")))
        return {};
    return connectionValue(text, QStringLiteral("Data Source"));
}

bool DbAliasFile::setDataSource(const QString& alias, const QString& dataSource, QString* error)
{
    // A file that cannot be opened gives no lines, so it ends in the missing-alias message below
    // and nothing is written.
    QList<Line> lines = readLines();
    bool done = false;
    for (Line& l : lines) {
        // Stops at the first Connection line of the alias, the same one that connection() returns.
        if (!sameName(l.section, alias) || !sameName(keyOf(l.text), QStringLiteral("Connection")))
            continue;
        l.text = keyOf(l.text) + "=" + withConnectionValue(valueOf(l.text), QStringLiteral("Data Source"), dataSource);
        done = true;
        break;
    }
    if (!done) {
        if (error)
            *error = QStringLiteral("%1 별칭이 설정되어 있지 않습니다. (%2)").arg(alias, m_path);
        return false;
    }
    QStringList out;
    for (const Line& l : lines)
        out << l.text;
    // The file holds the logins of the outside databases: only its owner may read it.
    QString why;
    if (!writeOwnerOnlyFile(m_path, (out.join('\n') + '\n').toUtf8(), &why)) {
        if (error)
            *error = QStringLiteral("%1 파일을 저장할 수 없습니다: %2").arg(m_path, why);
        return false;
    }
    return true;
}

} // namespace qcdb
