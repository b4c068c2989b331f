#pragma once

#include <memory>
#include <string_view>

#include "Engine/Resources/TextResource.h"
#include "Galgame/Runtime/Core/NovelScript.h"

namespace GalgameFramework {

// Turns the text of one story script into a NovelScript: includes are expanded first, then each line is a
// blank or comment line, a label ("#"), a command ("@") or a say line. Bad lines are logged with their
// line number and skipped; parsing never stops.
class NovelScriptParser {
public:
    // Parses a text resource, named after it. With none, logs an error and returns the script "Empty".
    static std::shared_ptr<NovelScript> Parse(const Engine::TextResource* asset);

    // Parses `content` into a script named `name`. Never fails.
    static std::shared_ptr<NovelScript> Parse(std::string_view name, std::string_view content);
};

}  // namespace GalgameFramework
