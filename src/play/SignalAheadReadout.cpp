#include "play/SignalAheadReadout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailPath.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/TrainMovementScript.h"
#include "world/LevelEnabler.h"
#include "world/TrainSignalController.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr float kCoarseStep = 20;  // metres between the route points first compared with each post
constexpr float kSampleStep = 2;   // metres between them around the nearest coarse point
constexpr float kNearTrack = 4.5f; // metres: a post this near the centre line stands by it
constexpr float kFacing = 0.5f;    // cosine: a post turned at most 60 degrees from the way of travel faces it

} // namespace

std::optional<SignalAheadReadout::Sighting>
SignalAheadReadout::NextSignal(const cr::RailConsist& train, const std::vector<TrainSignalController*>& signals,
                               float range) {
    if (!train.isPlaced() || signals.empty()) {
        return std::nullopt;
    }
    const double front = train.distance();
    const cr::Vector3 frontPoint = train.frontPoint();
    std::optional<Sighting> next;
    std::optional<cr::RailPath> route; // the route ahead, laid only when a post is near enough
    // The route's coarse points (distance, point), the same for every post: sampled once.
    struct RoutePoint {
        double at;
        cr::Vector3 point;
    };
    std::vector<RoutePoint> coarse;
    for (TrainSignalController* signal : signals) {
        const cr::Transform& post = signal->transform();
        const cr::Vector3 postPoint = post.position();
        // The route is never shorter than the straight line.
        if (glm::length(postPoint - frontPoint) > range + kNearTrack) {
            continue;
        }
        if (!route) {
            route = train.path();
            route->Cover(front + range, cr::PhysicsWorld::Current().rails());
        }
        const double end = std::min(front + range, route->end());
        if (coarse.empty()) {
            for (double at = front; at <= end; at += kCoarseStep) {
                coarse.push_back({at, route->PointAt(at)});
            }
        }
        float bestGap = std::numeric_limits<float>::max();
        double bestAt = front;
        auto consider = [&](double at, const cr::Vector3& point) {
            const float gap = glm::length(postPoint - point);
            if (gap < bestGap) {
                bestGap = gap;
                bestAt = at;
            }
        };
        auto nearest = [&](double from, double to, double step) {
            for (double at = from; at <= to; at += step) {
                consider(at, route->PointAt(at));
            }
        };
        // The nearest route point to the post: first every kCoarseStep, then every kSampleStep
        // within a coarse step either side of the nearest coarse point (a post stands by the
        // track, so its distance along the route has one clear minimum near it).
        for (const RoutePoint& point : coarse) {
            consider(point.at, point.point);
        }
        nearest(std::max(front, bestAt - kCoarseStep), std::min(end, bestAt + kCoarseStep), kSampleStep);
        const cr::RailPath::Pose there = route->Evaluate(bestAt);
        const cr::Vector3 facing = post.rotation() * cr::Vector3(0, 0, 1);
        if (bestGap > kNearTrack || glm::dot(facing, there.forward) < kFacing) {
            continue;
        }
        const float metres = static_cast<float>(bestAt - front) + glm::dot(postPoint - there.point, there.forward);
        if (metres < 0 || metres > range || (next && next->metres <= metres)) {
            continue;
        }
        next = Sighting{signal, metres};
    }
    return next;
}

void SignalAheadReadout::Start() {
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i] = std::make_shared<const cr::Sprite>(cr::Sprite{kAspectPictures[i]});
    }
    if (cr::Transform* aspect = transform().Find(kAspectName)) {
        if (cr::Image* image = aspect->gameObject().GetComponent<cr::Image>()) {
            aspect_ = image->SelfRefAs<cr::Image>();
        }
    }
    if (cr::Transform* distance = transform().Find(kDistanceName)) {
        if (cr::Text* text = distance->gameObject().GetComponent<cr::Text>()) {
            distance_ = text->SelfRefAs<cr::Text>();
        }
    }
    Show(false);
}

std::vector<TrainSignalController*> SignalAheadReadout::LiveSignals() {
    if (!looked_) {
        looked_ = true;
        for (cr::GameObject* post : cr::World::Current().FindGameObjectsWithTag(kSignalTag)) {
            if (TrainSignalController* signal = post->GetComponent<TrainSignalController>()) {
                signals_.push_back(signal->SelfRefAs<TrainSignalController>());
            }
        }
    }
    std::vector<TrainSignalController*> live;
    for (const cr::Ref<TrainSignalController>& signal : signals_) {
        if (TrainSignalController* s = signal.Get(); s && s->gameObject().activeInHierarchy()) {
            live.push_back(s);
        }
    }
    return live;
}

void SignalAheadReadout::LateUpdate() {
    const TrainMovementScript* train = TrainMovementScript::Instance.Get();
    const cr::RailConsist* consist = train ? train->gameObject().GetComponent<cr::RailConsist>() : nullptr;
    std::optional<Sighting> next;
    if (consist && LevelEnabler::TrainDirection == 1) {
        next = NextSignal(*consist, LiveSignals(), kRange);
    }
    Show(next.has_value());
    if (!next) {
        return;
    }
    const auto aspect = static_cast<std::size_t>(next->signal->shownAspect());
    if (cr::Image* image = aspect_.Get();
        image && aspect < pictures_.size() && (!image->sprite() || image->sprite()->name != kAspectPictures[aspect])) {
        image->SetSprite(pictures_[aspect]);
    }
    if (cr::Text* text = distance_.Get()) {
        const long shown = std::lround(next->metres / kShownStep) * static_cast<long>(kShownStep);
        const std::string words = std::to_string(shown) + " m";
        if (text->text() != words) {
            text->SetText(words);
        }
    }
}

void SignalAheadReadout::Show(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    for (cr::Transform* child : transform().children()) {
        child->gameObject().SetActive(shown);
    }
}
