#include "platform/app/ApplicationRun.h"

#include "platform/app/AutomationProbes.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/InputScriptCommands.h"
#include "platform/app/InterruptSignal.h"
#include "platform/app/PlainFileCheck.h"
#include "platform/app/PreferenceRetrySystem.h"
#include "platform/app/RecordedInput.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/SettingsApplier.h"
#include "platform/app/TraceFile.h"
#include "platform/app/WindowedLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AppControl.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Settings.h"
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

// As near to the process's start as the game's code can see: the static initialisation of the
// game's own objects, before main runs.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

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

} // namespace

double FrameFigures::Percentile(double share) const {
    if (frameMs.empty()) {
        return 0;
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    std::size_t rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(rank, sorted.size() - 1)];
}

ApplicationRun::ApplicationRun(const RunOptions& options, const GameHooks& hooks, const RunWatch& watch)
    : options_(options), hooks_(hooks), watch_(watch), screenshotRenderer_(std::make_shared<RenderSystem*>(nullptr)),
      scriptSeed_(std::make_shared<std::optional<std::uint64_t>>()) {
}

// The window goes first, then the engine's systems, then the context they drew into.
ApplicationRun::~ApplicationRun() {
    window_.reset();
    engine_.reset();
}

int ApplicationRun::Run() {
    if (Outcome ended = Start()) {
        return *ended;
    }
    while (FrameStep()) {
    }
    return Finish();
}

ApplicationRun::Outcome ApplicationRun::Start() {
    if (Outcome ended = CheckOptions()) {
        return ended;
    }
    RegisterContent();
    if (Outcome ended = LoadInputs()) {
        return ended;
    }
    if (Outcome ended = OpenOutputs()) {
        return ended;
    }
    return BuildEngine();
}

ApplicationRun::Outcome ApplicationRun::CheckOptions() {
    const RunOptions& options = options_;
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
    if (options.autopilot && !hooks_.makeBuiltInDriver) {
        return BadInput("cab-ride: --autopilot: this build has no built-in driver");
    }
    if (options.headless && options.offscreen) {
        return BadInput("cab-ride: --headless and --offscreen exclude each other");
    }
    // Neither: the game in its window.
    windowed_ = !options.headless && !options.offscreen;
    rendering_ = options.offscreen || windowed_;
    AppControl::SetWindowed(windowed_);
    if (!rendering_ && (options.screenshot || options.at || options.size)) {
        return BadInput("cab-ride: --screenshot, --at and --size need a run that draws (the window or --offscreen); "
                        "this run is --headless");
    }
    if (options.at && !options.screenshot) {
        return BadInput("cab-ride: --at: give --screenshot FILE too");
    }
    if (options.drawEvery && !options.offscreen) {
        return BadInput("cab-ride: --draw-every needs --offscreen: a window draws every frame it shows");
    }

    if (std::string refused = RefusedInputFile(options); !refused.empty()) {
        return BadInput(refused);
    }

    if (hooks_.useLevelFolder) {
        std::string problem = hooks_.useLevelFolder(options.levels ? *options.levels : std::string());
        if (!problem.empty()) {
            return BadInput("cab-ride: --levels: " + problem);
        }
    } else if (options.levels) {
        return BadInput("cab-ride: --levels: this build reads no levels");
    }
    return std::nullopt;
}

void ApplicationRun::RegisterContent() {
    ScriptCommands::RegisterCoreCommands();
    RegisterScreenshotCommand(rendering_, screenshotRenderer_);
    RegisterInputScriptCommands();
    RecordedInput::RegisterScriptCommands(scriptSeed_);
    if (hooks_.registerContent) {
        hooks_.registerContent();
    }
    RegisterEngineProbes();
}

ApplicationRun::Outcome ApplicationRun::LoadInputs() {
    const RunOptions& options = options_;
    // The user's own settings file applies when present; --settings names another.
    const std::optional<std::string> overlay = SettingsOverlay(options);
    std::vector<std::string> errors;
    if (!Settings::Current().Load(hooks_.dataDirectory + "/settings/defaults.toml", overlay, errors)) {
        for (const std::string& error : errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        return 2;
    }
    // The settings screen writes the file the run was started with, or makes the user's own.
    Settings::Current().SetUserFile(options.settings ? *options.settings : DefaultSettingsPath());
    // The window opens at the size of the settings; --size overrides them (and is the picture's
    // size offscreen).
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    if (windowed_) {
        width_ = static_cast<int>(std::clamp<long long>(Settings::Current().GetInt("video.width", width_), 1, 16384));
        height_ =
            static_cast<int>(std::clamp<long long>(Settings::Current().GetInt("video.height", height_), 1, 16384));
    }
    if (options.size) {
        // Checked by the command line: WIDTHxHEIGHT.
        std::sscanf(options.size->c_str(), "%dx%d", &width_, &height_);
    }

    // Everything the run reads is checked before anything runs.
    if (options.script) {
        std::string text;
        if (!ReadScript(*options.script, text)) {
            return BadInput(*options.script + ":0: cannot read the script");
        }
        std::string name = *options.script == "-" ? "<stdin>" : *options.script;
        script_ = ParseScript(text, name, errors);
        if (!errors.empty()) {
            for (const std::string& error : errors) {
                std::fprintf(stderr, "%s\n", error.c_str());
            }
            return 2;
        }
    }

    if (options.scene) {
        if (!SceneRegistry::Find(*options.scene)) {
            return BadInput("cab-ride: --scene: unknown scene \"" + *options.scene + "\"");
        }
        firstScene_ = *options.scene;
    } else if (options.level) {
        std::optional<std::string> scene = hooks_.sceneForLevel ? hooks_.sceneForLevel(*options.level) : std::nullopt;
        if (!scene) {
            return BadInput("cab-ride: --level: no gameplay scene of this build holds level " +
                            std::to_string(*options.level));
        }
        firstScene_ = *scene;
    } else if (const SceneDefinition* startUp = SceneRegistry::Find(0)) {
        firstScene_ = startUp->name;
    }
    return std::nullopt;
}

ApplicationRun::Outcome ApplicationRun::OpenOutputs() {
    const RunOptions& options = options_;
    if (options.trace && !trace_.Open(*options.trace)) {
        return BadInput("cab-ride: --trace: cannot write \"" + *options.trace + "\": " + trace_.error());
    }
    std::string prefsError;
    if (!OpenPreferences(options, prefsError)) {
        return BadInput("cab-ride: --prefs: " + prefsError);
    }

    // A recording's own seed replays it; --seed overrides it.
    const std::uint64_t seed = options.seed ? *options.seed : scriptSeed_->value_or(Random::kDefaultSeed);
    if (options.record) {
        std::string error;
        recorder_ = InputRecorder::Create(*options.record, ReplayOptions(options), seed, error);
        if (!recorder_) {
            return BadInput("cab-ride: --record: " + error);
        }
    }
    Random::Seed(seed);
    if (options.level && hooks_.chooseLevel) {
        hooks_.chooseLevel(*options.level);
    }
    if (options.train && hooks_.chooseTrain) {
        hooks_.chooseTrain(*options.train);
    }
    return std::nullopt;
}

ApplicationRun::Outcome ApplicationRun::BuildEngine() {
    const RunOptions& options = options_;
    wallStart_ = std::chrono::steady_clock::now();
    // Only runs that draw make a GL context; headless runs never do.
    if (windowed_) {
        std::string problem = WindowedLoop::DisplayProblem();
        if (!problem.empty()) {
            std::fprintf(stderr, "cab-ride: %s\n", problem.c_str());
            return 3;
        }
    }
    if (rendering_) {
        std::string error;
        glContext_ = GlContext::Create(width_, height_, options.offscreen, error);
        if (!glContext_) {
            if (windowed_) {
                std::fprintf(stderr, "cab-ride: cannot open the game window: %s; run with --offscreen or --headless\n",
                             error.c_str());
            } else {
                std::fprintf(stderr, "cab-ride: --offscreen: %s\n", error.c_str());
            }
            return 3;
        }
        // Touches, the interface layout and the cameras measure the surface drawn on.
        Screen::SetSize(glContext_->width(), glContext_->height());
    }
    engine_ = std::make_unique<Engine>();
    Engine& engine = *engine_;
    // Headless runs have no sound device: the null backend records what would have sounded. Runs
    // that draw play on the default device (silence, with one log line, when there is none).
    const float outputVolume = static_cast<float>(Settings::Current().GetDouble("audio.master_volume", 1.0));
    engine.AddSystem(std::make_unique<SettingsApplier>(Settings::Current()));
    engine.AddSystem(std::make_unique<NetworkSystem>());
    engine.AddSystem(MakeAudioSystem(rendering_ ? AudioBackendKind::Device : AudioBackendKind::Null, outputVolume));
    engine.AddSystem(MakeTweenSystem());
    // Before the first scene: colliders join the physics of the world that is current then.
    engine.AddSystem(MakePhysicsSystem());
    if (script_) {
        runner_ = static_cast<ScriptRunner*>(&engine.AddSystem(std::make_unique<ScriptRunner>(std::move(*script_))));
    }
    if (hooks_.makeBuiltInDriver) {
        engine.AddSystem(hooks_.makeBuiltInDriver(options.autopilot));
    }
    // Between them and the input system: what they queued is stamped with the frame it reaches.
    if (recorder_) {
        recording_ = static_cast<InputRecorder*>(&engine.AddSystem(std::move(recorder_)));
    }
    // After the script runner and the driver, so that their touches and keys reach the game in
    // the same frame.
    engine.AddSystem(MakeInputSystem());
    if (glContext_) {
        std::string error;
        std::unique_ptr<RenderSystem> system = RenderSystem::Create(*glContext_, error);
        if (!system) {
            std::fprintf(stderr, "cab-ride: %s\n", error.c_str());
            return 3;
        }
        renderer_ = static_cast<RenderSystem*>(&engine.AddSystem(std::move(system)));
        *screenshotRenderer_ = renderer_;
    }
    // After the input system: it routes the frame's fingers once the input phase has read them.
    engine.AddSystem(MakeInterfaceSystem());
    if (glContext_) {
        // After the interface system: the interface is drawn once the frame's layout is done.
        std::string error;
        bool damagedFont = false;
        std::unique_ptr<InterfaceRenderer> system = MakeInterfaceRenderer(*glContext_, error, &damagedFont);
        if (!system) {
            // A font file that is there but damaged is bad input, like a broken level file.
            std::fprintf(stderr, "cab-ride: %s\n", error.c_str());
            return damagedFont ? 2 : 3;
        }
        interfaceRenderer_ = static_cast<InterfaceRenderer*>(&engine.AddSystem(std::move(system)));
    }
    engine.AddSystem(std::make_unique<PreferenceRetrySystem>(hooks_.tellPlayer));
    if (!firstScene_.empty()) {
        engine.Start(firstScene_);
    } else {
        Log::Info("app", "this build has no start-up scene; running in an empty scene");
    }

    // The window plays until it is closed; runs without one stop at --max-seconds.
    if (windowed_) {
        window_ = std::make_unique<WindowedLoop>(*glContext_, Settings::Current());
    }
    maxSeconds_ = options.maxSeconds;
    screenshotAt_ = options.at ? *options.at : kDefaultScreenshotAt;
    if (!windowed_ && !maxSeconds_) {
        maxSeconds_ = kHeadlessDefaultMaxSeconds;
    }
    return std::nullopt;
}

bool ApplicationRun::FrameStep() {
    if (!result_.empty()) {
        return false;
    }
    // Before every frame, also those the unfocused window does not run.
    if (InterruptSignal::received()) {
        result_ = "interrupted";
        return false;
    }
    // Headless and offscreen frames are exactly 1/60 s of game time; the window's follow the
    // wall clock, and none run while it is unfocused or hidden.
    double frameSeconds = Time::kHeadlessFrameTime;
    if (window_) {
        WindowedLoop::Frame next = window_->Next();
        if (next.quit) {
            result_ = "quit";
            return false;
        }
        if (!next.seconds) {
            return true;
        }
        // A recorded window plays in the fixed frames its replay will run.
        frameSeconds = recording_ ? Time::kHeadlessFrameTime : *next.seconds;
    }
    // With --draw-every, the frames between the drawn ones run every rule and draw nothing; the
    // frame a screenshot is due in is always drawn.
    const bool screenshotDue = options_.screenshot && Time::unscaledTime() + frameSeconds + 1e-9 >= screenshotAt_;
    const bool drawn = !options_.drawEvery || framesPlayed_ % *options_.drawEvery == 0 || screenshotDue;
    ++framesPlayed_;
    if (renderer_) {
        renderer_->SetDrawing(drawn);
    }
    if (interfaceRenderer_) {
        interfaceRenderer_->SetDrawing(drawn);
    }
    auto frameStart = std::chrono::steady_clock::now();
    engine_->RunFrame(frameSeconds);
    if (watch_.afterFrame) {
        (*watch_.afterFrame)();
    }
    bool screenshotTaken = false;
    if (renderer_ && drawn) {
        if (options_.screenshot && Time::unscaledTime() + 1e-9 >= screenshotAt_) {
            renderer_->RequestScreenshot(*options_.screenshot);
            screenshotTaken = true;
        }
        std::string error;
        if (!renderer_->FinishFrame(error)) {
            drawError_ = error;
        }
        const auto presented = std::chrono::steady_clock::now();
        figures_.frameMs.push_back(std::chrono::duration<double, std::milli>(presented - frameStart).count());
        if (figures_.frameMs.size() == 1) {
            // What a player waits for the first picture: start-up benchmarks stop their clock here.
            const double sinceStart = std::chrono::duration<double, std::milli>(presented - kProcessStart).count();
            Trace::Emit("first-frame", {{"scene", World::Current().scenes().activeScene().name()},
                                        {"wall_ms", static_cast<std::int64_t>(sinceStart + 0.5)}});
        }
        // The whole frame's: the world's and the interface's over it.
        const int drawCalls = renderer_->drawCalls() + (interfaceRenderer_ ? interfaceRenderer_->drawCalls() : 0);
        figures_.drawCallsMax = std::max(figures_.drawCallsMax, drawCalls);
    }
    result_ = ResultAfterFrame(screenshotTaken);
    return result_.empty();
}

std::string ApplicationRun::ResultAfterFrame(bool screenshotTaken) {
    // An autopilot run without a script ends a little after its level.
    if (options_.autopilot && !runner_ && !levelEndedAt_) {
        if (std::optional<std::string> ended = AutomationProbes::CurrentOutcome().levelResult) {
            levelResult_ = *ended;
            levelEndedAt_ = Time::unscaledTime();
        }
    }
    if (screenshotTaken) {
        return "quit"; // the screenshot was the run's job
    }
    if (runner_ && runner_->finished()) {
        return "script-end";
    }
    if (levelEndedAt_ && Time::unscaledTime() >= *levelEndedAt_ + kLevelEndSettleSeconds) {
        return levelResult_;
    }
    if (AppControl::quitRequested()) {
        return "quit";
    }
    if (maxSeconds_ && Time::unscaledTime() + 1e-9 >= *maxSeconds_) {
        return "timeout";
    }
    return "";
}

int ApplicationRun::Finish() {
    const RunOptions& options = options_;
    wallMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
    window_.reset();
    std::optional<std::string> scriptError;
    if (runner_ && runner_->failed()) {
        scriptError = runner_->failure();
    } else if (runner_ && result_ == "timeout" && !runner_->finished()) {
        // A script that did not get to its end proved nothing after the line it stood at.
        scriptError = runner_->stoppedAt() + ": the run reached --max-seconds " + TraceValue(*maxSeconds_).ToJson() +
                      " before the script ended";
    }
    if (scriptError) {
        std::fprintf(stderr, "%s\n", scriptError->c_str());
    }
    if (drawError_) {
        std::fprintf(stderr, "cab-ride: %s\n", drawError_->c_str());
    }
    std::optional<std::string> recordError;
    if (recording_) {
        std::string error;
        if (!recording_->Finish(Time::frameCount(), error)) {
            recordError = error;
            std::fprintf(stderr, "cab-ride: --record: %s\n", error.c_str());
        }
    }
    const std::optional<std::string> saveError = SaveUnsavedAtExit();
    if (saveError) {
        std::fprintf(stderr, "cab-ride: %s\n", saveError->c_str());
    }
    std::vector<TraceField> fields;
    std::string line = ResultLine(result_, scriptError, saveError, wallMs_, renderer_ ? &figures_ : nullptr, fields);
    Trace::Emit("result", fields);
    trace_.Close();
    bool written = true;
    if (trace_.failed()) {
        std::fprintf(stderr, "cab-ride: --trace: cannot write \"%s\": %s\n", options.trace->c_str(),
                     trace_.error().c_str());
        written = false;
    }
    if (watch_.result) {
        *watch_.result = fields;
    } else {
        std::fflush(stdout);
        std::printf("%s\n", line.c_str());
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "cab-ride: cannot write the result line to standard output\n");
            written = false;
        }
    }
    if (result_ == "interrupted") {
        return InterruptSignal::exitStatus();
    }
    if (scriptError) {
        return 1;
    }
    if (drawError_ || recordError || !written) {
        return 2;
    }
    return saveError ? 4 : 0;
}

} // namespace cr
