#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// When a row of a button table plays the click sound: before its action, after it (the order
// shows in the trace), or not at all.
enum class ButtonClick { Before, After, None };

// How a row's name is compared with the pressed control's name: exactly (case-sensitive), or
// as a part of it (the level strip's "Level7" answers the row "Level").
enum class ButtonMatch { Exact, Containing };

// A screen's button dispatcher as data: rows of (state, name, click, action), the way the
// screens' designs list them. A press is decided by the screen's state first and the control's
// name second; the first row whose state and name match answers it, and a pair with no row does
// nothing. A row may carry a condition (`when`): a press it rejects matches no other row and
// does nothing. `State` is the screen's state enumeration, `Target` the screen's component.
template <class State, class Target>
class ButtonTable {
public:
    using Action = std::function<void(Target&, const std::string& name)>;
    using Condition = bool (*)(const Target&);

    struct Row {
        // `action` is a member function of Target taking nothing, anything callable with
        // (Target&) or with (Target&, the pressed name), or nullptr for a row that only clicks.
        template <class F>
        Row(State state, std::string_view name, ButtonClick click, F action, Condition when = nullptr,
            ButtonMatch match = ButtonMatch::Exact)
            : state(state), name(name), click(click), action(Wrap(std::move(action))), when(when), match(match) {}

        bool Answers(State pressedIn, std::string_view pressed) const {
            if (pressedIn != state) {
                return false;
            }
            return match == ButtonMatch::Exact ? pressed == name : pressed.find(name) != std::string_view::npos;
        }

        State state;
        std::string_view name;
        ButtonClick click;
        Action action;
        Condition when; // null: the row always answers
        ButtonMatch match;

    private:
        template <class F>
        static Action Wrap(F action) {
            if constexpr (std::is_null_pointer_v<F>) {
                return Action();
            } else if constexpr (std::is_invocable_v<F, Target&, const std::string&>) {
                return Action(std::move(action));
            } else {
                static_assert(std::is_invocable_v<F, Target&>, "a row's action takes the screen, and maybe the name");
                return
                    [action = std::move(action)](Target& target, const std::string&) { std::invoke(action, target); };
            }
        }
    };

    // `click` plays the click sound (never null).
    ButtonTable(void (*click)(), std::initializer_list<Row> rows) : click_(click), rows_(rows) {}

    // This table with each of `changes` in place of the row of the same state and name (or at
    // the end when it has none), and without the rows of `removed`: a second dispatcher stated
    // as its differences from the first.
    ButtonTable Changed(std::initializer_list<Row> changes,
                        std::initializer_list<std::pair<State, std::string_view>> removed = {}) const {
        ButtonTable changed = *this;
        for (const Row& change : changes) {
            bool replaced = false;
            for (Row& row : changed.rows_) {
                if (row.state == change.state && row.name == change.name) {
                    row = change;
                    replaced = true;
                }
            }
            if (!replaced) {
                changed.rows_.push_back(change);
            }
        }
        for (const auto& gone : removed) {
            // Not a structured binding: the browser build's compiler cannot capture one.
            std::erase_if(changed.rows_,
                          [&](const Row& row) { return row.state == gone.first && row.name == gone.second; });
        }
        return changed;
    }

    // Runs the row answering `name` pressed in `state` on `target`; whether a row acted.
    bool Dispatch(Target& target, State state, const std::string& name) const {
        for (const Row& row : rows_) {
            if (!row.Answers(state, name)) {
                continue;
            }
            if (row.when && !row.when(target)) {
                return false;
            }
            if (row.click == ButtonClick::Before) {
                click_();
            }
            if (row.action) {
                row.action(target, name);
            }
            if (row.click == ButtonClick::After) {
                click_();
            }
            return true;
        }
        return false;
    }

    const std::vector<Row>& rows() const { return rows_; }

private:
    void (*click_)();
    std::vector<Row> rows_;
};
