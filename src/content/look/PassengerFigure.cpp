/*
 * Builds a passenger's body from simple shapes and chooses its clothes, skin and hair from small
 * colour tables. Variant turns a station name and an index into a repeatable number, and Build
 * feeds that number to Pick once for each choice, so the same passenger comes out the same every
 * time. The body hangs from a tree of empty pivots, with the pelvis under the figure and the arms
 * and legs under the pelvis, and the visible parts are attached to those pivots.
 */
#include "content/look/PassengerFigure.h"

#include "content/look/ExtraMaterials.h"
#include "content/look/ModelParts.h"
#include "content/look/PassengerPose.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace cr {
namespace {

// The rows are constants that last as long as the program, so Pick can return references to them.
struct Swatch {
    const char* name;
    Color color;
};

// The table's length is the divisor in Pick, so adding a row also reshuffles existing passengers:
// mixed bits of 17 give row 1 of 8 shirts, but row 8 of 9.
constexpr Swatch kShirts[] = {
    {"Shirt red", {0.78f, 0.16f, 0.14f, 1}},   {"Shirt sky", {0.35f, 0.60f, 0.88f, 1}},
    {"Shirt leaf", {0.30f, 0.62f, 0.26f, 1}},  {"Shirt mustard", {0.90f, 0.70f, 0.18f, 1}},
    {"Shirt white", {0.92f, 0.92f, 0.90f, 1}}, {"Shirt violet", {0.48f, 0.30f, 0.66f, 1}},
    {"Shirt coral", {0.95f, 0.50f, 0.42f, 1}}, {"Shirt teal", {0.12f, 0.52f, 0.55f, 1}},
};
constexpr Swatch kTrousers[] = {
    {"Trousers denim", {0.18f, 0.26f, 0.45f, 1}}, {"Trousers charcoal", {0.20f, 0.20f, 0.22f, 1}},
    {"Trousers khaki", {0.62f, 0.55f, 0.38f, 1}}, {"Trousers brown", {0.38f, 0.25f, 0.16f, 1}},
    {"Trousers grey", {0.50f, 0.51f, 0.54f, 1}},
};
constexpr Swatch kSkins[] = {
    {"Skin light", {0.96f, 0.80f, 0.68f, 1}}, {"Skin tan", {0.84f, 0.64f, 0.48f, 1}},
    {"Skin brown", {0.60f, 0.42f, 0.30f, 1}}, {"Skin dark", {0.38f, 0.26f, 0.19f, 1}},
};
constexpr Swatch kHair[] = {
    {"Hair black", {0.07f, 0.06f, 0.06f, 1}}, {"Hair brown", {0.30f, 0.19f, 0.10f, 1}},
    {"Hair blond", {0.86f, 0.72f, 0.42f, 1}}, {"Hair grey", {0.70f, 0.70f, 0.72f, 1}},
    {"Hair auburn", {0.55f, 0.22f, 0.12f, 1}},
};
constexpr Swatch kHats[] = {
    {"Hat straw", {0.88f, 0.78f, 0.52f, 1}},
    {"Hat navy", {0.12f, 0.16f, 0.32f, 1}},
};
constexpr Swatch kShoes = {"Shoes", {0.12f, 0.10f, 0.09f, 1}};

// Body measures, metres.
constexpr float kHipHeight = 0.95f;
constexpr float kShoulder[2] = {0.27f, 0.56f}; // out from the middle, up from the hips
constexpr float kHipSide = 0.11f;

// The salt must differ for each choice made from one variant; two tables of equal length picked
// with the same salt would always give the same row.
template <std::size_t N>
const Swatch& Pick(const Swatch (&swatches)[N], std::uint32_t variant, int salt) {
    // A fresh mix of the variant for each choice, so the choices do not move in step.
    std::uint32_t bits = variant + static_cast<std::uint32_t>(salt) * 0x9E3779B9u;
    bits ^= bits >> 16;
    bits *= 0x7FEB352Du;
    bits ^= bits >> 15;
    bits *= 0x846CA68Bu;
    bits ^= bits >> 16;
    return swatches[bits % N];
}

std::shared_ptr<Material> MaterialOf(const SceneLook::Kit& look, const Swatch& swatch) {
    return ExtraMaterials::Get(look.palette, swatch.name, swatch.color);
}

// An empty joint: turning it swings whatever hangs below it about the point `at`.
GameObject& Pivot(GameObject& parent, const char* name, const Vector3& at) {
    GameObject& object = parent.world().CreateObject(name, parent.scene());
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(at);
    // The layer is copied once, at this moment, so the passenger needs its final layer before
    // Build runs.
    object.SetLayer(parent.layer());
    return object;
}

// A part of the figure. Each part draws with a copy of its swatch of its own: a level's renderers
// draw either with the scene palette's materials or with copies of their own, and the palette has
// no clothes. The copies cost no draw calls (the renderer batches by shape and picture).
GameObject& Part(const SceneLook::Kit& look, GameObject& parent, const char* name, Mesh::Kind kind,
                 const Vector3& size, const Vector3& at, const std::shared_ptr<Material>& swatch) {
    GameObject& part =
        ModelParts::Add(parent, name, at, look.meshes->Get(std::string("Passenger") + name, kind, size), swatch);
    // Called for its effect, not its result: asking for the material is what gives this renderer
    // its own copy. It relies on ModelParts::Add having put a MeshRenderer on the part.
    part.GetComponent<MeshRenderer>()->material();
    return part;
}

} // namespace

std::uint32_t PassengerFigure::Variant(const std::string& station, int index) {
    // FNV-1a over the name, then the index mixed in.
    std::uint32_t hash = 2166136261u;
    // Reading the bytes as unsigned keeps the hash alike on all platforms; a signed char above 127
    // would set the upper bits as well.
    for (unsigned char c : station) {
        hash = (hash ^ c) * 16777619u;
    }
    // Index 0 changes nothing here, and the shifts and multiplication after it spread the index's
    // bits over the whole number.
    hash ^= static_cast<std::uint32_t>(index) * 0x9E3779B9u;
    hash ^= hash >> 15;
    hash *= 0x2C1B3C6Du;
    hash ^= hash >> 12;
    return hash;
}

// Every call adds another figure under the passenger, so call it once for each.
GameObject& PassengerFigure::Build(GameObject& passenger, const SceneLook::Kit& look, std::uint32_t variant) {
    const auto shirt = MaterialOf(look, Pick(kShirts, variant, 0));
    const auto trousers = MaterialOf(look, Pick(kTrousers, variant, 1));
    const auto skin = MaterialOf(look, Pick(kSkins, variant, 2));
    const auto hair = MaterialOf(look, Pick(kHair, variant, 3));
    const auto shoes = MaterialOf(look, kShoes);
    // This reads the variant directly, without Pick's mixing: 128 >> 7 is 1, no hat, while 384 >>
    // 7 is 3, a hat. Any variant below 128 gives 0 and so a hat, which is why plain small counters
    // would make poor variants.
    const bool hat = (variant >> 7) % 3 == 0; // one passenger in three wears a hat

    GameObject& figure = Pivot(passenger, "Figure", Vector3(0.0f));
    GameObject& pelvis = Pivot(figure, "Pelvis", {0, kHipHeight, 0});
    Part(look, pelvis, "Torso", Mesh::Kind::Box, {0.42f, 0.60f, 0.24f}, {0, 0.32f, 0}, shirt);
    Part(look, pelvis, "Head", Mesh::Kind::Sphere, {0.23f, 0.27f, 0.25f}, {0, 0.70f, 0}, skin);
    if (hat) {
        const auto hatMaterial = MaterialOf(look, Pick(kHats, variant, 4));
        Part(look, pelvis, "HatBrim", Mesh::Kind::Cylinder, {0.38f, 0.03f, 0.38f}, {0, 0.81f, 0}, hatMaterial);
        Part(look, pelvis, "HatCrown", Mesh::Kind::Cylinder, {0.24f, 0.14f, 0.24f}, {0, 0.88f, 0}, hatMaterial);
    } else {
        // Set slightly back, while the shoes are set forward, so the figure faces +z.
        Part(look, pelvis, "Hair", Mesh::Kind::Sphere, {0.25f, 0.17f, 0.27f}, {0, 0.77f, -0.02f}, hair);
    }
    for (float side : {-1.0f, 1.0f}) {
        // The arm hangs below its pivot, so it turns at the shoulder and not about its own middle.
        GameObject& arm = Pivot(pelvis, side < 0 ? "ArmLeft" : "ArmRight", {side * kShoulder[0], kShoulder[1], 0});
        Part(look, arm, "Arm", Mesh::Kind::Box, {0.11f, 0.60f, 0.12f}, {0, -0.28f, 0}, shirt);
        GameObject& leg = Pivot(pelvis, side < 0 ? "LegLeft" : "LegRight", {side * kHipSide, 0, 0});
        Part(look, leg, "Leg", Mesh::Kind::Box, {0.15f, 0.88f, 0.17f}, {0, -0.45f, 0}, trousers);
        // Taking positions as part centres, the sole lies at 0.95 - 0.91 - 0.04 = 0, level with
        // the passenger's origin. A new kHipHeight needs new leg and shoe offsets.
        Part(look, leg, "Shoe", Mesh::Kind::Box, {0.15f, 0.08f, 0.27f}, {0, -0.91f, 0.05f}, shoes);
    }
    figure.AddComponent<PassengerPose>();
    return figure;
}

} // namespace cr
