/*
 * Keeps a character's on/off parameters in a short list and turns them into one pose name by
 * walking an ordered rule table. SetBool forgets the remembered pose, and the next pose() call
 * scans the rules again and remembers the winner.
 */
#include "world/CharacterAnimator.h"

#include <algorithm>

// Order decides: with "Walk" and "NormalWalk" both on, both walk rules match and the earlier one
// wins. "NormalWalk" alone matches neither.
std::vector<CharacterAnimator::PoseRule> CharacterAnimator::PassengerPoses() {
    return {
        {"Dead", {"Dead"}},
        {"Hanging", {"Hanging"}},
        {"ClimbingRope", {"ClimbingRope"}},
        {"Shoot", {"Shoot"}},
        {"WithGun", {"WithGun"}},
        {"PsycoRun", {"PsycoRun"}},
        {"SlowRun", {"SlowRun"}},
        {"Run", {"Run"}},
        {"NormalWalk", {"Walk", "NormalWalk"}},
        {"Walk", {"Walk"}},
        {"Crouch", {"Crouch"}},
        {"Dancing", {"Dancing"}},
        {"Sitting", {"Sitting"}},
        {"SittingOnRoad", {"SittingOnRoad"}},
        {"Yelling", {"Yelling"}},
        {"TalkingOnPhone", {"TalkingOnPhone"}},
        {"GirlTalking", {"GirlTalking"}},
        {"TellingSecret", {"TellingSecret"}},
        {"Idle", {"Idle"}},
    };
}

void CharacterAnimator::SetBool(const std::string& name, bool value) {
    auto found = std::find_if(parameters_.begin(), parameters_.end(),
                              [&](const Parameter& parameter) { return parameter.name == name; });
    if (found == parameters_.end()) {
        parameters_.push_back(Parameter{name, value});
    } else {
        found->value = value;
    }
    cachedPose_ = nullptr;
}

bool CharacterAnimator::GetBool(const std::string& name) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name) {
            return parameter.value;
        }
    }
    return false;
}

const std::string& CharacterAnimator::pose() const {
    // The remembered pointer aims into `poses` or at `defaultPose`, so the array's address and
    // length are compared before it is followed.
    if (cachedPose_ && cachedRules_ == poses.data() && cachedRuleCount_ == poses.size()) {
        return *cachedPose_;
    }
    cachedRules_ = poses.data();
    cachedRuleCount_ = poses.size();
    cachedPose_ = &defaultPose;
    for (const PoseRule& rule : poses) {
        const bool allOn = std::all_of(rule.whenOn.begin(), rule.whenOn.end(),
                                       [this](const std::string& name) { return GetBool(name); });
        // all_of is true for an empty list, so without the emptiness test a rule with no
        // parameters would win over all rules below it.
        if (!rule.whenOn.empty() && allOn) {
            cachedPose_ = &rule.pose;
            break;
        }
    }
    return *cachedPose_;
}
