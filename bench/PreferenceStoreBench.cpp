#include "BenchTargets.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

// A fresh directory under $TMPDIR (or /tmp), on the file system where saves would be timed.
std::string MakeBenchDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/cab-ride-prefs-bench-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

// One durable write: SetInt returns once the value is committed and synced to disk. The value
// changes every time so that each write really rewrites the row.
void BM_DurablePreferenceWrite(benchmark::State& state) {
    std::string directory = MakeBenchDirectory();
    if (directory.empty()) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    std::string error;
    std::unique_ptr<cr::SqlitePreferenceStore> store =
        cr::SqlitePreferenceStore::Open(directory + "/progress.sqlite", &error);
    if (!store) {
        state.SkipWithError(error.c_str());
    } else {
        std::int32_t coins = 0;
        for (auto _ : state) {
            if (!store->SetInt("CoinsAvalaibleInGame", ++coins)) {
                state.SkipWithError("a write failed");
                break;
            }
        }
    }
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}
BENCHMARK(BM_DurablePreferenceWrite)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Real time is what the player waits for; Google Benchmark names such a run ".../real_time".
    return cr::bench::RunWithTargets(argc, argv, {{"BM_DurablePreferenceWrite/real_time", 2000.0}});
}
