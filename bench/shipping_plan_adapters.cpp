// A site adapter's day of 300 deliveries (30 customers of 10 sites, 20 of the 999 design codes a plant's reference
// design number holds) imported into a fresh QC day plan through each kind of source a vendor leaves: fixed-width text
// (KIT), ";"-ended text (세론), delimited text (라벤산업) and a workbook (피엘시멘트, .xlsx). The file is read whole,
// every delivery merged: its plan row searched, its mix looked up, its customer and site found in the QC database
// (the plant's, registered before the timed runs). On SQLite, and on PostgreSQL when QC_TEST_PG names a server.
// Two cases per kind: the first import of a day as a user meets it (a day of its own each repetition, whose design
// codes no earlier import of the process read), and the same day imported again and again (its pages warm).
//
// Goal: the day imported within 300 ms through each kind, the first import too (the design number's codes are read
// once for the day).

#include "FormBenchMain.h"
#include "PlanImportBench.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace {

constexpr int kDeliveries = 300;
const QDate kDay(2026, 3, 10);
const QString kRef = QStringLiteral("REF-1");
// The days of the first-import case: one a repetition, after the warm case's day.
const QDate kFirstFreshDay(2026, 4, 1);
constexpr int kCodesADay = 20;

struct Delivery
{
    QString planNo, customer, site, code, planned, shipped;
};

// The i-th delivery of a day: the plant's 30 customers and their sites every day, 20 design codes of the reference
// number, a day's own (dayIndex 0: the warm case's day).
Delivery delivery(const QDate& day, int dayIndex, int i)
{
    return {QString::number(day.toString("yyyyMMdd").toLongLong() * 100000 + i + 1),
            QStringLiteral("거래처%1").arg(i % 30, 2, 10, QChar(u'0')),
            QStringLiteral("현장%1").arg(i % 300 / 30),
            QString::number((i % kCodesADay + kCodesADay * dayIndex) % planbench::kReferenceCodes + 1),
            QString::number(6 + i % 3),
            QString::number(i % 6)};
}

QList<std::pair<QString, QString>> plantNames()
{
    QList<std::pair<QString, QString>> names;
    for (int i = 0; i < kDeliveries; ++i) {
        const Delivery d = delivery(kDay, 0, i);
        if (!names.contains(std::pair{d.customer, d.site}))
            names.append({d.customer, d.site});
    }
    return names;
}

QString pad(const QString& text, int width)
{
    return text + QString(width - int(qcdb::toCp949(text).size()), u' ');
}

// The days' files of the four kinds, written into the run's folder; the settings file points the adapters there.
struct DayFiles
{
    QTemporaryDir dir;
    QString ini;
    QString workbook; // the newest day's

    DayFiles()
    {
        ini = dir.path() + "/출하예정경로.ini";
        IniFile(ini).writeString(shipping::PlanSettings::section(), "경로", dir.path() + u'/');
        writeDay(kDay, 0);
    }

    // The day's files as each vendor's program leaves them; returns the day as the import names it.
    QString writeDay(const QDate& day, int dayIndex)
    {
        const QString folder = dir.path() + u'/';
        QString kit, seron, raben;
        for (int i = 0; i < kDeliveries; ++i) {
            const Delivery d = delivery(day, dayIndex, i);
            kit += QStringList{pad(day.toString("yyyyMMdd"), 8),
                               pad(QString::number(i), 3),
                               pad(d.customer, 20),
                               pad(d.site, 20),
                               pad(d.code, 4),
                               pad("", 9),
                               pad(d.planned, 10),
                               pad(d.shipped, 10),
                               pad("", 5)}
                       .join(u' ') +
                   "\r\n";
            seron += d.code + ";" + d.customer + ";" + d.site + ";x;" + d.shipped + ";\r\n";
            raben += QStringList{d.planNo, d.customer, d.site, d.code, "x", d.planned, d.shipped}.join(u',') + "\r\n";
        }
        write(folder + day.toString("yyyyMM/dd") + ".dat", kit);
        write(folder + day.toString("yyyy-MM-dd") + ".dat", seron);
        write(folder + day.toString("yyyyMMdd") + ".txt", raben);
        workbook = folder + "day" + day.toString("yyyyMMdd") + ".xlsx";
        lxw_workbook* wb = workbook_new(workbook.toUtf8().constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "출하");
        const QStringList titles{"거래처명", "현장명", "규격", "품목명", "지시수량", "출하수량"};
        for (int c = 0; c < titles.size(); ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), titles[c].toUtf8().constData(), nullptr);
        for (int i = 0; i < kDeliveries; ++i) {
            const Delivery d = delivery(day, dayIndex, i);
            const lxw_row_t r = lxw_row_t(i + 1);
            worksheet_write_string(ws, r, 0, d.customer.toUtf8().constData(), nullptr);
            worksheet_write_string(ws, r, 1, d.site.toUtf8().constData(), nullptr);
            worksheet_write_number(ws, r, 2, d.code.toDouble(), nullptr);
            worksheet_write_string(ws, r, 3, "25-24-150", nullptr);
            worksheet_write_number(ws, r, 4, d.planned.toDouble(), nullptr);
            worksheet_write_number(ws, r, 5, d.shipped.toDouble(), nullptr);
        }
        workbook_close(wb);
        return day.toString("yyyy-MM-dd");
    }
    static void write(const QString& path, const QString& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(qcdb::toCp949(text));
    }
};

DayFiles& files()
{
    static DayFiles f;
    return f;
}

bool useFixture(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend,
        [&] {
            return benchfixture::openFixture(backend, planbench::siteFixtureName("plan_adapters"),
                                             planbench::mixTableRows(),
                                             [](qcdb::QcDatabase& db) { planbench::fillDesigns(db, kRef); });
        },
        [](qcdb::QcDatabase& qc) {
            planbench::registerNames(qc, {benchfixture::kDept, benchfixture::kSite, kRef, kDay.toString("yyyy-MM-dd")},
                                     plantNames());
        });
}

shipping::PlanHooks workbookHooks()
{
    shipping::PlanHooks hooks;
    hooks.chooseWorkbook = [](const QString&) { return files().workbook; };
    return hooks;
}

const planbench::DayCheck kCheck{kDeliveries, QStringLiteral("FILD_CD"), QStringLiteral("25-24-150"), 300};

void BM_PlanAdapterDay(benchmark::State& state, const std::string& backend, const char* handler)
{
    if (!useFixture(state, backend))
        return;
    const QString day = kDay.toString("yyyy-MM-dd");
    files().writeDay(kDay, 0);
    planbench::importDays(state, *shipping::planAdapterByHandler(QString::fromLatin1(handler)), TERPSetData::qc(),
                          {benchfixture::kDept, benchfixture::kSite, kRef, day}, day, workbookHooks(), files().ini,
                          kCheck);
}

// The first import of a day: each repetition a day of its own, with design codes no earlier day of the run named.
void BM_PlanAdapterFirstImport(benchmark::State& state, const std::string& backend, const char* handler)
{
    if (!useFixture(state, backend))
        return;
    static int days = 0;
    const QDate day = kFirstFreshDay.addDays(days++);
    planbench::importFirstDay(
        state, *shipping::planAdapterByHandler(QString::fromLatin1(handler)), TERPSetData::qc(),
        {benchfixture::kDept, benchfixture::kSite, kRef, day.toString("yyyy-MM-dd")},
        [&] { return files().writeDay(day, days); }, workbookHooks(), files().ini, kCheck);
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] { qcdb::registerCoreProcedures(); },
        [] {
            std::vector<std::string> backends{"SQLite"};
            if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
                backends.push_back("PostgreSQL");
            // Each kind's first import of a day before its repeated import of one day, so that the first import
            // of the process is among the first's.
            for (const std::string& b : backends)
                for (const char* handler :
                     {"Kit_BtnClick", "SeronCon_BtnClick", "RabenSanup_BtnClick", "PielCiment_BtnClick"}) {
                    benchmark::RegisterBenchmark(
                        ("BM_PlanAdapterFirstImport/" + std::string(handler) + "/" + b).c_str(),
                        BM_PlanAdapterFirstImport, b, handler)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1)
                        ->Repetitions(benchmain::timedRuns(benchmain::kJudgedRepetitions));
                    benchmark::RegisterBenchmark(("BM_PlanAdapterDay/" + std::string(handler) + "/" + b).c_str(),
                                                 BM_PlanAdapterDay, b, handler)
                        ->Unit(benchmark::kMillisecond);
                }
        },
        true);
}
