/*
 * Finds the likely intended name for a mistyped one, and turns byte offsets into character
 * columns. Both work on decoded UTF-8 code points, so a Chinese character counts as one edit or
 * one column, not as three bytes.
 */
#include "Tools/galgame/NearestName.h"

#include <algorithm>

#include "Engine/Core/Text.h"

namespace GalgameTool {
namespace {

std::u32string CodePoints(std::string_view text) {
    std::u32string points;
    for (std::size_t position = 0; position < text.size();)
        points.push_back(Engine::DecodeUtf8(text, position));
    return points;
}

// Counts insertions, deletions and replacements while keeping a single row of the usual table:
// before step i, row[j] is the distance from the first i - 1 characters of a to the first j of b.
// "jmup" to "jump" costs 2, as a swap is two replacements.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string NearestName(std::string_view word, const std::vector<std::string>& candidates, std::size_t most) {
    const std::u32string target = CodePoints(Engine::ToLowerAscii(word));
    std::string best;
    // One above the limit, so the single comparison with bestDistance enforces the limit and later
    // keeps the first of equal candidates.
    std::size_t bestDistance = most + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(target, CodePoints(Engine::ToLowerAscii(candidate)));
        // A name must keep most of itself: one letter of two is no longer a typo.
        if (distance == 0 || distance >= target.size() || distance >= bestDistance) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

// An offset at or past the end gives one more than the number of characters: for "abc" and offset
// 3 the result is 4.
int ColumnOf(std::string_view line, std::size_t offset) {
    int column = 1;
    for (std::size_t position = 0; position < offset && position < line.size(); ++column)
        Engine::DecodeUtf8(line, position);
    return column;
}

}  // namespace GalgameTool
