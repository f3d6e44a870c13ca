/*
 * Runs a fixed pool of smoke puffs that are made once in Start and then reused in turn. Update
 * ages, lifts and grows the puffs in the air and counts down to the next Emit, which restarts the
 * pool's next slot. LateUpdate then turns each puff's age and its place in the camera's view into
 * opacity. The inAir flag links the steps: Emit sets it, Hide clears it, and the per-frame loops
 * skip puffs without it.
 */
#include "content/look/ChimneySmoke.h"

#include "content/look/ExtraMaterials.h"
#include "content/look/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "play/TrainMovementScript.h"
#include "world/LevelEnabler.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cr {
namespace {

// Opacity of each shade, and the grey of the smoke.
constexpr float kShadeAlpha[ChimneySmoke::kShadeCount] = {0.62f, 0.45f, 0.28f, 0.12f};
constexpr Color kSmokeGrey{0.62f, 0.62f, 0.64f, 1};
constexpr Color kSmokeGlow{0.30f, 0.30f, 0.31f, 1};
// A puff fainter than this is not drawn at all.
constexpr float kUnseenAlpha = 0.004f;

// Each puff's own sideways drift, m/s, so the column does not rise as one straight stack.
constexpr float kDrift[ChimneySmoke::kPuffCount][2] = {
    {0.25f, -0.10f}, {-0.20f, 0.05f}, {0.05f, 0.20f},  {-0.30f, -0.15f}, {0.15f, 0.10f},  {-0.05f, -0.25f},
    {0.30f, 0.15f},  {-0.15f, 0.25f}, {0.10f, -0.30f}, {-0.25f, 0.00f},  {0.20f, -0.05f}, {0.00f, 0.30f},
};

} // namespace

ChimneySmoke::ChimneySmoke(const SceneLook::Kit& look, Ref<TrainMovementScript> train)
    : look_(look), train_(std::move(train)) {
}

void ChimneySmoke::Start() {
    // A soft glow of their own keeps the puffs from looking like lit glass balls: smoke is lit
    // through, not from one side.
    Color colour = kSmokeGrey;
    colour.a = kShadeAlpha[0];
    smoke_ = ExtraMaterials::Get(look_.palette, "Smoke", colour);
    smoke_->emissive = true;
    smoke_->emissionColor = kSmokeGlow;
    if (look_.palette->theme() == LevelTheme::NightIsland) {
        // By night only the lamps light the smoke, and little of their light.
        smoke_->emissionColor = Color{kSmokeGlow.r * 0.2f, kSmokeGlow.g * 0.2f, kSmokeGlow.b * 0.25f, 1};
    }
    // The mesh has size 1, so a puff's local scale is its diameter in metres: Update writes it and
    // LateUpdate hands it to Visibility.
    const auto mesh = look_.meshes->Get("SmokePuff", Mesh::Kind::Sphere, Vector3(1.0f));
    for (int index = 0; index < kPuffCount; ++index) {
        Puff& puff = puffs_[static_cast<std::size_t>(index)];
        GameObject& object = gameObject().world().CreateObject("SmokePuff", gameObject().scene());
        MeshRenderer& renderer = ModelParts::Attach(object, mesh, smoke_);
        renderer.material(); // its own, made now: each frame sets its opacity
        puff.object = object.SelfRef();
        puff.renderer = renderer.SelfRefAs<MeshRenderer>();
        puff.drift = Vector3(kDrift[index][0], 0, kDrift[index][1]);
        Hide(puff);
    }
    // With nothing left to wait for, the first Update with time passing emits a puff at once.
    untilNext_ = 0;
}

float ChimneySmoke::effort() const {
    const TrainMovementScript* train = train_.Get();
    // A top speed of zero or less would spoil the divisions below, so it counts as no effort, like
    // a missing train.
    if (!train || train->_fMaxSpeedOfTrain <= 0) {
        return 0;
    }
    const float throttle = train->currentMaxSpeed / train->_fMaxSpeedOfTrain;
    const float speed = train->m_fTrainSpeed / train->_fMaxSpeedOfTrain;
    // The larger share wins: throttle at 10 and speed at 15 of a top speed of 20 give 0.75.
    return Clamp01(std::max(throttle, speed));
}

float ChimneySmoke::interval() const {
    // Linear between the two paces: effort 0.5 gives 0.8 - 0.58 * 0.5 = 0.51 s.
    return kIdleInterval + (kBusyInterval - kIdleInterval) * effort();
}

void ChimneySmoke::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) {
        return;
    }
    for (Puff& puff : puffs_) {
        if (!puff.inAir) {
            continue;
        }
        puff.age += dt;
        GameObject* object = puff.object.Get();
        MeshRenderer* renderer = puff.renderer.Get();
        // A puff whose object or renderer is gone is retired like one that has outlived its time.
        if (!object || !renderer || puff.age >= kLifetime) {
            Hide(puff);
            continue;
        }
        // Stays below 1 here. The rise speed therefore falls from 1.2 * 1.4 = 1.68 m/s towards 0.6
        // * 1.4 = 0.84 m/s.
        const float life = puff.age / kLifetime;
        Transform& transform = object->transform();
        // The rise slows as the puff spreads out.
        transform.SetPosition(transform.position() +
                              (Vector3(0, kRiseSpeed * (1.2f - 0.6f * life), 0) + puff.drift) * dt);
        transform.SetLocalScale(Vector3(kStartDiameter + (kEndDiameter - kStartDiameter) * life));
    }
    // At most one puff leaves per frame. The wait is set anew from the effort at that moment, so a
    // change of throttle shows only after the current wait has run out.
    untilNext_ -= dt;
    if (untilNext_ <= 0) {
        Emit();
        untilNext_ = interval();
    }
}

void ChimneySmoke::Emit() {
    // At the busiest pace a slot comes round again after 12 * 0.22 = 2.64 s, just over the 2.6 s
    // lifetime, so its last puff has already been hidden. A larger lifetime or a shorter interval
    // needs a larger pool.
    Puff& puff = puffs_[static_cast<std::size_t>(next_)];
    // Advances before the handle check, so a slot whose object is gone costs one puff and does not
    // block the rest.
    next_ = (next_ + 1) % kPuffCount;
    GameObject* object = puff.object.Get();
    MeshRenderer* renderer = puff.renderer.Get();
    if (!object || !renderer) {
        return;
    }
    object->transform().SetPosition(transform().position() + Vector3(0, 0.15f, 0));
    object->transform().SetLocalScale(Vector3(kStartDiameter));
    puff.age = 0;
    puff.inAir = true;
    renderer->SetEnabled(true);
}

const Camera* ChimneySmoke::DrawnCamera() {
    // The search by name is repeated only while the handle is empty.
    if (!camera_) {
        if (GameObject* object = gameObject().world().Find("MainCamera")) {
            if (Camera* camera = object->GetComponent<Camera>()) {
                camera_ = camera->SelfRefAs<Camera>();
            }
        }
    }
    return camera_.Get();
}

bool ChimneySmoke::SeeLineAhead(const Camera& camera, SightLine& sight) const {
    const Vector3 top = transform().position();
    // A negative train direction turns the sight line round, so it points the way the train runs.
    Vector3 ahead = transform().forward() * static_cast<float>(LevelEnabler::TrainDirection >= 0 ? 1 : -1);
    ahead.y = 0;
    // A chimney pointing straight up or down has no level direction, and normalizing a zero vector
    // would give NaN.
    if (glm::length(ahead) < 1e-3f) {
        return false;
    }
    ahead = glm::normalize(ahead);
    const Vector3 nearEnd = camera.WorldToScreenPoint(top + ahead * kSightNear);
    const Vector3 farEnd = camera.WorldToScreenPoint(top + ahead * kSightFar);
    if (nearEnd.z <= camera.nearClipPlane || farEnd.z <= camera.nearClipPlane) {
        return false; // looking back at the train: the line ahead is not on the screen
    }
    sight = {{nearEnd.x, nearEnd.y}, {farEnd.x, farEnd.y}};
    return true;
}

// Multiplies three factors of 0 to 1, so any one of them at zero hides the puff.
float ChimneySmoke::Visibility(const Camera& camera, const Vector3& centre, float diameter, const SightLine* sight) {
    const float radius = diameter * 0.5f;
    const Vector3 eye = camera.transform().position();
    // Measured to the surface: a 2 m puff centred 7 m away gives (7 - 1 - 2) / 8 = 0.5.
    const float near = Clamp01((glm::length(centre - eye) - radius - kClearNear) / (kClearFar - kClearNear));
    const Vector3 seen = camera.WorldToScreenPoint(centre);
    if (seen.z <= camera.nearClipPlane) {
        return 0; // behind the camera: nothing is drawn there
    }
    // The puff's disc on the screen, and how far its lowest point stays above the controls' band.
    const float height = static_cast<float>(Screen::height());
    // Perspective size in pixels: a radius of 1 m at depth 10 m, with a 60 degree field of view on
    // 1080 rows, covers about 94 pixels.
    const float radiusSeen = radius * 0.5f * height / (std::tan(glm::radians(camera.fieldOfView) * 0.5f) * seen.z);
    // On 1000 rows the band ends at 300 and the ramp at 350, so a lowest point at 325 gives 0.5.
    const float band = Clamp01((seen.y - radiusSeen - kClearBand * height) / (kClearBandRamp * height));
    float clearOfSight = 1;
    if (sight) {
        // How far the disc's edge stays from the line ahead, faded out over the same ramp.
        const Vector2 at{seen.x, seen.y};
        const Vector2 along = sight->to - sight->from;
        const float length2 = glm::dot(along, along);
        // Places the nearest point within the segment, 0 at its near end and 1 at its far end. A
        // segment of no length is treated as a point.
        const float t = length2 > 0 ? std::clamp(glm::dot(at - sight->from, along) / length2, 0.0f, 1.0f) : 0.0f;
        const float apart = glm::length(at - (sight->from + along * t));
        clearOfSight = Clamp01((apart - radiusSeen) / (kClearBandRamp * height));
    }
    // Smoothstep on the distance factor eases both ends of that fade; the other two stay linear.
    return near * near * (3 - 2 * near) * band * clearOfSight;
}

// Does not test the time step, so opacity still follows a moving camera while the puffs stand
// still. Without a camera, puffs show at their full shade.
void ChimneySmoke::LateUpdate() {
    const Camera* camera = DrawnCamera();
    SightLine sight;
    const bool lineAheadSeen = camera && SeeLineAhead(*camera, sight);
    for (Puff& puff : puffs_) {
        GameObject* object = puff.object.Get();
        MeshRenderer* renderer = puff.renderer.Get();
        if (!puff.inAir || !object || !renderer) {
            continue;
        }
        const float life = puff.age / kLifetime;
        // Each shade lasts 0.65 s: at age 1.3 s life is 0.5, which picks index 2 and opacity 0.28.
        // The min keeps the index inside the table.
        const int shade = std::min(static_cast<int>(life * kShadeCount), kShadeCount - 1);
        const Transform& transform = object->transform();
        const float seen = camera ? Visibility(*camera, transform.position(), transform.localScale().x,
                                               lineAheadSeen ? &sight : nullptr)
                                  : 1.0f;
        const float alpha = kShadeAlpha[shade] * seen;
        renderer->material().color.a = alpha;
        // Switches only the drawing. The puff stays in the air, keeps ageing, and shows again once
        // the view allows it.
        renderer->SetEnabled(alpha > kUnseenAlpha);
    }
}

void ChimneySmoke::Hide(Puff& puff) {
    puff.inAir = false;
    puff.age = 0;
    if (MeshRenderer* renderer = puff.renderer.Get()) {
        renderer->SetEnabled(false);
    }
}

// Clears the air at once but keeps the pool position and the countdown, so emission carries on
// from there when updates resume.
void ChimneySmoke::OnDisable() {
    for (Puff& puff : puffs_) {
        Hide(puff);
    }
}

// The puffs are not children of the chimney, so they have to be destroyed explicitly; those
// already gone are skipped.
void ChimneySmoke::OnDestroy() {
    for (Puff& puff : puffs_) {
        if (GameObject* object = puff.object.Get()) {
            object->world().Destroy(*object);
        }
    }
}

// The index is not checked, so the caller must keep it within the pool.
GameObject* ChimneySmoke::puff(int index) const {
    return puffs_[static_cast<std::size_t>(index)].object.Get();
}

// Counts by flag, so puffs that LateUpdate has faded out of sight are included.
int ChimneySmoke::puffsInAir() const {
    return static_cast<int>(std::count_if(puffs_.begin(), puffs_.end(), [](const Puff& puff) { return puff.inAir; }));
}

} // namespace cr
