#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace cr {
namespace {

template <class T>
bool Holds(const std::vector<T*>& list, const T* component) {
    return std::find(list.begin(), list.end(), component) != list.end();
}

// Lights, renderers and environments are listed by the world their object lives in: a second
// world in the same process (an editor preview, a reloaded level) neither sees nor disturbs them.
class RenderRegistriesTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneRegistry::Register("S", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("S"));
    }
};

TEST_F(RenderRegistriesTest, EachWorldListsOnlyItsOwnAndADestroyedOneLeavesTheRestListed) {
    std::vector<Light*> lights;
    for (const char* name : {"Sun", "Lamp", "HeadLight"}) {
        lights.push_back(&world().CreateObject(name).AddComponent<Light>());
    }
    GameObject& hidden = world().CreateObject("Hidden");
    hidden.SetActive(false);
    MeshRenderer& renderer = hidden.AddComponent<MeshRenderer>();
    RenderEnvironment& air = world().CreateObject("Air").AddComponent<RenderEnvironment>();

    {
        auto other = std::make_unique<Engine>();
        ASSERT_TRUE(other->Start("S"));
        Light& foreign = other->world().CreateObject("Sun").AddComponent<Light>();
        EXPECT_EQ(Light::All(other->world()), std::vector<Light*>{&foreign});
        EXPECT_TRUE(MeshRenderer::All(other->world()).empty());
        EXPECT_TRUE(RenderEnvironment::All(other->world()).empty());
        EXPECT_FALSE(Holds(Light::All(world()), static_cast<const Light*>(&foreign)));
    } // the other world ends, and its light with it

    EXPECT_EQ(Light::All(world()).size(), 3u);
    EXPECT_EQ(MeshRenderer::All(world()), std::vector<MeshRenderer*>{&renderer}) << "listed while inactive";
    EXPECT_EQ(RenderEnvironment::All(world()), std::vector<RenderEnvironment*>{&air});

    // The first light goes: the last takes its place, and a later removal still finds its own.
    world().Destroy(lights[0]->gameObject());
    RunFrames(1);
    ASSERT_EQ(Light::All(world()).size(), 2u);
    EXPECT_TRUE(Holds(Light::All(world()), static_cast<const Light*>(lights[1])));
    EXPECT_TRUE(Holds(Light::All(world()), static_cast<const Light*>(lights[2])));
    world().Destroy(*lights[2]);
    RunFrames(1);
    EXPECT_EQ(Light::All(world()), std::vector<Light*>{lights[1]});
}

} // namespace
} // namespace cr
