#pragma once
#include "content/ProcessState.h"
#include "platform/app/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cr::test {

// A fresh engine for each test, in a process whose every process-wide value (clocks, seed, scene
// registry, input, game state, …: ProcessState) is back at its start before the test and again
// after it. The trace is captured into `traceLines`.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::Reset();
        Trace::SetSink([this](const std::string& line) { traceLines.push_back(line); });
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        Trace::SetSink({});
        ProcessState::Reset();
    }

    World& world() { return engine->world(); }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->RunFrame(Time::kHeadlessFrameTime);
        }
    }
    // Trace lines whose event is `ev`.
    std::vector<std::string> TraceOf(const std::string& ev) const {
        std::vector<std::string> found;
        for (const std::string& line : traceLines) {
            if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> traceLines;
};

} // namespace cr::test
