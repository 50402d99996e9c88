// Ten years of acceptance inspections at real scale: 1,000,000 delivered aggregate lots by default (QC_BENCH_LOTS sets
// another count), half of them fine aggregate (QM_QC0_0001) and half coarse (QM_QC0_0014), each with its sieve rows
// and item rows as the form saves them, on SQLite always and on PostgreSQL when QC_TEST_PG names a server. The two
// forms are timed as a lab user meets them: the form shown with its first list page and the newest lot open, a list
// page from the middle of the ten years, and one lot opened (header, items, sieves, calculation, judgement, curve).
//
// Goal: every screen within 100 ms.
//
// The lots are written once per database and kept (RecordFixture.h): the demo lot of each form, opened and saved
// through the form's own save path, is the pattern; the database repeats it for every lot of every day, with the
// lot's own code, date and lot number, by INSERT … SELECT on the server, so writing takes seconds, not an hour.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "acceptance/PAS_QC0_0001_01.h"
#include "acceptance/PAS_QC0_0014_01.h"
#include "acceptance/PAS_QC0_0029_01.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceLifecycle.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace benchfixture;

int lotCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_LOTS", &ok);
    return ok && n > 0 ? n : 1000000;
}

QString lotFixtureName()
{
    return QStringLiteral("qcbench_acceptance_%1").arg(lotCount());
}

struct Member
{
    const char* name;
    const AcceptanceDef& (*def)();
    const char* demoLot;
    const char* codePrefix; // the program id without separators, as the program numbers its lots
    int share;              // lots of this member: half the fixture each, the fine member taking an odd one
};

const Member kMembers[] = {
    {"Fine", AcceptanceDef_Fine, "QC0000101DEMO00000001", "QC0000101", 0},
    {"Coarse", AcceptanceDef_Coarse, "QC0001401DEMO00000001", "QC0001401", 1},
};

int memberLots(const Member& m)
{
    return m.share == 0 ? lotCount() - lotCount() / 2 : lotCount() / 2;
}

int perDay(const Member& m)
{
    return (memberLots(m) + kDays - 1) / kDays;
}

const AcceptanceKey kKey{kDept, kSite, kProduct};

// The lot of the given day and serial: its code and date as the fixture writes them.
QString lotCode(const Member& m, int day, int serial)
{
    return QString::fromLatin1(m.codePrefix) + kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 4, 10, QChar('0'));
}

// The demo lot opened on the form's grids and saved through the form's save path: its header, sieve and item rows
// are then what the form stores for a lot.
void saveDemoLot(qcdb::QcDatabase& db, const Member& m, const QString& xmlFolder)
{
    QcGridModel a, c, d;
    AcceptanceHeader_Layout(a, m.def());
    const QString remarks = AcceptanceRecord_Open(db, m.def(), kKey, QString::fromLatin1(m.demoLot), a, c, d);
    QString message;
    const QString status = AcceptanceRecord_Save(db, m.def(), kKey, a, c, d, remarks, xmlFolder, &message);
    if (status != u"성공")
        throw qcdb::DbError("the demo lot was not saved: " + status + " " + message);
}

// Copies the demo lot's rows of one table to every lot: the key columns of the lot from the day and serial tables,
// the rest from the pattern row, except the columns given (column -> expression over d (day) and s (serial)).
void repeatRows(qcdb::QcDatabase& db, const QString& table, const QHash<QString, QString>& own,
                const QString& orderTail)
{
    QStringList names, values;
    for (const qcdb::ColumnDef& col : db.columns(table)) {
        names << col.name;
        values << own.value(col.name, "t." + col.name);
    }
    db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") +
            " FROM BENCH_PLAN p CROSS JOIN " + table +
            " t CROSS JOIN BENCH_DAY d CROSS JOIN BENCH_SERIAL s WHERE t.IN_CD = p.DEMO AND d.DAYNO * p.PERDAY + s.SNO "
            "< p.LOTS ORDER BY d.DAYNO, s.SNO" +
            orderTail);
}

// The helper tables the fixtures' INSERT … SELECT statements join: every day of the ten years, the serials of a day's
// lots (as many as perDay), and the plan of the member being written. Opens the write the caller commits.
void planTables_Create(qcdb::QcDatabase& db, int perDay)
{
    db.createTable("CREATE TABLE BENCH_DAY (DAYNO INTEGER, DT VARCHAR(10), DTC VARCHAR(8), YMD VARCHAR(6))");
    db.createTable("CREATE TABLE BENCH_SERIAL (SNO INTEGER, S4 VARCHAR(4), LOTSFX VARCHAR(5))");
    db.createTable("CREATE TABLE BENCH_PLAN (DEMO VARCHAR(21), PREFIX VARCHAR(9), PERDAY INTEGER, LOTS INTEGER)");
    db.beginWrite();
    for (int day = 0; day < kDays; ++day) {
        const QDate date = kFirstDay.addDays(day);
        db.exec("INSERT INTO BENCH_DAY (DAYNO, DT, DTC, YMD) VALUES (?, ?, ?, ?)",
                {day, date.toString("yyyy-MM-dd"), date.toString("yyyyMMdd"), date.toString("yyMMdd")});
    }
    for (int s = 0; s < perDay; ++s)
        db.exec("INSERT INTO BENCH_SERIAL (SNO, S4, LOTSFX) VALUES (?, ?, ?)",
                {s, QStringLiteral("%1").arg(s + 1, 4, 10, QChar('0')),
                 QStringLiteral("-%1").arg(s + 1, 3, 10, QChar('0'))});
}

void fillLots(qcdb::QcDatabase& db)
{
    QTemporaryDir xml;
    const QString xmlFolder = xml.path() + "/";
    int most = 0;
    for (const Member& m : kMembers)
        most = std::max(most, perDay(m));
    planTables_Create(db, most);
    db.commit();

    for (const Member& m : kMembers) {
        const AcceptanceDef& def = m.def();
        saveDemoLot(db, m, xmlFolder);
        db.beginWrite();
        db.exec("DELETE FROM BENCH_PLAN");
        db.exec("INSERT INTO BENCH_PLAN (DEMO, PREFIX, PERDAY, LOTS) VALUES (?, ?, ?, ?)",
                {QString::fromLatin1(m.demoLot), QString::fromLatin1(m.codePrefix), perDay(m), memberLots(m)});
        const QString code = QStringLiteral("p.PREFIX || d.DTC || s.S4");
        repeatRows(db, def.table,
                   {{"IN_CD", code},
                    {"INSPT_DT", "d.DT"},
                    {"COLT_DT", "d.DT"},
                    {"LOTNO", "d.YMD || s.LOTSFX"},
                    {"COPY_IN_CD", "NULL"}},
                   QString());
        repeatRows(db, def.sieveTable(), {{"IN_CD", code}}, ", t.SIEVE_CD");
        repeatRows(db, def.itemTable(), {{"IN_CD", code}}, ", t.INSPT_ITEM_CD");
        // The pattern itself is no lot of the ten years.
        for (const QString& t : {def.itemTable(), def.sieveTable(), def.table})
            db.exec("DELETE FROM " + t + " WHERE IN_CD = ?", {QString::fromLatin1(m.demoLot)});
        db.commit();
    }
    for (const char* t : {"BENCH_DAY", "BENCH_SERIAL", "BENCH_PLAN"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend,
                                         [&] { return openFixture(backend, lotFixtureName(), lotCount(), fillLots); });
}

AggregateAcceptanceForm* openForm(const Member& m)
{
    AggregateAcceptanceForm* form = m.share == 0 ? static_cast<AggregateAcceptanceForm*>(new TFQC0_0001_01)
                                                 : static_cast<AggregateAcceptanceForm*>(new TFQC0_0014_01);
    form->MyProgramId = m.def().programId;
    form->MyModuleCd = QStringLiteral("QMD");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = m.def().title;
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

int listedLots(AggregateAcceptanceForm* form)
{
    QcGridModel& b = *form->b_gr->model();
    int n = 0;
    for (int r = 1; r < b.rowCount(); ++r)
        if (!Grid_GetCellByCol(b, QStringLiteral("IN_CD"), r).isEmpty())
            ++n;
    return n;
}

QString openLot(AggregateAcceptanceForm* form)
{
    return Grid_GetNamed(*form->a_gr->model(), form->def().header.recordCode);
}

// The sieve masses shown: a lot opened whole has them all.
int massesShown(AggregateAcceptanceForm* form)
{
    QcGridModel& c = *form->c_gr->model();
    const int col = Grid_ColByName(c, form->def().sieve.mass);
    int n = 0;
    for (int r = c.fixedRows(); r < c.rowCount(); ++r)
        if (!c.cellText(col, r).trimmed().isEmpty())
            ++n;
    return n;
}

void BM_LotFormOpen(benchmark::State& state, const Member* m, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    delete openForm(*m); // the first open of a process also loads fonts and resources
    const QString newest = lotCode(*m, (memberLots(*m) - 1) / perDay(*m), (memberLots(*m) - 1) % perDay(*m) + 1);
    for (auto _ : state) {
        AggregateAcceptanceForm* form = openForm(*m);
        state.PauseTiming();
        const int listed = listedLots(form);
        const QString open = openLot(form);
        delete form;
        state.ResumeTiming();
        if (listed != 50 || open != newest) {
            state.SkipWithError(
                qPrintable(QStringLiteral("listed %1 lots, opened '%2' (newest %3)").arg(listed).arg(open, newest)));
            return;
        }
    }
}

// The list page after a lot in the middle of the ten years, as "이동" (NEXT) lists it.
void BM_LotListPage(benchmark::State& state, const Member* m, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<AggregateAcceptanceForm> form(openForm(*m));
    const int day = kDays / 2;
    const QString ref = lotCode(*m, day, 1);
    const QString date = kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
    for (auto _ : state)
        form->List_Load(date, ref, QStringLiteral("NEXT"), QString(), QString());
    // The page holds the 50 lots before the reference, newest first: the last ones of the day before.
    const QString first = Grid_GetCellByCol(*form->b_gr->model(), QStringLiteral("IN_CD"), 1);
    if (listedLots(form.get()) != 50 || first != lotCode(*m, day - 1, perDay(*m)))
        state.SkipWithError(qPrintable(QStringLiteral("the page begins with '%1'").arg(first)));
}

// One lot in the middle of the ten years opened on the form: header, items, sieves and their calculation, every item
// judged, the grading curve.
void BM_LotOpen(benchmark::State& state, const Member* m, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<AggregateAcceptanceForm> form(openForm(*m));
    const QString code = lotCode(*m, kDays / 2, perDay(*m) / 2);
    for (auto _ : state)
        form->Record_Load(code);
    if (openLot(form.get()) != code || massesShown(form.get()) < 5)
        state.SkipWithError(qPrintable(
            QStringLiteral("opened '%1' with %2 masses").arg(openLot(form.get())).arg(massesShown(form.get()))));
}

// Ten years of Portland cement lots (QC_BENCH_CEMENT_LOTS, 36,500 by default: ten a day), each with the item rows of
// the demo lot of 2009, repeated by the database as the aggregate lots are.
int cementLotCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_CEMENT_LOTS", &ok);
    return ok && n > 0 ? n : 36500;
}

const Member kPortland{"Portland", AcceptanceDef_Portland, "QC0002901DEMO00000002", "QC0002901", 0};

int cementPerDay()
{
    return (cementLotCount() + kDays - 1) / kDays;
}

void fillCementLots(qcdb::QcDatabase& db)
{
    const AcceptanceDef& def = kPortland.def();
    planTables_Create(db, cementPerDay());
    db.exec("INSERT INTO BENCH_PLAN (DEMO, PREFIX, PERDAY, LOTS) VALUES (?, ?, ?, ?)",
            {QString::fromLatin1(kPortland.demoLot), QString::fromLatin1(kPortland.codePrefix), cementPerDay(),
             cementLotCount()});
    const QString code = QStringLiteral("p.PREFIX || d.DTC || s.S4");
    repeatRows(db, def.table,
               {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"COLT_DT", "d.DT"}, {"LOTNO", "d.YMD || s.LOTSFX"}}, QString());
    repeatRows(db, def.itemTable(), {{"IN_CD", code}}, ", t.INSPT_ITEM_CD");
    // The demo lots are no lots of the ten years.
    for (const QString& t : {def.itemTable(), def.table})
        db.exec("DELETE FROM " + t + " WHERE IN_CD LIKE 'QC0002901DEMO%'");
    db.commit();
    for (const char* t : {"BENCH_DAY", "BENCH_SERIAL", "BENCH_PLAN"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
}

bool useCementBackend(benchmark::State& state, bool demo, const std::string& backend)
{
    if (demo)
        return benchmain::FixtureBackend_Use(state, "Demo/" + backend, [&] { return openDemo(backend); });
    return benchmain::FixtureBackend_Use(state, "Cement/" + backend, [&] {
        return openFixture(backend, QStringLiteral("qcbench_cement_acceptance_%1").arg(cementLotCount()),
                           cementLotCount(), fillCementLots);
    });
}

// A trial of the open Portland lot typed (its row recomputed at once) and "저장" pressed: the save document of the
// header and the item rows, the update procedure, the list row, the record read again. The form shows the newest lot
// as the menu opens it; the reading alternates so that every save has an edit to store.
void BM_CementLotSave(benchmark::State& state, bool demo, const std::string& backend)
{
    benchmain::setGoalMs(state, backend == "SQLite" ? 100 : 200);
    if (!useCementBackend(state, demo, backend))
        return;
    std::unique_ptr<CementAcceptanceForm> form(new TFQC0_0029_01);
    form->MyProgramId = kPortland.def().programId;
    form->MyModuleCd = QStringLiteral("QMD");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = kPortland.def().title;
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents();
    QcGridModel& d = *form->d_gr->model();
    int row = -1;
    for (int r = d.fixedRows(); r < d.rowCount() && row < 0; ++r)
        if (Grid_GetCellByCol(d, QStringLiteral("INSPT_ITEM_CD"), r) == u"123")
            row = r;
    const int col = Grid_ColByName(d, QStringLiteral("TEST_VAL3"));
    const QString code = form->openCode();
    if (row < 0 || code.isEmpty()) {
        state.SkipWithError("no Portland lot with its magnesia row is open");
        return;
    }
    qcdb::QcDatabase& db = *TERPSetData::instance()->QC_Database;
    int n = 0;
    QString typed;
    quint64 statements = 0;
    for (auto _ : state) {
        typed = QStringLiteral("2.%1").arg(n++ % 2 ? 4 : 5);
        Grid_SetCellByCol(d, QStringLiteral("TEST_VAL3"), row, typed);
        emit form->d_gr->cellChanged(col, row);
        const quint64 start = db.statementCount();
        form->Btn_SaveClick();
        statements = db.statementCount() - start;
    }
    state.counters["statements"] = double(statements);
    const QString stored =
        db.scalar("SELECT TEST_VAL3 FROM " + kPortland.def().itemTable() + " WHERE IN_CD = ? AND INSPT_ITEM_CD = '123'",
                  {code})
            .toString();
    if (stored != typed || form->isModified())
        state.SkipWithError(qPrintable(QStringLiteral("stored '%1', typed '%2'").arg(stored, typed)));
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        for (const Member& m : kMembers) {
            const std::string tail = std::string("/") + m.name + "/" + b;
            // Median of 15 single runs, as a user would time them one after another.
            benchmark::RegisterBenchmark(("BM_LotFormOpen" + tail).c_str(), BM_LotFormOpen, &m, b)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(benchmain::timedRuns(15))
                ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(("BM_LotListPage" + tail).c_str(), BM_LotListPage, &m, b)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_LotOpen" + tail).c_str(), BM_LotOpen, &m, b)
                ->Unit(benchmark::kMillisecond);
        }
        for (const bool demo : {true, false})
            benchmark::RegisterBenchmark(("BM_CementLotSave/" + std::string(demo ? "Demo/" : "TenYears/") + b).c_str(),
                                         BM_CementLotSave, demo, b)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(benchmain::timedRuns(5))
                ->ReportAggregatesOnly(true);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerAcceptanceProcedures();
            registerItemTreeProcedures();
            registerReportProcedures();
        },
        registerBenchmarks, true);
}
