#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

// The candidate closest to `word` in edits of whole characters (UTF-8 code points), when it is at most
// `most` edits away and is not `word` itself; empty when none is. The first of equally close ones wins.
std::string NearestName(std::string_view word, const std::vector<std::string>& candidates, std::size_t most);

// The 1-based column, in characters, of the byte at `offset` in `line`.
int ColumnOf(std::string_view line, std::size_t offset);

}  // namespace GalgameTool
