#include "BenchTargets.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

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
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                // Keyed by the full name and by the function name alone, so a target can name a
                // benchmark without its arguments and options ("BM_Frame" for "BM_Frame/min_time:0.5").
                medians[run.run_name.str()] = seconds * 1e6;
                medians.emplace(run.run_name.function_name, seconds * 1e6);
            }
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

int RunWithTargets(int argc, char** argv, const std::vector<Target>& targets) {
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
        if (it == reporter.medians.end()) {
            std::printf("TARGET %s: not run\n", target.benchmark.c_str());
            status = 1;
            continue;
        }
        bool met = it->second <= target.maxMicroseconds;
        std::printf("TARGET %s: median %.2f us, limit %.2f us: %s\n", target.benchmark.c_str(), it->second,
                    target.maxMicroseconds, met ? "met" : "MISSED");
        if (!met) {
            status = 1;
        }
    }
    return status;
}

} // namespace cr::bench
