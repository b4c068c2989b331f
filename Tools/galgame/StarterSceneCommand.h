#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace GalgameTool {

// `galgame create-starter-scene FILE`: writes the story scene a new game starts from. 0 when written, 1 when
// the file cannot be written, 2 for wrong arguments.
int RunStarterSceneCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace GalgameTool
