// Product checks at real scale: ten years of checked deliveries, their lots and strength sheets, and the QC day plan
// (ProductLotFixture.h), on SQLite always and on PostgreSQL when QC_TEST_PG names a server.
//   BM_ProductDayOpen: a day of the middle of the ten years read as the form opens it (its option set, deliveries,
//     lots and their strength sheets); checks every delivery with its lots and 24 sheet rows each.
//   BM_ProductDaySave50: fifty deliveries of a day saved with their lots and sheets (a slump and a 28-day strength
//     changed in each lot), one document set through QM_QCD_0001_UDT01_SP, compared with the day as last read as
//     the form does; checks the stored readings and every sheet kept whole.
//   BM_ProductStatusMonth: a month's status list of lots with their 28-day and other-age means; checks the month's
//     lots.
//   BM_ProductStatusIssuesMonth: the month's issue list (issued records and planned deliveries without a check).
//   BM_ProductPlanImport: the day's plan read by QM_QCC_0001_ITEMS_LST01_SP and taken into the day, new lots cut
//     for the deliveries the day did not hold; checks every ticked plan row taken.
//
// Goal: the day, the save and the month's list each within 100 ms; the plan import within 1 s.

#include "BenchRun.h"
#include "ProductLotFixture.h"
#include "lookups/core/PopMaintenance.h"
#include "shipping/product/core/ProductCheckDay.h"
#include "shipping/product/core/ProductJudgement.h"
#include "shipping/productstatus/core/ProductStatusList.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace plbench;
using namespace shipping;

namespace {

std::map<std::string, std::unique_ptr<qcdb::QcDatabase>> g_databases;
std::map<std::string, std::string> g_failed;

qcdb::QcDatabase* database(benchmark::State& state, const std::string& backend)
{
    if (g_failed.count(backend)) {
        state.SkipWithError(g_failed[backend].c_str());
        return nullptr;
    }
    auto& db = g_databases[backend];
    if (!db) {
        try {
            db = openProductLots(backend);
        } catch (const qcdb::DbError& e) {
            g_failed[backend] = e.text().toStdString();
            state.SkipWithError(g_failed[backend].c_str());
            return nullptr;
        }
    }
    return db.get();
}

int days()
{
    return std::max(1, std::min(kDays, int(std::ceil(double(deliveryCount()) / deliveriesPerDay()))));
}

// A day of the middle of the ten years (offset days on).
QString middleDay(int offset = 0)
{
    return dayOf(std::min(days() - 1, days() / 2 + offset));
}

QString checkDay(const ProductDay& day)
{
    if (day.deliveries.size() != deliveriesPerDay())
        return QStringLiteral("%1 deliveries read, not %2").arg(day.deliveries.size()).arg(deliveriesPerDay());
    for (const ProductDelivery& d : day.deliveries) {
        if (d.lots.size() != kLotsPerDelivery)
            return QStringLiteral("delivery %1: %2 lots").arg(d.cells.value("ORD_NO")).arg(d.lots.size());
        for (const ProductLot& l : d.lots)
            if (l.strength.size() != productStrengthSheetCodes().size())
                return QStringLiteral("lot %1: %2 sheet rows").arg(l.cells.value("LOT_NO")).arg(l.strength.size());
    }
    return QString();
}

void BM_ProductDayOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    QString problem;
    for (auto _ : state) {
        const ProductDay day = productDayRead(*db, kDept, kSite, kProduct, middleDay(), kKind);
        state.PauseTiming();
        problem = checkDay(day);
        state.ResumeTiming();
        if (!problem.isEmpty())
            break;
    }
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}

void BM_ProductDaySave50(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    const QString date = middleDay(1);
    ProductDay day = productDayRead(*db, kDept, kSite, kProduct, date, kKind);
    // The day as the form last read it: what the save compares the sheets with.
    ProductDay loaded = day;
    const int saving = std::min(50, int(day.deliveries.size()));
    QString problem = checkDay(day);
    int turn = 0;
    for (auto _ : state) {
        if (!problem.isEmpty())
            break;
        state.PauseTiming();
        // A slump reading no stored lot holds and a 28-day strength typed into every lot of the fifty deliveries.
        const QString slump = QString::number(140 + turn % 2 * 5);
        const QString strength = QString::number(30 + turn % 2) + QStringLiteral(".5");
        ++turn;
        for (int i = 0; i < day.deliveries.size(); ++i) {
            ProductDelivery& d = day.deliveries[i];
            d.marked = i < saving;
            for (ProductLot& l : d.lots) {
                l.marked = d.marked;
                if (!d.marked)
                    continue;
                l.cells.set(QStringLiteral("SLUMP_1"), slump);
                for (ProductStrengthRow& r : l.strength)
                    if (r.insptCd == QStringLiteral("28_1"))
                        r.cells.set(QStringLiteral("N1"), strength);
            }
        }
        state.ResumeTiming();
        const SaveResult saved = productDaySave(*db, day, false, &loaded);
        state.PauseTiming();
        loaded = day;
        if (!saved.ok())
            problem = QStringLiteral("not saved: ") + saved.message;
        else if (db->scalar("SELECT COUNT(*) FROM QM_QCD_0001_KANGDO K JOIN QM_QCD_0001 D ON D.부문코드 = K.부문코드 "
                            "AND D.SUBSITE_CD = K.SUBSITE_CD AND D.PRODUCT_CD = K.PRODUCT_CD AND D.IN_CD = K.IN_CD "
                            "WHERE D.부문코드 = ? AND D.SUBSITE_CD = ? AND D.PRODUCT_CD = ? AND D.ORD_DT = ? AND "
                            "D.KIND = ? AND K.INSPT_CD = '28_1' AND K.N1 = ?",
                            {kDept, kSite, kProduct, date, kKind, strength})
                     .toInt() != saving * kLotsPerDelivery)
            problem = QStringLiteral("the typed strength is not stored in the %1 lots").arg(saving * kLotsPerDelivery);
        else if (db->scalar("SELECT COUNT(*) FROM QM_QCD_0001_LOT L JOIN QM_QCD_0001 D ON D.부문코드 = L.부문코드 AND "
                            "D.SUBSITE_CD = L.SUBSITE_CD AND D.PRODUCT_CD = L.PRODUCT_CD AND D.IN_CD = L.IN_CD "
                            "WHERE D.부문코드 = ? AND D.SUBSITE_CD = ? AND D.PRODUCT_CD = ? AND D.ORD_DT = ? AND "
                            "D.KIND = ? AND L.SLUMP_1 = ?",
                            {kDept, kSite, kProduct, date, kKind, slump})
                     .toInt() != saving * kLotsPerDelivery)
            problem = QStringLiteral("the typed reading is not stored in the %1 lots").arg(saving * kLotsPerDelivery);
        else if (db->scalar(
                       "SELECT COUNT(*) FROM QM_QCD_0001_KANGDO K JOIN QM_QCD_0001 D ON D.부문코드 = K.부문코드 "
                       "AND D.SUBSITE_CD = K.SUBSITE_CD AND D.PRODUCT_CD = K.PRODUCT_CD AND D.IN_CD = K.IN_CD "
                       "WHERE D.부문코드 = ? AND D.SUBSITE_CD = ? AND D.PRODUCT_CD = ? AND D.ORD_DT = ? AND D.KIND = ?",
                       {kDept, kSite, kProduct, date, kKind})
                     .toInt() != int(day.deliveries.size()) * kLotsPerDelivery * 24)
            problem = QStringLiteral("strength sheets not kept whole");
        state.ResumeTiming();
    }
    state.counters["deliveries"] = saving;
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}

StatusListQuery monthQuery()
{
    StatusListQuery q;
    q.dept = kDept;
    q.site = kSite;
    q.product = kProduct;
    q.kind = kKind;
    const QDate mid = QDate::fromString(middleDay(), QStringLiteral("yyyy-MM-dd"));
    const QDate first(mid.year(), mid.month(), 1);
    q.startDt = first.toString(QStringLiteral("yyyy-MM-dd"));
    q.endDt = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    q.sortBy = QStringLiteral("출하일자");
    return q;
}

// The fixture's days within the month of the query.
int fixtureDaysIn(const StatusListQuery& q)
{
    int n = 0;
    for (int k = 0; k < days(); ++k)
        n += dayOf(k) >= q.startDt && dayOf(k) <= q.endDt ? 1 : 0;
    return n;
}

void BM_ProductStatusMonth(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    const StatusListQuery q = monthQuery();
    const int expected = fixtureDaysIn(q) * deliveriesPerDay() * kLotsPerDelivery;
    int rows = 0;
    for (auto _ : state) {
        const StatusRows rs = productStatusLots(*db, q);
        rows = rs.size();
        if (rows != expected || rs.text(0, QStringLiteral("KANGDO28_AVG")).isEmpty())
            break;
    }
    state.counters["lots"] = rows;
    if (rows != expected)
        state.SkipWithError(qPrintable(QStringLiteral("%1 lots listed, not %2").arg(rows).arg(expected)));
}

void BM_ProductStatusIssuesMonth(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    StatusListQuery q = monthQuery();
    q.issueChoice = QStringLiteral("출하예정표자료");
    // The planned rows nobody checked; the internal records are never issued.
    const int expected = fixtureDaysIn(q) * kUncheckedPlans;
    int rows = 0;
    for (auto _ : state) {
        rows = productStatusIssues(*db, q).size();
        if (rows != expected)
            break;
    }
    state.counters["rows"] = rows;
    if (rows != expected)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows listed, not %2").arg(rows).arg(expected)));
}

void BM_ProductPlanImport(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 1000);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    const QString date = middleDay(2);
    const ProductDay stored = productDayRead(*db, kDept, kSite, kProduct, date, kKind);
    QString problem = checkDay(stored);
    // The plant's options: lots of 450 m3 numbered automatically.
    InspectionRules rules;
    rules.lotSize = QStringLiteral("450");
    rules.autoLotNumber = true;
    const int lotsOfNew = lotSizes(900, rules.lotSize, false).count;
    int taken = 0;
    for (auto _ : state) {
        if (!problem.isEmpty())
            break;
        ProductDay day = stored;
        const PlanImportResult r = productPlanImport(day, productPlanItems(*db, kDept, kSite, date));
        for (int at : r.touched) {
            ProductDelivery& d = day.deliveries[at];
            if (d.lots.isEmpty())
                d.lots = productNewLots(d, {}, date, rules, productOtherAgeDays(d));
        }
        taken = r.taken;
        state.PauseTiming();
        int newLots = 0;
        for (int i = deliveriesPerDay(); i < day.deliveries.size(); ++i)
            newLots += int(day.deliveries[i].lots.size());
        if (r.taken != deliveriesPerDay() + kUncheckedPlans || day.deliveries.size() != r.taken ||
            newLots != kUncheckedPlans * lotsOfNew || lotsOfNew < 2)
            problem = QStringLiteral("%1 plan rows taken, %2 deliveries, %3 new lots")
                          .arg(r.taken)
                          .arg(day.deliveries.size())
                          .arg(newLots);
        state.ResumeTiming();
    }
    state.counters["taken"] = taken;
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerProductInspectionProcedures();
    registerLookupProcedures(); // the day plan's list
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        benchmark::RegisterBenchmark(("BM_ProductDayOpen/" + b).c_str(), BM_ProductDayOpen, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ProductDaySave50/" + b).c_str(), BM_ProductDaySave50, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ProductStatusMonth/" + b).c_str(), BM_ProductStatusMonth, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ProductStatusIssuesMonth/" + b).c_str(), BM_ProductStatusIssuesMonth, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ProductPlanImport/" + b).c_str(), BM_ProductPlanImport, b)
            ->Unit(benchmark::kMillisecond);
    }
    const int status = benchmain::runSelected(&argc, argv);
    g_databases.clear();
    return status;
}
