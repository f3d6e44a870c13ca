#pragma once
#include "platform/core/Component.h"

#include <string>
#include <vector>

// A character's animator: named bool parameters, and the pose they select. Parameters are kept
// in the order they were declared or first set; setting an undeclared one declares it (off
// until set). The pose is the first rule of `poses` whose parameters are all on, else
// `defaultPose`; it follows the parameters at once.
class CharacterAnimator : public cr::Component {
public:
    struct Parameter {
        std::string name;
        bool value = false;
    };
    // A pose and the parameters that must all be on for it.
    struct PoseRule {
        std::string pose;
        std::vector<std::string> whenOn;
    };

    // The poses of a passenger model, most specific first: a walk only shows as the normal walk
    // when "NormalWalk" is on too, and any pose beats standing idle.
    static std::vector<PoseRule> PassengerPoses();

    std::vector<PoseRule> poses = PassengerPoses();
    std::string defaultPose = "Idle";

    void SetBool(const std::string& name, bool value);
    // False for a parameter never declared or set.
    bool GetBool(const std::string& name) const;
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // The pose the parameters select now. Worked out again only after a parameter changes (or
    // the rules are replaced), since passengers ask for it every frame.
    const std::string& pose() const;

private:
    std::vector<Parameter> parameters_;
    mutable const std::string* cachedPose_ = nullptr;
    mutable const PoseRule* cachedRules_ = nullptr; // poses.data() when cachedPose_ was found
    mutable std::size_t cachedRuleCount_ = 0;
};
