/*
 * Gives the tween tests a colour-bearing component, a running engine with the tween system, and a
 * comparison of vectors within a tolerance.
 */
#pragma once
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

#include <string>

namespace cr::test {

// The smallest thing with a colour, standing in for interface pictures and materials.
class Swatch : public Component, public Tintable {
public:
    explicit Swatch(Color color = {}) : color_(color) {}
    Color color() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

private:
    Color color_;
};

// An engine with the tween system and an empty running scene.
class TweenFixture : public EngineFixture {
protected:
    // The order matters: the base set-up comes first because engine is used right after it, and
    // the tween system and the scene are both registered before Start, which asks for that scene
    // by name.
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(MakeTweenSystem());
        SceneRegistry::Register("Tweens", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Tweens"));
    }
    // Sets the world position; a test that wants a local one parents the object and sets it
    // afterwards.
    GameObject& Make(const std::string& name, const Vector3& position = {0, 0, 0}) {
        GameObject& object = world().CreateObject(name);
        object.transform().SetPosition(position);
        return object;
    }
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace cr::test
