#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Result.h"

namespace Engine {

// The scenes a game can load, in order, as its `Scenes/scenes.json` names them:
//
//     {"scenes": ["Cover.json", "LunveroDirectorCut.json", "Map.json"]}
//
// Each entry is a file of the `Scenes` folder (subfolders allowed, never outside it); the scene's name is
// the file name without ".json". The first scene is where the game starts.
struct SceneBuildEntry {
    std::string name;
    std::filesystem::path file;
};

struct SceneBuildList {
    static constexpr std::string_view FileName = "Scenes/scenes.json";

    std::vector<SceneBuildEntry> scenes;

    // The scene of that name (exact, case-sensitive); nullptr when the list has none.
    const SceneBuildEntry* Find(std::string_view name) const;
};

// Reads `gameFolder`/Scenes/scenes.json; a failure is one line naming the file.
Result<SceneBuildList> LoadSceneBuildList(const std::filesystem::path& gameFolder);

}  // namespace Engine
