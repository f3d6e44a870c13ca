#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

// Names of the game's enumerations as text, both ways: the trace prints state values by member
// name, `dump state` lists them, and automation scripts name members in their commands (a name
// that is not a member is rejected, never guessed).
//
// Every game enumeration is declared through CAB_RIDE_GAME_ENUM (GameEnums.h), which writes the
// enum and its member table from one list, so the table cannot miss, misspell or misnumber a
// member.

// One member of enumeration E: its name exactly as written in the code, and its value.
template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

// Specialised for each game enumeration with `static constexpr EnumMember<E> kMembers[]`, the
// members in declaration order.
template <class E>
struct EnumMembers;

namespace enum_names_detail {

// True when no two members share a value, so that a value names exactly one member.
template <class E, std::size_t N>
constexpr bool ValuesAreDistinct(const EnumMember<E> (&members)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (members[i].value == members[j].value) {
                return false;
            }
        }
    }
    return true;
}

} // namespace enum_names_detail

// The member name of `value`, or an empty view when `value` is no member of E (a number cast
// into the enum). Callers that print values show such a value as its number instead.
// The view points into static storage and stays valid for the whole process.
template <class E>
constexpr std::string_view EnumName(E value) {
    for (const EnumMember<E>& member : EnumMembers<E>::kMembers) {
        if (member.value == value) {
            return member.name;
        }
    }
    return {};
}

// The member called exactly `name` (case-sensitive, no surrounding spaces), or nothing.
template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumMember<E>& member : EnumMembers<E>::kMembers) {
        if (member.name == name) {
            return member.value;
        }
    }
    return std::nullopt;
}

// Every member name of E, in declaration order.
template <class E>
std::vector<std::string_view> EnumNames() {
    std::vector<std::string_view> names;
    names.reserve(std::size(EnumMembers<E>::kMembers));
    for (const EnumMember<E>& member : EnumMembers<E>::kMembers) {
        names.push_back(member.name);
    }
    return names;
}

// Declares `enum class NAME : std::int32_t` and its member table from one list.
// MEMBERS is a macro taking a macro X and calling X(member, value) once per member, e.g.
//   #define eDIRECTION_TO_CHANGE_MEMBERS(X) X(None, 0) X(Left, 1) X(Right, 2)
//   CAB_RIDE_GAME_ENUM(eDIRECTION_TO_CHANGE, eDIRECTION_TO_CHANGE_MEMBERS)
// Must be used at global scope.
#define CAB_RIDE_ENUM_ENUMERATOR(member, number) member = number,
#define CAB_RIDE_ENUM_TABLE_ENTRY(member, number) EnumMember<Enum>{#member, Enum::member},
#define CAB_RIDE_GAME_ENUM(NAME, MEMBERS)                                                                              \
    enum class NAME : std::int32_t { MEMBERS(CAB_RIDE_ENUM_ENUMERATOR) };                                              \
    template <>                                                                                                        \
    struct EnumMembers<NAME> {                                                                                         \
        using Enum = NAME;                                                                                             \
        static constexpr EnumMember<NAME> kMembers[] = {MEMBERS(CAB_RIDE_ENUM_TABLE_ENTRY)};                           \
    };                                                                                                                 \
    static_assert(enum_names_detail::ValuesAreDistinct(EnumMembers<NAME>::kMembers),                                   \
                  #NAME " gives two members the same value")
