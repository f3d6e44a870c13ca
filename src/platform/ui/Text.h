#pragma once
#include "platform/ui/Graphic.h"

#include <string>

namespace cr {

// Where a text sits within its element's rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A line or block of text drawn in its element's rectangle.
//
// A change of the string is traced as a `text` event with the object's name and the new value,
// unless the text is marked untraced (read-outs that change every frame, such as a speed).
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    // Font size in reference pixels (default 14); sizes below 1 are a contract error.
    void SetFontSize(int size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    bool traced() const { return traced_; }
    void SetTraced(bool traced) { traced_ = traced; }

private:
    std::string text_;
    int fontSize_ = 14;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    bool traced_ = true;
};

} // namespace cr
