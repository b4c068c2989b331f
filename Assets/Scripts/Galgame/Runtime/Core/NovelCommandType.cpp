/*
 * Turns a command kind into its name, falling back to its decimal number when EnumName yields
 * nothing.
 */
#include "Galgame/Runtime/Core/NovelCommandType.h"

#include <string>

namespace GalgameFramework {

std::string NovelCommandTypeName(NovelCommandType type) {
    std::string_view name = Engine::EnumName(type);
    if (name.empty()) return std::to_string(static_cast<std::int32_t>(type));
    return std::string(name);
}

}  // namespace GalgameFramework
