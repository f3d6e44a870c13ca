/*
 * Grows the parallel message lists together and turns one entry's typed argument into text. The
 * type entry picks which list is read, and the other lists' values for that slot are ignored.
 */
#include "traffic/MessageOptions.h"

#include <sstream>

namespace {

std::string NumberText(float value) {
    std::ostringstream out;
    out.precision(9); // enough digits to read back the same float
    out << value;
    return out.str();
}

} // namespace

// Every list gets an entry even though a message uses at most one argument, so index i keeps its
// meaning across them.
void MessageOptions::AddSlot() {
    message.emplace_back();
    type.push_back(ValueType::None);
    obj.emplace_back();
    text.emplace_back();
    num.push_back(0);
    vect2.emplace_back(0.0f);
    vect3.emplace_back(0.0f);
}

std::string MessageOptions::ArgumentText(int i) const {
    // A negative i becomes a huge index here, so `has` tests the sign of i as well.
    const auto at = static_cast<std::size_t>(i);
    // Lists edited to different lengths read a missing entry as no argument.
    auto has = [i, at](const auto& list) { return i >= 0 && at < list.size(); };
    if (!has(type)) {
        return {};
    }
    switch (type[at]) {
    case ValueType::None:
        return {};
    case ValueType::Object: {
        cr::GameObject* object = has(obj) ? obj[at].Get() : nullptr;
        return object ? object->name() : std::string();
    }
    case ValueType::Text:
        return has(text) ? text[at] : std::string();
    case ValueType::Numeric:
        return has(num) ? NumberText(num[at]) : std::string();
    case ValueType::Vector2:
        // For example, (1.5, 2) becomes "1.5,2", with no space after the comma.
        return has(vect2) ? NumberText(vect2[at].x) + "," + NumberText(vect2[at].y) : std::string();
    case ValueType::Vector3:
        return has(vect3) ? NumberText(vect3[at].x) + "," + NumberText(vect3[at].y) + "," + NumberText(vect3[at].z)
                          : std::string();
    }
    return {};
}
