/*
 * Turns a Google Benchmark run into pass or fail verdicts. The reporter prints the usual console
 * report and, on the way, stores the median times and counters by benchmark name. Once the
 * benchmarks have finished, the targets are looked up in those maps, so verdicts come after the
 * whole report. One miss or absent figure makes the exit status 1, yet the remaining targets are
 * still judged and printed.
 */
#include "BenchTargets.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace cr::bench {
namespace {

// The console report, plus the medians of the repeated runs in microseconds.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the report goes to logs more often than to a terminal.
    MedianReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Medians arrive as separate aggregate runs beside mean and deviation, and only exist
            // when a benchmark is repeated.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The adjusted time is in the benchmark's own unit, so dividing by units per
                // second gives seconds: 150 in microseconds / 1e6 = 0.00015 s, stored below as
                // 150.
                double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                // Keyed by the full name and by the function name alone, so a target can name a
                // benchmark without its arguments and options ("BM_Frame" for "BM_Frame/min_time:0.5").
                medians[run.run_name.str()] = seconds * 1e6;
                // Unlike the assignment above, emplace keeps an existing entry: when one function
                // runs with several arguments, the short name stays with the variant reported
                // first.
                medians.emplace(run.run_name.function_name, seconds * 1e6);
                for (const auto& [counter, value] : run.counters) {
                    counterMedians[run.run_name.str()][counter] = value.value;
                    counterMedians[run.run_name.function_name].emplace(counter, value.value);
                }
            }
        }
    }
    std::map<std::string, double> medians;
    std::map<std::string, std::map<std::string, double>> counterMedians; // by benchmark, then counter
};

// ", goal G: met" or ", goal G: not yet" for a goal above 0, else "".
std::string GoalNote(double value, double goal) {
    // Goals default to 0, which stands for no goal.
    if (goal <= 0) {
        return "";
    }
    char note[64];
    std::snprintf(note, sizeof note, ", goal %.2f: %s", goal, value <= goal ? "met" : "not yet");
    return note;
}

} // namespace

int RunWithTargets(int argc, char** argv, const std::vector<Target>& targets) {
    return RunWithTargets(argc, argv, targets, {}, {});
}

int RunWithTargets(int argc, char** argv, const std::vector<Target>& targets, const std::vector<RatioTarget>& ratios,
                   const std::vector<CounterTarget>& counters) {
    // The two flags go after the caller's own, so they win over the same flags given on the
    // command line. Their strings must stay alive while Initialize reads the pointers.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    args.push_back(repetitions.data());
    args.push_back(aggregatesOnly.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int status = 0;
    for (const Target& target : targets) {
        auto it = reporter.medians.find(target.benchmark);
        // A benchmark left out by a filter has no median, and that counts as a failure rather than
        // a silent pass.
        if (it == reporter.medians.end()) {
            std::printf("TARGET %s: not run\n", target.benchmark.c_str());
            status = 1;
            continue;
        }
        bool met = it->second <= target.maxMicroseconds;
        std::printf("TARGET %s: median %.2f us, limit %.2f us: %s%s\n", target.benchmark.c_str(), it->second,
                    target.maxMicroseconds, met ? "met" : "MISSED",
                    GoalNote(it->second, target.goalMicroseconds).c_str());
        if (!met) {
            status = 1;
        }
    }
    for (const RatioTarget& target : ratios) {
        auto measured = reporter.medians.find(target.benchmark);
        auto reference = reporter.medians.find(target.reference);
        // A reference median of zero is treated as not run, which keeps the division below
        // defined.
        if (measured == reporter.medians.end() || reference == reporter.medians.end() || reference->second <= 0) {
            std::printf("TARGET %s / %s: not run\n", target.benchmark.c_str(), target.reference.c_str());
            status = 1;
            continue;
        }
        // Both medians are in microseconds, so the ratio has no unit: 450 us against 150 us gives
        // 3.00, which meets a limit of 4.
        double ratio = measured->second / reference->second;
        bool met = ratio <= target.maxRatio;
        std::printf("TARGET %s / %s: %.2f us / %.2f us = %.2f, limit %.2f: %s%s\n", target.benchmark.c_str(),
                    target.reference.c_str(), measured->second, reference->second, ratio, target.maxRatio,
                    met ? "met" : "MISSED", GoalNote(ratio, target.goalRatio).c_str());
        if (!met) {
            status = 1;
        }
    }
    for (const CounterTarget& target : counters) {
        auto benchmark = reporter.counterMedians.find(target.benchmark);
        // The counter is checked as well as the benchmark, because at() below throws for a missing
        // key.
        if (benchmark == reporter.counterMedians.end() || !benchmark->second.count(target.counter)) {
            std::printf("TARGET %s %s: not run\n", target.benchmark.c_str(), target.counter.c_str());
            status = 1;
            continue;
        }
        double value = benchmark->second.at(target.counter);
        // Limits are upper bounds and inclusive, so this suits counters where smaller is better.
        bool met = value <= target.maxValue;
        std::printf("TARGET %s %s: median %.2f, limit %.2f: %s%s\n", target.benchmark.c_str(), target.counter.c_str(),
                    value, target.maxValue, met ? "met" : "MISSED", GoalNote(value, target.goalValue).c_str());
        if (!met) {
            status = 1;
        }
    }
    return status;
}

} // namespace cr::bench
