#include "platform/app/Application.h"

#include "platform/app/AppControl.h"
#include "platform/app/AutomationProbes.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/InterruptSignal.h"
#include "platform/app/PlainFileCheck.h"
#include "platform/app/PreferenceRetrySystem.h"
#include "platform/app/RecordedInput.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/Settings.h"
#include "platform/app/SettingsApplier.h"
#include "platform/app/TraceFile.h"
#include "platform/app/WindowedLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/net/NetworkSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/PrefsLocation.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/InputScriptCommands.h"
#include "platform/ui/InterfaceRenderer.h"
#include "platform/ui/InterfaceSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

namespace cr {
namespace {

constexpr double kHeadlessDefaultMaxSeconds = 1800;
constexpr double kDefaultScreenshotAt = 5; // game seconds
constexpr int kDefaultWidth = 1280;        // pixels
constexpr int kDefaultHeight = 720;
// How long the last attempt at exit waits for another program to release the preference store.
constexpr int kExitLockWaitMs = 2000;
// An autopilot run without a script ends this long (unscaled seconds) after the level has ended,
// once its panel and figures are up.
constexpr double kLevelEndSettleSeconds = 1.5;

int BadInput(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
}

// The settings file over the defaults: --settings, or else the user's own when there is one.
std::optional<std::string> SettingsOverlay(const RunOptions& options) {
    if (options.settings) {
        return options.settings;
    }
    std::error_code ignored;
    if (std::filesystem::exists(DefaultSettingsPath(), ignored)) {
        return DefaultSettingsPath();
    }
    return std::nullopt;
}

// "" when `path` may serve as the run's `what` (see PlainFileProblem), else the message naming
// the option and the path.
std::string RefusedFile(const std::string& option, const std::string& path, const std::string& what,
                        bool pipesAllowed) {
    const std::string problem = PlainFileProblem(path, pipesAllowed);
    return problem.empty() ? problem
                           : "cab-ride: " + option + ": \"" + path + "\" " + problem + ", not a " + what + " file";
}

// The first of the script, settings and store paths that is no file the run can use (a folder,
// a device), as a message; "" when all will do. Checked before anything is loaded.
std::string RefusedInputFile(const RunOptions& options) {
    if (options.script && *options.script != "-") {
        if (std::string refused = RefusedFile("--script", *options.script, "script", true); !refused.empty()) {
            return refused;
        }
    }
    if (std::optional<std::string> overlay = SettingsOverlay(options)) {
        const std::string option = options.settings ? "--settings" : "the user's settings";
        if (std::string refused = RefusedFile(option, *overlay, "settings", true); !refused.empty()) {
            return refused;
        }
    }
    if (options.prefs && *options.prefs == ":memory:") {
        return "";
    }
    // SQLite needs a real file it can lock and make durable.
    const std::string option = options.prefs ? "--prefs" : "the preference store";
    return RefusedFile(option, options.prefs ? *options.prefs : DefaultPrefsPath(), "preference store", false);
}

// The engine's own values for script conditions: the scene, the time scale, preferences.
void RegisterEngineProbes() {
    AutomationProbes::RegisterNamed(
        "scene", {SceneRegistry::Names(), [] { return World::Current().scenes().activeScene().name(); }});
    AutomationProbes::RegisterNumber("timescale", [] { return std::optional<double>(Time::timeScale()); });
    AutomationProbes::RegisterKeyed("pref", [](std::string_view key) -> std::optional<std::string> {
        const auto& values = Preferences::Store().All();
        auto it = values.find(key);
        if (it == values.end()) {
            return std::nullopt;
        }
        if (const auto* number = std::get_if<std::int32_t>(&it->second)) {
            return std::to_string(*number);
        }
        return std::get<std::string>(it->second);
    });
    // Writes of the saved progress that wait to be made durable: `unsaved=0` once all landed.
    AutomationProbes::RegisterNumber("unsaved", [] {
        return std::optional<double>(
            Preferences::Installed() ? static_cast<double>(Preferences::Store().Unsaved().size()) : 0.0);
    });
    // Settings as the settings file writes them, strings without their quotes.
    AutomationProbes::RegisterKeyed("setting", [](std::string_view key) -> std::optional<std::string> {
        std::optional<Settings::Value> value = Settings::Current().Get(key);
        if (!value) {
            return std::nullopt;
        }
        if (const std::string* text = std::get_if<std::string>(&*value)) {
            return *text;
        }
        return Settings::Format(*value);
    });
}

bool ReadScript(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return static_cast<bool>(in) || in.eof();
}

bool OpenPreferences(const RunOptions& options, std::string& error) {
    // An earlier run in this process lets go of its store (and the store's lock) first.
    Preferences::Uninstall();
    if (options.prefs && *options.prefs == ":memory:") {
        Preferences::Install(std::make_unique<MemoryPreferenceStore>());
        return true;
    }
    std::string path = options.prefs ? *options.prefs : DefaultPrefsPath();
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(path, &error);
    if (!store) {
        return false;
    }
    Preferences::Install(std::move(store));
    return true;
}

// The last attempt at the writes the store refused during the run, waiting longer for the file.
// Returns what could not be saved, naming the keys and the reason, or nullopt when all is saved.
std::optional<std::string> SaveUnsavedAtExit() {
    if (!Preferences::Installed() || Preferences::Store().Unsaved().empty()) {
        return std::nullopt;
    }
    PreferenceStore& store = Preferences::Store();
    store.SetLockWait(kExitLockWaitMs);
    const bool saved = store.RetryUnsaved();
    store.SetLockWait(PreferenceStore::kFrameLockWaitMs);
    if (saved) {
        return std::nullopt;
    }
    std::string keys;
    for (const auto& [key, value] : store.Unsaved()) {
        keys += (keys.empty() ? "" : ", ") + key;
    }
    return "could not save " + std::to_string(store.Unsaved().size()) + " values of the saved progress (" + keys +
           "): " + store.unsavedReason();
}

// `screenshot FILE`: saves the frame being drawn. Runs that draw nothing refuse it when the
// script is read; `renderer` is set once the run's render system exists.
void RegisterScreenshotCommand(bool rendering, std::shared_ptr<RenderSystem*> renderer) {
    class ScreenshotStep : public ScriptStep {
    public:
        ScreenshotStep(std::string path, std::shared_ptr<RenderSystem*> renderer)
            : path_(std::move(path)), renderer_(std::move(renderer)) {}
        bool Run(ScriptContext& context) override {
            if (!*renderer_) {
                context.Fail(where + ": screenshot: nothing is drawn in this run");
                return true;
            }
            (*renderer_)->RequestScreenshot(path_);
            return true;
        }

    private:
        std::string path_;
        std::shared_ptr<RenderSystem*> renderer_;
    };
    ScriptCommands::Register(
        "screenshot",
        [rendering, renderer](const std::vector<std::string>& arguments,
                              std::string& error) -> std::unique_ptr<ScriptStep> {
            if (arguments.size() != 1) {
                error = "screenshot: expected one file name (screenshot FILE)";
                return nullptr;
            }
            if (!rendering) {
                error = "screenshot: only windowed and offscreen runs draw frames; this run is --headless";
                return nullptr;
            }
            return std::make_unique<ScreenshotStep>(arguments[0], renderer);
        });
}

// The options that shape a run as its recording's replay must repeat them.
std::string ReplayOptions(const RunOptions& options) {
    std::string text = options.offscreen ? "--offscreen" : "--headless";
    const std::pair<const char*, const std::optional<std::string>*> named[] = {{"--scene", &options.scene},
                                                                               {"--settings", &options.settings},
                                                                               {"--prefs", &options.prefs},
                                                                               {"--levels", &options.levels}};
    for (const auto& [option, value] : named) {
        if (*value) {
            text += std::string(" ") + option + " " + **value;
        }
    }
    if (options.level) {
        text += " --level " + std::to_string(*options.level);
    }
    if (options.train) {
        text += " --train " + std::to_string(*options.train);
    }
    return text;
}

// Wall time of each drawn frame, input to swap, and the most draw calls of one frame.
struct FrameFigures {
    std::vector<double> frameMs;
    int drawCallsMax = 0;

    // The value below which `share` (0 … 1) of the frames fall (nearest rank).
    double Percentile(double share) const {
        if (frameMs.empty()) {
            return 0;
        }
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        std::size_t rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(rank, sorted.size() - 1)];
    }
};

double RoundToHundredths(double value) {
    return static_cast<double>(static_cast<std::int64_t>(value * 100 + 0.5)) / 100;
}

std::string ResultLine(const std::string& result, const std::optional<std::string>& scriptError,
                       const std::optional<std::string>& saveError, double wallMs, const FrameFigures* figures,
                       std::vector<TraceField>& fields) {
    fields.clear();
    fields.emplace_back("result", result);
    fields.emplace_back("scene", World::Current().scenes().activeScene().name());
    for (TraceField& field : AutomationProbes::CurrentOutcome().fields) {
        fields.push_back(std::move(field));
    }
    fields.emplace_back("game_seconds", Time::time());
    fields.emplace_back("frames", static_cast<std::int64_t>(Time::frameCount()));
    fields.emplace_back("wall_ms", static_cast<std::int64_t>(wallMs + 0.5));
    if (figures) {
        fields.emplace_back("frame_ms_median", RoundToHundredths(figures->Percentile(0.5)));
        fields.emplace_back("frame_ms_p95", RoundToHundredths(figures->Percentile(0.95)));
        fields.emplace_back("draw_calls_max", static_cast<std::int64_t>(figures->drawCallsMax));
    }
    if (scriptError) {
        fields.emplace_back("script_error", *scriptError);
    }
    if (saveError) {
        fields.emplace_back("save_error", *saveError);
    }
    if (result == "interrupted") {
        fields.emplace_back("signal", InterruptSignal::name());
    }
    std::string line = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i ? "," : "") + JsonQuote(fields[i].first) + ":" + fields[i].second.ToJson();
    }
    return line + "}";
}

// What a caller playing in this process asks of a run: a call after every frame, and the result
// line's fields instead of the printed line.
struct RunWatch {
    const std::function<void()>* afterFrame = nullptr;
    std::vector<TraceField>* result = nullptr;
};

int Run(const RunOptions& options, const GameHooks& hooks, const RunWatch& watch) {
    Log::SetVerbose(options.verbose);
    Log::SetTraceLog(options.traceLog);
    // Every run starts from zero on every clock and with no quit pending, also when several run
    // one after another in this process (the level check): `--max-seconds` and `--at` count
    // from the run's own start.
    Time::Reset();
    AppControl::Reset();
    // The content registers its scenes and probes afresh for each run.
    SceneRegistry::Clear();
    AutomationProbes::Clear();

    // Systems that later builds add; until then these options are refused, not ignored.
    if (options.autopilot && !hooks.makeBuiltInDriver) {
        return BadInput("cab-ride: --autopilot: this build has no built-in driver");
    }
    if (options.headless && options.offscreen) {
        return BadInput("cab-ride: --headless and --offscreen exclude each other");
    }
    // Neither: the game in its window.
    const bool windowed = !options.headless && !options.offscreen;
    const bool rendering = options.offscreen || windowed;
    AppControl::SetWindowed(windowed);
    if (!rendering && (options.screenshot || options.at || options.size)) {
        return BadInput("cab-ride: --screenshot, --at and --size need a run that draws (the window or --offscreen); "
                        "this run is --headless");
    }
    if (options.at && !options.screenshot) {
        return BadInput("cab-ride: --at: give --screenshot FILE too");
    }

    if (std::string refused = RefusedInputFile(options); !refused.empty()) {
        return BadInput(refused);
    }

    if (hooks.useLevelFolder) {
        std::string problem = hooks.useLevelFolder(options.levels ? *options.levels : std::string());
        if (!problem.empty()) {
            return BadInput("cab-ride: --levels: " + problem);
        }
    } else if (options.levels) {
        return BadInput("cab-ride: --levels: this build reads no levels");
    }

    ScriptCommands::RegisterCoreCommands();
    auto screenshotRenderer = std::make_shared<RenderSystem*>(nullptr);
    RegisterScreenshotCommand(rendering, screenshotRenderer);
    RegisterInputScriptCommands();
    auto scriptSeed = std::make_shared<std::optional<std::uint64_t>>();
    RecordedInput::RegisterScriptCommands(scriptSeed);
    if (hooks.registerContent) {
        hooks.registerContent();
    }
    RegisterEngineProbes();

    // The user's own settings file applies when present; --settings names another.
    const std::optional<std::string> overlay = SettingsOverlay(options);
    std::vector<std::string> errors;
    if (!Settings::Current().Load(hooks.dataDirectory + "/settings/defaults.toml", overlay, errors)) {
        for (const std::string& error : errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        return 2;
    }
    // The settings screen writes the file the run was started with, or makes the user's own.
    Settings::Current().SetUserFile(options.settings ? *options.settings : DefaultSettingsPath());
    // The window opens at the size of the settings; --size overrides them (and is the picture's
    // size offscreen).
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    if (windowed) {
        width = static_cast<int>(std::clamp<long long>(Settings::Current().GetInt("video.width", width), 1, 16384));
        height = static_cast<int>(std::clamp<long long>(Settings::Current().GetInt("video.height", height), 1, 16384));
    }
    if (options.size) {
        // Checked by the command line: WIDTHxHEIGHT.
        std::sscanf(options.size->c_str(), "%dx%d", &width, &height);
    }

    // Everything the run reads is checked before anything runs.
    std::optional<Script> script;
    if (options.script) {
        std::string text;
        if (!ReadScript(*options.script, text)) {
            return BadInput(*options.script + ":0: cannot read the script");
        }
        std::string name = *options.script == "-" ? "<stdin>" : *options.script;
        script = ParseScript(text, name, errors);
        if (!errors.empty()) {
            for (const std::string& error : errors) {
                std::fprintf(stderr, "%s\n", error.c_str());
            }
            return 2;
        }
    }

    std::string firstScene;
    if (options.scene) {
        if (!SceneRegistry::Find(*options.scene)) {
            return BadInput("cab-ride: --scene: unknown scene \"" + *options.scene + "\"");
        }
        firstScene = *options.scene;
    } else if (options.level) {
        std::optional<std::string> scene = hooks.sceneForLevel ? hooks.sceneForLevel(*options.level) : std::nullopt;
        if (!scene) {
            return BadInput("cab-ride: --level: no gameplay scene of this build holds level " +
                            std::to_string(*options.level));
        }
        firstScene = *scene;
    } else if (const SceneDefinition* startUp = SceneRegistry::Find(0)) {
        firstScene = startUp->name;
    }

    TraceFile trace;
    if (options.trace && !trace.Open(*options.trace)) {
        return BadInput("cab-ride: --trace: cannot write \"" + *options.trace + "\": " + trace.error());
    }
    std::string prefsError;
    if (!OpenPreferences(options, prefsError)) {
        return BadInput("cab-ride: --prefs: " + prefsError);
    }

    // A recording's own seed replays it; --seed overrides it.
    const std::uint64_t seed = options.seed ? *options.seed : scriptSeed->value_or(Random::kDefaultSeed);
    std::unique_ptr<InputRecorder> recorder;
    if (options.record) {
        std::string error;
        recorder = InputRecorder::Create(*options.record, ReplayOptions(options), seed, error);
        if (!recorder) {
            return BadInput("cab-ride: --record: " + error);
        }
    }
    Random::Seed(seed);
    if (options.level && hooks.chooseLevel) {
        hooks.chooseLevel(*options.level);
    }
    if (options.train && hooks.chooseTrain) {
        hooks.chooseTrain(*options.train);
    }

    auto wallStart = std::chrono::steady_clock::now();
    // Only runs that draw make a GL context; headless runs never do.
    std::unique_ptr<GlContext> glContext;
    if (windowed) {
        std::string problem = WindowedLoop::DisplayProblem();
        if (!problem.empty()) {
            std::fprintf(stderr, "cab-ride: %s\n", problem.c_str());
            return 3;
        }
    }
    if (rendering) {
        std::string error;
        glContext = GlContext::Create(width, height, options.offscreen, error);
        if (!glContext) {
            if (windowed) {
                std::fprintf(stderr, "cab-ride: cannot open the game window: %s; run with --offscreen or --headless\n",
                             error.c_str());
            } else {
                std::fprintf(stderr, "cab-ride: --offscreen: %s\n", error.c_str());
            }
            return 3;
        }
        // Touches, the interface layout and the cameras measure the surface drawn on.
        Screen::SetSize(glContext->width(), glContext->height());
    }
    Engine engine;
    // Headless runs have no sound device: the null backend records what would have sounded. Runs
    // that draw play on the default device (silence, with one log line, when there is none).
    const float outputVolume = static_cast<float>(Settings::Current().GetDouble("audio.master_volume", 1.0));
    engine.AddSystem(std::make_unique<SettingsApplier>(Settings::Current()));
    engine.AddSystem(std::make_unique<NetworkSystem>());
    engine.AddSystem(MakeAudioSystem(rendering ? AudioBackendKind::Device : AudioBackendKind::Null, outputVolume));
    engine.AddSystem(MakeTweenSystem());
    // Before the first scene: colliders join the physics of the world that is current then.
    engine.AddSystem(MakePhysicsSystem());
    ScriptRunner* runner = nullptr;
    if (script) {
        runner = static_cast<ScriptRunner*>(&engine.AddSystem(std::make_unique<ScriptRunner>(std::move(*script))));
    }
    if (hooks.makeBuiltInDriver) {
        engine.AddSystem(hooks.makeBuiltInDriver(options.autopilot));
    }
    // Between them and the input system: what they queued is stamped with the frame it reaches.
    InputRecorder* recording = nullptr;
    if (recorder) {
        recording = static_cast<InputRecorder*>(&engine.AddSystem(std::move(recorder)));
    }
    // After the script runner and the driver, so that their touches and keys reach the game in
    // the same frame.
    engine.AddSystem(MakeInputSystem());
    RenderSystem* renderer = nullptr;
    if (glContext) {
        std::string error;
        std::unique_ptr<RenderSystem> system = RenderSystem::Create(*glContext, error);
        if (!system) {
            std::fprintf(stderr, "cab-ride: %s\n", error.c_str());
            return 3;
        }
        renderer = static_cast<RenderSystem*>(&engine.AddSystem(std::move(system)));
        *screenshotRenderer = renderer;
    }
    engine.AddSystem(MakeInterfaceSystem());
    InterfaceRenderer* interfaceRenderer = nullptr;
    if (glContext) {
        // After the interface system: the interface is drawn once the frame's layout is done.
        std::string error;
        bool damagedFont = false;
        std::unique_ptr<InterfaceRenderer> system = MakeInterfaceRenderer(*glContext, error, &damagedFont);
        if (!system) {
            // A font file that is there but damaged is bad input, like a broken level file.
            std::fprintf(stderr, "cab-ride: %s\n", error.c_str());
            return damagedFont ? 2 : 3;
        }
        interfaceRenderer = static_cast<InterfaceRenderer*>(&engine.AddSystem(std::move(system)));
    }
    engine.AddSystem(std::make_unique<PreferenceRetrySystem>(hooks.tellPlayer));
    if (!firstScene.empty()) {
        engine.Start(firstScene);
    } else {
        Log::Info("app", "this build has no start-up scene; running in an empty scene");
    }

    // The window plays until it is closed; runs without one stop at --max-seconds.
    std::unique_ptr<WindowedLoop> window;
    if (windowed) {
        window = std::make_unique<WindowedLoop>(*glContext, Settings::Current());
    }
    std::optional<double> maxSeconds = options.maxSeconds;
    if (!windowed && !maxSeconds) {
        maxSeconds = kHeadlessDefaultMaxSeconds;
    }
    const bool endWithLevel = options.autopilot && !runner;
    std::optional<double> levelEndedAt;
    std::string levelResult;
    std::string result;
    FrameFigures figures;
    std::optional<std::string> drawError;
    const double screenshotAt = options.at ? *options.at : kDefaultScreenshotAt;
    while (result.empty()) {
        // Before every frame, also those the unfocused window does not run.
        if (InterruptSignal::received()) {
            result = "interrupted";
            break;
        }
        // Headless and offscreen frames are exactly 1/60 s of game time; the window's follow
        // the wall clock, and none run while it is unfocused.
        double frameSeconds = Time::kHeadlessFrameTime;
        if (window) {
            WindowedLoop::Frame next = window->Next();
            if (next.quit) {
                result = "quit";
                break;
            }
            if (!next.seconds) {
                continue;
            }
            // A recorded window plays in the fixed frames its replay will run.
            frameSeconds = recording ? Time::kHeadlessFrameTime : *next.seconds;
        }
        auto frameStart = std::chrono::steady_clock::now();
        engine.RunFrame(frameSeconds);
        if (watch.afterFrame) {
            (*watch.afterFrame)();
        }
        bool screenshotTaken = false;
        if (renderer) {
            if (options.screenshot && Time::unscaledTime() + 1e-9 >= screenshotAt) {
                renderer->RequestScreenshot(*options.screenshot);
                screenshotTaken = true;
            }
            std::string error;
            if (!renderer->FinishFrame(error)) {
                drawError = error;
            }
            figures.frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
            // The whole frame's: the world's and the interface's over it.
            const int drawCalls = renderer->drawCalls() + (interfaceRenderer ? interfaceRenderer->drawCalls() : 0);
            figures.drawCallsMax = std::max(figures.drawCallsMax, drawCalls);
        }
        if (endWithLevel && !levelEndedAt) {
            if (std::optional<std::string> ended = AutomationProbes::CurrentOutcome().levelResult) {
                levelResult = *ended;
                levelEndedAt = Time::unscaledTime();
            }
        }
        if (screenshotTaken) {
            result = "quit"; // the screenshot was the run's job
        } else if (runner && runner->finished()) {
            result = "script-end";
        } else if (levelEndedAt && Time::unscaledTime() >= *levelEndedAt + kLevelEndSettleSeconds) {
            result = levelResult;
        } else if (AppControl::quitRequested()) {
            result = "quit";
        } else if (maxSeconds && Time::unscaledTime() + 1e-9 >= *maxSeconds) {
            result = "timeout";
        }
    }
    double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    window.reset();

    std::optional<std::string> scriptError;
    if (runner && runner->failed()) {
        scriptError = runner->failure();
    } else if (runner && result == "timeout" && !runner->finished()) {
        // A script that did not get to its end proved nothing after the line it stood at.
        scriptError = runner->stoppedAt() + ": the run reached --max-seconds " + TraceValue(*maxSeconds).ToJson() +
                      " before the script ended";
    }
    if (scriptError) {
        std::fprintf(stderr, "%s\n", scriptError->c_str());
    }
    if (drawError) {
        std::fprintf(stderr, "cab-ride: %s\n", drawError->c_str());
    }
    std::optional<std::string> recordError;
    if (recording) {
        std::string error;
        if (!recording->Finish(Time::frameCount(), error)) {
            recordError = error;
            std::fprintf(stderr, "cab-ride: --record: %s\n", error.c_str());
        }
    }
    const std::optional<std::string> saveError = SaveUnsavedAtExit();
    if (saveError) {
        std::fprintf(stderr, "cab-ride: %s\n", saveError->c_str());
    }
    std::vector<TraceField> fields;
    std::string line = ResultLine(result, scriptError, saveError, wallMs, renderer ? &figures : nullptr, fields);
    Trace::Emit("result", fields);
    trace.Close();
    bool written = true;
    if (trace.failed()) {
        std::fprintf(stderr, "cab-ride: --trace: cannot write \"%s\": %s\n", options.trace->c_str(),
                     trace.error().c_str());
        written = false;
    }
    if (watch.result) {
        *watch.result = fields;
    } else {
        std::fflush(stdout);
        std::printf("%s\n", line.c_str());
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "cab-ride: cannot write the result line to standard output\n");
            written = false;
        }
    }
    if (result == "interrupted") {
        return InterruptSignal::exitStatus();
    }
    if (scriptError) {
        return 1;
    }
    if (drawError || recordError || !written) {
        return 2;
    }
    return saveError ? 4 : 0;
}

// The level check plays every level its own way; options for a single run do not go with it.
bool OnlyCheckLevels(const RunOptions& options) {
    return !options.headless && !options.offscreen && !options.scene && !options.level && !options.train &&
           !options.autopilot && !options.script && !options.trace && !options.record && !options.traceLog &&
           !options.prefs && !options.settings && !options.seed && !options.maxSeconds && !options.screenshot &&
           !options.at && !options.size && !options.levels;
}

} // namespace

int RunApplication(int argc, const char* const* argv, const GameHooks& hooks) {
    // First of all, so that no library takes these signals for itself.
    InterruptSignal::Install();
    CommandLineResult parsed = ParseCommandLine(argc, argv, hooks.version);
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitStatus == 0 ? stdout : stderr);
        return parsed.exitStatus;
    }
    try {
        if (parsed.options->checkLevels) {
            if (!OnlyCheckLevels(*parsed.options)) {
                return BadInput("cab-ride: --check-levels runs on its own: it plays every level headless with the "
                                "built-in driver and a throwaway store (only --verbose goes with it)");
            }
            if (!hooks.checkLevels) {
                return BadInput("cab-ride: --check-levels: this build has no level check");
            }
            const int status = hooks.checkLevels(*parsed.options->checkLevels, parsed.options->verbose, hooks);
            return InterruptSignal::received() ? InterruptSignal::exitStatus() : status;
        }
        return Run(*parsed.options, hooks, RunWatch{});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cab-ride: internal error: %s\n", error.what());
        return 3;
    }
}

InProcessRun RunInProcess(const std::vector<std::string>& arguments, const GameHooks& hooks,
                          const std::function<void()>& afterFrame) {
    std::vector<const char*> argv{"cab-ride"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    InProcessRun run;
    CommandLineResult parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), hooks.version);
    if (!parsed.options || parsed.options->checkLevels) {
        std::fputs(parsed.output.c_str(), stderr);
        run.exitStatus = parsed.options ? BadInput("cab-ride: --check-levels does not nest") : parsed.exitStatus;
        return run;
    }
    try {
        run.exitStatus = Run(*parsed.options, hooks, RunWatch{&afterFrame, &run.result});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cab-ride: internal error: %s\n", error.what());
        run.exitStatus = 3;
    }
    return run;
}

} // namespace cr
