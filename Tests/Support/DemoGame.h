#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/NovelScript.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"

namespace TestSupport {

// The shipped demo game: its resource folder as the current store (log captured), its runtime
// configuration and its story as the game loads it, includes spliced in.
class DemoGame {
public:
    static std::filesystem::path ResourceRoot() {
        return std::filesystem::path(GALGAME_SOURCE_DIR) / "Assets/Resources";
    }

    DemoGame();

    const Engine::ResourceStore& Store() const { return store; }
    const GalgameFramework::GalgameConfig& Config() const { return *config; }
    const GalgameFramework::NovelScript& Story() const { return *story; }
    Engine::LogCapture& Log() { return log; }

    // Variables the story sets with @set, and those a collection item sets when it is selected.
    std::set<std::string> WrittenVariables(const GalgameFramework::GalgameCollectionConfig& collection) const;
    // Variables a condition of the story reads (@if, options of choices and hotspots).
    std::set<std::string> ReadVariables() const;

private:
    Engine::ResourceStore store{{ResourceRoot()}};
    Engine::ScopedCurrent<Engine::ResourceStore> scope{store};
    Engine::LogCapture log;
    std::shared_ptr<GalgameFramework::GalgameConfig> config;
    std::shared_ptr<GalgameFramework::NovelScript> story;
};

}  // namespace TestSupport
