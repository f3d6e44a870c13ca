/*
 * Stores a text element's string and font size, and emits a trace event when a traced text's
 * string really changes, not on every call.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"

#include <cassert>

namespace cr {

void Text::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    if (traced_) {
        Trace::Emit("text", {{"name", gameObject().name()}, {"value", text_}});
    }
}

void Text::SetFontSize(int size) {
    assert(size >= 1 && "Text::SetFontSize: a font size is at least 1");
    fontSize_ = size;
}

} // namespace cr
