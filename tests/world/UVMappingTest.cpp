/*
 * Checks how UVMapping moves a material's main texture offset as frames run. Each test builds its
 * objects in the empty scene that the fixture starts, sets speeds and axis switches on the
 * component, advances time with RunFrames, then reads the offset back. One test hands the
 * component a material directly; the other leaves it unset, so the component must work through the
 * renderer on its own object.
 */
#include "world/UVMapping.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cr::test {
namespace {

class UVMappingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The name must be registered before Start asks for it. A failed ASSERT in SetUp makes
        // GoogleTest skip the test body.
        SceneRegistry::Register("Surfaces", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Surfaces"));
    }

    // A material whose main texture starts at `offset`.
    static std::shared_ptr<Material> Water(const Vector2& offset) {
        auto material = std::make_shared<Material>();
        material->name = "Water";
        material->mainTexture = "Ripples";
        material->SetTextureOffset(Material::kMainTexture, offset);
        return material;
    }
};

TEST_F(UVMappingTest, ScrollsTheMainTextureAlongTheAxesThatAreOnBySpeedTimesTime) {
    struct Case {
        const char* what;
        bool x;
        bool y;
        Vector2 expected; // offset after 60 frames (1 s) from (0.25, 0.5), speeds 0.5 and -2
    };
    const std::vector<Case> cases = {
        {"both off: untouched", false, false, {0.25f, 0.5f}},
        {"X only", true, false, {0.75f, 0.5f}},
        {"Y only", false, true, {0.25f, -1.5f}},
        {"both", true, true, {0.75f, -1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Components from earlier cases are not removed here, so a new material per case keeps
        // them from moving this one.
        std::shared_ptr<Material> material = Water({0.25f, 0.5f});
        material->SetTextureOffset("_BumpMap", {0.1f, 0.1f});
        UVMapping& scroll = world().CreateObject(c.what).AddComponent<UVMapping>();
        scroll._Material = material;
        scroll.mf_XSpeed = 0.5f;
        scroll.mf_YSpeed = -2;
        scroll.mb_IsXMovement = c.x;
        scroll.mb_IsYMovement = c.y;
        RunFrames(60);
        // With both axes on, x is 0.25 + 0.5 * 1 = 0.75 and y is 0.5 - 2 * 1 = -1.5, so offsets
        // are expected to go negative rather than wrap into 0..1.
        Vector2 offset = material->GetTextureOffset(Material::kMainTexture);
        EXPECT_NEAR(offset.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(scroll.Val.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(scroll.Val.y, c.expected.y, 1e-4f);
        EXPECT_EQ(material->GetTextureOffset("_BumpMap"), Vector2(0.1f, 0.1f)) << "only the main texture moves";
    }
}

TEST_F(UVMappingTest, WithoutAMaterialSetItScrollsItsObjectsOwnCopyAndLeavesTheSharedOneAlone) {
    std::shared_ptr<Material> shared = Water({0.5f, 0});
    GameObject& river = world().CreateObject("River");
    MeshRenderer& renderer = river.AddComponent<MeshRenderer>(
        std::make_shared<const Mesh>(Mesh{"WaterSurface", Mesh::Kind::Plane, {10, 0, 40}}), shared);
    GameObject& pond = world().CreateObject("Pond");
    // A second user of the same material, with no mesh, shows that the copy replaces only the
    // river's reference.
    MeshRenderer& other = pond.AddComponent<MeshRenderer>(nullptr, shared);
    UVMapping& scroll = river.AddComponent<UVMapping>();
    scroll.mf_XSpeed = 1;
    scroll.mb_IsXMovement = true;
    RunFrames(30);

    // Checked before this test first calls material(), so that call cannot be what made the copy.
    ASSERT_TRUE(renderer.hasOwnMaterial());
    EXPECT_NE(renderer.sharedMaterial(), shared);
    EXPECT_EQ(renderer.sharedMaterial()->name, "Water (Instance)");
    EXPECT_EQ(renderer.sharedMaterial()->mainTexture, "Ripples");
    // Thirty frames are half a second: 0.5 + 1 * 0.5 = 1.0.
    EXPECT_NEAR(renderer.material().GetTextureOffset(Material::kMainTexture).x, 1.0f, 1e-4f);
    EXPECT_EQ(shared->GetTextureOffset(Material::kMainTexture), Vector2(0.5f, 0));
    EXPECT_EQ(other.sharedMaterial(), shared);
    // The copy is made once: asking again gives the same one.
    EXPECT_EQ(&renderer.material(), renderer.sharedMaterial().get());
}

} // namespace
} // namespace cr::test
