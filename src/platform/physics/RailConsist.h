#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RailPath.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace cr {

class Collider;
class PhysicsWorld;
class RailNetwork;
class RailPiece;
class Rigidbody;
namespace physics {
class RailSolver;
} // namespace physics

// A rail vehicle: wheel and car bodies attached at fixed distances along the track, moving as one
// body with one distance and one speed, solved every physics step by the rail solver:
//
// - Traction: torque about each attached wheel's own x axis becomes a force along the track of
//   torque ÷ radius (positive torque drives toward the front). The total is limited by adhesion to
//   μ × g × the mass the driven wheels carry (wheels with torque this step); beyond it the wheels
//   slip. Forces on attached bodies act along the track, and so does gravity on a gradient.
// - Masses and drags of all attached bodies act: the speed changes by force ÷ total mass, then is
//   damped by (1 − k × step), clamped at 0, where k = (Σ wheel drag × mass the wheel carries
//   + Σ car drag × car mass) ÷ total mass. A wheel brakes what rests on it, so drag 50 on the
//   wheels stops the whole train in one step, as the game's halted states need.
// - The speed never exceeds the smallest wheel's maximum angular velocity × its radius.
// - Kinematic mode on any attached body holds the consist still.
// - A car body is carried by the attached wheels below it in the hierarchy (or, when it has none,
//   by those between its bogies), its mass shared equally; a wheel always carries its own mass.
//
// Placement: each wheel sits on the rails (its centre `radius` above the centre line), turned to
// the track and spun by the distance travelled; each car body sits between its bogies, facing
// from the rear bogie to the front one, `heightAboveRail` above the centre line. Parents are
// placed before their children. Velocities read speed × track direction.
//
// Route: at a piece end the leading axle goes on to the live piece that joins there; the other
// axles follow its path; running backwards the rearmost axle leads. A track end is a buffer stop.
// A consist cannot move into a static or kinematic solid collider outside its own train (rail
// pieces' colliders are the track, never obstacles): it stops against it and reports
// OnCollisionEnter once per new contact. If the obstacle stops being a static or kinematic solid
// in the callbacks of that step (the crash rule gives it a free body), the impact throws it: it
// leaves at the speed it was hit with, and the consist goes on at that speed unless its drag or
// a kinematic body holds it.
//
// Offsets are metres behind the consist's front reference point, measured along the track.
// Attached bodies must stay attached to one consist; destroying a body detaches it.
class RailConsist : public Component {
public:
    static constexpr float kDefaultAdhesion = 0.35f; // μ between wheel and rail
    static constexpr float kGravity = 9.81f;         // m/s², as the physics world's default

    ~RailConsist() override;

    void AttachWheel(Rigidbody& wheel, float offset, float radius);
    void AttachCarBody(Rigidbody& body, float frontBogieOffset, float rearBogieOffset, float heightAboveRail = 0);
    // Releases every attached body; they become ordinary bodies again.
    void DetachAll();
    std::size_t attachmentCount() const { return attachments_.size(); }

    // Puts the consist's front reference point `alongPiece` metres from the piece's start, facing
    // the piece's end (or its start), and lays the path back over the consist's length by route
    // choice. False (logged) when the track behind ends before the consist does; the bodies
    // beyond the end then stand at the end.
    bool PlaceOnTrack(RailPiece& piece, float alongPiece, bool facingAlongPiece = true);
    // The same on the live piece nearest to `point`, facing as near to `forward` as the track goes.
    bool PlaceOnNearestTrack(const Vector3& point, const Vector3& forward);
    bool isPlaced() const { return !path_.empty(); }

    // m/s along the consist's front direction; negative while it runs backwards.
    float speed() const { return speed_; }
    void SetSpeed(float metresPerSecond) { speed_ = metresPerSecond; }
    // Path distance of the front reference point, metres; grows as the consist runs forward.
    double distance() const { return distance_; }
    // μ of the adhesion limit (default 0.35).
    float adhesion() const { return adhesion_; }
    void SetAdhesion(float mu);
    // True while an attached body is kinematic.
    bool isHeld() const;
    // True while the consist is in a physics world (enabled on an active object with one).
    bool isSimulated() const { return world_ != nullptr; }

    // What the solver did in the last step, for the game's handling and for tests.
    struct StepReport {
        float tractiveForce = 0; // N along the track after the adhesion limit
        float adhesionLimit = 0; // N
        bool slipping = false;   // the wheels asked for more than adhesion gives
        bool blocked = false;    // stopped against a solid
        bool bufferStop = false; // stopped at a track end
    };
    const StepReport& lastStep() const { return report_; }

    const RailPath& path() const { return path_; }
    // The world position of the front reference point on the centre line.
    Vector3 frontPoint() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics::RailSolver;
    friend class PhysicsWorld;

    struct Attachment {
        Ref<Rigidbody> body;
        Rigidbody* identity = nullptr; // compared only
        bool wheel = true;
        float offset = 0;                  // wheels: the axle; car bodies: the front bogie
        float rearOffset = 0;              // car bodies: the rear bogie
        float radius = 0;                  // wheels
        float height = 0;                  // car bodies
        int depth = 0;                     // hierarchy depth, for parents-first placement
        std::vector<std::size_t> carriers; // car bodies: indices of the wheels between its bogies
    };
    // Where one attached body goes at a front distance.
    struct Placement {
        Rigidbody* body = nullptr;
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 direction{0, 0, 1}; // track direction at the body, toward the consist's front
        Vector3 axle{1, 0, 0};      // wheels: the spin axis
        float radius = 0;           // wheels; 0 for car bodies
    };

    void Attach(Attachment attachment);
    void RefreshCarriers();
    void DropDeadAttachments();
    float frontOffset() const; // smallest offset of any axle or bogie
    float rearOffset() const;  // largest
    // Solver steps, called by the physics world in order.
    float SolveSpeed(float seconds);
    // Fills trackDirections_ for the current distance, unless they are for it already.
    void FindTrackDirections();
    double ReachableDistance(double wanted, const RailNetwork& network, bool& bufferStop);
    // Where every attached body goes at a front distance. A consist that stands, or a solver step
    // that asks twice for one distance, reuses the answer while the path and attachments stay.
    void PlacementsAt(double front, std::vector<Placement>& out) const;
    void ComputePlacements(double front, std::vector<Placement>& out) const;
    void MoveTo(double front, float speed, const std::vector<Placement>& placements);

    std::vector<Attachment> attachments_; // in attach order; placement order is by depth
    std::vector<std::size_t> placementOrder_;
    std::vector<float> carried_; // scratch of SolveSpeed: the mass on each wheel, kg
    // The last placements computed, with what they were computed from.
    struct PlacementMemo {
        bool valid = false;
        double front = 0;
        std::uint64_t pathRevision = 0;
        std::uint64_t attachmentRevision = 0;
        std::vector<Placement> placements;
        bool Holds(const RailConsist& consist, double at) const;
    };
    // Scratch of ComputePlacements: the track poses it has looked up, by distance.
    mutable std::vector<std::pair<double, RailPath::Pose>> evaluated_;
    mutable std::array<PlacementMemo, 2> placementMemos_; // the step's own place and the place felt ahead
    mutable std::size_t nextPlacementMemo_ = 0;
    std::uint64_t attachmentRevision_ = 0; // grows whenever attachments or their order change
    // SolveSpeed's track direction at each attachment, for the distance and path it was found on.
    std::vector<Vector3> trackDirections_;
    double directionsFront_ = 0;
    std::uint64_t directionsPathRevision_ = 0;
    std::uint64_t directionsAttachmentRevision_ = 0;
    // What MoveTo last gave each placed body, and the body's world revision just after.
    struct Written {
        Rigidbody* body = nullptr; // compared only
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        std::uint64_t revision = 0;
    };
    std::vector<Written> written_;
    std::uint64_t writtenAttachmentRevision_ = 0;
    RailPath path_;
    double distance_ = 0;
    float speed_ = 0;
    float adhesion_ = kDefaultAdhesion;
    StepReport report_;
    // Set by the solver when a solid stopped the consist: what stopped it and the speed it hit with.
    bool hasBlocker_ = false;
    Ref<Collider> blocker_;
    float impactSpeed_ = 0;
    Vector3 impactDirection_{0, 0, 1}; // track direction at the body that hit
    bool teleport_ = false;            // placed anew: the bodies jump, they do not sweep
    int pushDirection_ = 1;            // sign of the last motion the consist was asked for
    PhysicsWorld* world_ = nullptr;    // the world it has joined, or null
};

} // namespace cr
