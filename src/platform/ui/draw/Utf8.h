#pragma once
#include <string>
#include <string_view>

namespace cr {

// The code points of UTF-8 text. A malformed or truncated sequence, an overlong form, a
// surrogate or a value above U+10FFFF becomes one U+FFFD (the replacement character) per bad
// byte, so broken text still shows where it is broken.
std::u32string DecodeUtf8(std::string_view text);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

} // namespace cr
