#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace cr {

// The name of `names` that `name` most likely misspells (a few letters off, case ignored), or
// nothing when none is close enough to suggest. Used for "did you mean …?" in level problems.
std::optional<std::string_view> NearestName(std::string_view name, const std::vector<std::string_view>& names);

} // namespace cr
