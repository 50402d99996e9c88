#include "qcdb/core/ConnectionInfo.h"

#include <QStringList>

namespace qcdb {

namespace {

struct Entry
{
    QString key;
    QString value;
};

// The entries of a "key=value;key=value" text. A value may be enclosed in double or single quotes, and then holds
// ';' and '=' as they are; the enclosing quote is written twice inside it. An unquoted value ends at the next ';'.
QList<Entry> entries(const QString& text)
{
    QList<Entry> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (text[i] == ';' || text[i].isSpace()))
            ++i;
        if (i >= n)
            break;
        const qsizetype eq = text.indexOf('=', i);
        const qsizetype semi = text.indexOf(';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) { // a part without '=' is skipped
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        Entry e{text.mid(i, eq - i).trimmed(), {}};
        i = eq + 1;
        while (i < n && text[i].isSpace() && text[i] != ';')
            ++i;
        if (i < n && (text[i] == '"' || text[i] == '\'')) {
            const QChar quote = text[i++];
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        e.value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                e.value += text[i++];
            }
            const qsizetype end = text.indexOf(';', i);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(';', i);
            e.value = text.mid(i, (end < 0 ? n : end) - i).trimmed();
            i = end < 0 ? n : end + 1;
        }
        out << e;
    }
    return out;
}

// A value as a connection string must carry it: quoted when it holds ';', a quote at its start or blanks at its ends.
QString quoted(const QString& value)
{
    const bool plain =
        !value.contains(';') && !value.startsWith('"') && !value.startsWith('\'') && value.trimmed() == value;
    if (plain)
        return value;
    if (value.contains('"') && !value.contains('\''))
        return "'" + value + "'";
    return "\"" + QString(value).replace("\"", "\"\"") + "\"";
}

} // namespace

QString connectionValue(const QString& text, const QString& key)
{
    for (const Entry& e : entries(text)) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.value;
    }
    return {};
}

QString withConnectionValue(const QString& text, const QString& key, const QString& value)
{
    QStringList parts;
    bool found = false;
    for (const Entry& e : entries(text)) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            parts << key + "=" + quoted(value);
            found = true;
        } else {
            parts << e.key + "=" + quoted(e.value);
        }
    }
    if (!found)
        parts << key + "=" + quoted(value);
    return parts.join(';');
}

bool ConnectionInfo::parse(const QString& text, ConnectionInfo* out, QString* error)
{
    ConnectionInfo info;
    const QString provider = connectionValue(text, "Provider");
    const QString source = connectionValue(text, "Data Source");
    if (provider.compare("SQLite", Qt::CaseInsensitive) == 0) {
        info.backend = Backend::SQLite;
        info.host = source;
        if (info.host.isEmpty()) {
            if (error)
                *error = QStringLiteral("데이타베이스 파일이 지정되지 않았습니다.");
            return false;
        }
    } else if (provider.compare("PostgreSQL", Qt::CaseInsensitive) == 0) {
        info.backend = Backend::PostgreSQL;
        const int comma = source.indexOf(',');
        info.host = comma < 0 ? source : source.left(comma).trimmed();
        if (comma >= 0)
            info.port = source.mid(comma + 1).trimmed().toInt();
        if (info.port <= 0)
            info.port = 5432;
        info.database = connectionValue(text, "Initial Catalog");
        info.user = connectionValue(text, "User ID");
        info.password = connectionValue(text, "Password");
    } else {
        if (error)
            *error = QStringLiteral(
                         "지원하지 않는 데이타베이스 제공자입니다: %1 (SQLite 또는 PostgreSQL만 사용할 수 있습니다)")
                         .arg(provider.isEmpty() ? QStringLiteral("(없음)") : provider);
        return false;
    }
    *out = info;
    return true;
}

QString ConnectionInfo::toString() const
{
    if (backend == Backend::SQLite)
        return "Provider=SQLite;Data Source=" + quoted(host);
    return "Provider=PostgreSQL;Data Source=" + quoted(host + "," + QString::number(port)) +
           ";Initial Catalog=" + quoted(database) + ";User ID=" + quoted(user) + ";Password=" + quoted(password);
}

} // namespace qcdb
