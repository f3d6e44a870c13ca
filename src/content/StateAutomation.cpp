#include "content/StateAutomation.h"

#include "platform/app/AutomationProbes.h"
#include "state/GlobalVariables.h"

#include <string>
#include <vector>

namespace {

template <class E>
std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    for (std::string_view name : EnumNames<E>()) {
        names.emplace_back(name);
    }
    return names;
}

// A condition on an enumeration-valued state field: compared by member name.
template <class E>
void RegisterEnumField(const char* key, const TracedState<E>& field) {
    cr::AutomationProbes::RegisterNamed(key, {MemberNames<E>(), [&field] { return std::string(EnumName(field.Get())); }});
}

} // namespace

void RegisterStateAutomation() {
    RegisterEnumField("state", GlobalVariables::mGameState);
    RegisterEnumField("menu", GlobalVariables::mMenuState);
    RegisterEnumField("prompt", GlobalVariables::mInsState);
    RegisterEnumField("camera", GlobalVariables::mCameraMode);
    cr::AutomationProbes::RegisterNumber(
        "level", [] { return std::optional<double>(static_cast<int>(GlobalVariables::iCurrentLevel)); });

    cr::AutomationProbes::SetStateDump([] {
        std::vector<cr::TraceField> fields;
        for (auto& [name, value] : GlobalVariables::StateFields()) {
            fields.emplace_back(name, value);
        }
        return fields;
    });

    // No level has been driven in this build's runs: its scores read as null, not as zero.
    cr::AutomationProbes::SetOutcome([] {
        cr::AutomationProbes::Outcome outcome;
        outcome.fields = {{"level", static_cast<int>(GlobalVariables::iCurrentLevel)},
                          {"train", static_cast<int>(GlobalVariables::i_CurrentTrainSelected) + 1},
                          {"stars", nullptr},
                          {"xp", nullptr},
                          {"coins", nullptr},
                          {"failure", nullptr}};
        return outcome;
    });
}
