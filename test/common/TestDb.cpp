#include "common/TestDb.h"

#include "qcdb/core/Sequence.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdlib>

namespace qctest {

namespace {

QString g_lastSqlite;
QString g_lastPg;

QString pgAdminString()
{
    return qEnvironmentVariable("QC_TEST_PG");
}

// Each test program uses a database of its own on the server, so that programs run side by side.
QString pgTestString()
{
    static QString conn;
    if (!conn.isEmpty())
        return conn;
    QString error;
    auto admin = qcdb::QcDatabase::open(pgAdminString(), &error);
    if (!admin)
        throw qcdb::DbError("PostgreSQL: " + error);
    // Named after the program and its process, so that two runs of one suite never share a database; dropped at exit.
    static QString name;
    name = QString("qct_%1_%2")
               .arg(QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower())
               .arg(QCoreApplication::applicationPid());
    name.replace(QRegularExpression("[^a-z0-9_]"), "_");
    if (admin->scalar("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {name}).toInt() == 0)
        admin->exec("CREATE DATABASE " + name + " ENCODING 'UTF8' TEMPLATE template0");
    std::atexit([] {
        QString error;
        if (auto admin = qcdb::QcDatabase::open(pgAdminString(), &error)) {
            try {
                admin->exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
            } catch (const qcdb::DbError&) {
                // A database left behind is harmless; the server is a throw-away one.
            }
        }
    });
    conn = qcdb::withConnectionValue(pgAdminString(), "Initial Catalog", name);
    return conn;
}

} // namespace

std::vector<std::string> testBackends()
{
    std::vector<std::string> out{"SQLite"};
    if (!pgAdminString().isEmpty())
        out.push_back("PostgreSQL");
    return out;
}

QString sourceDir()
{
    return QStringLiteral(QC_CHECKOUT_DIR);
}

QString testDataDir()
{
    return QStringLiteral(QC_CHECKOUT_DIR "/test/data");
}

QString tempDir()
{
    static QTemporaryDir dir;
    return dir.path();
}

QString bareTemplates(const QString& reportDir, const QString& pattern)
{
    static int serial = 0;
    const QString out = tempDir() + QStringLiteral("/bare-%1/").arg(++serial);
    QDir().mkpath(out);
    static const QRegularExpression objects(QStringLiteral("<(memo|picture)\\b[^>]*(/>|>.*?</\\1>)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QStringList names = QDir(reportDir).entryList({pattern}, QDir::Files);
    for (const QString& name : names) {
        QFile in(QDir(reportDir).filePath(name)), copy(out + name);
        if (!in.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
            return QString();
        copy.write(QString::fromUtf8(in.readAll()).remove(objects).toUtf8());
    }
    return names.isEmpty() ? QString() : out;
}

std::unique_ptr<qcdb::QcDatabase> openFreshDb(const std::string& backend, bool demoSeed)
{
    qcdb::registerCoreProcedures();
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db;
    if (backend == "SQLite") {
        static int serial = 0;
        g_lastSqlite = QString("Provider=SQLite;Data Source=%1/qc%2.db").arg(tempDir()).arg(++serial);
        db = qcdb::QcDatabase::open(g_lastSqlite, &error);
    } else {
        g_lastPg = pgTestString();
        db = qcdb::QcDatabase::open(g_lastPg, &error);
        if (db) {
            db->exec("DROP SCHEMA IF EXISTS public CASCADE");
            db->exec("CREATE SCHEMA public");
        }
    }
    if (!db)
        throw qcdb::DbError("cannot open test database: " + error);
    db->applySchema(qcdb::SchemaSet::Qc, demoSeed);
    db->applySchema(qcdb::SchemaSet::Erp);
    return db;
}

std::unique_ptr<qcdb::QcDatabase> openAnotherConnection(const std::string& backend)
{
    QString error;
    auto db = qcdb::QcDatabase::open(lastConnectionString(backend), &error);
    if (!db)
        throw qcdb::DbError("cannot open test database: " + error);
    return db;
}

QString lastConnectionString(const std::string& backend)
{
    return backend == "SQLite" ? g_lastSqlite : g_lastPg;
}

QStringList queryPlan(qcdb::QcDatabase& db, QString sql, const QStringList& values)
{
    for (const QString& v : values)
        sql.replace(sql.indexOf('?'), 1, "'" + v + "'");
    const bool sqlite = db.backend() == qcdb::Backend::SQLite;
    QSqlQuery q(db.sql());
    QStringList lines;
    if (!q.exec((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + sql))
        return {q.lastError().text()};
    while (q.next())
        lines << q.value(sqlite ? 3 : 0).toString();
    return lines;
}

bool servedByIndex(const QStringList& planLines, qcdb::Backend backend)
{
    const QString all = planLines.join('\n');
    if (backend == qcdb::Backend::SQLite)
        return all.contains("USING") && all.contains("INDEX") && !all.contains(QRegularExpression("\\bSCAN\\b")) &&
               !all.contains("TEMP B-TREE");
    return all.contains("Index") && !all.contains("Seq Scan") && !all.contains("Sort");
}

void DbTest::SetUp()
{
    db = openFreshDb(GetParam(), demoSeed());
}

} // namespace qctest
