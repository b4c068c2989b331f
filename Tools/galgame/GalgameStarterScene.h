#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Result.h"

namespace GalgameTool {

// The story scene a new game starts from, as a scene file: the canvas, the stage's background, character
// layer and CG, the dialogue box with its body text, advance button and action row, the choice overlay's
// column and button template, the answer panel's prompt, field and submit button, the objective and progress
// texts, and the story controller with its references. Everything else the views and the runtime UI factory
// build. The demo's Scenes/LunveroDirectorCut.json is this text, written by `galgame create-starter-scene`.
class GalgameStarterScene {
public:
    // The name the title screen loads the story under.
    static constexpr std::string_view SceneName = "LunveroDirectorCut";

    static Engine::Json Describe();
    // The scene file's text: the description pretty-printed, ending in a line break.
    static std::string Text();
    // Writes the scene file, making its folder when needed.
    static Engine::Result<void> Write(const std::filesystem::path& file);
};

}  // namespace GalgameTool
