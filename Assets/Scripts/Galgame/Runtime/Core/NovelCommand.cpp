/*
 * Renders a command as one diagnostic line, with its kind spelled by NovelCommandTypeName rather
 * than printed as a number.
 */
#include "Galgame/Runtime/Core/NovelCommand.h"

#include "Engine/Core/Format.h"

namespace GalgameFramework {

std::string NovelCommand::ToString() const {
    return Engine::Format("{0}: {1} {2} {3} {4}", lineNumber, NovelCommandTypeName(type), speaker, text,
                          targetLabel);
}

}  // namespace GalgameFramework
