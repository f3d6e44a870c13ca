#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace cr {

// Lists of components of chosen kinds kept by their world (lights, renderers, environments), so
// that a system can walk one kind without walking every object. Each world has its own lists, so
// two worlds in one process never see each other's components.
//
// A listed component holds an Entry<T> that joins T's list when the component is attached to its
// object (Component::OnAttached) and leaves it when the component is destroyed. Leaving swaps the
// last entry into the gap: a list is in no particular order, and valid until a component of its
// kind joins or leaves.
class ComponentRegistry {
    template <class T>
    struct List;

public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Every listed component of kind T now; empty when none ever joined.
    template <class T>
    const std::vector<T*>& All() const {
        static const std::vector<T*> kNone;
        const auto found = lists_.find(&Kind<T>::tag);
        return found == lists_.end() ? kNone : static_cast<const List<T>&>(*found->second).components;
    }

    // A component's place on its world's list of kind T. Not copied: it belongs to one component.
    template <class T>
    class Entry {
    public:
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() { Leave(); }

        // Puts `component` on `registry`'s list of T (once; later calls do nothing).
        void Join(ComponentRegistry& registry, T& component) {
            if (list_) {
                return;
            }
            list_ = &registry.ListOf<T>();
            place_ = list_->components.size();
            list_->components.push_back(&component);
            list_->entries.push_back(this);
        }
        // Takes the component off its list; nothing when it is on none.
        void Leave() {
            if (!list_) {
                return;
            }
            List<T>& list = *list_;
            list_ = nullptr;
            list.components[place_] = list.components.back();
            list.entries[place_] = list.entries.back();
            list.entries[place_]->place_ = place_;
            list.components.pop_back();
            list.entries.pop_back();
        }

    private:
        List<T>* list_ = nullptr; // null: on no list
        std::size_t place_ = 0;   // index in list_
    };

private:
    template <class T>
    struct Kind {
        static constexpr char tag = 0;
    };
    struct ListBase {
        virtual ~ListBase() = default;
    };
    template <class T>
    struct List : ListBase {
        std::vector<T*> components;
        std::vector<Entry<T>*> entries; // entries[i] belongs to components[i]
    };

    template <class T>
    List<T>& ListOf() {
        std::unique_ptr<ListBase>& list = lists_[&Kind<T>::tag];
        if (!list) {
            list = std::make_unique<List<T>>();
        }
        return static_cast<List<T>&>(*list);
    }

    std::map<const void*, std::unique_ptr<ListBase>> lists_; // by &Kind<T>::tag
};

} // namespace cr
