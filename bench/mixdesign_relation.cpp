// The strength relation and the standard deviation of a mix at real scale: the ten years of mix designs
// (MixDesignFixture.h) with 10,000 relation records (QC_BENCH_RELATIONS), each on a trial design's first trial record
// with its three W/C stages of batch quantities and nine specimens, and 10,000 deviation records
// (QC_BENCH_DEVIATIONS) on the specified designs, each of ten sets of three specimens, spread over the same ten years,
// on SQLite always and on PostgreSQL when QC_TEST_PG names a server. Each form is timed as a lab user meets it: shown
// with the records of this year listed and the newest open (its design, settings and mix read, the relation fitted
// and drawn, or the deviation worked out), a move to another record of the list, and a typed strength saved.
//
// Goal: every screen within 100 ms.

#include "FormBenchMain.h"
#include "MixDesignFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/analysis/PAS_QCG_0004_01.h"
#include "mixdesign/analysis/PAS_QCG_0007_01.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace benchfixture;
using namespace mixbench;

int relationCount()
{
    return benchCount("QC_BENCH_RELATIONS", 10000);
}

int deviationCount()
{
    return benchCount("QC_BENCH_DEVIATIONS", 10000);
}

QString fixtureOfRecords()
{
    return QStringLiteral("qcbench_strength_relation_%1_%2_%3")
        .arg(designCount())
        .arg(relationCount())
        .arg(deviationCount());
}

// The last day of the ten years: "today" of the forms, so that this year's records are listed whatever the date.
QDate lastDay()
{
    return kFirstDay.addDays(kDays - 1);
}

QDate dayOf(int i, int n)
{
    return kFirstDay.addDays(int(qint64(i) * kDays / n));
}

QString codeOf(const char* prefix, const QDate& day, int i)
{
    return QString::fromLatin1(prefix) + day.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(i, 9, 10, QChar('0'));
}

struct DesignMix
{
    QString inCd, no, no2, date, sInCd, serkeCd, beahapbi;
};

// The designs of one kind with the mix of their first trial (or reference) record.
QList<DesignMix> designMixes(qcdb::QcDatabase& db, const QString& kind)
{
    QList<DesignMix> out;
    const qcdb::RowSet designs =
        db.select("SELECT IN_CD, SERKE_NO, SERKE_NO2, SERKE_DT FROM QM_QCG_0001 WHERE KIND = ? ORDER BY IN_CD", {kind});
    const qcdb::RowSet trials =
        db.select("SELECT IN_CD, S_IN_CD, SERKE_CD, BEAHAPBI FROM QM_QCG_0001_SIHUM ORDER BY IN_CD, S_IN_CD");
    QHash<QString, int> first;
    for (int i = trials.size() - 1; i >= 0; --i)
        first.insert(trials.text(i, "IN_CD"), i);
    for (int i = 0; i < designs.size(); ++i) {
        const QString inCd = designs.text(i, "IN_CD");
        const int t = first.value(inCd, -1);
        if (t < 0)
            continue;
        out << DesignMix{inCd,
                         designs.text(i, "SERKE_NO"),
                         designs.text(i, "SERKE_NO2"),
                         designs.text(i, "SERKE_DT"),
                         trials.text(t, "S_IN_CD"),
                         trials.text(t, "SERKE_CD"),
                         trials.text(t, "BEAHAPBI")};
    }
    return out;
}

using Fields = QList<QPair<QString, QString>>;

Fields keyOf(const QString& code)
{
    return {{"부문코드", kDept}, {"SUBSITE_CD", kSite}, {"PRODUCT_CD", kProduct}, {"IN_CD", code}};
}

QString one(double v)
{
    return QString::number(v, 'f', 1);
}

// Writes rows a batch at a time (many rows a statement).
void writeRows(qcdb::QcDatabase& db, const QString& table, QList<Fields>& rows, bool flush = false)
{
    if (rows.size() >= 2000 || (flush && !rows.isEmpty())) {
        qcdb::insertRecordRows(db, table, rows);
        rows.clear();
    }
}

void fillRelations(qcdb::QcDatabase& db)
{
    const QList<DesignMix> mixes = designMixes(db, kTrial);
    const int n = relationCount();
    QList<Fields> heads, stages, amounts;
    static const char* gubun[] = {"-5", "S", "+5"};
    for (int i = 0; i < n && !mixes.isEmpty(); ++i) {
        const DesignMix& m = mixes[i % mixes.size()];
        const QDate day = dayOf(i, n);
        const QString code = codeOf("QCGR", day, i);
        const double wcS = 45 + (i % 7), base = 31.5 + (i % 5) * 0.5;
        Fields h = keyOf(code);
        h << Fields{{"CON_GB", "보통콘크리트"}, {"BEAHAP_GB", "표준배합"},
                    {"BKANGDO_GB", "표준편차"}, {"WC_GB", "C/W관계식"},
                    {"SA_GB", "S/a율"},         {"SERKE_DT", m.date},
                    {"WBWC표시", "W/C"},        {"SERKE_IN_CD", m.inCd},
                    {"SERKE_NO", m.no},         {"SERKE_NO2", m.no2},
                    {"KKANGDO", "40"},          {"KANGDOSU", "9"},
                    {"CHAMGO_PCHA", "3.5"},     {"SIHUM_DT", day.toString("yyyy-MM-dd")},
                    {"PCHA_SOSU", "2자리"},     {"AVG_SOSU", "1자리"},
                    {"SERKE_S_IN_CD", m.sInCd}, {"SIHUMJA_CD", "3"},
                    {"SIHUMJA_NM", "박지훈"},   {"SERKE_CD", m.serkeCd},
                    {"BEAHAPBI", m.beahapbi},   {"CHOIJUK_BKANGDO", one(base - 1)}};
        heads << h;
        for (int s = 0; s < 3; ++s) {
            const double wc = wcS + (s - 1) * 5, avg = base + (1 - s) * 4.5;
            Fields k = keyOf(code);
            k << Fields{{"DANKE_CD", QString::number(s + 1)},
                        {"GUBUN", gubun[s]},
                        {"WC", one(wc)},
                        {"SA", "47.0"},
                        {"W", "175"}};
            for (int j = 1; j <= 9; ++j)
                k << qMakePair(QStringLiteral("KANGDO%1").arg(j), one(avg + ((i + j) % 5 - 2) * 0.4));
            k << qMakePair(QStringLiteral("KANGDO_AVG"), one(avg));
            stages << k;
            Fields a = keyOf(code);
            a << Fields{{"DANKE_CD", QStringLiteral("DANKE_%1").arg(s + 1) + "1"},
                        {"GUBUN", gubun[s]},
                        {"WC", one(wc)},
                        {"SA", "47.0"},
                        {"W1", "175"},
                        {"C1", QString::number(int(17500 / wc))},
                        {"S1", "820"},
                        {"G1", "930"},
                        {"AD1", "2.80"}};
            amounts << a;
        }
        writeRows(db, "QM_QCG_0004", heads);
        writeRows(db, "QM_QCG_0004_KANGDO", stages);
        writeRows(db, "QM_QCG_0004_JAERYO", amounts);
    }
    writeRows(db, "QM_QCG_0004", heads, true);
    writeRows(db, "QM_QCG_0004_KANGDO", stages, true);
    writeRows(db, "QM_QCG_0004_JAERYO", amounts, true);
}

void fillDeviations(qcdb::QcDatabase& db)
{
    const QList<DesignMix> mixes = designMixes(db, kSpecified);
    const int n = deviationCount();
    QList<Fields> heads, sets;
    for (int i = 0; i < n && !mixes.isEmpty(); ++i) {
        const DesignMix& m = mixes[i % mixes.size()];
        const QDate day = dayOf(i, n);
        const QString code = codeOf("QCGV", day, i);
        Fields h = keyOf(code);
        h << Fields{{"CON_GB", "보통콘크리트"}, {"BEAHAP_GB", "표준배합"}, {"BKANGDO_GB", "표준편차"},
                    {"WC_GB", "C/W관계식"},     {"SA_GB", "S/a율"},        {"SERKE_DT", m.date},
                    {"SERKE_IN_CD", m.inCd},    {"SERKE_NO", m.no},        {"SERKE_NO2", m.no2},
                    {"SERKE_S_IN_CD", m.sInCd}, {"SERKE_CD", m.serkeCd},   {"BEAHAPBI", m.beahapbi},
                    {"SIHUMJA_CD", "1"},        {"SIHUMJA_NM", "김민준"},  {"SIHUM_DT", day.toString("yyyy-MM-dd")},
                    {"BUMYEE", "시료기준"},     {"PCHA_SOSU", "2자리"},    {"AVG_SOSU", "2자리"},
                    {"NCOUNT", "10"},           {"KANGDOSU", "3"},         {"CHAMGO_PCHA", "3.0"}};
        heads << h;
        for (int s = 1; s <= 10; ++s) {
            Fields k = keyOf(code);
            k << Fields{{"N_CD", QString::number(s)}, {"GUBUN", "28일"}};
            for (int j = 1; j <= 3; ++j)
                k << qMakePair(QStringLiteral("KANGDO%1").arg(j), one(27 + ((i + s * 3 + j * 7) % 11) * 0.5));
            sets << k;
        }
        writeRows(db, "QM_QCG_0007", heads);
        writeRows(db, "QM_QCG_0007_KANGDO", sets);
    }
    writeRows(db, "QM_QCG_0007", heads, true);
    writeRows(db, "QM_QCG_0007_KANGDO", sets, true);
}

void fillAll(qcdb::QcDatabase& db)
{
    fillDesigns(db);
    db.beginWrite();
    for (const char* t :
         {"QM_QCG_0004", "QM_QCG_0004_KANGDO", "QM_QCG_0004_JAERYO", "QM_QCG_0007", "QM_QCG_0007_KANGDO"})
        db.exec(
            QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t))); // the demo records: the fixture holds its own
    fillRelations(db);
    fillDeviations(db);
    db.commit();
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return openFixture(backend, fixtureOfRecords(), relationCount() + deviationCount(), fillAll);
    });
}

template <typename Form> Form* openForm(const QString& programId, const QString& title)
{
    RecordForm::Today = [] { return lastDay(); };
    auto* form = new Form;
    form->MyProgramId = form->MyProgCd = programId;
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = title;
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

RecordForm* openRecordForm(bool relation)
{
    if (relation)
        return openForm<TFQCG_0004_01>(QStringLiteral("QCG_0004_01"), QStringLiteral("배합설계 관계식 산출"));
    return openForm<TFQCG_0007_01>(QStringLiteral("QCG_0007_01"), QStringLiteral("표준편차"));
}

int recordsOfThisYear(bool relation)
{
    const int n = relation ? relationCount() : deviationCount();
    const QDate first(lastDay().year(), 1, 1);
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += dayOf(i, n) >= first;
    return count;
}

// Shown as the menu opens it: this year's records listed, the newest open.
void BM_FormOpen(benchmark::State& state, bool relation, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    delete openRecordForm(relation); // the first open of a process also loads fonts and resources
    int listed = 0;
    QString open;
    for (auto _ : state) {
        std::unique_ptr<RecordForm> form(openRecordForm(relation));
        state.PauseTiming();
        listed = form->dataRowCount();
        open = form->openCode();
        form.reset();
        state.ResumeTiming();
    }
    if (listed != recordsOfThisYear(relation) || open.isEmpty())
        state.SkipWithError(qPrintable(
            QStringLiteral("%1 listed, not %2; open '%3'").arg(listed).arg(recordsOfThisYear(relation)).arg(open)));
    state.counters["listed"] = listed;
}

// A move to another record of the list (two records taken in turn).
void BM_RowChange(benchmark::State& state, bool relation, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<RecordForm> form(openRecordForm(relation));
    QcGridModel& list = *form->b_gr->model();
    const int rows[] = {2, 3};
    int k = 0;
    for (auto _ : state) {
        list.setCurrentRow(rows[k]);
        k = 1 - k;
    }
    const int shown = rows[1 - k];
    if (form->openCode() != form->listCode(shown) || form->openCode().isEmpty())
        state.SkipWithError(
            qPrintable(QStringLiteral("open '%1', not '%2'").arg(form->openCode(), form->listCode(shown))));
}

// A first specimen typed and saved: the record's documents, its procedure, the list row and the record read back.
void BM_Save(benchmark::State& state, bool relation, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<RecordForm> form(openRecordForm(relation));
    QcGrid* grid = relation ? static_cast<TFQCG_0004_01*>(form.get())->Wc_Danke_KangdoData_Gr
                            : static_cast<TFQCG_0007_01*>(form.get())->Kangdo_gr;
    int k = 0;
    QString typed;
    for (auto _ : state) {
        typed = one(30 + (k++ % 2) * 0.5);
        Grid_SetCellByCol(*grid->model(), QStringLiteral("KANGDO1"), 1, typed);
        form->Btn_SaveClick();
    }
    qcdb::QcDatabase& db = *TERPSetData::instance()->QC_Database;
    const QString stored =
        db.scalar(QStringLiteral("SELECT KANGDO1 FROM %1 WHERE IN_CD = ? AND %2 = '1'")
                      .arg(relation ? "QM_QCG_0004_KANGDO" : "QM_QCG_0007_KANGDO", relation ? "DANKE_CD" : "N_CD"),
                  {form->openCode()})
            .toString();
    if (stored != typed || !MessageBox::shownTexts().isEmpty())
        state.SkipWithError(qPrintable(
            QStringLiteral("stored '%1', typed '%2' %3").arg(stored, typed, MessageBox::shownTexts().join(' '))));
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        for (const bool relation : {true, false}) {
            const std::string form = relation ? "Relation/" : "Deviation/";
            // Median of 15 single runs, as a user would time them one after another.
            benchmark::RegisterBenchmark(("BM_FormOpen/" + form + b).c_str(), BM_FormOpen, relation, b)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(benchmain::timedRuns(15))
                ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(("BM_RowChange/" + form + b).c_str(), BM_RowChange, relation, b)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Save/" + form + b).c_str(), BM_Save, relation, b)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerMixDesignProcedures();
            registerTestRecordProcedures();
            registerMasterProcedures();
        },
        registerBenchmarks, true);
}
