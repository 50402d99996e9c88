// Ten years of process-control aggregate tests: 100,000 lots by default (QC_BENCH_AGG_LOTS sets another count), each
// with the aggregate, sieve and moisture rows of the first demo lot, on SQLite always and on PostgreSQL when
// QC_TEST_PG names a server. Timed: a full lot saved (eight aggregate rows, every sieve of their materials, four tests
// of two measurements each) through the update procedure, the same save from the form's save button, and the readers'
// latest grading and moisture of a plant at a date and time.
//
// Also timed: the form as the menu opens it, and a batch print of 100 pages ("전체" of 25 ticked lots: a grading sheet,
// the moisture page and two single sheets with their curves each), every lot opened, recomputed into the print grids,
// filled and prepared.
//
// Goals: full-lot Save ≤ 50 ms; form open ≤ 100 ms; latest read ≤ 5 ms; a 100-page batch print ≤ 3 s.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "lookups/core/GradingMoisturePick.h"
#include "plant/aggregate/PAS_QCC_0005_01.h"
#include "plant/aggregate/core/AggregateTestDocs.h"
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace benchfixture;

const QString kPattern = QStringLiteral("QCC520260302000000001");

int lotCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_AGG_LOTS", &ok);
    return ok && n > 0 ? n : 100000;
}

int perDay()
{
    return (lotCount() + kDays - 1) / kDays;
}

QString lotCode(int day, int serial)
{
    return QStringLiteral("QCC9") + kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 9, 10, QChar('0'));
}

QString lotDate(int day)
{
    return kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
}

void repeatRows(qcdb::QcDatabase& db, const QString& table, const QHash<QString, QString>& own)
{
    patternRows_Repeat(db, table, kPattern, own, perDay(), lotCount());
}

void fillLots(qcdb::QcDatabase& db)
{
    patternTables_Create(db, perDay());
    // "QCC9": no lot of the fixture takes a demo lot's code.
    const QString code = QStringLiteral("'QCC9' || d.DTC || s.S9");
    repeatRows(db, "QM_QCC_0005", {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-' || s.S9"}});
    repeatRows(db, "QM_QCC_0005_DETAIL", {{"IN_CD", code}});
    repeatRows(db, "QM_QCC_0005_SIEVE", {{"IN_CD", code}});
    repeatRows(db, "QM_QCC_0005_S_WATER", {{"IN_CD", code}, {"INSPT_DT", "d.DT"}});
    repeatRows(db, "QM_QCC_0005_B_WATER", {{"IN_CD", code}, {"INSPT_DT", "d.DT"}});
    db.commit();
    patternTables_Drop(db);
}

qcdb::QcDatabase& qc()
{
    return TERPSetData::qc();
}

// The plans of the readers' statements, printed once per backend: each must use an index of its table.
void printPlans(qcdb::QcDatabase& db, const std::string& backend)
{
    const QString date = lotDate(kDays / 2);
    const QList<QPair<QString, QVariantList>> statements{
        {"SELECT MAX(INSPT_DT) FROM QM_QCC_0005 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND BP_DIV = ? AND INSPT_DT < ?",
         {kDept, kSite, "1호기", date}},
        {"SELECT AGG_MARK, IN_CD, SUB_IN_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, SIEVE_RM, SIEVE_PA FROM "
         "QM_QCC_0005_SIEVE_WATER WHERE 부문코드 = ? AND SUBSITE_CD = ? AND BP_DIV = ? AND INSPT_DT = ? AND "
         "INSPT_TIME <= ? ORDER BY AGG_MARK, COALESCE(INSPT_TIME, '') DESC, IN_CD DESC, SUB_IN_CD DESC",
         {kDept, kSite, "1호기", date, "14:00"}},
        {"SELECT w.AGG_MARK AS AGG_MARK, w.IN_CD AS IN_CD, w.SUB_IN_CD AS SUB_IN_CD, w.INSPT_TIME AS INSPT_TIME, "
         "w.BP_H AS BP_H, COALESCE(w.INSPT_TIME, '') AS TIME_ORDER, w.SUB_NO AS SUB_NO FROM QM_QCC_0005_S_WATER w "
         "LEFT OUTER JOIN QM_QCC_0005 h ON h.부문코드 = w.부문코드 AND h.SUBSITE_CD = w.SUBSITE_CD AND h.IN_CD = "
         "w.IN_CD "
         "WHERE w.부문코드 = ? AND w.SUBSITE_CD = ? AND w.INSPT_DT = ? AND w.AGG_MARK IN (?, ?, ?, ?) AND h.IN_CD IS "
         "NOT "
         "NULL AND w.INSPT_TIME <= ? AND h.BP_DIV = ? UNION ALL SELECT w.AGG_MARK AS AGG_MARK, w.IN_CD AS IN_CD, "
         "w.SUB_IN_CD AS SUB_IN_CD, w.INSPT_TIME AS INSPT_TIME, w.BP_H AS BP_H, COALESCE(w.INSPT_TIME, '') AS "
         "TIME_ORDER, w.SUB_NO AS SUB_NO FROM QM_QCC_0005_B_WATER w LEFT OUTER JOIN QM_QCC_0005 h ON h.부문코드 = "
         "w.부문코드 AND h.SUBSITE_CD = w.SUBSITE_CD AND h.IN_CD = w.IN_CD WHERE w.부문코드 = ? AND w.SUBSITE_CD = ? "
         "AND "
         "w.INSPT_DT = ? AND w.AGG_MARK IN (?, ?, ?, ?) AND h.IN_CD IS NOT NULL AND w.INSPT_TIME <= ? AND "
         "h.BP_DIV = ? ORDER BY AGG_MARK, TIME_ORDER DESC, IN_CD DESC, SUB_IN_CD DESC, SUB_NO DESC",
         {kDept, kSite, date, "S1", "S2", "S3", "S4", "14:00", "1호기", kDept, kSite, date, "25G", "40G", "20G", "13G",
          "14:00", "1호기"}},
        {"SELECT * FROM QM_QCC_0005 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND (INSPT_DT, IN_CD) < "
         "(?, ?) ORDER BY INSPT_DT DESC, IN_CD DESC LIMIT 50",
         {kDept, kSite, kProduct, date, lotCode(kDays / 2, 1)}}};
    queryPlans_Print(db, backend, statements);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend,
        [&] {
            return openFixture(backend, QStringLiteral("qcbench_aggregate_tests_%1").arg(lotCount()), lotCount(),
                               fillLots);
        },
        [&](qcdb::QcDatabase& db) { printPlans(db, backend); });
}

QStringList sieveCodes(qcdb::QcDatabase& db)
{
    qcdb::ProcCall c(db, "QMSSIEVESIZE_LIST01_SP");
    c.execute();
    QStringList out;
    for (int i = 0; i < c.rows().size(); ++i)
        out << c.rows().text(i, "SIEVE_CD");
    return out;
}

// A full lot: the eight symbols, each with its material's sieves weighed and four tests of two measurements.
QList<AggregateRowCells> fullLot(qcdb::QcDatabase& db, const QString& code)
{
    QList<AggregateRowCells> rows;
    const QStringList marks{"S1", "S2", "S3", "S4", "25G", "40G", "20G", "13G"};
    for (int i = 0; i < marks.size(); ++i) {
        const bool fine = i < 4;
        AggregateRowCells r;
        r.changed = true;
        r.cells = {{"AGG_MARK", marks[i]},
                   {"ITEM_CD", fine ? "1001" : "2001"},
                   {"INSPT_TIME", "08:30"},
                   {"SIEVE_RM", "2.0"},
                   {"SIEVE_PA", "98.0"},
                   {"FM", "2.88"},
                   {"FM_EDIT", "N"},
                   {"INSPT_SIEVE_YN", "Y"},
                   {"PAN", "20"}};
        const qcdb::RowSet set = SieveSet_Read(db, kDept, kSite, fine ? "1001" : "2001");
        for (int s = 0; s + 1 < set.size(); ++s) {
            const QString sieve = set.text(s, "SIEVE_CD");
            r.cells.insert("CHYN" + sieve, "Y");
            r.cells.insert("CH" + sieve, QString::number(50 + s * 10));
            r.cells.insert("CHR_MAX" + sieve, set.text(s, "R_MAX"));
            r.cells.insert("CHR_MIN" + sieve, set.text(s, "R_MIN"));
        }
        for (int n = 1; n <= 8; ++n) {
            const QString p = QString::number(n) + "_";
            r.cells.insert(p + "INSPT_TIME", "09:00");
            r.cells.insert(p + "M1", "500");
            r.cells.insert(p + "M2", "700.0");
            r.cells.insert(p + "M3", "1000.0");
            r.cells.insert(p + "DS", "2.60");
            r.cells.insert(p + "H_AVG", "2.6");
            r.cells.insert(p + "BP_H", "2.6");
        }
        rows << r;
    }
    // Saved once, so that every timed save is the save of a lot whose rows exist.
    const qcdb::RowSet saved =
        db.select("SELECT SUB_IN_CD FROM QM_QCC_0005_DETAIL WHERE IN_CD = ? ORDER BY ORDNO", {code});
    for (int i = 0; i < rows.size() && i < saved.size(); ++i)
        rows[i].cells["SUB_IN_CD"] = saved.text(i, "SUB_IN_CD");
    return rows;
}

QList<QPair<QString, QString>> header(const QString& code, const QString& date)
{
    return {{"INSPT_DT", date},      {"LOTNO", "L"},        {"BP_DIV", "1호기"},      {"OPTION_CD", "1"},
            {"부문코드", kDept},     {"SUBSITE_CD", kSite}, {"PRODUCT_CD", kProduct}, {"IN_CD", code},
            {"S_WMETHOD", "질량법"}, {"V_DIV", "1"}};
}

int save(qcdb::QcDatabase& db, const QByteArray& doc)
{
    qcdb::ProcCall c(db, "QM_QCC_0005_UDT01_SP");
    c.addReturnValue();
    c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, doc);
    c.addOutput("@RS_ERROR", 4);
    c.addOutput("@RS_MSG", 1000);
    if (!c.execute())
        throw qcdb::DbError(c.error());
    return c.returnValue();
}

// The update document of a full lot built and the update procedure run, committed.
void BM_FullLotSave(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 50);
    if (!useBackend(state, backend))
        return;
    const int day = kDays / 2;
    const QString code = lotCode(day, 2);
    const QStringList sieves = sieveCodes(qc());
    try {
        QList<AggregateRowCells> rows = fullLot(qc(), code);
        if (save(qc(), AggregateTest_UpdateDocument(qc(), header(code, lotDate(day)), rows, sieves)) != 0)
            throw qcdb::DbError("first save failed");
        rows = fullLot(qc(), code);
        const quint64 before = qc().statementCount();
        if (save(qc(), AggregateTest_UpdateDocument(qc(), header(code, lotDate(day)), rows, sieves)) != 0)
            throw qcdb::DbError("save failed");
        state.counters["statements"] = double(qc().statementCount() - before);
        for (auto _ : state) {
            const QByteArray doc = AggregateTest_UpdateDocument(qc(), header(code, lotDate(day)), rows, sieves);
            if (save(qc(), doc) != 0)
                throw qcdb::DbError("save failed");
        }
        const int stored = qc().scalar("SELECT COUNT(*) FROM QM_QCC_0005_S_WATER WHERE IN_CD = ?", {code}).toInt() +
                           qc().scalar("SELECT COUNT(*) FROM QM_QCC_0005_B_WATER WHERE IN_CD = ?", {code}).toInt();
        if (stored != 64)
            state.SkipWithError(qPrintable(QStringLiteral("%1 measurements stored").arg(stored)));
    } catch (const qcdb::DbError& e) {
        state.SkipWithError(qPrintable(e.text()));
    }
}

// The form as a user opens it: the list's first page, its first lot shown.
TFQCC_0005_01* openForm()
{
    auto* form = new TFQCC_0005_01;
    form->MyProgramId = QStringLiteral("QCC_0005_01");
    form->MyModuleCd = QStringLiteral("QMC");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = QStringLiteral("공정관리골재시험");
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents();
    return form;
}

// The form as the menu opens it: its grids laid out, the material trees and the sieve list read, the list's first page
// and its newest lot opened (aggregate rows, their sieve rows and measurements, the current row computed).
void BM_FormOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    const quint64 before = qc().statementCount();
    delete openForm();
    state.counters["statements"] = double(qc().statementCount() - before);
    for (auto _ : state) {
        auto* form = openForm();
        const bool opened = !form->openCode().isEmpty() && form->d_gr->model()->rowCount() > 2;
        delete form;
        if (!opened) {
            state.SkipWithError("no lot opened");
            break;
        }
    }
}

// The form's save button on a lot from the middle of the ten years: a mass typed, then the document, the procedure,
// the list row and the lot read back and shown again.
void BM_FormSave(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 50);
    if (!useBackend(state, backend))
        return;
    auto* form = openForm();
    const QString code = lotCode(kDays / 2, 3);
    form->Record_Load(code);
    QcGridModel& c = *form->c_gr->model();
    const int mass = Grid_ColByName(c, QStringLiteral("SIEVE_AMT"));
    int n = 0;
    for (auto _ : state) {
        c.setCellText(mass, 3, QString::number(60 + (n++ % 5)));
        emit form->c_gr->cellChanged(mass, 3);
        QString status;
        form->Record_Save(status);
        if (status != QStringLiteral("성공")) {
            state.SkipWithError("save failed");
            break;
        }
    }
    if (form->openCode() != code)
        state.SkipWithError("the lot is not open after its save");
    delete form;
}

// The readers' latest grading and moisture of a plant at a date and time in the middle of the ten years.
void BM_LatestRead(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 5);
    if (!useBackend(state, backend))
        return;
    const QString date = lotDate(kDays / 2);
    const quint64 before = qc().statementCount();
    GradingMoisture_Load(qc(), kDept, kSite, QStringLiteral("1호기"), "14:00", date);
    state.counters["statements"] = double(qc().statementCount() - before);
    for (auto _ : state) {
        const GradingMoisturePick p = GradingMoisture_Load(qc(), kDept, kSite, QStringLiteral("1호기"), "14:00", date);
        if (p.date != date || p.lines[0].fiveMm.isEmpty() || p.lines[4].moisture.isEmpty()) {
            state.SkipWithError(qPrintable("latest read found '" + p.date + "'"));
            break;
        }
    }
}

// The batch print of the list's first 25 lots, kind "전체": 100 pages collected into one preview.
void BM_BatchPrint(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    auto* form = openForm();
    int pages = 0;
    const auto saved = RecordForm::ShowPreview;
    RecordForm::ShowPreview = [&pages](Report& r, QWidget*) { pages = int(r.preparedPages().size()); };
    QcGridModel& b = *form->b_gr->model();
    const int tick = Grid_ColByName(b, QStringLiteral("선택"));
    // The fixture's copies of the demo lot, four pages each. At the check's small scale the fixture's ten years end
    // before the demo lots' dates, so the demo lots head the list; one of them has a single graded aggregate (three
    // pages) and is left unticked.
    int ticked = 0;
    for (int r = 1; r < b.rowCount() && ticked < 25; ++r)
        if (form->listCode(r).startsWith(u"QCC9")) {
            b.setChecked(tick, r, true);
            ++ticked;
        }
    form->ComboBox1->setCurrentText(QStringLiteral("전체"));
    for (auto _ : state) {
        pages = 0;
        form->Check_PrintClick();
        if (pages != 100) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 pages printed").arg(pages)));
            break;
        }
    }
    state.counters["pages"] = pages;
    RecordForm::ShowPreview = saved;
    delete form;
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_FullLotSave", BM_FullLotSave},
                                      {"BM_FormOpen", BM_FormOpen},
                                      {"BM_FormSave", BM_FormSave},
                                      {"BM_LatestRead", BM_LatestRead},
                                      {"BM_BatchPrint", BM_BatchPrint}});
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerItemTreeProcedures();
            registerAggregateTestProcedures();
        },
        registerBenchmarks, true);
}
