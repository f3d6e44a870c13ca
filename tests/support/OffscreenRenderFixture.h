#pragma once
#include "platform/render/GlContext.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace cr::test {

// An engine drawing its scenes into a real offscreen context of a given size; tests skip where no
// OpenGL context can be made. Call StartRenderer from SetUp.
class OffscreenRenderFixture : public EngineFixture {
protected:
    void StartRenderer(int width, int height) {
        std::string error;
        context = GlContext::Create(width, height, true, error);
        if (!context) {
            GTEST_SKIP() << "no OpenGL context can be made here: " << error;
        }
        std::unique_ptr<RenderSystem> system = RenderSystem::Create(*context, error);
        ASSERT_TRUE(system) << error;
        renderer = static_cast<RenderSystem*>(&engine->AddSystem(std::move(system)));
    }
    void TearDown() override {
        engine.reset(); // the render system frees its GL objects while the context lives
        EngineFixture::TearDown();
    }

    std::unique_ptr<GlContext> context;
    RenderSystem* renderer = nullptr;
};

} // namespace cr::test
