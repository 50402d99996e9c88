// Sending a whole mix table of 999 checked rows (design codes 1…999, the plant's mix codes, every slot filled) to each
// target of the mix transfer: the standard Paradox table with its text file, the ERP's 전송배합표 (SQLite, and
// PostgreSQL when QC_TEST_PG is set), `bpupdown` in a Paradox folder and in a SQLite database, `formula` in the
// controller's SQLite file, and `setmixer` on MariaDB when QC_TEST_MY is set. The first run appends every record, the
// later ones update them. Each case checks afterwards that the target holds the 999 records with the last row's
// values.
//
// Goal: 999 rows to each target within 1 s.

#include "BenchRun.h"
#include "common/ParadoxWriter.h"
#include "common/TestDb.h"
#include "erpdb/core/ParadoxTable.h"
#include "mixdesign/table/core/MixSend.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace mixdesign;

namespace {

// Row count shared by the table that is sent, the record count each check expects and the
// items-per-second figure, and also the design code by which the SQL checks look up the last row.
constexpr int kRows = 999;

// Every value is computed from the row number, so each run sends identical data and a check can
// work out what it should find. Design codes are unique, but mix codes are not: i % 8 already
// fixes i % 4, so only 40 combinations of size, strength and slump occur.
QList<SendRow> mixTable()
{
    static const QStringList sizes{"25", "40", "20", "13"}, strengths{"18", "21", "24", "27", "30", "35", "40", "45"},
        slumps{"80", "120", "150", "180", "210"};
    QList<SendRow> rows;
    for (int i = 1; i <= kRows; ++i) {
        SendRow r;
        r.checked = true;
        // Row 999 shows the arithmetic: 999 % 4 = 3, 999 % 8 = 7 and 999 % 5 = 4 give the mix code
        // 13-45-210, BKANGDO is 20 + 24 = 44, WC is 40 + 19.9 = 59.9 and SA is 45 + 4.9 = 49.9.
        // Dividing by 10.0 rather than 10 keeps the decimal place.
        r.cells = {{"SERKE_CD", QString::number(i)},
                   {"BEAHAPBI", sizes[i % 4] + "-" + strengths[i % 8] + "-" + slumps[i % 5]},
                   {"BKANGDO", QString::number(20 + i % 25)},
                   {"WC", QString::number(40 + (i % 200) / 10.0)},
                   {"SA", QString::number(45 + (i % 50) / 10.0)},
                   {"TOTAL", "2300"},
                   {"SERKE_NO", "2026-001 - 1"}};
        // k moves on by one per slot, so neighbouring slots of a row differ and a value written to
        // the wrong column can be noticed. Values stay within 100 to 799: the first slot of row 1
        // gets 101, that of row 999 gets 100 + 999 % 700 = 399. Rows 700 apart hold the same
        // amounts.
        int k = 0;
        for (const QString& s : sendSlotColumns())
            r.cells[s] = QString::number(100 + (i + k++) % 700);
        rows << r;
    }
    return rows;
}

// Builds the column titles and widths handed to the sends. Keys and symbols are parallel lists
// matched by index, so an entry added to one needs its partner at the same place in the other.
SendFormat ownNames()
{
    SendFormat f;
    const QStringList keys{"SERKE_CD", "BEAHAPBI", "BKANGDO", "WC", "SA", "TOTAL"};
    const QStringList symbols{"배합No", "배합비", "배합강도", "W/C", "S/a", "Total"};
    for (int i = 0; i < keys.size(); ++i) {
        f.symbol[keys[i]] = symbols[i];
        // Index 1 is BEAHAPBI, whose texts run to nine characters, as in 13-45-210; the other
        // columns hold short numbers and get 6.
        f.width[keys[i]] = i == 1 ? "10" : "6";
    }
    for (const QString& s : sendSlotColumns()) {
        f.symbol[s] = s;
        f.width[s] = "5";
    }
    return f;
}

// Holds the input rows and every target for the whole process, so what one case writes is still
// there on its next call. Members are destroyed in reverse order, which closes the SQLite
// connection into the temporary folder before dir deletes that folder.
struct Fixture
{
    QTemporaryDir dir;
    QList<SendRow> rows = mixTable();
    SendFormat format = ownNames();
    // erpPg and mariadb stay null when their environment variable is unset, and main then leaves
    // out the cases that would dereference them.
    std::unique_ptr<qcdb::QcDatabase> erpSqlite, erpPg, bpSqlite, mariadb;
    QString mariadbAdmin, mariadbName;
    QString error;

    QString path(const QString& name) const { return dir.path() + "/" + name; }

    // Creates the empty targets, to be called once before any send. A false return stops halfway
    // and may leave error empty, as when the folder or the alias file cannot be made; fixture()
    // then supplies a general message.
    bool build()
    {
        if (!dir.isValid())
            return false;
        QDir().mkpath(path("std"));
        QDir().mkpath(path("bp"));
        QDir().mkpath(path("formula"));
        erpSqlite = qctest::openFreshDb("SQLite");
        if (!qEnvironmentVariable("QC_TEST_PG").isEmpty())
            erpPg = qctest::openFreshDb("PostgreSQL");

        // bpupdown: the fields RG1…RAD12 of 누벨's table, in a Paradox folder and in a SQLite file.
        QStringList materials;
        // One list of names feeds both forms of the table, so the Paradox and SQLite versions have
        // the same columns: 5 groups of 4 plus 12 RAD fields make 32 numeric columns behind the
        // five text ones.
        for (const char* g : {"G", "S", "C", "B", "W"})
            for (int n = 1; n <= 4; ++n)
                materials << "R" + QString::fromLatin1(g) + QString::number(n);
        for (int n = 1; n <= 12; ++n)
            materials << "RAD" + QString::number(n);
        QList<qctest::ParadoxField> fields{{"Plant_Code", qctest::ParadoxType::Alpha, 3},
                                           {"BpNo", qctest::ParadoxType::Alpha, 1},
                                           {"Gubun", qctest::ParadoxType::Alpha, 1},
                                           {"BhCode", qctest::ParadoxType::Alpha, 6},
                                           {"BhType", qctest::ParadoxType::Alpha, 20}};
        QStringList columns{"Plant_Code VARCHAR(3)", "BpNo VARCHAR(1)", "Gubun VARCHAR(1)", "BhCode VARCHAR(6)",
                            "BhType VARCHAR(20)"};
        for (const QString& m : materials) {
            fields << qctest::ParadoxField{m, qctest::ParadoxType::Number};
            columns << m + " REAL";
        }
        // The empty record list leaves a table with fields only, so the first send has to append
        // all its records.
        if (!qctest::writeParadoxTable(path("bp/bpupdown.db"), fields, {}, &error))
            return false;
        bpSqlite = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + path("bp/bp.sqlite"), &error);
        if (!bpSqlite)
            return false;
        bpSqlite->createTable("CREATE TABLE bpupdown (" + columns.join(", ") + ")");
        // Lets a record be found by BhCode without scanning the table, which matters once it holds
        // 999 records.
        bpSqlite->exec("CREATE INDEX bpupdown_code ON bpupdown (BhCode)");
        QFile aliases(path("DBALIAS.ini"));
        if (!aliases.open(QIODevice::WriteOnly))
            return false;
        // The section names must match the dbAlias values BM_Bpupdown sets, since the send is
        // given only the alias and this file's path.
        aliases.write(("[BPPX]\nConnection=Provider=Paradox;Data Source=" + path("bp") +
                       "/\n[BPSQL]\nConnection=Provider=SQLite;Data Source=" + path("bp/bp.sqlite") + "\n")
                          .toUtf8());
        // Closing flushes the buffered text, so the sections are on disk before a send reads them.
        aliases.close();

        // formula: 무한4000's SQLite file.
        QStringList formula{"code TEXT",  "name TEXT",   "MOLTAL TEXT", "SIZE TEXT", "STRENGTH TEXT",
                            "SLUMP TEXT", "F_DATE TEXT", "F_TIME TEXT", "QM TEXT"};
        for (const char* g : {"G", "S", "W", "AD", "C"})
            for (int n = 1; n <= 6; ++n)
                formula << QString::fromLatin1(g) + QString::number(n) + " REAL";
        formula << "Total REAL"
                << "WCRATIO REAL"
                << "SARATIO REAL";
        {
            // This connection lives only to the end of the block. The file is closed again before
            // the send, which is given just its folder and name.
            auto f = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + path("formula/bpprod_sqlite.db"), &error);
            if (!f)
                return false;
            f->createTable("CREATE TABLE formula (" + formula.join(", ") + ")");
            f->exec("CREATE INDEX formula_code ON formula (code)");
        }

        // setmixer: the 새한디지탈 controller's MySQL table in a database of its own.
        mariadbAdmin = qEnvironmentVariable("QC_TEST_MY");
        if (!mariadbAdmin.isEmpty()) {
            auto admin = qcdb::QcDatabase::open(mariadbAdmin, &error);
            if (!admin)
                return false;
            // The process id keeps two benchmark runs on one server apart. The name is stored
            // before the database is created, so the destructor also drops it when a later step
            // fails; the drop just below clears a leftover under the same name.
            mariadbName = QStringLiteral("qc_bench_setmixer_%1").arg(QCoreApplication::applicationPid());
            admin->exec("DROP DATABASE IF EXISTS " + mariadbName);
            admin->exec("CREATE DATABASE " + mariadbName);
            mariadb =
                qcdb::QcDatabase::open(qcdb::withConnectionValue(mariadbAdmin, "Initial Catalog", mariadbName), &error);
            if (!mariadb)
                return false;
            QStringList setmixer{"Sno INT PRIMARY KEY", "mixtype VARCHAR(4)", "stype VARCHAR(20)"};
            for (const char* g : {"G", "S", "C", "W", "A"})
                for (int n = 1; n <= 4; ++n)
                    setmixer << QString::fromLatin1(g) + QString::number(n) + " DOUBLE";
            mariadb->exec("CREATE TABLE setmixer (" + setmixer.join(", ") + ")");
        }
        return true;
    }

    ~Fixture()
    {
        // The fixture's own connection into the database is closed before that database is
        // dropped. An empty name means none was created, so the server is not contacted.
        mariadb.reset();
        if (!mariadbName.isEmpty()) {
            QString e;
            if (auto admin = qcdb::QcDatabase::open(mariadbAdmin, &e))
                admin->exec("DROP DATABASE IF EXISTS " + mariadbName);
        }
    }
};

// Built by the first case and dropped by main while Qt is still up (connections must not outlive the SQL plugins).
std::unique_ptr<Fixture> g_fixture;

// The first call builds the fixture and later calls return the same object. main makes that first
// call before registering any case, so the building is never part of a timing. A failed build
// still returns an object, with error filled for the caller to test.
Fixture& fixture()
{
    if (!g_fixture) {
        g_fixture = std::make_unique<Fixture>();
        if (!g_fixture->build() && g_fixture->error.isEmpty())
            g_fixture->error = QStringLiteral("the fixture could not be written");
    }
    return *g_fixture;
}

// Settings common to all targets; a case chooses the transfer type and folder and adds its own
// alias or file name afterwards.
SendSettings settings(const QString& type, const QString& folder)
{
    SendSettings s;
    s.transferType = type;
    s.folder = folder;
    s.bpNo = "A";
    s.bpKind = "0";
    s.companyCode = "001";
    s.department = "000000001";
    s.site = "00001";
    s.strengthIndex = 1;
    s.slumpIndex = 1;
    return s;
}

// Runs the send and then checks that the target holds one record per row and the last row's values.
void sendAndCheck(benchmark::State& state, const std::function<SendResult()>& send,
                  const std::function<QString()>& check)
{
    // Only the send runs inside the timed loop. A failed send ends the case with its own message
    // and skips the check, which would otherwise report a less useful follow-on error.
    for (auto _ : state) {
        const SendResult r = send();
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.message));
            return;
        }
    }
    // Checked once after the loop, so reading the target back costs no measured time. Because all
    // iterations write the same rows, a send that appended again instead of updating would show up
    // as a count above 999.
    const QString problem = check();
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Returns an empty string when the target is right, otherwise the text of the problem. The count
// is compared first, so a wrong number of records is reported before a wrong value.
QString expectCount(int count, const QString& last, const QString& what)
{
    if (count != kRows)
        return QStringLiteral("%1: %2 records instead of %3").arg(what).arg(count).arg(kRows);
    const QString wanted = g_fixture->rows.last().cell("C1");
    // Compared as numbers because targets may return the same amount in different forms: "399" and
    // "399.0" are equal here.
    return last.toDouble() == wanted.toDouble()
               ? QString()
               : QStringLiteral("%1: the last record's C1 is %2 instead of %3").arg(what, last, wanted);
}

void BM_StandardFiles(benchmark::State& state)
{
    benchmain::setGoalMs(state, 1000);
    Fixture& f = fixture();
    const SendSettings s = settings("Tarvo표준", f.path("std"));
    sendAndCheck(
        state, [&] { return Send_TextParadox(s, f.format, f.rows); },
        [&] {
            // The record is taken by position, not looked up by code, so this check relies on the
            // table keeping the order in which the rows were sent.
            const erpdb::SourceRead read = erpdb::readParadoxTable(f.path("std/전송배합표.db"));
            QFile text(f.path("std/전송배합표.txt"));
            text.open(QIODevice::ReadOnly);
            // Expects 1,000 line ends, one more than the rows. If the file could not be opened,
            // readAll gives nothing and the count of 0 fails here too.
            if (text.readAll().count("\r\n") != kRows + 1)
                return QStringLiteral("the text file lacks lines");
            return expectCount(int(read.table.rows.size()),
                               read.table.value(int(read.table.rows.size()) - 1, read.table.column("C1")),
                               "전송배합표.db");
        });
}

void BM_ErpTable(benchmark::State& state, bool postgres)
{
    benchmain::setGoalMs(state, 1000);
    Fixture& f = fixture();
    // main registers the PostgreSQL case only when erpPg exists, so the pointer is not null when
    // the send and the check use it.
    qcdb::QcDatabase* db = postgres ? f.erpPg.get() : f.erpSqlite.get();
    const SendSettings s = settings("Tarvo표준", f.path("std"));
    sendAndCheck(
        state, [&] { return Send_ErpTable(s, f.format, f.rows, *db); },
        [&] {
            return expectCount(db->scalar("SELECT COUNT(*) FROM 전송배합표").toInt(),
                               db->scalar("SELECT C1 FROM 전송배합표 WHERE SERKE_CD = ?", {kRows}).toString(),
                               "전송배합표");
        });
}

void BM_Bpupdown(benchmark::State& state, bool paradox)
{
    benchmain::setGoalMs(state, 1000);
    Fixture& f = fixture();
    SendSettings s = settings("누벨", f.path("bp"));
    // The alias alone decides which of the two bpupdown tables receives the rows; both cases call
    // the same send.
    s.dbAlias = paradox ? "BPPX" : "BPSQL";
    SendTargets t;
    t.aliasFile = f.path("DBALIAS.ini");
    sendAndCheck(
        state, [&] { return Send_Bpupdown(s, f.format, f.rows, t); },
        [&] {
            // Paradox is read back whole and its last record taken, while SQLite is asked for the
            // code directly. There design code 999 is stored padded to six digits, as 000999, and
            // slot C1 is found in column RC1.
            if (paradox) {
                const erpdb::SourceRead read = erpdb::readParadoxTable(f.path("bp/bpupdown.db"));
                return expectCount(int(read.table.rows.size()),
                                   read.table.value(int(read.table.rows.size()) - 1, read.table.column("RC1")),
                                   "bpupdown.db");
            }
            return expectCount(f.bpSqlite->scalar("SELECT COUNT(*) FROM bpupdown").toInt(),
                               f.bpSqlite->scalar("SELECT RC1 FROM bpupdown WHERE BhCode = '000999'").toString(),
                               "bpupdown");
        });
}

void BM_Formula(benchmark::State& state)
{
    benchmain::setGoalMs(state, 1000);
    Fixture& f = fixture();
    SendSettings s = settings("무한4000", f.path("formula"));
    s.dbFileName = "bpprod_sqlite.db";
    SendTargets t;
    sendAndCheck(
        state, [&] { return Send_Formula(s, f.format, f.rows, t); },
        [&] {
            // The fixture keeps no connection to this file, so the check opens its own. The code
            // is padded to four digits here: 999 becomes 0999.
            auto db =
                qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + f.path("formula/bpprod_sqlite.db"), &f.error);
            return expectCount(db->scalar("SELECT COUNT(*) FROM formula").toInt(),
                               db->scalar("SELECT C1 FROM formula WHERE code = '0999'").toString(), "formula");
        });
}

void BM_Setmixer(benchmark::State& state)
{
    benchmain::setGoalMs(state, 1000);
    Fixture& f = fixture();
    const SendSettings s = settings("새한디지탈_모벤", {});
    SendTargets t;
    // Hands the send the fixture's open connection, whatever arguments it passes. The pointer is
    // borrowed: the fixture still owns it and closes it.
    t.sehan = [&](const QString&, QString*) { return f.mariadb.get(); };
    sendAndCheck(
        state, [&] { return Send_Setmixer(s, f.format, f.rows, t); },
        [&] {
            return expectCount(f.mariadb->scalar("SELECT COUNT(*) FROM setmixer").toInt(),
                               f.mariadb->scalar("SELECT C1 FROM setmixer WHERE Sno = ?", {kRows}).toString(),
                               "setmixer");
        });
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the fixture, whose database connections need Qt's SQL driver plugins, and
    // must outlive it.
    QGuiApplication app(argc, argv);
    Fixture& f = fixture();
    if (!f.error.isEmpty()) {
        fprintf(stderr, "fixture: %s\n", qPrintable(f.error));
        // The early exit also has to release the fixture while app is alive; a partly built one
        // still closes its connections and drops its MariaDB database.
        g_fixture.reset();
        return 1;
    }
    benchmark::RegisterBenchmark("BM_Send/StandardFiles", BM_StandardFiles)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Send/ErpTable/SQLite", BM_ErpTable, false)->Unit(benchmark::kMillisecond);
    // Optional targets are registered only when their connection was made, so a run without those
    // servers simply lacks the cases.
    if (f.erpPg)
        benchmark::RegisterBenchmark("BM_Send/ErpTable/PostgreSQL", BM_ErpTable, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Send/Bpupdown/Paradox", BM_Bpupdown, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Send/Bpupdown/SQLite", BM_Bpupdown, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Send/Formula/SQLite", BM_Formula)->Unit(benchmark::kMillisecond);
    if (f.mariadb)
        benchmark::RegisterBenchmark("BM_Send/Setmixer/MariaDB", BM_Setmixer)->Unit(benchmark::kMillisecond);
    const int status = benchmain::runSelected(&argc, argv);
    // Left to itself, this global would be destroyed after main returns, when app is already gone.
    // The reference f is invalid from here on.
    g_fixture.reset();
    return status;
}
