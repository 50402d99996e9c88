#pragma once

// Runs the benchmarks the command line selects, as BENCHMARK_MAIN does, and says whether every case did its work. A
// case that stopped with an error (a fixture that could not be written, a check of its result that failed) makes the
// program exit 1, so that a broken bench fails CI instead of printing an error line and passing.
// A case states its goal (setGoalMs; shown as the counter goal_ms). At full scale a case whose time per iteration is
// over its goal makes the program exit 1 as well, naming it; the small-scale check run (QC_BENCH_SMALL set) times
// nothing against goals, as its fixtures and machines are not the ones the goals are for. Where goals are held every
// case runs as repetitions (its own count, or kJudgedRepetitions) and is judged by their median.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchmain {

inline const char* const kGoalCounter = "goal_ms";

// The case's goal: its wall time per iteration at most ms milliseconds.
inline void setGoalMs(benchmark::State& state, double ms)
{
    state.counters[kGoalCounter] = ms;
}

// The goal of a calculation stated per core (mixes a second on one core): its processor time per iteration at most ms
// milliseconds. Its wall time on a shared machine measures the other programs as much as this one.
inline const char* const kCpuGoalCounter = "goal_cpu_ms";
inline void setCpuGoalMs(benchmark::State& state, double ms)
{
    state.counters[kCpuGoalCounter] = ms;
}

// Whether the goals are held against the figures: not in the small-scale check run.
inline bool goalsChecked()
{
    const char* small = std::getenv("QC_BENCH_SMALL");
    return small == nullptr || *small == '\0';
}

// A case's fixed iterations or repetitions: as stated for the figures, once in the small-scale check run, which judges
// no figure and only has to see every case do its work (fifteen repetitions of a form's opening were most of that run).
inline int timedRuns(int n)
{
    return goalsChecked() ? n : 1;
}

// The console output of Google Benchmark, noting every run that ended in an error.
class CheckedConsoleReporter : public benchmark::ConsoleReporter
{
public:
    CheckedConsoleReporter() : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // On the console a repeated case shows its aggregates and any run that failed; the JSON output keeps all.
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
                shown.push_back(run);
            if (run.error_occurred) {
                failed.push_back(run.benchmark_name() + ": " + run.error_message);
                continue;
            }
            if (!goalsChecked() || !judged(run))
                continue;
            for (const bool cpu : {false, true}) {
                const auto goal = run.counters.find(cpu ? kCpuGoalCounter : kGoalCounter);
                if (goal == run.counters.end())
                    continue;
                const double ms = (cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime()) /
                                  benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
                if (ms > goal->second.value) {
                    char text[160];
                    snprintf(text, sizeof text, ": %.4g ms %sper iteration, over its goal of %g ms", ms,
                             cpu ? "of processor time " : "", double(goal->second.value));
                    failed.push_back(run.benchmark_name() + text);
                }
            }
        }
        if (!shown.empty())
            benchmark::ConsoleReporter::ReportRuns(shown);
    }

    std::vector<std::string> failed;

private:
    // A single run is held against its goal; a case run as repetitions (a user's single opens, one after another) by
    // its median, so that one slow open among fifteen does not fail it and reporting the aggregates only still checks.
    static bool judged(const Run& run)
    {
        if (run.run_type == Run::RT_Aggregate)
            return run.aggregate_name == "median";
        return run.repetitions <= 1;
    }
};

// The repetitions of a case that states none, where goals are held: its figure is their median, so that one run that
// waited on another program (or on a cache the next runs find warm) neither fails nor flatters the case.
inline constexpr int kJudgedRepetitions = 5;

// The command line with every case repeated where goals are held, put before the given arguments, which still choose.
inline std::vector<char*> withJudgedRepetitions(int argc, char** argv)
{
    static std::string repetitions = "--benchmark_repetitions=" + std::to_string(kJudgedRepetitions);
    std::vector<char*> args(argv, argv + argc);
    if (goalsChecked() && argc > 0)
        args.insert(args.begin() + 1, repetitions.data());
    args.push_back(nullptr);
    return args;
}

// Initialize, run and shut down; 0 when every selected case ran without an error, 1 otherwise (also for an unknown
// argument).
inline int runSelected(int* argc, char** argv)
{
    static std::vector<char*> args = withJudgedRepetitions(*argc, argv);
    *argc = int(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv))
        return 1;
    CheckedConsoleReporter display;
    benchmark::RunSpecifiedBenchmarks(&display);
    benchmark::Shutdown();
    if (display.failed.empty())
        return 0;
    fprintf(stderr, "%zu case(s) failed or missed their goal:\n", display.failed.size());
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
