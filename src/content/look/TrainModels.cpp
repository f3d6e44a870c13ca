#include "content/look/TrainModels.h"

#include "content/look/ExtraMaterials.h"
#include "content/look/ModelParts.h"
#include "content/look/RollingStockMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <string>

namespace cr {
namespace {

constexpr float kRoof = 3.6f;       // m above the rails: the top of carriage and cab bodies
constexpr float kSideProud = 0.04f; // m: windows and stripes stand this much wider than a body
constexpr float kBufferBeam[3] = {2.9f, 0.5f, 0.2f};
constexpr float kBufferBeamHeight = 0.95f;
constexpr float kBufferSide = 0.95f; // m from the centre line; the head-lights sit above them
constexpr float kBufferHeight = 0.85f;
constexpr float kBuffer[2] = {0.32f, 0.4f}; // diameter, length

// The materials a train's models use: the palette's, and the extras made once per palette.
struct TrainLook {
    const SceneLook::Kit& kit;
    std::shared_ptr<Material> livery{};
    std::shared_ptr<Material> stripe{}; // a light tint of the livery
    std::shared_ptr<Material> trim{};
    std::shared_ptr<Material> wheel{};
    std::shared_ptr<Material> glass{};
    std::shared_ptr<Material> soot{};
    std::shared_ptr<Material> brass{};
    std::shared_ptr<Material> bufferRed{};
    std::shared_ptr<Material> coal{};
    std::shared_ptr<Material> roof{};
    std::shared_ptr<Material> brightSteel{};
    std::shared_ptr<Material> grille{};
    std::shared_ptr<Material> warning{};
    std::shared_ptr<Material> solarCell{};
    std::shared_ptr<Material> panelFrame{};
};

Color Tint(const Color& colour, float towardWhite) {
    return {colour.r + (1 - colour.r) * towardWhite, colour.g + (1 - colour.g) * towardWhite,
            colour.b + (1 - colour.b) * towardWhite, colour.a};
}

TrainLook LookOf(const SceneLook::Kit& kit, const TrainTemplate* train) {
    const auto& palette = kit.palette;
    auto extra = [&](const std::string& name, const Color& colour) {
        return ExtraMaterials::Get(palette, name, colour);
    };
    TrainLook look{kit};
    if (train) {
        look.livery = palette->Livery(*train);
        // A train's own accent, or else a light tint of its livery.
        look.stripe = train->livery.accentName.empty()
                          ? extra(look.livery->name + " stripe", Tint(look.livery->color, 0.55f))
                          : extra(train->livery.accentName, train->livery.accent);
    }
    look.trim = palette->trainTrim;
    look.wheel = palette->wheelSteel;
    const RollingStockMaterials shared = RollingStockMaterials::Of(palette);
    look.glass = shared.glass;
    look.soot = shared.soot;
    look.brass = extra("Brass", {0.80f, 0.62f, 0.26f, 1});
    look.bufferRed = shared.bufferRed;
    look.coal = shared.coal;
    look.roof = shared.roof;
    look.brightSteel = shared.brightSteel;
    look.grille = extra("Grille", {0.06f, 0.06f, 0.07f, 1});
    look.warning = extra("Warning yellow", {0.96f, 0.78f, 0.10f, 1});
    look.solarCell = extra("Solar cell", {0.05f, 0.10f, 0.34f, 1});
    look.panelFrame = extra("Panel frame", {0.78f, 0.80f, 0.84f, 1});
    return look;
}

// Adds the part `name` under `parent` at `at` drawing the kit's shared mesh of that name and size.
GameObject& Part(const TrainLook& look, GameObject& parent, const std::string& name, Mesh::Kind kind,
                 const Vector3& size, const Vector3& at, const std::shared_ptr<Material>& material) {
    return ModelParts::Add(parent, name, at, look.kit.meshes->Get(name, kind, size), material);
}

GameObject& Box(const TrainLook& look, GameObject& parent, const std::string& name, const Vector3& size,
                const Vector3& at, const std::shared_ptr<Material>& material) {
    return Part(look, parent, name, Mesh::Kind::Box, size, at, material);
}

// An upright cylinder.
GameObject& Post(const TrainLook& look, GameObject& parent, const std::string& name, float diameter, float height,
                 const Vector3& at, const std::shared_ptr<Material>& material) {
    return Part(look, parent, name, Mesh::Kind::Cylinder, {diameter, height, diameter}, at, material);
}

// A cylinder lying along the car (+Z): `width` across, `height` up, `length` along.
GameObject& Drum(const TrainLook& look, GameObject& parent, const std::string& name, float width, float height,
                 float length, const Vector3& at, const std::shared_ptr<Material>& material) {
    GameObject& part = Part(look, parent, name, Mesh::Kind::Cylinder, {width, length, height}, at, material);
    part.transform().SetLocalEulerAngles({90, 0, 0});
    return part;
}

// A box `width` across whose outer face runs from A to B (points in the car's Z-Y plane at
// height x = `x`), `depth` deep behind that face, standing `proud` out from it: sloped cab ends,
// their windscreens, bars between two points (depth and proud alike: centred on the line).
GameObject& Slab(const TrainLook& look, GameObject& parent, const std::string& name, Vector2 a, Vector2 b, float width,
                 float depth, float proud, const std::shared_ptr<Material>& material, float x = 0) {
    // Points are (z, y).
    const Vector2 along = b - a;
    const float length = glm::length(along);
    const Vector2 unit = along / length;
    Vector2 outward(unit.y, -unit.x);
    if (outward.y < 0 || (outward.y == 0 && outward.x < 0)) {
        outward = -outward;
    }
    const Vector2 middle = (a + b) * 0.5f + outward * (proud - depth * 0.5f);
    GameObject& part =
        Part(look, parent, name, Mesh::Kind::Box, {width, length, depth}, {x, middle.y, middle.x}, material);
    // Turn the box's +Y onto the line A → B, about the car's X axis.
    part.transform().SetLocalRotation(glm::angleAxis(std::atan2(unit.x, unit.y), Vector3(1, 0, 0)));
    return part;
}

GameObject& Bar(const TrainLook& look, GameObject& parent, const std::string& name, Vector2 a, Vector2 b,
                float thickness, const std::shared_ptr<Material>& material) {
    return Slab(look, parent, name, a, b, thickness, thickness, thickness * 0.5f, material);
}

// The middle of the car's lower body, from just above the rails to the floor: the door leaves close
// over it.
void DoorWell(const TrainLook& look, GameObject& car) {
    Box(look, car, "DoorWell", {TrainModels::kBodyWidth, TrainModels::kFloor - 0.2f, 2.6f},
        {0, (TrainModels::kFloor + 0.2f) * 0.5f, 0}, look.livery);
}

// The red buffer beam across an end (`end` = +1 front, −1 rear), with its pair of buffers when
// `buffers` (a front end: the head-lights sit above them).
void BufferBeam(const TrainLook& look, GameObject& car, float halfBody, float end, bool buffers) {
    const float face = halfBody * end;
    Box(look, car, end > 0 ? "BufferBeam" : "RearBufferBeam", {kBufferBeam[0], kBufferBeam[1], kBufferBeam[2]},
        {0, kBufferBeamHeight, face + end * kBufferBeam[2] * 0.5f}, look.bufferRed);
    if (buffers) {
        for (float side : {-1.0f, 1.0f}) {
            Drum(look, car, "Buffer", kBuffer[0], kBuffer[0], kBuffer[1],
                 {side * kBufferSide, kBufferHeight, face + end * (kBufferBeam[2] + kBuffer[1] * 0.5f)}, look.soot);
        }
    }
}

// The livery stripe along a body's sides at `height`, `length` long, centred at `z`.
void Stripe(const TrainLook& look, GameObject& car, float width, float height, float length, float z = 0) {
    Box(look, car, "Stripe", {width + kSideProud, 0.2f, length}, {0, height, z}, look.stripe);
}

// A steam engine: boiler with smokebox and chimney ahead of a cab, a coal bunker behind. A tank
// engine carries its water in side tanks along the boiler; an express engine shows its wheels under
// splashers, with smoke deflectors beside the smokebox and a sand dome ahead of the steam dome.
GameObject* DressSteam(const TrainLook& look, GameObject& car, float e, bool express) {
    const float width = TrainModels::kBodyWidth;
    // The cab at the rear, the coal bunker behind it.
    const float cabBack = -e + 1.5f;
    const float cabFront = cabBack + 3.0f;
    const float cabMiddle = (cabBack + cabFront) * 0.5f;
    Box(look, car, "Body", {width, kRoof - TrainModels::kFloor, cabFront - cabBack},
        {0, (kRoof + TrainModels::kFloor) * 0.5f, cabMiddle}, look.livery);
    Box(look, car, "CabRoof", {width + 0.2f, 0.14f, cabFront - cabBack + 0.4f}, {0, kRoof + 0.07f, cabMiddle},
        look.soot);
    Box(look, car, "CabWindow", {width + kSideProud, 0.7f, 1.1f}, {0, 2.95f, cabMiddle - 0.4f}, look.glass);
    Box(look, car, "CabFrontWindow", {2.3f, 0.5f, cabFront - cabBack + kSideProud}, {0, 3.1f, cabMiddle}, look.glass);
    const float bunkerMiddle = (cabBack - e) * 0.5f;
    Box(look, car, "CoalBunker", {width - 0.2f, 1.7f, cabBack + e}, {0, TrainModels::kFloor + 0.85f, bunkerMiddle},
        look.livery);
    Box(look, car, "Coal", {width - 0.5f, 0.3f, cabBack + e - 0.2f}, {0, TrainModels::kFloor + 1.8f, bunkerMiddle},
        look.coal);

    // The boiler, banded in brass, and the smokebox at its front.
    const float boilerY = 2.3f;
    const float smokeboxFront = e - 0.2f;
    const float smokeboxBack = smokeboxFront - 1.6f;
    Drum(look, car, "Boiler", 2.0f, 2.0f, smokeboxBack - cabFront, {0, boilerY, (smokeboxBack + cabFront) * 0.5f},
         look.livery);
    for (float at : {0.2f, 0.5f, 0.8f}) {
        Drum(look, car, "BoilerBand", 2.04f, 2.04f, 0.12f, {0, boilerY, cabFront + (smokeboxBack - cabFront) * at},
             look.brass);
    }
    const float smokeboxMiddle = (smokeboxFront + smokeboxBack) * 0.5f;
    Drum(look, car, "Smokebox", 2.06f, 2.06f, smokeboxFront - smokeboxBack, {0, boilerY, smokeboxMiddle}, look.soot);
    Drum(look, car, "SmokeboxDoor", 1.6f, 1.6f, 0.1f, {0, boilerY, smokeboxFront + 0.05f}, look.trim);
    Post(look, car, "Chimney", 0.6f, 1.1f, {0, boilerY + 1.45f, smokeboxMiddle}, look.soot);
    GameObject& chimneyTop = Post(look, car, "ChimneyCap", 0.8f, 0.16f, {0, boilerY + 2.0f, smokeboxMiddle}, look.soot);
    const float domeZ = cabFront + (smokeboxBack - cabFront) * 0.62f;
    Post(look, car, "SteamDome", 0.8f, 0.5f, {0, boilerY + 1.1f, domeZ}, look.livery);
    Part(look, car, "SteamDomeTop", Mesh::Kind::Sphere, {0.8f, 0.5f, 0.8f}, {0, boilerY + 1.35f, domeZ}, look.brass);

    const float tankFront = cabFront + (smokeboxBack - cabFront) * 0.7f;
    if (express) {
        // Splashers over the driving wheels, a valance with the stripe along the running board,
        // the deflectors either side of the smokebox and a sand dome.
        for (float z : {cabFront + 1.6f, e * 0.69f}) {
            Box(look, car, "Splasher", {width, 0.7f, 2.6f}, {0, TrainModels::kFloor + 0.35f, z}, look.livery);
        }
        Stripe(look, car, width, TrainModels::kFloor - 0.12f, 2 * e - 1.0f);
        for (float side : {-1.0f, 1.0f}) {
            Box(look, car, "SmokeDeflector", {0.06f, 1.7f, 1.8f},
                {side * (width * 0.5f - 0.1f), boilerY + 0.1f, smokeboxMiddle - 0.2f}, look.soot);
        }
        const float sandZ = cabFront + (smokeboxBack - cabFront) * 0.35f;
        Post(look, car, "SandDome", 0.7f, 0.4f, {0, boilerY + 1.05f, sandZ}, look.livery);
        Part(look, car, "SandDomeTop", Mesh::Kind::Sphere, {0.7f, 0.4f, 0.7f}, {0, boilerY + 1.25f, sandZ}, look.brass);
    } else {
        // Side tanks along the boiler's lower half, where the door leaves stand.
        Box(look, car, "SideTank", {width, 1.5f, tankFront - cabFront},
            {0, TrainModels::kFloor + 0.08f + 0.75f, (tankFront + cabFront) * 0.5f}, look.livery);
        Stripe(look, car, width, 2.0f, tankFront - cabFront, (tankFront + cabFront) * 0.5f);
    }

    // Running boards over the wheels, the frame beneath, cylinders ahead of the front wheels.
    Box(look, car, "RunningBoard", {width + 0.1f, 0.12f, 2 * e}, {0, TrainModels::kFloor + 0.02f, 0}, look.soot);
    Box(look, car, "Frame", {1.5f, 0.4f, 2 * e - 0.4f}, {0, 0.95f, 0}, look.soot);
    for (float side : {-1.0f, 1.0f}) {
        Drum(look, car, "PistonCylinder", 0.55f, 0.55f, 1.2f, {side * 1.15f, 0.8f, e - 1.4f}, look.soot);
    }
    BufferBeam(look, car, e, 1, true);
    BufferBeam(look, car, e, -1, false);
    Slab(look, car, "CowCatcher", {e + 0.2f, 0.72f}, {e + 0.8f, 0.12f}, 2.3f, 0.08f, 0, look.bufferRed);
    DoorWell(look, car);
    return &chimneyTop;
}

// A hood unit: a cab near the front with a short nose ahead, the long hood behind with radiator
// grilles at its rear and the exhaust on top.
void DressDiesel(const TrainLook& look, GameObject& car, float e) {
    const float width = TrainModels::kBodyWidth;
    const float hoodWidth = 2.2f;
    const float deck = TrainModels::kFloor + 0.07f;
    const float cabFront = e - 1.0f;
    const float cabBack = cabFront - 2.8f;
    const float cabMiddle = (cabFront + cabBack) * 0.5f;
    Box(look, car, "RunningBoard", {width + 0.1f, 0.14f, 2 * e}, {0, TrainModels::kFloor, 0}, look.soot);
    // The long hood is the body.
    const float hoodBack = -e + 0.2f;
    const float hoodTop = 3.3f;
    Box(look, car, "Body", {hoodWidth, hoodTop - deck, cabBack - hoodBack},
        {0, (hoodTop + deck) * 0.5f, (cabBack + hoodBack) * 0.5f}, look.livery);
    Stripe(look, car, hoodWidth, 1.75f, cabBack - hoodBack, (cabBack + hoodBack) * 0.5f);
    Box(look, car, "SideCompartment", {width, 2.0f, 2.6f}, {0, deck + 1.0f, 0}, look.livery);
    Box(look, car, "Cab", {width, 3.75f - deck, cabFront - cabBack}, {0, (3.75f + deck) * 0.5f, cabMiddle},
        look.livery);
    Box(look, car, "CabRoof", {width + 0.1f, 0.15f, cabFront - cabBack + 0.2f}, {0, 3.82f, cabMiddle}, look.roof);
    Box(look, car, "CabWindow", {width + kSideProud, 0.8f, 1.5f}, {0, 3.05f, cabMiddle + 0.3f}, look.glass);
    Box(look, car, "Windscreen", {2.3f, 0.7f, cabFront - cabBack + kSideProud}, {0, 3.1f, cabMiddle}, look.glass);
    Box(look, car, "Nose", {hoodWidth, 1.4f, e - cabFront}, {0, deck + 0.7f, (e + cabFront) * 0.5f}, look.livery);
    Box(look, car, "NosePanel", {hoodWidth - 0.2f, 1.0f, 0.04f}, {0, deck + 0.7f, e + 0.02f}, look.warning);

    // Radiator grilles with their slats at the hood's rear, the fan above.
    const float grilleZ = hoodBack + 2.0f;
    Box(look, car, "RadiatorGrille", {hoodWidth + kSideProud, 1.1f, 2.4f}, {0, 2.45f, grilleZ}, look.grille);
    for (float y : {2.1f, 2.45f, 2.8f}) {
        Box(look, car, "GrilleSlat", {hoodWidth + 2 * kSideProud, 0.07f, 2.4f}, {0, y, grilleZ}, look.brightSteel);
    }
    Post(look, car, "RadiatorFan", 1.4f, 0.12f, {0, hoodTop + 0.06f, grilleZ}, look.grille);
    Box(look, car, "ExhaustHousing", {1.0f, 0.3f, 1.6f}, {0, hoodTop + 0.15f, cabBack - 2.5f}, look.trim);
    Post(look, car, "ExhaustStack", 0.3f, 0.5f, {0, hoodTop + 0.45f, cabBack - 2.2f}, look.soot);

    BufferBeam(look, car, e, 1, true);
    BufferBeam(look, car, e, -1, false);
    DoorWell(look, car);
}

// A diamond pantograph on its base at `z` on the roof at height `roof`.
void Pantograph(const TrainLook& look, GameObject& car, const std::string& name, float roof, float z) {
    GameObject& base = Box(look, car, name, {1.2f, 0.12f, 1.1f}, {0, roof + 0.06f, z}, look.trim);
    // The diamond in the base's Z-Y plane, the pan on its top corner.
    const Vector2 bottom(0, 0.06f), front(0.55f, 0.5f), top(0, 0.95f), back(-0.55f, 0.5f);
    for (const auto& [from, to] : {std::pair{bottom, front}, {front, top}, {top, back}, {back, bottom}}) {
        Bar(look, base, "PantographArm", from, to, 0.06f, look.trim);
    }
    Box(look, base, "PanHead", {1.8f, 0.05f, 0.22f}, {0, 0.97f, 0}, look.brightSteel);
}

// A box body with sloped cab ends and its roof gear. A streamlined engine has a long sloped nose at
// the front instead of the flat cab end.
void DressElectric(const TrainLook& look, GameObject& car, float e, bool twoPantographs, bool streamlined) {
    const float width = TrainModels::kBodyWidth;
    const float shoulder = 3.2f; // where the sloped ends begin
    const float top = 3.8f;
    const float slopeRun = 0.5f;                    // m the slope of a cab end leans back
    const float front = streamlined ? e - 2.6f : e; // where the body's front begins
    const float noseFront = e + 0.2f;               // the head-lights sit in the nose's foot
    const float noseFoot = 2.0f;                    // height of the nose's front edge
    const float upperFront = streamlined ? front : e - slopeRun;
    Box(look, car, "Body", {width, shoulder - TrainModels::kFloor, front + e},
        {0, (shoulder + TrainModels::kFloor) * 0.5f, (front - e) * 0.5f}, look.livery);
    Box(look, car, "UpperBody", {width, top - shoulder, upperFront + e - slopeRun},
        {0, (top + shoulder) * 0.5f, (upperFront - e + slopeRun) * 0.5f}, look.livery);
    for (float end : {1.0f, -1.0f}) {
        if (end > 0 && streamlined) {
            Box(look, car, "NoseBase", {width, noseFoot - 0.6f, noseFront - front},
                {0, (noseFoot + 0.6f) * 0.5f, (noseFront + front) * 0.5f}, look.livery);
            const Vector2 foot(noseFront, noseFoot), crown(front, top);
            Slab(look, car, "Nose", foot, crown, width, 1.25f, 0, look.livery);
            Slab(look, car, "Windscreen", foot + (crown - foot) * 0.4f, foot + (crown - foot) * 0.95f, 2.4f, 0.04f,
                 0.02f, look.glass);
            Box(look, car, "NosePanel", {2.2f, 0.5f, 0.04f}, {0, noseFoot - 0.3f, noseFront + 0.02f}, look.warning);
            Box(look, car, "SideWindow", {width + kSideProud, 0.6f, 1.1f}, {0, 2.75f, front - 0.8f}, look.glass);
            continue;
        }
        const Vector2 lower(end * e, shoulder);
        const Vector2 upper(end * (e - slopeRun), top);
        Slab(look, car, "CabEnd", lower, upper, width, 0.9f, 0, look.livery);
        Slab(look, car, "Windscreen", lower + (upper - lower) * 0.1f, lower + (upper - lower) * 0.9f, 2.5f, 0.04f,
             0.02f, look.glass);
        Box(look, car, "SideWindow", {width + kSideProud, 0.6f, 1.1f}, {0, 2.75f, end * (e - 1.3f)}, look.glass);
        Box(look, car, "SideWindow", {width + kSideProud, 0.5f, 0.9f}, {0, 2.8f, end * 3.2f}, look.glass);
    }
    if (streamlined) {
        // A window band along the sides, the rear cab's glass and panel at the back only.
        Box(look, car, "WindowBand", {width + kSideProud, 0.5f, front + e - 2.8f}, {0, 2.8f, (front - e) * 0.5f},
            look.glass);
        Box(look, car, "FrontWindow", {2.5f, 0.45f, 0.04f}, {0, 2.85f, -e - 0.02f}, look.glass);
        Box(look, car, "FrontPanel", {2.5f, 0.8f, 0.04f}, {0, 1.75f, -e - 0.02f}, look.warning);
        Stripe(look, car, width, 1.55f, 2 * e);
    } else {
        Box(look, car, "FrontWindow", {2.5f, 0.45f, 2 * e + kSideProud}, {0, 2.85f, 0}, look.glass);
        Box(look, car, "FrontPanel", {2.5f, 0.8f, 2 * e + kSideProud}, {0, 1.75f, 0}, look.warning);
        Stripe(look, car, width, 1.55f, 2 * e);
    }
    Box(look, car, "RoofEquipment", {1.4f, 0.25f, 2.6f}, {0, top + 0.125f, streamlined ? -1.0f : 0.0f}, look.roof);
    Post(look, car, "RoofEquipment", 0.5f, 0.35f, {0.4f, top + 0.17f, -1.8f - (streamlined ? 1.0f : 0.0f)}, look.roof);
    Pantograph(look, car, "Pantograph", top, streamlined ? front - 1.2f : e * 0.5f);
    if (twoPantographs) {
        Pantograph(look, car, "RearPantograph", top, -e * 0.5f);
    }
    if (streamlined) {
        Box(look, car, "Skirt", {width, 0.5f, 2 * e}, {0, 0.95f, 0}, look.soot);
    } else {
        BufferBeam(look, car, e, 1, true);
    }
    BufferBeam(look, car, e, -1, false);
    DoorWell(look, car);
}

// A sleek body with a long sloped nose, skirts over the bogies and a roof of solar panels.
void DressSolar(const TrainLook& look, GameObject& car, float e) {
    const float width = TrainModels::kBodyWidth;
    const float top = 3.4f;
    const float noseFront = e + 0.2f; // the head-lights sit in the nose's foot
    const float noseBack = e - 2.2f;  // where the body's roof begins
    const float noseFoot = 2.0f;      // height of the nose's front edge
    Box(look, car, "Body", {width, top - TrainModels::kFloor, noseBack + e},
        {0, (top + TrainModels::kFloor) * 0.5f, (noseBack - e) * 0.5f}, look.livery);
    Box(look, car, "NoseBase", {width, noseFoot - 0.6f, noseFront - noseBack},
        {0, (noseFoot + 0.6f) * 0.5f, (noseFront + noseBack) * 0.5f}, look.livery);
    const Vector2 foot(noseFront, noseFoot), crown(noseBack, top);
    Slab(look, car, "Nose", foot, crown, width, 1.25f, 0, look.livery);
    Slab(look, car, "Windscreen", foot + (crown - foot) * 0.45f, foot + (crown - foot) * 0.97f, 2.4f, 0.04f, 0.02f,
         look.glass);
    Box(look, car, "WindowBand", {width + kSideProud, 0.65f, noseBack + e - 1.0f}, {0, 2.75f, (noseBack - e) * 0.5f},
        look.glass);
    Stripe(look, car, width, 1.6f, noseFront + e);
    Box(look, car, "Skirt", {width, 0.5f, 2 * e}, {0, 0.95f, 0}, look.soot);
    BufferBeam(look, car, e, -1, false);

    // The roof's solar panels: a frame with a grid of cells, two across and six along.
    const float roofLength = noseBack + e - 0.6f;
    const float roofMiddle = (noseBack - e) * 0.5f;
    Box(look, car, "SolarPanelFrame", {width - 0.1f, 0.06f, roofLength}, {0, top + 0.03f, roofMiddle}, look.panelFrame);
    constexpr int kRows = 6;
    const float rowPitch = roofLength / kRows;
    for (int row = 0; row < kRows; ++row) {
        for (float side : {-1.0f, 1.0f}) {
            Box(look, car, "SolarPanel", {1.25f, 0.05f, rowPitch - 0.12f},
                {side * 0.68f, top + 0.07f,
                 roofMiddle - roofLength * 0.5f + rowPitch * (static_cast<float>(row) + 0.5f)},
                look.solarCell);
        }
    }
    DoorWell(look, car);
}

} // namespace

GameObject* TrainModels::DressEngine(GameObject& engine, const TrainTemplate& train, const SceneLook::Kit& kit) {
    const TrainLook look = LookOf(kit, &train);
    const float e = train.handling.carLength * 0.5f - 0.3f;
    switch (train.power) {
    case TrainPowerType::Steam:
        return DressSteam(look, engine, e, train.body == TrainBody::Express);
    case TrainPowerType::Diesel:
        DressDiesel(look, engine, e);
        break;
    case TrainPowerType::Electric:
        DressElectric(look, engine, e, train.handling.topSpeedFigure >= 90, train.body == TrainBody::Express);
        break;
    case TrainPowerType::Solar:
        DressSolar(look, engine, e);
        break;
    }
    return nullptr;
}

void TrainModels::DressCarriage(GameObject& car, const TrainTemplate& train, const SceneLook::Kit& kit) {
    const TrainLook look = LookOf(kit, &train);
    const float e = train.handling.carLength * 0.5f - 0.3f;
    Box(look, car, "Body", {kBodyWidth, kRoof - kFloor, 2 * e}, {0, (kRoof + kFloor) * 0.5f, 0}, look.livery);
    Drum(look, car, "Roof", kBodyWidth, 0.7f, 2 * e, {0, kRoof, 0}, look.roof);
    Box(look, car, "WindowBand", {kBodyWidth + kSideProud, 0.8f, 2 * e - 1.6f}, {0, 2.75f, 0}, look.glass);
    // Pillars split the band into windows; the widest stands over the doors.
    Box(look, car, "WindowPillar", {kBodyWidth + 2 * kSideProud, 0.8f, 2.2f}, {0, 2.75f, 0}, look.livery);
    for (float side : {-1.0f, 1.0f}) {
        Box(look, car, "WindowPillar", {kBodyWidth + 2 * kSideProud, 0.8f, 0.3f}, {0, 2.75f, side * e * 0.55f},
            look.livery);
    }
    Stripe(look, car, kBodyWidth, 1.55f, 2 * e);
    for (float end : {1.0f, -1.0f}) {
        Box(look, car, "Gangway", {1.3f, 2.3f, 0.3f}, {0, 2.25f, end * (e + 0.15f)}, look.trim);
    }
    DoorWell(look, car);
}

void TrainModels::DressBogie(GameObject& bogie, bool steamEngine, const TrainTemplate& train,
                             const SceneLook::Kit& kit) {
    const TrainLook look = LookOf(kit, nullptr);
    const RailHandling& handling = train.handling;
    for (float side : {-1.0f, 1.0f}) {
        if (steamEngine) {
            Box(look, bogie, "SideRod", {0.06f, 0.12f, handling.axleSpacing + 0.24f},
                {side * 0.87f, handling.wheelRadius, 0}, look.brightSteel);
        } else {
            // Over the wheels' upper half, so that the spokes below the axle show them rolling.
            Box(look, bogie, "SideFrame", {0.14f, 0.24f, handling.axleSpacing + 0.9f},
                {side * 0.88f, handling.wheelRadius * 1.7f, 0}, look.trim);
        }
    }
}

void TrainModels::DressWheelset(GameObject& wheelset, const TrainTemplate& train, const SceneLook::Kit& kit) {
    const TrainLook look = LookOf(kit, nullptr);
    // The axle is the wheelset's local Y: the bar lies across both wheel faces, through the axle.
    Box(look, wheelset, "Spoke", {0.1f, 1.64f, train.handling.wheelRadius * 1.6f}, Vector3(0.0f), look.brightSteel);
}

void TrainModels::DressDoorLeaf(GameObject& leaf, const SceneLook::Kit& kit) {
    const TrainLook look = LookOf(kit, nullptr);
    Box(look, leaf, "DoorWindow", {0.1f, 0.7f, 0.6f}, {0, 0.45f, 0}, look.glass);
}

void TrainModels::DressHeadLight(GameObject& headLight, const SceneLook::Kit& kit) {
    const TrainLook look = LookOf(kit, nullptr);
    Drum(look, headLight, "HeadLampHousing", 0.45f, 0.45f, 0.3f, {0, 0, -0.12f}, look.soot);
}

} // namespace cr
