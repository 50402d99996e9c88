#pragma once

// Runs the benchmarks the command line selects, as BENCHMARK_MAIN does, and says whether every case did its work. A
// case that stopped with an error (a fixture that could not be written, a check of its result that failed) makes the
// program exit 1, so that a broken bench fails CI instead of printing an error line and passing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchmain {

// The console output of Google Benchmark, noting every run that ended in an error.
class CheckedConsoleReporter : public benchmark::ConsoleReporter
{
public:
    CheckedConsoleReporter()
        : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                failed.push_back(run.benchmark_name() + ": " + run.error_message);
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

    std::vector<std::string> failed;
};

// Initialize, run and shut down; 0 when every selected case ran without an error, 1 otherwise (also for an unknown
// argument).
inline int runSelected(int* argc, char** argv)
{
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv))
        return 1;
    CheckedConsoleReporter display;
    benchmark::RunSpecifiedBenchmarks(&display);
    benchmark::Shutdown();
    if (display.failed.empty())
        return 0;
    fprintf(stderr, "%zu case(s) failed:\n", display.failed.size());
    for (const std::string& f : display.failed)
        fprintf(stderr, "  %s\n", f.c_str());
    return 1;
}

} // namespace benchmain

// BENCHMARK_MAIN with the exit status above.
#define QC_BENCHMARK_MAIN()                                                                                            \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return benchmain::runSelected(&argc, argv);                                                                    \
    }
