// Start-up time of the whole program, of its first database open and of its first form: a child process runs the
// real start (lock, token, data module, first-start database, login, site, menu tree, main window shown and painted)
// and, for the form cases, then opens the fine-aggregate density test from the menu tree as a user does (a double click
// on its menu item), painted, closes it and opens it again. Each iteration times one child, on the offscreen platform:
// from spawn to exit for the start, from the double click to the form painted for the form cases (the child reports
// those times). The first-open case times `QcDatabase::open` of the QC database as the first one of a fresh process
// (SQLite; on PostgreSQL too when QC_TEST_PG names a server).
#include "BenchRun.h"
#include "framework/TFmProgram.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/ShellMain.h"
#include "shell/TERPMAIN.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string g_self;

constexpr const char* kFormProgram = "QCA_0002_01";
constexpr int kRepeatOpens = 5;

// Runs one child; its wall-clock time from spawn to exit in seconds, -1 when it failed. With formTimes, the child opens
// the form and writes its times (first open, then each repeat, in milliseconds) into a file read back into it; cpuMs
// takes the processor time the child used (user and system), which a loaded machine stretches less than the wall.
// With openConnection, the child opens that database as the first thing of the process and reports the time of the
// open alone (one figure in formTimes).
double runChild(const std::string& home, std::vector<double>* formTimes = nullptr, double* cpuMs = nullptr,
                const std::string& openConnection = {})
{
    const std::string report = home + "-form-times.txt";
    std::remove(report.c_str());
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QC_HOME", home.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const std::string lock = "bench-startup-" + std::to_string(::getppid());
        if (!openConnection.empty())
            ::execl(g_self.c_str(), g_self.c_str(), "--child-open", openConnection.c_str(), report.c_str(),
                    static_cast<char*>(nullptr));
        else if (formTimes)
            ::execl(g_self.c_str(), g_self.c_str(), "--child-form", lock.c_str(), report.c_str(),
                    static_cast<char*>(nullptr));
        else
            ::execl(g_self.c_str(), g_self.c_str(), "--child", lock.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (cpuMs)
        *cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    if (formTimes) {
        QFile f(QString::fromStdString(report));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        formTimes->clear();
        for (const QByteArray& t : f.readAll().split(' '))
            if (bool ok = false; t.toDouble(&ok), ok)
                formTimes->push_back(t.toDouble());
        if (formTimes->size() != (openConnection.empty() ? 1 + kRepeatOpens : 1))
            return -1;
    }
    return std::chrono::duration<double>(end - start).count();
}

void timeStarts(benchmark::State& state, bool firstStart)
{
    QTemporaryDir base;
    int serial = 0;
    const std::string warmHome = base.path().toStdString() + "/warm";
    if (!firstStart && runChild(warmHome) < 0) { // creates the database once
        state.SkipWithError("the program did not start");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const std::string home =
            firstStart ? base.path().toStdString() + "/first" + std::to_string(++serial) : warmHome;
        double cpuMs = 0;
        const double seconds = runChild(home, nullptr, &cpuMs);
        if (seconds < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(seconds);
        cpu += cpuMs;
    }
    state.counters["cpu_ms"] = cpu / double(state.iterations());
}

// first: the first open of a run; otherwise the median of the repeats within one run.
void timeFormOpens(benchmark::State& state, bool first)
{
    QTemporaryDir base;
    const std::string home = base.path().toStdString() + "/warm";
    if (runChild(home) < 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        if (runChild(home, &times) < 0) {
            state.SkipWithError("the form did not open");
            return;
        }
        std::vector<double> repeats(times.begin() + 1, times.end());
        std::nth_element(repeats.begin(), repeats.begin() + repeats.size() / 2, repeats.end());
        state.SetIterationTime((first ? times.front() : repeats[repeats.size() / 2]) / 1000.0);
    }
}

// The first open of a process of the QC database the program's first start made (SQLite), or of the test server's.
void timeFirstOpens(benchmark::State& state, const std::string& backend)
{
    QTemporaryDir base;
    const std::string home = base.path().toStdString() + "/warm";
    if (runChild(home) < 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    const char* pg = std::getenv("QC_TEST_PG");
    const std::string connection =
        backend == "PostgreSQL" ? std::string(pg ? pg : "") : "Provider=SQLite;Data Source=" + home + "/DATA/QC.db";
    // A PostgreSQL server starts a backend process of its own for every connection (about 24 ms on an idle machine,
    // measured call by call); the client's own part is held to SQLite's 20 ms beside it.
    benchmain::setGoalMs(state, backend == "PostgreSQL" ? 30 : 20);
    std::vector<double> times;
    for (auto _ : state) {
        if (runChild(home, &times, nullptr, connection) < 0) {
            state.SkipWithError("the database did not open");
            return;
        }
        state.SetIterationTime(times.front() / 1000.0);
    }
}

void BM_StartToMainWindow_ExistingDatabase(benchmark::State& state)
{
    benchmain::setGoalMs(state, 200);
    timeStarts(state, false);
}

void BM_StartToMainWindow_FirstStartCreatesDatabase(benchmark::State& state)
{
    timeStarts(state, true);
}

void BM_FirstFormOpenPainted(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    timeFormOpens(state, true);
}

void BM_RepeatFormOpenPainted(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    timeFormOpens(state, false);
}

// The start and the first open are judged by the median of single runs: on a shared machine one start in ten that
// waits for another process's time slice moves a mean of ten by 5-7 %, and the goal is what a user's start takes.
// Each repetition makes its own database first (untimed), so every timed start is the first after a fresh one's.
BENCHMARK(BM_StartToMainWindow_ExistingDatabase)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(benchmain::timedRuns(15))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartToMainWindow_FirstStartCreatesDatabase)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(benchmain::timedRuns(5));
BENCHMARK(BM_FirstFormOpenPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(benchmain::timedRuns(10));
BENCHMARK(BM_RepeatFormOpenPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(benchmain::timedRuns(5));

void registerFirstOpens()
{
    std::vector<std::string> backends = {"SQLite"};
    if (const char* pg = std::getenv("QC_TEST_PG"); pg && *pg)
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends)
        benchmark::RegisterBenchmark(("BM_FirstDatabaseOpen/" + b).c_str(), timeFirstOpens, b)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(benchmain::timedRuns(15))
            ->ReportAggregatesOnly(true);
}

// In the child: the database opened as the first thing the process does after the application object, as the
// program's login does; the time of the open goes to the report file. Exit code 1 when it did not open.
int openDatabaseTime(const char* connection, const char* report)
{
    int argc = 1;
    char name[] = "bench_startup";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QString error;
    auto db = qcdb::QcDatabase::open(QString::fromUtf8(connection), &error);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!db) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QFile f(QString::fromLocal8Bit(report));
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QByteArray::number(ms, 'f', 2));
    return 0;
}

// Notes the first paint of a widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// In the child: the events of the start handled until the main window has been painted, as the user first sees it
// (its paint comes after the call that shows it); false when it is not painted within seconds.
bool untilPainted(TERPMAIN* main)
{
    PaintWatch watch(main);
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return watch.painted;
}

// The menu item of a program, its folders expanded on the way as a user expands them; nullptr when the menu has none.
QTreeWidgetItem* menuItemOf(QTreeWidget* tree, const QString& program)
{
    std::vector<QTreeWidgetItem*> pending;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        pending.push_back(tree->topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.front();
        pending.erase(pending.begin());
        if (const auto* menu = dynamic_cast<MenuItem*>(item); menu && menu->node.PROG_CD.trimmed() == program)
            return item;
        if (item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator || item->childCount() > 0) {
            item->setExpanded(true);
            for (int i = 0; i < item->childCount(); ++i)
                pending.push_back(item->child(i));
        }
    }
    return nullptr;
}

// In the child: the form opened from its menu item and painted, closed, then opened again kRepeatOpens times. The
// times go to the report file; the child then ends. Exit code 1 when the form did not open.
void openFormTimes(TERPMAIN* main, const char* report)
{
    QTreeWidgetItem* item = menuItemOf(main->MenuTree1, QString::fromLatin1(kFormProgram));
    QStringList times;
    bool opened = item != nullptr;
    for (int n = 0; opened && n <= kRepeatOpens; ++n) {
        QElapsedTimer clock;
        clock.start();
        main->MenuTree1DblClick(item);
        QApplication::processEvents(); // laid out and painted, as the user first sees it
        times << QString::number(clock.nsecsElapsed() / 1e6, 'f', 2);
        TFmProgram* form = main->currentForm();
        opened = form && form->MyProgramId == QString::fromLatin1(kFormProgram) && form->isVisible();
        if (opened)
            main->AdvTabSet1TabClose(main->AdvTabSet1->currentIndex());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QFile f(QString::fromLocal8Bit(report));
    if (opened && f.open(QIODevice::WriteOnly))
        f.write(times.join(u' ').toLatin1());
    QCoreApplication::exit(opened ? 0 : 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child-open") == 0)
        return openDatabaseTime(argv[2], argv[3]);
    const bool formChild = argc == 4 && std::strcmp(argv[1], "--child-form") == 0;
    if ((argc == 3 && std::strcmp(argv[1], "--child") == 0) || formChild) {
        char token[] = "KMR4918";
        char* childArgv[] = {argv[0], token, argv[2], nullptr};
        const char* report = formChild ? argv[3] : nullptr;
        return Shell_Main(3, childArgv, [report](TERPMAIN* main) {
            if (!untilPainted(main))
                QCoreApplication::exit(1);
            else if (report)
                openFormTimes(main, report);
            else
                QCoreApplication::quit();
        });
    }
    g_self = argv[0][0] == '/' ? argv[0] : QDir::currentPath().toStdString() + "/" + argv[0];
    registerFirstOpens();
    return benchmain::runSelected(&argc, argv);
}
