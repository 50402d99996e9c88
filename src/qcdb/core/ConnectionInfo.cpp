#include "qcdb/core/ConnectionInfo.h"

#include <QStringList>

namespace qcdb {

QString connectionValue(const QString& text, const QString& key)
{
    const QStringList parts = text.split(';');
    for (const QString& part : parts) {
        const int eq = part.indexOf('=');
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

QString withConnectionValue(const QString& text, const QString& key, const QString& value)
{
    QStringList parts = text.split(';', Qt::SkipEmptyParts);
    bool found = false;
    for (QString& part : parts) {
        const int eq = part.indexOf('=');
        if (eq >= 0 && part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            part = key + "=" + value;
            found = true;
        }
    }
    if (!found)
        parts << key + "=" + value;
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
        return "Provider=SQLite;Data Source=" + host;
    return QString("Provider=PostgreSQL;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=%5")
        .arg(host)
        .arg(port)
        .arg(database, user, password);
}

} // namespace qcdb
