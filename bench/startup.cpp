// Start-up time of the whole program: a child process runs the real start (lock, token, data module, first-start
// database, login, site, menu tree, main window shown) and ends as soon as the main window is up. Each iteration
// times one child from spawn to exit, on the offscreen platform.
#include "BenchRun.h"
#include "shell/ShellMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string g_self;

double runChild(const std::string& home)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QC_HOME", home.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const std::string lock = "bench-startup-" + std::to_string(::getppid());
        ::execl(g_self.c_str(), g_self.c_str(), "--child", lock.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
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
    for (auto _ : state) {
        const std::string home =
            firstStart ? base.path().toStdString() + "/first" + std::to_string(++serial) : warmHome;
        const double seconds = runChild(home);
        if (seconds < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartToMainWindow_ExistingDatabase(benchmark::State& state)
{
    timeStarts(state, false);
}

void BM_StartToMainWindow_FirstStartCreatesDatabase(benchmark::State& state)
{
    timeStarts(state, true);
}

BENCHMARK(BM_StartToMainWindow_ExistingDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToMainWindow_FirstStartCreatesDatabase)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        char token[] = "KMR4918";
        char* childArgv[] = {argv[0], token, argv[2], nullptr};
        return Shell_Main(3, childArgv, [](TERPMAIN*) { QCoreApplication::quit(); });
    }
    g_self = argv[0][0] == '/' ? argv[0] : QDir::currentPath().toStdString() + "/" + argv[0];
    return benchmain::Bench_RunSpecified(&argc, argv);
}
