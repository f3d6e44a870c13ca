#pragma once
#include "platform/core/Trace.h"
#include "state/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// How a state value reads in the trace: an enumeration by its member name (a value that is no
// member, e.g. a number cast into the enum, by its number), a whole number as a number, a string
// as a string.
template <class T>
cr::TraceValue StateTraceValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        std::string_view name = EnumName(value);
        if (name.empty()) {
            return cr::TraceValue(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
        }
        return cr::TraceValue(name);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return cr::TraceValue(value);
    } else {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>,
                      "state fields are enumerations, whole numbers or strings");
        return cr::TraceValue(static_cast<std::int64_t>(value));
    }
}

// One process-wide state field, the only way game state is written. Every assignment that
// changes the value emits the trace event `state` with `var` (the field's name) and `value`
// (the new value, see StateTraceValue); assigning the value it already holds emits nothing.
// Reads convert implicitly to T, so a field compares, switches and passes like a plain T.
//
// Fields live for the whole process (static members of GlobalVariables) and are touched on the
// main thread only; they are not copyable.
template <class T>
class TracedState {
public:
    // `name` must outlive the field (a string literal).
    constexpr TracedState(std::string_view name, T initial)
        : name_(name), initial_(initial), value_(std::move(initial)) {}
    TracedState(const TracedState&) = delete;

    TracedState& operator=(T value) {
        if (value == value_) {
            return *this;
        }
        value_ = std::move(value);
        if (cr::Trace::Enabled()) {
            cr::Trace::Emit("state", {{"var", name_}, {"value", StateTraceValue(value_)}});
        }
        return *this;
    }
    // Back to the value the process starts with, traced as above.
    void Reset() { *this = initial_; }
    // Copies the other field's value (e.g. one prompt state into another), traced as above.
    TracedState& operator=(const TracedState& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    // A string field also reads as a view, for calls that take one.
    operator std::string_view() const requires std::is_same_v<T, std::string> { return value_; }

    const T& Get() const { return value_; }
    std::string_view Name() const { return name_; }
    cr::TraceValue AsTraceValue() const { return StateTraceValue(value_); }

    friend bool operator==(const TracedState& field, const T& value) { return field.value_ == value; }
    friend bool operator==(const TracedState& a, const TracedState& b) { return a.value_ == b.value_; }

private:
    std::string_view name_;
    T initial_; // the start value, for Reset
    T value_;
};
