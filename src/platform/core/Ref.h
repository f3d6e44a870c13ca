#pragma once
#include <memory>

namespace cr {

// Shared by an engine object and every handle to it: `alive` turns false when the object is
// destroyed (at the end of the frame that asked for it), before its memory is released.
struct Lifetime {
    bool alive = true;
};

// A handle to a GameObject or Component that reads as null once its target is destroyed.
// Handles are what objects keep across frames; a raw pointer from `Get()` is valid only until
// the end of the current frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<const Lifetime> life) : target_(target), life_(std::move(life)) {}

    // Handles convert to handles of a base class.
    template <class U>
    Ref(const Ref<U>& other) : target_(other.Get()), life_(other.Life()) {}

    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<const Lifetime>& Life() const { return life_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
};

} // namespace cr
