#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cr {
class Text;
}

// The like panel. It only counts: each showing adds one to "ThisPageNavCount", the first one
// draws the like count shown beside the button ("FBLikeCount", 103 … 199, kept for good), and
// the like button remembers that it was pressed ("FBlikeEvent" = 1). Nothing in the game reads
// these back.
class FBLikeNewHandler : public cr::Component {
public:
    cr::Ref<cr::Text> FBLikeCount; // the count's text on the panel (scene data; never written)

    // The panel is shown: draws the like count if none is stored, then counts the showing.
    void OnEnable() override;
    // The like button: stores "FBlikeEvent" = 1 the first time; later presses change nothing.
    void LikeBtnClick();
};
