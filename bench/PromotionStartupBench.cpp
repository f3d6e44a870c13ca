// The start-up scene and its promotion list, headless, frames back to back, from the engine's
// first frame to the frame on which the loading scene is active:
// - with no promotion address (the shipped settings): at most 3 frames (counter `frames`), and
//   at most 50 ms of wall time;
// - with a server that accepts the connection and never answers, under the shipped time-outs:
//   at most 5 s of wall time (the shipped total time-out is 4.5 s);
// - one start-up frame while that download is under way costs at most 1.5 times the same frame
//   with no download at all: the network worker never holds up a frame.
// Building the engine and the scene happens before the timed part; its teardown after.
#include "BenchTargets.h"
#include "content/scenes/StartupSceneBuilder.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/net/NetworkSystem.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kLoadingScene = "LoadingScene";
// Frames cost well under a microsecond here, so a run is bounded by wall time, not frames.
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

// A listening socket that is never accepted from: the system completes the connection, and no
// answer ever comes. Returns the port, or 0.
int SilentServer(int& socketOut) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    socketOut = fd;
    return ntohs(address.sin_port);
}

int gSilentSocket = -1;
std::string gSilentAddress;

void UseAddress(const std::string& address) {
    std::vector<std::string> errors;
    cr::Settings::Current() = cr::Settings();
    cr::Settings::Current().Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", std::nullopt, errors);
    cr::Settings::Current().Set("promotion.address", address);
}

// A fresh engine with the network, the start-up scene registered, and a stand-in loading scene.
std::unique_ptr<cr::Engine> MakeEngine() {
    cr::Time::Reset();
    cr::SceneRegistry::Clear();
    cr::StartupSceneBuilder::Register();
    cr::SceneRegistry::Register(kLoadingScene, 1, [](cr::Scene&) {});
    auto engine = std::make_unique<cr::Engine>();
    engine->AddSystem(std::make_unique<cr::NetworkSystem>());
    return engine;
}

bool InLoadingScene(cr::Engine& engine) {
    return engine.world().scenes().activeScene().name() == kLoadingScene;
}

// Runs the start-up scene until the loading scene is active; the timed part is the frames.
void StartupToLoading(benchmark::State& state, const std::string& address) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UseAddress(address);
        std::unique_ptr<cr::Engine> engine = MakeEngine();
        if (!engine->Start(cr::StartupSceneBuilder::kSceneName)) {
            state.SkipWithError("the start-up scene is not registered");
            return;
        }
        state.ResumeTiming();
        frames = 0;
        const auto giveUpAt = std::chrono::steady_clock::now() + kGiveUpAfter;
        while (!InLoadingScene(*engine) && std::chrono::steady_clock::now() < giveUpAt) {
            engine->RunFrame(cr::Time::kHeadlessFrameTime);
            ++frames;
        }
        state.PauseTiming();
        if (!InLoadingScene(*engine)) {
            state.SkipWithError("the loading scene never came");
            return;
        }
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

void BM_StartupWithoutAddressReachesLoading(benchmark::State& state) {
    StartupToLoading(state, "");
}
void BM_StartupWithSilentServerReachesLoading(benchmark::State& state) {
    StartupToLoading(state, gSilentAddress);
}

// One start-up frame, with the promotion download under way (`downloading`) or with no address.
void StartupFrame(benchmark::State& state, bool downloading) {
    UseAddress(downloading ? gSilentAddress : "");
    std::unique_ptr<cr::Engine> engine = MakeEngine();
    // Without an address the page moves on at once: the reference frames are those of a start-up
    // scene that stays, as the promotion one does while it waits.
    if (!downloading) {
        cr::SceneRegistry::Clear();
        cr::SceneRegistry::Register(cr::StartupSceneBuilder::kSceneName, 0, &cr::StartupSceneBuilder::Build);
    }
    if (!engine->Start(cr::StartupSceneBuilder::kSceneName)) {
        state.SkipWithError("the start-up scene is not registered");
        return;
    }
    for (auto _ : state) {
        engine->RunFrame(cr::Time::kHeadlessFrameTime);
    }
    if (downloading && (InLoadingScene(*engine) || !cr::HttpFetch::Current() || !cr::HttpFetch::Current()->pending())) {
        state.SkipWithError("the download was not under way for every frame");
    }
}

void BM_StartupFrameWhileDownloading(benchmark::State& state) {
    StartupFrame(state, true);
}
void BM_StartupFrameWithoutDownload(benchmark::State& state) {
    StartupFrame(state, false);
}

} // namespace

// Each run builds an engine and its settings untimed, which costs a thousand times the few timed
// frames: left to itself the library would run a hundred thousand of them (four minutes).
BENCHMARK(BM_StartupWithoutAddressReachesLoading)->Unit(benchmark::kMillisecond)->Iterations(200);
// The run always ends at the download's time-out, so three runs show its spread.
BENCHMARK(BM_StartupWithSilentServerReachesLoading)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
// 2,000 frames stay well inside the 4.5 s the download waits.
BENCHMARK(BM_StartupFrameWhileDownloading)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_StartupFrameWithoutDownload)->Unit(benchmark::kMicrosecond)->Iterations(2000);

int main(int argc, char** argv) {
    const int port = SilentServer(gSilentSocket);
    if (!port) {
        std::fprintf(stderr, "bench-PromotionStartupBench: cannot listen on 127.0.0.1\n");
        return 1;
    }
    gSilentAddress = "http://127.0.0.1:" + std::to_string(port) + "/Apps.xml";
    const int status = cr::bench::RunWithTargets(
        argc, argv,
        {{"BM_StartupWithoutAddressReachesLoading", 50000},
         {"BM_StartupWithSilentServerReachesLoading/iterations:1/repeats:3", 5000000}},
        {{"BM_StartupFrameWhileDownloading/iterations:2000", "BM_StartupFrameWithoutDownload/iterations:2000", 1.5}},
        {{"BM_StartupWithoutAddressReachesLoading", "frames", 3}});
    ::close(gSilentSocket);
    cr::SceneRegistry::Clear();
    return status;
}
