#include "content/level/NameSuggestion.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace cr {

namespace {

// Single-letter insertions, deletions and substitutions that turn `a` into `b`, ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::optional<std::string_view> NearestName(std::string_view name, const std::vector<std::string_view>& names) {
    // Up to a third of the letters may be off (at least two), and never the whole word.
    const std::size_t allowed = std::max<std::size_t>(2, name.size() / 3);
    std::optional<std::string_view> best;
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    for (std::string_view candidate : names) {
        // Names whose lengths differ by more than is allowed are never near: skip the costly
        // comparison (a long unknown name is compared with nothing).
        const std::size_t lengthGap =
            name.size() > candidate.size() ? name.size() - candidate.size() : candidate.size() - name.size();
        if (lengthGap > allowed) {
            continue;
        }
        const std::size_t distance = EditDistance(name, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (best && bestDistance <= allowed && bestDistance < name.size()) {
        return best;
    }
    return std::nullopt;
}

} // namespace cr
