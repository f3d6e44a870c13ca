/*
 * Keeps one process-wide queue of labels: Draw appends while collecting is on, and Take hands the
 * batch over and leaves the queue empty. Nothing is kept until SetCollecting(true).
 */
#include "platform/ui/OverlayText.h"

namespace cr {
namespace {

struct Queue {
    bool collecting = false;
    std::vector<OverlayText::Label> labels;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

} // namespace

void OverlayText::Draw(const Rect& rect, int fontPixels, const Color& color, std::string text) {
    Queue& queue = TheQueue();
    if (!queue.collecting || fontPixels < 1 || text.empty()) {
        return;
    }
    queue.labels.push_back({rect, fontPixels, color, std::move(text)});
}

void OverlayText::SetCollecting(bool collecting) {
    TheQueue().collecting = collecting;
    if (!collecting) {
        // Labels not yet taken are dropped, so they do not turn up when collecting starts again.
        TheQueue().labels.clear();
    }
}

bool OverlayText::collecting() {
    return TheQueue().collecting;
}

std::vector<OverlayText::Label> OverlayText::Take() {
    std::vector<OverlayText::Label> taken;
    taken.swap(TheQueue().labels);
    return taken;
}

} // namespace cr
