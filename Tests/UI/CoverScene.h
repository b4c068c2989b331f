#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "DataManager/DataManager.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Platform/SettingsStore.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Save/GalgamePendingLoadRequest.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"
#include "Support/TempFolder.h"
#include "UI/CoverController.h"

namespace TestSupport {

// A title screen of a test's own: the view scene (resource store, log, world, canvas, event system), a data
// folder of its own for the settings and the save slots, the three role fonts in the store, and a scene
// manager whose build list holds an empty story scene "LunveroDirectorCut", so starting and continuing can be
// seen to load it. No load is left pending and no quit requested when it ends.
class CoverScene {
public:
    static constexpr std::string_view StorySceneName = "LunveroDirectorCut";

    CoverScene() {
        const auto storyFile = data.Write("scenes/story.json", R"({"nodes": [{"name": "StoryRoot"}]})");
        Engine::SceneBuildList list;
        list.scenes.push_back({std::string(StorySceneName), storyFile});
        scenes.SetBuildList(std::move(list));
        Engine::Application::ClearQuitRequest();
        view.WriteFile("Galgame/Fonts/dialogue_regular.ttf", "regular");
        view.WriteFile("Galgame/Fonts/dialogue_bold.ttf", "bold");
        view.WriteFile("Galgame/Fonts/dialogue_heavy.ttf", "heavy");
    }
    ~CoverScene() {
        std::int32_t ignored = 0;
        GalgameFramework::GalgamePendingLoadRequest::TryConsumeLoadSlot(ignored);
        Engine::Application::ClearQuitRequest();
    }

    // A title screen component on its own root node "Cover", woken at once.
    UI::CoverController& AddCover() {
        return *Engine::Node::Create("Cover")->AddComponent<UI::CoverController>();
    }

    ViewTestScene& View() { return view; }
    Engine::SceneManager& Scenes() { return scenes; }
    Engine::SettingsStore& Settings() { return settings; }
    const std::filesystem::path& DataFolder() const { return data.Path(); }

    // Writes a slot file straight into the data folder, as an earlier session would have.
    void WriteSlotFile(int slot, std::string_view content) const {
        data.Write("galgame_save_slot_" + std::to_string(slot) + ".json", content);
    }
    void RemoveSlotFile(int slot) const {
        std::filesystem::remove(data.Path() / ("galgame_save_slot_" + std::to_string(slot) + ".json"));
    }

    // What the settings file on disk holds for `key` (-1 when nothing), read afresh.
    float StoredFloat(std::string_view key) const {
        return Engine::SettingsStore(data.Path() / "settings.json").GetFloat(key, -1);
    }

    // A node under the canvas by its path ("SettingsPanel/SettingsCard/Title"); fails the test when missing.
    Engine::Node& At(std::string_view path) const {
        Engine::Node* node = view.Canvas()->Find(path);
        if (node == nullptr) throw std::runtime_error("no node " + std::string(path));
        return *node;
    }
    const std::string& TextAt(std::string_view path) const {
        return At(path).GetComponent<Engine::Text>()->text;
    }

private:
    TempFolder data;
    Engine::ScopedDataDirectory dataScope{data.Path()};
    Engine::SettingsStore settings{data.Path() / "settings.json"};
    Engine::ScopedCurrent<Engine::SettingsStore> installedSettings{settings};
    ViewTestScene view;
    Engine::SceneManager scenes;
    Engine::ScopedCurrent<Engine::SceneManager> installedScenes{scenes};
};

}  // namespace TestSupport
