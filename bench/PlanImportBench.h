#pragma once

// What every site adapter's bench does per iteration: a fresh QC day plan grid (the form's columns, the free row 1),
// the adapter's day imported into it, and the work checked — every delivery merged, the last row's customer or site
// code found in the QC database and, where the day's designs are known, the QC mix taken. Goal: the day within 1 s,
// or the case's own (a site's shipment import against a design number of 999 codes: 300 ms).

#include "BenchRun.h"
#include "MixDesignFixture.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "master/core/Customers.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace planbench {

inline const QStringList kPlanColumns{"",        "삭제",       "CHK",       "ORD_NO",       "CUST_NM",   "CUST_CD",
                                      "FILD_NM", "FILD_CD",    "SERKE_NO",  "SERKE_CD",     "JAEPUM_CD", "BEAHAPBI",
                                      "CON_GB",  "AIR_GM",     "SLUMP_ST",  "YUMHWAMUL_ST", "ORD_QT",    "ORDOUT_QT",
                                      "B1",      "B2",         "B3",        "AD1",          "AD2",       "AD3",
                                      "REMARK",  "INFILD_TEL", "INFILD_NM", "IN_CD",        "SNO",       "CHK_STR"};

struct DayCheck
{
    int deliveries = 300;
    QString codeColumn = QStringLiteral("FILD_CD"); // filled on the last row once its customer or site is known
    QString mix;                                    // the last row's BEAHAPBI; empty: not checked
    int goalMs = 1000;
};

// The mix table beside the day's designs: a ten-year site's, 450,000 rows (QC_BENCH_PLAN_MIX_ROWS sets a smaller one
// for a quick run), where every delivery's design code is looked up.
inline int mixTableRows()
{
    return benchfixture::benchCount("QC_BENCH_PLAN_MIX_ROWS", 450000);
}

// A plant's design number holds up to 999 design codes, and the reference number of a day's deliveries is one.
inline constexpr int kReferenceCodes = 999;

// The fixture of the QC side of a day (fillDesigns): a new name whenever what it holds changes, as a fixture already
// written is taken as it is.
inline QString siteFixtureName(const char* bench)
{
    return QStringLiteral("qcbench_%1_%2codes").arg(QString::fromLatin1(bench)).arg(kReferenceCodes);
}

// The QC side of a day: the numbering of customers and sites (where the seed has none), the 999 design codes of the
// reference design number, each with the mix 25-24-150, among the ten years of the site's mix table.
inline void fillDesigns(qcdb::QcDatabase& db, const QString& ref)
{
    for (const char* prog : {"QB_QMCUST", "QB_QMCUST_FILD"})
        if (db.scalar("SELECT COUNT(*) FROM BSSEQUENCE WHERE PROG_CD = ?", {QString::fromLatin1(prog)}).toInt() == 0)
            db.exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES (?, '', '', '0')",
                    {QString::fromLatin1(prog)});
    db.exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SERKE_NO) VALUES (?, ?, '3', 'D1', ?)",
            {benchfixture::kDept, benchfixture::kSite, ref});
    for (int code = 1; code <= kReferenceCodes; ++code)
        db.exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD, "
                "BEAHAPBI) VALUES (?, ?, '3', 'D1', ?, ?, ?, '25-24-150')",
                {benchfixture::kDept, benchfixture::kSite, "D1-" + QString::number(code), ref, QString::number(code)});
    mixbench::fillSiteMixTable(db, mixTableRows(), QStringLiteral("3"));
}

// A plant's customers and sites are registered long before a day names them (the day's save registers a new one):
// the names of an import not timed are registered once, so that every timed import finds them by code.
inline void registerDayNames(qcdb::QcDatabase& qc, const QcGridModel& plan, const QString& buMunCode,
                             const QString& siteCode, const QString& today)
{
    for (int r = plan.fixedRows(); r < plan.rowCount(); ++r) {
        const QString custNm = Grid_GetCellByCol(plan, QStringLiteral("CUST_NM"), r).trimmed();
        if (custNm.isEmpty())
            continue;
        const QString custCd = Cust_FindOrRegister(qc, buMunCode, siteCode, custNm, today).code;
        CustFild_FindOrRegister(qc, buMunCode, siteCode, custCd, custNm,
                                Grid_GetCellByCol(plan, QStringLiteral("FILD_NM"), r).trimmed(), today);
    }
}

// The plant's customers and their sites (name pairs) as its registers hold them, registered where they are not yet.
inline void registerNames(qcdb::QcDatabase& qc, const shipping::DayPlanContext& ctx,
                          const QList<std::pair<QString, QString>>& customerSites)
{
    for (const auto& [customer, site] : customerSites) {
        const QString custCd = Cust_FindOrRegister(qc, ctx.buMunCode, ctx.siteCode, customer, ctx.today).code;
        CustFild_FindOrRegister(qc, ctx.buMunCode, ctx.siteCode, custCd, customer, site, ctx.today);
    }
}

// One import into an empty plan grid. A context serves one import: the designs it read are not carried into the next.
inline shipping::DayPlanImportOutcome importInto(QcGridModel& plan, const shipping::PlanAdapter& adapter,
                                                 qcdb::QcDatabase& qc, const shipping::DayPlanContext& ctx,
                                                 const QString& day, const shipping::PlanHooks& hooks,
                                                 const QString& settingsFile)
{
    plan.setColCount(int(kPlanColumns.size()));
    plan.setRowCount(2);
    plan.setFixedRows(1);
    plan.setColumnHeaders(kPlanColumns);
    const shipping::DayPlanContext fresh{ctx.buMunCode, ctx.siteCode, ctx.referenceDesignNo, ctx.today};
    return shipping::planAdapterImport(adapter, qc, plan, fresh, day, shipping::DayPlanImportMode::Plan, hooks,
                                       settingsFile);
}

// The import's work checked: every delivery merged, the last row's code found, its mix taken; an error otherwise.
inline bool dayImported(benchmark::State& state, const shipping::DayPlanImportOutcome& out, const QcGridModel& plan,
                        const DayCheck& check)
{
    const int rows = plan.rowCount() - 1;
    if (out.messages.isEmpty() && rows == check.deliveries &&
        !Grid_GetCellByCol(plan, check.codeColumn, rows).isEmpty() &&
        (check.mix.isEmpty() || Grid_GetCellByCol(plan, QStringLiteral("BEAHAPBI"), rows) == check.mix))
        return true;
    state.SkipWithError(out.messages.isEmpty() ? "the day's deliveries are not all imported"
                                               : qPrintable(out.messages.join(" | ")));
    return false;
}

// The first import of a day, as a user meets it each morning: a day no import of this process has read (its
// deliveries, its design codes), its customers and sites the plant's, registered long before. Run as single
// repetitions (Iterations(1)); freshDay writes the source of a day never imported before and returns it.
inline void importFirstDay(benchmark::State& state, const shipping::PlanAdapter& adapter, qcdb::QcDatabase& qc,
                           const shipping::DayPlanContext& ctx, const std::function<QString()>& freshDay,
                           const shipping::PlanHooks& hooks, const QString& settingsFile, const DayCheck& check = {})
{
    const QString day = freshDay();
    for (auto _ : state) {
        QcGridModel plan;
        if (!dayImported(state, importInto(plan, adapter, qc, ctx, day, hooks, settingsFile), plan, check))
            return;
    }
    state.counters["deliveries"] = check.deliveries;
    benchmain::setGoalMs(state, check.goalMs);
}

// Runs the benchmark's iterations on a day imported once before (untimed: it registers the day's names and the day's
// pages are warm, as on a second import of the same day); a day not wholly imported stops it with the import's
// messages.
inline void importDays(benchmark::State& state, const shipping::PlanAdapter& adapter, qcdb::QcDatabase& qc,
                       const shipping::DayPlanContext& ctx, const QString& day, const shipping::PlanHooks& hooks,
                       const QString& settingsFile, const DayCheck& check = {})
{
    {
        QcGridModel plan;
        importInto(plan, adapter, qc, ctx, day, hooks, settingsFile);
        registerDayNames(qc, plan, ctx.buMunCode, ctx.siteCode, ctx.today);
    }
    for (auto _ : state) {
        QcGridModel plan;
        if (!dayImported(state, importInto(plan, adapter, qc, ctx, day, hooks, settingsFile), plan, check))
            return;
    }
    state.counters["deliveries"] = check.deliveries;
    benchmain::setGoalMs(state, check.goalMs);
}

} // namespace planbench
