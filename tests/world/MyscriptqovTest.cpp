/*
 * Builds a small scenery group, lets Myscriptqov run on it for one frame and checks what is left.
 * A table gives each object's colliders, renderer and active state beforehand, and what should
 * remain afterwards. The rows show box colliders going, a mesh collider staying only beside a box,
 * and renderers being switched on where a collider was found. Objects whose names begin with
 * "cube" or "Cube" lose their renderer. The last loop matches objects to rows by index.
 */
#include "world/Myscriptqov.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cr::test {
namespace {

using LevelSetupSceneryTest = PhysicsFixture;

TEST_F(LevelSetupSceneryTest, MyscriptqovStripsCollidersAndHelperBoxRenderersThroughTheWholeGroup) {
    enum Colliders { NoCollider, BoxOnly, MeshOnly, BoxAndMesh };
    struct Case {
        const char* name;
        const char* parent; // null: under the group's root
        Colliders colliders;
        bool rendererEnabled; // before the group starts
        bool inactive;        // the object is switched off
        // After the group starts:
        bool keepsBox;
        bool keepsMesh;
        bool keepsRenderer;
        bool rendererOn; // if kept
    };
    // A row that names a parent has to come after that parent's row, because the build loop looks
    // the parent up by name as it goes: "Shed" needs "Wall" to exist already. "Rock" starts with
    // its renderer off and must end with it on, while "Sign", which has no collider, must keep its
    // renderer off.
    const std::vector<Case> cases = {
        {"Rock", nullptr, BoxOnly, false, false, false, false, true, true},
        {"Wall", nullptr, MeshOnly, false, false, false, false, true, true},
        {"Both", nullptr, BoxAndMesh, true, false, false, true, true, true},    // the box goes, the mesh stays
        {"Sign", nullptr, NoCollider, false, false, false, false, true, false}, // untouched without colliders
        {"cube_marker", nullptr, BoxOnly, true, false, false, false, false, false},
        {"CubeHelper", "Rock", NoCollider, true, false, false, false, false, false}, // deeper in the group
        {"MyCube", nullptr, BoxOnly, true, false, false, false, true, true},         // "Cube" only further on
        {"Shed", "Wall", MeshOnly, false, true, false, false, true, true},           // inactive ones too
    };
    GameObject& group = MakeObject("Scenery", {0, 0, 0});
    group.SetStatic(true);
    auto triangle = std::make_shared<TriangleMesh>();
    triangle->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    triangle->indices = {0, 1, 2};
    auto mesh = std::make_shared<const Mesh>(Mesh{"Block", Mesh::Kind::Box, {1, 1, 1}});
    auto material = std::make_shared<Material>();
    std::vector<Ref<GameObject>> objects;
    for (const Case& c : cases) {
        GameObject* parent = c.parent ? world().Find(c.parent) : &group;
        ASSERT_NE(parent, nullptr) << c.name;
        GameObject& object = MakeObject(c.name, {0, 0, 0}, parent);
        // Set on every object so that the isStatic() checks at the end prove a change, even for
        // "Sign".
        object.SetStatic(true);
        if (c.colliders == BoxOnly || c.colliders == BoxAndMesh) {
            object.AddComponent<BoxCollider>();
        }
        if (c.colliders == MeshOnly || c.colliders == BoxAndMesh) {
            object.AddComponent<MeshCollider>(triangle);
        }
        object.AddComponent<MeshRenderer>(mesh, material).SetEnabled(c.rendererEnabled);
        // Pushed in table order, which is what lets objects[i] be checked against cases[i] later.
        objects.push_back(object.SelfRef());
    }
    // Done before the component is added, so the group already holds an inactive child when it
    // starts.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].inactive) {
            objects[i]->SetActive(false);
        }
    }

    group.AddComponent<Myscriptqov>();
    RunFrames(1); // starts the group; what it destroys goes at the end of the frame

    EXPECT_FALSE(group.isStatic());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        GameObject& object = *objects[i];
        EXPECT_FALSE(object.isStatic());
        EXPECT_EQ(object.GetComponent<BoxCollider>() != nullptr, c.keepsBox);
        EXPECT_EQ(object.GetComponent<MeshCollider>() != nullptr, c.keepsMesh);
        MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
        // A mismatch ends the test here; the null check below is for rows that rightly lose their
        // renderer.
        ASSERT_EQ(renderer != nullptr, c.keepsRenderer);
        if (renderer) {
            EXPECT_EQ(renderer->enabled(), c.rendererOn);
        }
    }
}

} // namespace
} // namespace cr::test
