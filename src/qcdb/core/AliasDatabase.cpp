#include "qcdb/core/AliasDatabase.h"

#include "qcdb/core/DbAlias.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"

namespace qcdb {

AliasDatabase::AliasDatabase(QString alias) : m_alias(std::move(alias)) {}

AliasDatabase::~AliasDatabase() = default;

void AliasDatabase::setAliasName(const QString& alias)
{
    if (alias.compare(m_alias, Qt::CaseInsensitive) != 0)
        disconnect();
    m_alias = alias;
}

QcDatabase& AliasDatabase::db() const
{
    if (!m_db)
        throw DbError(QStringLiteral("%1 데이타베이스에 접속되어 있지 않습니다.").arg(m_alias));
    return *m_db;
}

bool AliasDatabase::connect(const DbAliasFile& file, QString* error)
{
    disconnect();
    const QString connection = file.connection(m_alias);
    m_db = openAlias(file, m_alias, error);
    if (m_db)
        m_opened = connection;
    return m_db != nullptr;
}

bool AliasDatabase::matchesFile(const DbAliasFile& file) const
{
    if (!m_db)
        return false;
    return m_opened.isEmpty() || file.connection(m_alias) == m_opened;
}

void AliasDatabase::disconnect()
{
    if (m_db && m_db->inTransaction())
        m_db->commit();
    m_db.reset();
    m_opened.clear();
}

void AliasDatabase::attach(std::unique_ptr<QcDatabase> db, const QString& alias)
{
    m_db = std::move(db);
    m_alias = alias;
    m_opened.clear();
}

std::unique_ptr<QcDatabase> AliasDatabase::detach()
{
    return std::move(m_db);
}

YearFile yearFilePath(const QString& dataSource, const QString& year)
{
    YearFile out;
    const QString path = dataSource.trimmed();
    const qsizetype ext = path.indexOf(QStringLiteral(".GDB"), 0, Qt::CaseInsensitive);
    const qsizetype sep = qMax(path.lastIndexOf(u'\\', ext), path.lastIndexOf(u'/', ext));
    if (ext - 4 <= sep)
        return out; // the name has no four characters before ".GDB"
    // A drive letter's colon (C:\…) keeps a path local; any other colon names the server in front of the path.
    const qsizetype colon = path.indexOf(u':');
    out.local = colon < 0 || colon <= 1;
    // The year is the four characters before ".GDB", whatever the length of the name before it, and "\" and "/"
    // separate folders alike. The text keeps its letter case: a server's file system may tell cases apart.
    out.path = path.left(ext - 4) + year + path.mid(ext);
    out.folder = path.left(sep + 1);
    out.ok = true;
    return out;
}

std::unique_ptr<QcDatabase> openAlias(const DbAliasFile& file, const QString& alias, QString* error)
{
    const QString connection = file.connection(alias);
    if (connection.isEmpty()) {
        if (error)
            *error = QStringLiteral("BDE에서 %1 가 설정이 안되어있습니다.").arg(alias);
        return nullptr;
    }
    if (file.isParadoxFolder(alias)) {
        if (error)
            *error = QStringLiteral("%1 는 파라독스 폴더 별칭이라 데이터베이스로 열 수 없습니다.").arg(alias);
        return nullptr;
    }
    return QcDatabase::open(connection, error);
}

} // namespace qcdb
