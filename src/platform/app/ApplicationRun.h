#pragma once
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Script.h"
#include "platform/app/TraceFile.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cr {

class Engine;
class GlContext;
class InputRecorder;
class InterfaceRenderer;
class RenderSystem;
class ScriptRunner;
class WindowedLoop;

// What a caller playing in this process asks of a run: a call after every frame, and the result
// line's fields instead of the printed line.
struct RunWatch {
    const std::function<void()>* afterFrame = nullptr;
    std::vector<TraceField>* result = nullptr;
};

// Wall time of each drawn frame, input to swap, and the most draw calls of one frame.
struct FrameFigures {
    std::vector<double> frameMs;
    int drawCallsMax = 0;

    // The value below which `share` (0 … 1) of the frames fall (nearest rank).
    double Percentile(double share) const;
};

// One run of the game as its options ask, in the stages it goes through, each its own member:
// check the options → register the content → load the inputs (settings, script, first scene) →
// open the outputs (trace, saved progress, recording) → build the engine (GL context, systems in
// frame order, first scene) → play the frames → finish (reports, result line, exit status).
// A stage that cannot go on returns the exit status the run ends with; everything checked
// before the engine is built is checked before anything is played or written.
// Several runs may follow one another in a process (the level check), one object each.
class ApplicationRun {
public:
    // Keeps its own copies of `options`, `hooks` and `watch`: in the browser the run outlives the
    // call that made it.
    ApplicationRun(const RunOptions& options, const GameHooks& hooks, const RunWatch& watch);
    ~ApplicationRun();
    ApplicationRun(const ApplicationRun&) = delete;
    ApplicationRun& operator=(const ApplicationRun&) = delete;

    // Exit status of a stage that ends the run; nullopt lets it go on.
    using Outcome = std::optional<int>;

    // All stages in order, the frames played in a loop here; the exit status as RunApplication
    // states it. For runs within the process (the level check); the process's own run plays its
    // frames through FrameLoop instead.
    int Run();

    // The stages before the first frame, from checking the options to building the engine.
    Outcome Start();
    // One pass of the frame loop, after Start: the window's events and clock (a pass of an
    // unfocused or hidden window runs no frame), the frame, its picture and the checks whether
    // the run is over. Returns whether the run goes on; once it returns false the run has its
    // result and only Finish remains. Never waits, except for the desktop window's own pacing
    // (WindowedLoop).
    bool FrameStep();
    // The stage after the last frame: the script's verdict, the last save, the result line, the
    // trace; the exit status. Once, after FrameStep has returned false.
    int Finish();

    // Whether the run shows the game in a window (neither --headless nor --offscreen).
    bool windowed() const { return windowed_; }

private:
    // Clocks and registries start afresh; options that exclude each other, and files that are
    // no files the run can use, are refused.
    Outcome CheckOptions();
    // Script commands, the content's scenes and probes, the engine's probes.
    void RegisterContent();
    // Settings (defaults, then the user's or --settings), the drawing size, the script, and the
    // scene the run starts in.
    Outcome LoadInputs();
    // The trace file, the preference store, the seed, the recording, the chosen level and train.
    Outcome OpenOutputs();
    // The GL context when the run draws, the engine's systems in the order of the frame, and the
    // first scene.
    Outcome BuildEngine();
    // Why the frame just played ends the run, or "" when it goes on.
    std::string ResultAfterFrame(bool screenshotTaken);

    const RunOptions options_;
    const GameHooks hooks_;
    const RunWatch watch_;
    bool windowed_ = false;
    bool rendering_ = false;
    // Set once the render system exists, for the script's `screenshot` command.
    std::shared_ptr<RenderSystem*> screenshotRenderer_;
    // A recording's own `seed` line.
    std::shared_ptr<std::optional<std::uint64_t>> scriptSeed_;
    int width_ = 0;
    int height_ = 0;
    std::optional<Script> script_;
    std::string firstScene_;
    TraceFile trace_;
    std::unique_ptr<InputRecorder> recorder_;
    std::chrono::steady_clock::time_point wallStart_;
    // Declared before the engine: the engine's systems draw into it until they are gone.
    std::unique_ptr<GlContext> glContext_;
    std::unique_ptr<Engine> engine_;
    // Systems of engine_, null when the run has none.
    ScriptRunner* runner_ = nullptr;
    InputRecorder* recording_ = nullptr;
    RenderSystem* renderer_ = nullptr;
    InterfaceRenderer* interfaceRenderer_ = nullptr;
    std::unique_ptr<WindowedLoop> window_;
    std::optional<double> maxSeconds_;
    double screenshotAt_ = 0; // unscaled seconds at which --screenshot is taken
    // The level's result and the unscaled time it ended at, for an autopilot run without script.
    std::optional<double> levelEndedAt_;
    std::string levelResult_;
    std::string result_;
    FrameFigures figures_;
    long long framesPlayed_ = 0; // frames run by FrameStep, drawn or not
    std::optional<std::string> drawError_;
    double wallMs_ = 0;
};

} // namespace cr
