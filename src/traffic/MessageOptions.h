#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

// The messages a waypoint mover sends when it arrives at one waypoint: seven parallel lists,
// entry i of each describing message i. All lists start empty.
class MessageOptions {
public:
    // Which argument goes with a message; the values are the ones levels store.
    enum class ValueType : int {
        None = 0,
        Object = 1,
        Text = 2,
        Numeric = 3,
        Vector2 = 4,
        Vector3 = 5,
    };

    std::vector<std::string> message; // operation to call on the mover's object; empty: no message
    std::vector<ValueType> type;
    std::vector<cr::Ref<cr::GameObject>> obj;
    std::vector<std::string> text;
    std::vector<float> num;
    std::vector<cr::Vector2> vect2;
    std::vector<cr::Vector3> vect3;

    // How many message slots the record holds (the length of `message`).
    int slotCount() const { return static_cast<int>(message.size()); }
    // Appends one empty slot to all seven lists: no name, None, no object, no text, 0, zeros.
    void AddSlot();
    // The argument of slot `i` as the text a message carries: nothing for None, the object's name
    // (empty when it is gone), the text, the number, or the vector's components joined by commas.
    std::string ArgumentText(int i) const;
};
