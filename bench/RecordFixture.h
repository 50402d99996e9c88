#pragma once

// The shared fixture of the benches that work at real scale: ten years of fine-aggregate density records
// (QM_QCA_0002, 1,000,000 by default) of the demo site, in the shape the form saves them, on SQLite or on the
// PostgreSQL server named by QC_TEST_PG. The records are written once per database and kept: build/bench-data/<name>.db
// for SQLite, a database of that name on the server. QC_BENCH_RECORDS sets another count (a smaller one for a quick
// run). A database is complete only when its BENCH_FIXTURE row says so, which is written after the records.
// The other fixtures of real scale (mix designs, acceptance lots) are built and kept the same way.

#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace benchfixture {

inline const QString kDept = QStringLiteral("000000000");
inline const QString kSite = QStringLiteral("00001");
inline const QString kProduct = QStringLiteral("1-52P");
inline const QString kProgram = QStringLiteral("QCA_0002_01");
inline const QString kTable = QStringLiteral("QM_QCA_0002");
constexpr int kDays = 3652; // ten years
inline const QDate kFirstDay(2016, 12, 1);

// The count a bench's variable sets (a smaller one for a quick run), else the real scale.
inline int benchCount(const char* variable, int realScale)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(variable, &ok);
    return ok && n > 0 ? n : realScale;
}

inline int recordCount()
{
    return benchCount("QC_BENCH_RECORDS", 1000000);
}

inline QString fixtureName()
{
    return QStringLiteral("qcbench_fine_density_%1").arg(recordCount());
}

// Columns of a fine-density record as the form saves it: keys, header, readings of two trials, results, standards,
// units and decimals.
inline const QStringList kColumns = {"부문코드",
                                     "SUBSITE_CD",
                                     "PRODUCT_CD",
                                     "IN_CD",
                                     "PROG_CD",
                                     "MITEMG_NM",
                                     "LOTNO",
                                     "LOTSIZE",
                                     "COLT_DT",
                                     "REMARK",
                                     "INSPT_DT",
                                     "DECISION",
                                     "MITEMG_CD",
                                     "ITEM_CD",
                                     "ITEM_NM",
                                     "ITEMG_CD",
                                     "ITEMG_NM",
                                     "CUST_CD",
                                     "FILD_CD",
                                     "MAKER",
                                     "MAKEFA",
                                     "V_DIV",
                                     "SPMEMO",
                                     "INSPTER",
                                     "MER_CD",
                                     "TEST_TEMPERA1",
                                     "M1",
                                     "B1",
                                     "C1",
                                     "A1",
                                     "TEST_TEMPERA2",
                                     "M2",
                                     "B2",
                                     "C2",
                                     "A2",
                                     "RESULT1_1",
                                     "RESULT1_2",
                                     "RESULT1_3",
                                     "RESULT1_4",
                                     "RESULT2_1",
                                     "RESULT2_2",
                                     "RESULT2_3",
                                     "RESULT2_4",
                                     "INSPTITEM_ST1",
                                     "INSPTITEM_ST2",
                                     "INSPTITEM_ST3",
                                     "INSPTITEM_ST4",
                                     "ALLOWABLE_ST1",
                                     "ALLOWABLE_ST2",
                                     "ALLOWABLE_ST3",
                                     "ALLOWABLE_ST4",
                                     "RESULT_UNIT1",
                                     "RESULT_UNIT2",
                                     "RESULT_UNIT3",
                                     "RESULT_UNIT4",
                                     "DECIMAL1",
                                     "DECIMAL2",
                                     "DECIMAL3",
                                     "DECIMAL4"};

// The two fine aggregates of the demo site with the readings and results of their demo records; the records
// alternate between them.
struct Sample
{
    const char* itemCd;
    const char* itemNm;
    const char* itemgCd;
    const char* itemgNm;
    const char* maker;
    const char* plant;
    const char* temp;
    const char* readings[8]; // M1 B1 C1 A1 M2 B2 C2 A2
    const char* results[8];  // RESULT1_1..4, RESULT2_1..4
};
inline const Sample kSamples[] = {
    {"1001",
     "세척사(서해 태안)",
     "1010",
     "세척사",
     "서해골재",
     "태안공장",
     "20",
     {"500.0", "650.0", "960.0", "495.0", "500.0", "650.0", "961.0", "495.0"},
     {"2.63", "2.60", "2.67", "1.01", "2.64", "2.61", "2.69", "1.01"}},
    {"1002",
     "부순모래(세종석산)",
     "1020",
     "부순모래",
     "세종석산",
     "세종공장",
     "18",
     {"500.0", "662.4", "971.2", "492.6", "500.0", "662.4", "971.0", "492.8"},
     {"2.61", "2.57", "2.68", "1.50", "2.61", "2.57", "2.67", "1.46"}},
};

// Row i of the fixture: ten years of records, the same number each day, numbered as the program numbers them
// (program id without separators, day, serial of the day).
inline QVariantList recordRow(int i, int perDay)
{
    const QDate day = kFirstDay.addDays(i / perDay);
    const int serial = i % perDay + 1;
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    const Sample& s = kSamples[i % 2];
    QVariantList v;
    v.reserve(kColumns.size());
    v << kDept << kSite << kProduct
      << QStringLiteral("QCA000201%1%2").arg(day.toString(QStringLiteral("yyyyMMdd"))).arg(serial, 4, 10, QChar('0'))
      << kProgram << QStringLiteral("잔골재")
      << QStringLiteral("S-%1-%2").arg(day.toString(QStringLiteral("yyMMdd"))).arg(serial, 3, 10, QChar('0'))
      << QStringLiteral("500㎥") << date << QString() << date << QStringLiteral("합격") << QStringLiteral("1000")
      << s.itemCd << s.itemNm << s.itemgCd << s.itemgNm << QString() << QString() << s.maker << s.plant
      << QStringLiteral("1") << QString() << QStringLiteral("김품질") << QString();
    v << s.temp;
    for (int k = 0; k < 4; ++k)
        v << s.readings[k];
    v << s.temp;
    for (int k = 4; k < 8; ++k)
        v << s.readings[k];
    for (const char* r : s.results)
        v << r;
    v << QStringLiteral("2.50 이상") << QStringLiteral("2.50 이상") << QString() << QStringLiteral("3.0 이하");
    v << QStringLiteral("0.02 이하") << QString() << QString() << QStringLiteral("0.05 이하");
    v << QStringLiteral("g/㎤") << QStringLiteral("g/㎤") << QStringLiteral("g/㎤") << QStringLiteral("%");
    v << QStringLiteral("2") << QStringLiteral("2") << QStringLiteral("2") << QStringLiteral("2");
    return v;
}

// A value as a field of COPY's text format: \N for NULL, the text with its backslash, tab and line breaks escaped.
inline void appendCopyField(QByteArray& line, const QVariant& value)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull())) {
        line += "\\N";
        return;
    }
    for (const char c : value.toString().toUtf8()) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += c;
        }
    }
}

// The records written on PostgreSQL by COPY through the driver's own connection (in the write already open): the
// rows reach the server as data, where 500-row INSERTs of bound values came as EXECUTEs with every value written out
// as a literal for the server to parse (about 11 minutes for a million records, the server busy throughout).
inline void copyRecords(qcdb::QcDatabase& db, int count, int perDay)
{
    const QVariant handle = db.sql().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0)
        throw qcdb::DbError(QStringLiteral("no PostgreSQL connection to copy into"));
    PGconn* conn = *static_cast<PGconn* const*>(handle.constData());
    const auto failed = [conn](const char* what) {
        return qcdb::DbError(QString::fromLatin1(what) + u' ' + QString::fromUtf8(PQerrorMessage(conn)));
    };
    PGresult* started =
        PQexec(conn, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(kTable, kColumns.join(", ")).toUtf8().constData());
    const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
    PQclear(started);
    if (!copying)
        throw failed("COPY:");
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        const QVariantList row = recordRow(i, perDay);
        for (int c = 0; c < row.size(); ++c) {
            if (c > 0)
                chunk += '\t';
            appendCopyField(chunk, row[c]);
        }
        chunk += '\n';
        if (chunk.size() >= (1 << 20) || i + 1 == count) {
            if (PQputCopyData(conn, chunk.constData(), int(chunk.size())) != 1)
                throw failed("COPY data:");
            chunk.clear();
        }
    }
    if (PQputCopyEnd(conn, nullptr) != 1)
        throw failed("COPY end:");
    bool ok = true;
    while (PGresult* r = PQgetResult(conn)) {
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    if (!ok)
        throw failed("COPY:");
}

inline void fillRecords(qcdb::QcDatabase& db, int count)
{
    const int perDay = (count + kDays - 1) / kDays;
    if (db.backend() == qcdb::Backend::PostgreSQL) {
        db.beginWrite();
        copyRecords(db, count, perDay);
        db.commit();
        return;
    }
    constexpr int kRowsPerStatement = 500; // 59 values a row: within both servers' limit of bound values
    QString marks = QStringLiteral("(") + QStringList(QList<QString>(kColumns.size(), QStringLiteral("?"))).join(',') +
                    QStringLiteral(")");
    auto statement = [&](int rows) {
        QStringList all;
        for (int r = 0; r < rows; ++r)
            all << marks;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(kTable, kColumns.join(", "), all.join(", "));
    };
    db.beginWrite();
    QSqlQuery full(db.sql());
    full.prepare(statement(kRowsPerStatement));
    for (int first = 0; first < count; first += kRowsPerStatement) {
        const int rows = std::min(kRowsPerStatement, count - first);
        QSqlQuery partial(db.sql());
        QSqlQuery& q = rows == kRowsPerStatement ? full : partial;
        if (rows != kRowsPerStatement)
            q.prepare(statement(rows));
        int at = 0;
        for (int r = 0; r < rows; ++r)
            for (const QVariant& v : recordRow(first + r, perDay))
                q.bindValue(at++, v);
        if (!q.exec())
            throw qcdb::DbError(q.lastError().text());
    }
    db.commit();
}

// Fixtures made of copies of one pattern record, perDay a day over the ten years. The copies are written by
// INSERT … SELECT from two helper tables: BENCH_DAY (DAYNO, DT "yyyy-MM-dd", DTC "yyyyMMdd") and BENCH_SERIAL (SNO,
// S9: the serial from 1 in nine digits). patternTables_Create makes and fills them and leaves the write open for the
// copies; the caller commits and then drops them with patternTables_Drop.
inline void patternTables_Create(qcdb::QcDatabase& db, int perDay)
{
    db.createTable("CREATE TABLE BENCH_DAY (DAYNO INTEGER, DT VARCHAR(10), DTC VARCHAR(8))");
    db.createTable("CREATE TABLE BENCH_SERIAL (SNO INTEGER, S9 VARCHAR(9))");
    db.beginWrite();
    for (int day = 0; day < kDays; ++day)
        db.exec("INSERT INTO BENCH_DAY (DAYNO, DT, DTC) VALUES (?, ?, ?)",
                {day, kFirstDay.addDays(day).toString("yyyy-MM-dd"), kFirstDay.addDays(day).toString("yyyyMMdd")});
    for (int s = 0; s < perDay; ++s)
        db.exec("INSERT INTO BENCH_SERIAL (SNO, S9) VALUES (?, ?)",
                {s, QStringLiteral("%1").arg(s + 1, 9, 10, QChar('0'))});
}

// BENCH_TIME (TNO, HM): the 720 minutes of a working day from 06:00 as "HH:mm", for loads that leave at a minute each.
inline void minuteTable_Create(qcdb::QcDatabase& db)
{
    db.createTable("CREATE TABLE BENCH_TIME (TNO INTEGER PRIMARY KEY, HM VARCHAR(5))");
    db.beginWrite();
    for (int m = 0; m < 720; ++m)
        db.exec("INSERT INTO BENCH_TIME (TNO, HM) VALUES (?, ?)", {m, QTime(6, 0).addSecs(m * 60).toString("HH:mm")});
    db.commit();
}

inline void patternTables_Drop(qcdb::QcDatabase& db)
{
    for (const char* t : {"BENCH_DAY", "BENCH_SERIAL"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
}

// The pattern record's rows of the table copied for the first count (day, serial) pairs: every column as the pattern
// ("t.<column>") unless own gives its expression over t, d (BENCH_DAY) and s (BENCH_SERIAL).
inline void patternRows_Repeat(qcdb::QcDatabase& db, const QString& table, const QString& patternCode,
                               const QHash<QString, QString>& own, int perDay, int count)
{
    QStringList names, values;
    for (const qcdb::ColumnDef& col : db.columns(table)) {
        names << col.name;
        values << own.value(col.name, "t." + col.name);
    }
    db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table +
                " t CROSS JOIN BENCH_DAY d CROSS JOIN BENCH_SERIAL s WHERE t.IN_CD = ? AND d.DAYNO * ? + s.SNO < ? "
                "ORDER BY d.DAYNO, s.SNO",
            {patternCode, perDay, count});
}

// Writes a fixture's rows into a freshly created database (schema and demo data applied). It may commit as often as
// it likes: the BENCH_FIXTURE row that marks the database complete is written only after it has returned.
using FixtureFill = std::function<void(qcdb::QcDatabase&)>;

inline bool fixtureComplete(qcdb::QcDatabase& db, int count)
{
    return db.sql().tables().contains(QStringLiteral("bench_fixture"), Qt::CaseInsensitive) &&
           db.scalar("SELECT RECORDS FROM BENCH_FIXTURE").toInt() == count;
}

inline std::unique_ptr<qcdb::QcDatabase> openOrBuild(const QString& conn, const std::function<void()>& wipe,
                                                     const QString& name, int count, const FixtureFill& fill)
{
    QString error;
    auto db = qcdb::QcDatabase::open(conn, &error);
    if (!db)
        throw qcdb::DbError(error);
    if (fixtureComplete(*db, count)) {
        db->applySchema(qcdb::SchemaSet::Qc, true);
        db->applySchema(qcdb::SchemaSet::Erp);
        return db;
    }
    db.reset();
    wipe();
    db = qcdb::QcDatabase::open(conn, &error);
    if (!db)
        throw qcdb::DbError(error);
    QElapsedTimer t;
    t.start();
    db->applySchema(qcdb::SchemaSet::Qc, true);
    db->applySchema(qcdb::SchemaSet::Erp);
    fill(*db);
    db->beginWrite();
    db->exec("CREATE TABLE BENCH_FIXTURE (RECORDS INTEGER)");
    db->exec("INSERT INTO BENCH_FIXTURE (RECORDS) VALUES (?)", {count});
    db->commit();
    // The statistics a plant's database has: SQLite's are those the program gathers itself (PRAGMA optimize after a
    // large write and on close), PostgreSQL's those its autovacuum gathers after a bulk load. A plant's ten years
    // were written over many sessions, each closed, so the SQLite fixture is closed once and opened again. SQLite
    // 3.40 analyses on close only the tables the session's statements read: a table the writing did not read keeps
    // the statistics of the seed's few rows until a session that reads it is closed, so the first run on a new
    // fixture can plan far worse than every later one (a day's process tests: 2.9 s, then 6.5 ms). Autovacuum also
    // marks the pages of rows written long ago as visible to all, so that a read through an index that holds every
    // column it needs does not visit the table: a plant's ten years are in that state, a fresh bulk load is not (a
    // month's 4,260 look-ups of the product checks went to the table each time).
    if (db->info().backend == qcdb::Backend::PostgreSQL)
        db->exec("VACUUM ANALYZE");
    qInfo("%s: written in %.1f s", qPrintable(name), t.elapsed() / 1000.0);
    if (db->info().backend == qcdb::Backend::SQLite) {
        db.reset();
        db = qcdb::QcDatabase::open(conn, &error);
        if (!db)
            throw qcdb::DbError(error);
    }
    return db;
}

// The fixture database of one backend ("SQLite", or "PostgreSQL" on the server named by QC_TEST_PG), built by fill
// when it is missing or incomplete. The name is the SQLite file's (under build/bench-data) and the server database's.
inline std::unique_ptr<qcdb::QcDatabase> openFixture(const std::string& backend, const QString& name, int count,
                                                     const FixtureFill& fill)
{
    if (backend == "SQLite") {
        const QString dir = QCoreApplication::applicationDirPath() + "/../bench-data";
        QDir().mkpath(dir);
        const QString file = dir + "/" + name + ".db";
        return openOrBuild(
            "Provider=SQLite;Data Source=" + file, [&] { QFile::remove(file); }, name, count, fill);
    }
    const QString admin = qEnvironmentVariable("QC_TEST_PG");
    if (admin.isEmpty())
        throw qcdb::DbError(QStringLiteral("QC_TEST_PG is not set"));
    QString error;
    {
        auto server = qcdb::QcDatabase::open(admin, &error);
        if (!server)
            throw qcdb::DbError("PostgreSQL: " + error);
        if (server->scalar("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {name}).toInt() == 0)
            server->exec("CREATE DATABASE " + name + " ENCODING 'UTF8' TEMPLATE template0");
    }
    const QString conn = qcdb::withConnectionValue(admin, "Initial Catalog", name);
    return openOrBuild(
        conn,
        [&] {
            QString e;
            auto db = qcdb::QcDatabase::open(conn, &e);
            db->exec("DROP SCHEMA IF EXISTS public CASCADE");
            db->exec("CREATE SCHEMA public");
        },
        name, count, fill);
}

// The demo database of one backend as a new plant meets it (schema and demo data, nothing more), kept like the other
// fixtures: a bench that adds to it takes away what it added.
inline std::unique_ptr<qcdb::QcDatabase> openDemo(const std::string& backend)
{
    return openFixture(backend, QStringLiteral("qcbench_demo"), 1, [](qcdb::QcDatabase&) {});
}

// The fine-density fixture.
inline std::unique_ptr<qcdb::QcDatabase> openFixture(const std::string& backend)
{
    return openFixture(backend, fixtureName(), recordCount(), [](qcdb::QcDatabase& db) {
        db.exec("DELETE FROM " + kTable); // the demo records: the fixture holds its own
        fillRecords(db, recordCount());
    });
}

// Copies rows of a table within it: every column as the source row unless own gives its expression (over the source
// row's columns), for the rows `where` (with binds) selects. A fixture makes its pattern record this way.
inline void tableRows_Copy(qcdb::QcDatabase& db, const QString& table, const QHash<QString, QString>& own,
                           const QString& where, const QVariantList& binds)
{
    QStringList names, values;
    for (const qcdb::ColumnDef& c : db.columns(table)) {
        names << c.name;
        values << own.value(c.name, c.name);
    }
    db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table +
                " WHERE " + where,
            binds);
}

// The plans of statements as each backend makes them, printed to stderr. PostgreSQL prepares no EXPLAIN: there the
// bench's own constants (never a user's text) are written into the statement.
inline void queryPlans_Print(qcdb::QcDatabase& db, const std::string& backend,
                             const QList<QPair<QString, QVariantList>>& statements)
{
    for (const auto& [sql, binds] : statements) {
        QString text = sql;
        QVariantList b = binds;
        if (backend != "SQLite") {
            for (const QVariant& v : binds)
                text.replace(text.indexOf(u'?'), 1, "'" + v.toString().replace("'", "''") + "'");
            b.clear();
        }
        QStringList lines;
        if (backend == "SQLite") {
            const qcdb::RowSet plan = db.select("EXPLAIN QUERY PLAN " + text, b);
            for (int i = 0; i < plan.size(); ++i)
                lines << plan.text(i, plan.columns.last());
        } else {
            QSqlQuery q(db.sql());
            if (!q.exec("EXPLAIN " + text))
                throw qcdb::DbError(q.lastError().text());
            while (q.next())
                lines << q.value(0).toString();
        }
        fprintf(stderr, "[%s] %s\n  %s\n", backend.c_str(), qPrintable(sql.left(90)), qPrintable(lines.join("\n  ")));
    }
}

} // namespace benchfixture
