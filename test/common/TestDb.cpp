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

// The admin connection of this program to the server (QC_TEST_PG), kept open for the creates and drops below.
qcdb::QcDatabase& pgAdmin()
{
    // Closed by a handler registered after it opened, so it goes before the driver's own statics: a static holder
    // opened first would be destroyed after them, and crashed the program at exit when no SQLite test ran before.
    static qcdb::QcDatabase* admin = nullptr;
    if (!admin) {
        QString error;
        auto opened = qcdb::QcDatabase::open(pgAdminString(), &error);
        if (!opened)
            throw qcdb::DbError("PostgreSQL: " + error);
        admin = opened.release();
        std::atexit([] {
            delete admin;
            admin = nullptr;
        });
    }
    return *admin;
}

// The databases this program made on the server, named after the program and its process so that programs and two
// runs of one suite never meet; every one is dropped at exit.
QString pgName(const QString& what)
{
    QString name = QString("qct_%1_%2_%3")
                       .arg(QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower())
                       .arg(QCoreApplication::applicationPid())
                       .arg(what);
    return name.replace(QRegularExpression("[^a-z0-9_]"), "_");
}

QStringList& pgMade()
{
    static QStringList made;
    static const bool dropAtExit = [] {
        // At exit the program's own connections may be gone already (statics are destroyed), so a new one drops them.
        std::atexit([] {
            QString error;
            auto admin = qcdb::QcDatabase::open(pgAdminString(), &error);
            for (const QString& name : pgMade()) {
                try {
                    if (admin)
                        admin->exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
                } catch (const qcdb::DbError&) {
                    // A database left behind is harmless; the server is a throw-away one.
                }
            }
        });
        return true;
    }();
    (void)dropAtExit;
    return made;
}

// Laying out the whole schema (and the demo rows) statement by statement took most of the time of a database test, on
// PostgreSQL over a second. It is laid out once per program into a template, which every fresh database copies: a
// file copy on SQLite, CREATE DATABASE … TEMPLATE on the server. The fresh database then goes through applySchema as
// before, which finds every file applied. Answers the template's file (SQLite) or database name (the server).
QString templateOf(const std::string& backend, bool demoSeed)
{
    static QString made[2][2];
    const bool sqlite = backend == "SQLite";
    QString& done = made[sqlite ? 0 : 1][demoSeed ? 1 : 0];
    if (!done.isEmpty())
        return done;
    QString target, conn;
    if (sqlite) {
        target = QString("%1/template%2.db").arg(tempDir()).arg(demoSeed ? "-demo" : "");
        conn = QString("Provider=SQLite;Data Source=%1").arg(target);
    } else {
        target = pgName(demoSeed ? "tdemo" : "t");
        pgAdmin().exec("CREATE DATABASE " + target + " ENCODING 'UTF8' TEMPLATE template0");
        pgMade() << target;
        conn = qcdb::withConnectionValue(pgAdminString(), "Initial Catalog", target);
    }
    QString error;
    auto db = qcdb::QcDatabase::open(conn, &error);
    if (!db)
        throw qcdb::DbError("cannot open the template database: " + error);
    db->applySchema(qcdb::SchemaSet::Qc, demoSeed);
    db->applySchema(qcdb::SchemaSet::Erp);
    db.reset(); // closed: a template is copied only while no one is connected to it
    done = target;
    return done;
}

// A fresh copy of the template on the server. The last few copies stay (a test may hold two or three databases at
// once, as the QC and the ERP database); an older one is dropped, with any connection a finished test left to it.
QString pgFreshCopy(bool demoSeed)
{
    const QString source = templateOf("PostgreSQL", demoSeed);
    static int serial = 0;
    const QString name = pgName(QString::number(++serial));
    // PostgreSQL 15 copies a template through its write-ahead log unless told to copy the files: for the QC schema's
    // few hundred small tables the log took 1.2–1.5 s a copy, the file copy 0.4 s. Servers before 15 know no strategy.
    static bool fileCopy = true;
    if (fileCopy) {
        try {
            pgAdmin().exec("CREATE DATABASE " + name + " TEMPLATE " + source + " STRATEGY FILE_COPY");
        } catch (const qcdb::DbError&) {
            fileCopy = false;
        }
    }
    if (!fileCopy)
        pgAdmin().exec("CREATE DATABASE " + name + " TEMPLATE " + source);
    QStringList& made = pgMade();
    made << name;
    constexpr int kKept = 4;
    if (serial > kKept) {
        const QString old = pgName(QString::number(serial - kKept));
        pgAdmin().exec("DROP DATABASE IF EXISTS " + old + " WITH (FORCE)");
        made.removeAll(old);
    }
    return qcdb::withConnectionValue(pgAdminString(), "Initial Catalog", name);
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
        const QString file = QString("%1/qc%2.db").arg(tempDir()).arg(++serial);
        if (!QFile::copy(templateOf(backend, demoSeed), file))
            throw qcdb::DbError("cannot copy the template database to " + file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        g_lastSqlite = QString("Provider=SQLite;Data Source=%1").arg(file);
        db = qcdb::QcDatabase::open(g_lastSqlite, &error);
    } else {
        g_lastPg = pgFreshCopy(demoSeed);
        db = qcdb::QcDatabase::open(g_lastPg, &error);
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
    db = openFreshDb(backend(), demoSeed());
}

} // namespace qctest
