// Ten years of mix designs at real scale: 1,000 designs by default (QC_BENCH_DESIGNS sets another count), about two a
// week, holding about 1,000,000 rows in the design tables together, on SQLite always and on PostgreSQL when QC_TEST_PG
// names a server. Every other design is a specified design (a mix table of 700 to 999 design codes, its base data,
// material standards, options, other-work rows and two trial records kept for reference); the others are trial
// designs (60 to 99 design codes, 16 to 21 trial records, each with its batches, W/C stages and material amounts).
// The mix-design form is timed as a lab user meets it: shown with its design list and the newest design open, the
// design list again (the list procedure as the search button calls it, with and without a search text), opening a
// design from the middle of the ten years (on the first tab and on the mix table), and the trial tab's list.
//
// Goal: every screen within 100 ms.
//
// The designs are written once per database and kept (RecordFixture.h). The demo designs are the pattern: their base
// data, standards, options and trial records are repeated for every design by INSERT … SELECT on the server, with each
// design's own keys, number and date, and the mix codes from a table of the plant's codes.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/PAS_QCG_0001_01.h"
#include "mixdesign/SihumTab.h"
#include "mixdesign/core/MixDesignProcedures.h"
#include "mixdesign/core/MixDesignSave.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

namespace {

using namespace benchfixture;

const QString kSpecified = QStringLiteral("시방배합");
const QString kTrial = QStringLiteral("시험배합");
// The demo designs and the demo trial record the fixture repeats.
const QString kDemoSpecified = QStringLiteral("QCG202601050000000001");
const QString kDemoTrialDesign = QStringLiteral("QCG202601060000000002");
const QString kDemoTrial = QStringLiteral("QCGS20260106000000001");

int designCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_DESIGNS", &ok);
    return ok && n > 1 ? n : 1000;
}

QString designFixtureName()
{
    return QStringLiteral("qcbench_mix_designs_%1").arg(designCount());
}

// Design k of the ten years: its date, mode and size.
struct Design
{
    int k = 0;
    QDate date;
    bool specified = true;
    int mixRows = 0;
    int trials = 0;
    int kitaRows = 0;
    QString inCd;
};

Design designOf(int k)
{
    Design d;
    d.k = k;
    d.date = kFirstDay.addDays(int(qint64(k) * kDays / designCount()));
    d.specified = k % 2 == 0;
    d.mixRows = d.specified ? 700 + (k * 37) % 300 : 60 + (k * 13) % 40;
    d.trials = d.specified ? 2 : 16 + k % 6;
    d.kitaRows = d.specified ? 2 : 0;
    d.inCd = QStringLiteral("QCGB") + d.date.toString(QStringLiteral("yyyyMMdd")) +
             QStringLiteral("%1").arg(k, 9, 10, QChar('0'));
    return d;
}

// The plant's design codes: aggregate size, nominal strength and slump, with quantities per cubic metre that follow
// from them (water from the slump, cement from the W/C, aggregates filling the rest).
struct MixRow
{
    int iNo;
    QString code, wc, sa, w, c, s, g, ad, total, strength;
};

MixRow mixRowOf(int iNo)
{
    static const int sizes[] = {25, 20, 40, 13};
    static const int strengths[] = {18, 21, 24, 27, 30, 35, 40, 45};
    static const int slumps[] = {80, 120, 150, 180, 210};
    const int i = (iNo - 1) % 160;
    const int size = sizes[i / 40], strength = strengths[(i / 5) % 8], slump = slumps[i % 5];
    const double wc = 62.0 - 0.65 * (strength - 18);
    const double w = 165 + (slump - 80) * 0.12 + (size == 13 ? 8 : size == 40 ? -6 : 0);
    const double c = w / wc * 100;
    const double sa = 49.0 - 0.1 * (strength - 18) + (slump - 150) * 0.01;
    const double agg = 2300 - w - c;
    const double s = agg * sa / 100, g = agg - s, ad = c * 0.007;
    MixRow r;
    r.iNo = iNo;
    r.code = QStringLiteral("%1-%2-%3").arg(size).arg(strength).arg(slump);
    r.wc = QString::number(wc, 'f', 1);
    r.sa = QString::number(sa, 'f', 1);
    r.w = QString::number(std::lround(w));
    r.c = QString::number(std::lround(c));
    r.s = QString::number(std::lround(s));
    r.g = QString::number(std::lround(g));
    r.ad = QString::number(ad, 'f', 2);
    r.total = QString::number(std::lround(w) + std::lround(c) + std::lround(s) + std::lround(g));
    r.strength = QString::number(strength * 1.2 + 3.5, 'f', 1);
    return r;
}

const QStringList kFamily = {"QM_QCG_0001",
                             "QM_QCG_0001_TABLE",
                             "QM_QCG_0001_ST_KIJUN",
                             "QM_QCG_0001_SA_W_KIJUN",
                             "QM_QCG_0001_SLUMP_KIJUN",
                             "QM_QCG_0001_CHISU_KIJUN",
                             "QM_QCG_0001_KEJUR_KIJUN",
                             "QM_QCG_0001_KANGDO_KIJUN",
                             "QM_QCG_0001_ITEM_KIJUN",
                             "QM_QCG_0001_CFG_KIJUN",
                             "QM_QCG_0001_KITA",
                             "QM_QCG_0001_SIHUM",
                             "QM_QCG_0001_SIHUM_BEACHI",
                             "QM_QCG_0001_SIHUM_DANKE",
                             "QM_QCG_0001_SIHUM_JAERYO"};

// Repeats the pattern rows t of a table (those the condition picks) for every design d (and, with the mix-code table
// m joined, every design code or trial record of it): the columns in own take the expressions given, the others the
// pattern's values.
void repeatRows(qcdb::QcDatabase& db, const QString& table, const QString& from, const QString& where,
                const QVariantList& binds, const QHash<QString, QString>& own, const QString& order)
{
    QStringList names, values;
    for (const qcdb::ColumnDef& col : db.columns(table)) {
        names << col.name;
        values << own.value(col.name, "t." + col.name);
    }
    db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + from +
                " WHERE " + where + " ORDER BY " + order,
            binds);
}

// The material amounts of the demo trial record: two rows per batch, stage, decided mix and slump variant. The demo
// seed already holds those of its three batches, its stages and its decided mix, worked out from the record; the
// others (batches 4 and 5, the slump variants) are added here in their places of the numbering.
void addPatternAmounts(qcdb::QcDatabase& db)
{
    QSet<QString> held;
    const qcdb::RowSet stored =
        db.select("SELECT DANKE_CD FROM QM_QCG_0001_SIHUM_JAERYO WHERE IN_CD = ? AND S_IN_CD = ?",
                  {kDemoTrialDesign, kDemoTrial});
    for (int i = 0; i < stored.size(); ++i)
        held.insert(stored.text(i, 0));
    QStringList keys;
    for (int b = 1; b <= 5; ++b)
        keys << QStringLiteral("B%1_1").arg(b) << QStringLiteral("B%1_2").arg(b);
    for (int s = 1; s <= 3; ++s)
        keys << QStringLiteral("DANKE_%1%2").arg(s).arg(1) << QStringLiteral("DANKE_%1%2").arg(s).arg(2);
    keys << "SIBANG_1"
         << "SIBANG_2";
    for (int v = 1; v <= 9; ++v)
        keys << QStringLiteral("SLUMP_%1%2").arg(v).arg(1) << QStringLiteral("SLUMP_%1%2").arg(v).arg(2);
    const MixRow r = mixRowOf(2);
    // The demo record's own worked-out amounts give way to the pattern's full set of rows.
    db.exec("DELETE FROM QM_QCG_0001_SIHUM_JAERYO WHERE IN_CD = ? AND S_IN_CD = ?", {kDemoTrialDesign, kDemoTrial});
    int sunbun = 0;
    for (const QString& key : keys) {
        ++sunbun;
        if (held.contains(key))
            continue;
        // The second row of each pair holds the amounts of a 30-litre batch.
        const bool batch = key.endsWith(u'2');
        auto amount = [&](const QString& perCubic) {
            return batch ? QString::number(perCubic.toDouble() * 0.03, 'f', 2) : perCubic;
        };
        db.exec(
            "INSERT INTO QM_QCG_0001_SIHUM_JAERYO (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, S_IN_CD, SUNBUN, DANKE_CD, "
            "WC, SA, BKANGDO, W1, C1, S1, G1, AD1, TOTAL, SERKE_NO, SERKE_NO2) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {kDept, kSite, kProduct, kDemoTrialDesign, kDemoTrial, sunbun, key, r.wc, r.sa, r.strength, amount(r.w),
             amount(r.c), amount(r.s), amount(r.g), amount(r.ad), amount(r.total), "2026-02", "1"});
    }
}

void fillDesigns(qcdb::QcDatabase& db)
{
    const int n = designCount();
    db.createTable("CREATE TABLE BENCH_DESIGN (K INTEGER, IN_CD VARCHAR(21), KIND VARCHAR(20), GUBUN VARCHAR(10), "
                   "SERKE_NO VARCHAR(20), SERKE_NO2 VARCHAR(2), SERKE_DT VARCHAR(10), START_DT VARCHAR(10), "
                   "END_DT VARCHAR(10), BEAHAP_GB VARCHAR(20), START_I_NO VARCHAR(10), END_I_NO VARCHAR(10), "
                   "MIXROWS INTEGER, TRIALS INTEGER, KITAROWS INTEGER, TPFX VARCHAR(16), SPFX VARCHAR(16))");
    db.createTable(
        "CREATE TABLE BENCH_MIXROW (I_NO INTEGER, I5 VARCHAR(5), SERKE_CD VARCHAR(20), BEAHAPBI VARCHAR(50), "
        "WC VARCHAR(20), SA VARCHAR(20), W1 VARCHAR(20), C1 VARCHAR(20), S1 VARCHAR(20), G1 VARCHAR(20), "
        "AD1 VARCHAR(20), TOTAL VARCHAR(20), BKANGDO VARCHAR(20))");
    db.beginWrite();
    QHash<QString, int> perMonth;
    int most = 0;
    for (int k = 0; k < n; ++k) {
        const Design d = designOf(k);
        const QString kind = d.specified ? kSpecified : kTrial;
        const QString month = d.date.toString(QStringLiteral("yyyy-MM"));
        const int no2 = ++perMonth[kind + month];
        static const char* seasons[] = {"동절기배합", "동절기배합", "표준배합", "표준배합", "표준배합", "하절기배합",
                                        "하절기배합", "하절기배합", "표준배합", "표준배합", "표준배합", "동절기배합"};
        const QString tail =
            d.date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(k % 10000, 4, 10, QChar('0'));
        db.exec("INSERT INTO BENCH_DESIGN (K, IN_CD, KIND, GUBUN, SERKE_NO, SERKE_NO2, SERKE_DT, START_DT, END_DT, "
                "BEAHAP_GB, START_I_NO, END_I_NO, MIXROWS, TRIALS, KITAROWS, TPFX, SPFX) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {k, d.inCd, kind, kind.left(2), month, QString::number(no2), d.date.toString("yyyy-MM-dd"),
                 d.date.toString("yyyy-MM-dd"), d.date.addDays(kDays / n * 2).toString("yyyy-MM-dd"),
                 QString::fromUtf8(seasons[d.date.month() - 1]), "1", QString::number(d.mixRows), d.mixRows, d.trials,
                 d.kitaRows, "QCGT" + tail, "QCGS" + tail});
        most = std::max({most, d.mixRows, d.trials});
    }
    for (int i = 1; i <= most; ++i) {
        const MixRow r = mixRowOf(i);
        db.exec("INSERT INTO BENCH_MIXROW (I_NO, I5, SERKE_CD, BEAHAPBI, WC, SA, W1, C1, S1, G1, AD1, TOTAL, BKANGDO) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {i, QStringLiteral("%1").arg(i, 5, 10, QChar('0')), QString::number(i), r.code, r.wc, r.sa, r.w, r.c,
                 r.s, r.g, r.ad, r.total, r.strength});
    }
    addPatternAmounts(db);
    db.commit();

    const QHash<QString, QString> designCols = {
        {"IN_CD", "d.IN_CD"}, {"SERKE_NO", "d.SERKE_NO"}, {"SERKE_NO2", "d.SERKE_NO2"}};
    auto with = [&](QHash<QString, QString> extra) {
        for (auto it = designCols.begin(); it != designCols.end(); ++it)
            if (!extra.contains(it.key()))
                extra.insert(it.key(), it.value());
        return extra;
    };
    db.beginWrite();
    // Headers, with the pattern's concrete kind, strength method and relation.
    repeatRows(db, "QM_QCG_0001", "QM_QCG_0001 t CROSS JOIN BENCH_DESIGN d", "t.IN_CD = ?", {kDemoSpecified},
               with({{"KIND", "d.KIND"},
                     {"SERKE_DT", "d.SERKE_DT"},
                     {"START_DT", "d.START_DT"},
                     {"END_DT", "d.END_DT"},
                     {"BEAHAP_GB", "d.BEAHAP_GB"},
                     {"START_I_NO", "d.START_I_NO"},
                     {"END_I_NO", "d.END_I_NO"}}),
               "d.K");
    // Base data, material standards and options: every design has the pattern's; other work the specified ones.
    for (const char* table : {"QM_QCG_0001_ST_KIJUN", "QM_QCG_0001_SA_W_KIJUN", "QM_QCG_0001_SLUMP_KIJUN",
                              "QM_QCG_0001_CHISU_KIJUN", "QM_QCG_0001_KEJUR_KIJUN", "QM_QCG_0001_KANGDO_KIJUN",
                              "QM_QCG_0001_ITEM_KIJUN", "QM_QCG_0001_CFG_KIJUN", "QM_QCG_0001_KITA"}) {
        const QString t = QString::fromLatin1(table);
        const QString where = t.endsWith("_KITA") ? "t.IN_CD = ? AND t.SUNBUN <= d.KITAROWS" : "t.IN_CD = ?";
        repeatRows(db, t, t + " t CROSS JOIN BENCH_DESIGN d", where, {kDemoSpecified}, with({}), "d.K, t.SUNBUN");
    }
    // The mix table: the design codes 1 to the design's count, each row keyed by the design's prefix and its number.
    {
        QStringList names, values;
        const QHash<QString, QString> own = with({{"T_IN_CD", "d.TPFX || m.I5"},
                                                  {"I_NO", "m.I_NO"},
                                                  {"KIND", "d.KIND"},
                                                  {"GUBUN", "d.GUBUN"},
                                                  {"부문코드", "h.부문코드"},
                                                  {"SUBSITE_CD", "h.SUBSITE_CD"},
                                                  {"PRODUCT_CD", "h.PRODUCT_CD"}});
        const QStringList fromMix = {"SERKE_CD", "BEAHAPBI", "WC",  "SA",    "W1",     "C1",
                                     "S1",       "G1",       "AD1", "TOTAL", "BKANGDO"};
        for (const qcdb::ColumnDef& col : db.columns("QM_QCG_0001_TABLE")) {
            if (own.contains(col.name)) {
                names << col.name;
                values << own.value(col.name);
            } else if (fromMix.contains(col.name)) {
                names << col.name;
                values << "m." + col.name;
            }
        }
        db.exec("INSERT INTO QM_QCG_0001_TABLE (" + names.join(", ") + ") SELECT " + values.join(", ") +
                    " FROM QM_QCG_0001 h CROSS JOIN BENCH_DESIGN d CROSS JOIN BENCH_MIXROW m "
                    "WHERE h.IN_CD = ? AND m.I_NO <= d.MIXROWS ORDER BY d.K, m.I_NO",
                {kDemoSpecified});
    }
    // Trial records: one per design code 1 to the design's count, with the pattern record's values and its batches,
    // stages and material amounts.
    const QString trialKey = QStringLiteral("d.SPFX || m.I5");
    repeatRows(db, "QM_QCG_0001_SIHUM", "QM_QCG_0001_SIHUM t CROSS JOIN BENCH_DESIGN d CROSS JOIN BENCH_MIXROW m",
               "t.S_IN_CD = ? AND m.I_NO <= d.TRIALS", {kDemoTrial},
               with({{"S_IN_CD", trialKey},
                     {"KIND", "d.KIND"},
                     {"BEAHAPBI", "m.BEAHAPBI"},
                     {"SERKE_CD", "m.SERKE_CD"},
                     {"SIHUM_DT", "d.SERKE_DT"}}),
               "d.K, m.I_NO");
    for (const char* table : {"QM_QCG_0001_SIHUM_BEACHI", "QM_QCG_0001_SIHUM_DANKE", "QM_QCG_0001_SIHUM_JAERYO"}) {
        const QString t = QString::fromLatin1(table);
        repeatRows(db, t, t + " t CROSS JOIN BENCH_DESIGN d CROSS JOIN BENCH_MIXROW m",
                   "t.S_IN_CD = ? AND m.I_NO <= d.TRIALS", {kDemoTrial}, with({{"S_IN_CD", trialKey}}),
                   "d.K, m.I_NO, t.SUNBUN");
    }
    // The demo designs are no designs of the ten years.
    for (const QString& t : kFamily)
        db.exec("DELETE FROM " + t + " WHERE IN_CD IN (?, ?)", {kDemoSpecified, kDemoTrialDesign});
    db.commit();
    for (const char* t : {"BENCH_DESIGN", "BENCH_MIXROW"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    qint64 rows = 0;
    for (const QString& t : kFamily)
        rows += db.scalar("SELECT COUNT(*) FROM " + t).toLongLong();
    qInfo("%s: %lld rows in the design tables", qPrintable(designFixtureName()), rows);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend, [&] { return openFixture(backend, designFixtureName(), designCount(), fillDesigns); });
}

// The form as the menu opens it, in the mode its title gives: shown with its design list and the newest design.
TFQCG_0001_01* openForm(bool specified)
{
    auto* form = new TFQCG_0001_01;
    form->MyProgramId = form->MyProgCd = specified ? QStringLiteral("QCG_0001_01") : QStringLiteral("QCG_0003_01");
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = specified ? QStringLiteral("시방배합설계") : QStringLiteral("시험배합설계");
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

int listedDesigns(TFQCG_0001_01* form)
{
    QcGridModel& b = *form->in_b_gr->model();
    int n = 0;
    for (int r = 1; r < b.rowCount(); ++r)
        if (!Grid_GetCellByCol(b, QStringLiteral("IN_CD"), r).trimmed().isEmpty())
            ++n;
    return n;
}

// Designs of one mode among the first count.
int designsOfMode(bool specified, int count)
{
    return specified ? (count + 1) / 2 : count / 2;
}

const QString kFirstYear = QStringLiteral("2000");
QString lastYear()
{
    return QString::number(QDate::currentDate().year());
}

void BM_DesignFormOpen(benchmark::State& state, bool specified, const std::string& backend)
{
    if (!useBackend(state, backend))
        return;
    delete openForm(specified); // the first open of a process also loads fonts and resources
    const int n = designCount();
    const Design newest = designOf(specified ? (n - 1) / 2 * 2 : (n - 2) / 2 * 2 + 1);
    qcdb::QcDatabase& db = *TERPSetData::instance()->QC_Database;
    quint64 statements = 0;
    for (auto _ : state) {
        const quint64 before = db.statementCount();
        TFQCG_0001_01* form = openForm(specified);
        state.PauseTiming();
        statements = db.statementCount() - before;
        const int listed = listedDesigns(form);
        const QString open = form->currentKey();
        delete form;
        state.ResumeTiming();
        if (listed != designsOfMode(specified, n) || open != newest.inCd) {
            state.SkipWithError(qPrintable(QStringLiteral("listed %1 designs, opened '%2'").arg(listed).arg(open)));
            return;
        }
    }
    state.counters["statements"] = double(statements);
}

// The list procedure as the search button calls it, over the form's default year range; with a search text the
// list keeps the designs whose number holds it.
void BM_DesignList(benchmark::State& state, const QString& search, const std::string& backend)
{
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCG_0001_01> form(openForm(true));
    for (auto _ : state)
        form->Serke_ListLoad(kFirstYear, lastYear(), search);
    int expected = 0;
    for (int k = 0; k < designCount(); k += 2)
        if (designOf(k).date.toString(QStringLiteral("yyyy-MM")).contains(search))
            ++expected;
    if (listedDesigns(form.get()) != expected)
        state.SkipWithError(
            qPrintable(QStringLiteral("listed %1 designs, not %2").arg(listedDesigns(form.get())).arg(expected)));
    state.counters["designs"] = expected;
}

// A list row in the middle of the ten years, and the design it holds.
int middleRow(TFQCG_0001_01* form, Design* design)
{
    const int row = listedDesigns(form) / 2;
    const QString code = Grid_GetCellByCol(*form->in_b_gr->model(), QStringLiteral("IN_CD"), row);
    *design = designOf(code.right(9).toInt());
    return row;
}

// A specified design opened from the list as the form opens it (every tab it reads at once), with the first tab
// current (the calculation table over the whole calculation range) or the mix table current.
void BM_DesignOpen(benchmark::State& state, bool mixTable, const std::string& backend)
{
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCG_0001_01> form(openForm(true));
    if (mixTable)
        form->Menu_AdvPageControl->setCurrentWidget(form->sb_table_AdvTabSheet);
    Design d;
    const int row = middleRow(form.get(), &d);
    for (auto _ : state)
        form->Data_Detail_Load(row, QStringLiteral("전체"));
    QcGrid* shown = mixTable ? form->sb_table_in_gr : form->sb_kesan_tbl_gr;
    const int rows = shown->model()->rowCount() - 1;
    if (rows != d.mixRows)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows shown, not %2").arg(rows).arg(d.mixRows)));
    state.counters["rows"] = rows;
}

// The trial tab of a trial design from the middle of the ten years: its record list and the first record on the
// tab's grids.
void BM_TrialTab(benchmark::State& state, const std::string& backend)
{
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCG_0001_01> form(openForm(false));
    Design d;
    const int row = middleRow(form.get(), &d);
    form->Data_Detail_Load(row, QStringLiteral("전체"));
    for (auto _ : state)
        form->SihumList_Load(d.inCd);
    const mixdesign::SihumGrids g = form->Sihum->grids();
    const int listed = g.list->rowCount() - 1;
    const QString first = Grid_GetCellByCol(*g.list, QStringLiteral("S_IN_CD"), 1);
    const int batches = Grid_ColByName(*g.beachi, QStringLiteral("SLUMP1"));
    if (listed != d.trials || first.isEmpty() || g.beachi->cellText(batches, 1).isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("%1 trial records listed, not %2").arg(listed).arg(d.trials)));
    state.counters["records"] = listed;
}

bool useDemo(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, "Demo/" + backend, [&] { return openDemo(backend); });
}

// "신규등록" on the design tab of the specified-mix form as the menu opens it (the newest design open): the new
// design registered with the options, base data and material standards it starts with, listed, opened on every tab
// and laid out for typing. Each run starts from a freshly opened form; the design is taken away again afterwards.
void BM_DesignNew(benchmark::State& state, bool demo, const std::string& backend)
{
    if (!(demo ? useDemo(state, backend) : useBackend(state, backend)))
        return;
    delete openForm(true); // the first open of a process also loads fonts and resources
    qcdb::QcDatabase& db = *TERPSetData::instance()->QC_Database;
    const int before = db.scalar("SELECT COUNT(*) FROM QM_QCG_0001").toInt();
    quint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TFQCG_0001_01> form(openForm(true));
        const QString shown = form->currentKey();
        const quint64 start = db.statementCount();
        state.ResumeTiming();
        QString status;
        form->QM_QCG_OOO1_Qadd(QStringLiteral("0"), QStringLiteral("0"), status);
        state.PauseTiming();
        statements = db.statementCount() - start;
        const QString added = form->currentKey();
        const bool ok = status == u"성공" && !added.isEmpty() && added != shown &&
                        db.scalar("SELECT COUNT(*) FROM QM_QCG_0001").toInt() == before + 1;
        if (!added.isEmpty() && added != shown)
            mixdesign::removeDesign(db, {kDept, kSite, kProduct, added});
        form.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(qPrintable(QStringLiteral("status '%1', open '%2'").arg(status, added)));
            return;
        }
    }
    state.counters["statements"] = double(statements);
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        // Median of 15 single runs, as a user would time them one after another.
        for (const bool specified : {true, false})
            benchmark::RegisterBenchmark(
                ("BM_DesignFormOpen/" + std::string(specified ? "Specified/" : "Trial/") + b).c_str(),
                BM_DesignFormOpen, specified, b)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(15)
                ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_DesignList/" + b).c_str(), BM_DesignList, QString(), b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DesignListSearch/" + b).c_str(), BM_DesignList, QStringLiteral("2021"), b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DesignOpen/" + b).c_str(), BM_DesignOpen, false, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DesignOpenMixTable/" + b).c_str(), BM_DesignOpen, true, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_TrialTab/" + b).c_str(), BM_TrialTab, b)->Unit(benchmark::kMillisecond);
        for (const bool demo : {true, false})
            benchmark::RegisterBenchmark(("BM_DesignNew/" + std::string(demo ? "Demo/" : "TenYears/") + b).c_str(),
                                         BM_DesignNew, demo, b)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(10)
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
            registerMixDesignProcedures();
            registerTestRecordProcedures();
            registerMasterProcedures();
        },
        registerBenchmarks, true);
}
