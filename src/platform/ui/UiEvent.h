#pragma once
#include <functional>
#include <vector>

namespace cr {

// A list of listeners that an interface element calls when something happens to it (a button's
// click, a slider's new value). Listeners run in the order they were added; one added while the
// event runs first hears the next one. A listener that reaches a component should hold a Ref to
// it, since the listener may outlive it.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        // Copies: a listener may add or remove listeners while it runs.
        std::vector<Listener> now = listeners_;
        for (const Listener& listener : now) {
            listener(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace cr
