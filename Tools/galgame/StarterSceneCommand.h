#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

constexpr std::string_view StarterSceneUsage = "galgame create-starter-scene [--force] FILE";

// `galgame create-starter-scene [--force] FILE`: writes the story scene a new game starts from, making FILE's
// folder when needed. An existing FILE is kept unless --force is given, so an author's edited scene is never
// lost by accident. 0 when written, 1 when the file exists or cannot be written, 2 for wrong arguments.
int RunStarterSceneCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace GalgameTool
