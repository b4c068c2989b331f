#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Result.h"
#include "Galgame/Runtime/Core/GalgameStartRequest.h"

namespace GalgameTool {

constexpr std::string_view StartOptionsUsage = "[--label LABEL] [--set NAME=VALUE]...";

// Takes `--label LABEL` and each `--set NAME=VALUE` out of `arguments`: the story start they ask for, none
// when neither is given, or the reason a value is refused.
Engine::Result<std::optional<GalgameFramework::GalgameStartRequest>> TakeStartOptions(
    std::vector<std::string>& arguments);

// The first scene of the game's build list that holds a story controller; empty when none does.
std::string StorySceneName(const std::filesystem::path& gameFolder);

}  // namespace GalgameTool
