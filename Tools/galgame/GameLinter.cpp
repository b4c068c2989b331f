#include "Tools/galgame/GameLinter.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "Engine/App/EngineComponents.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneBuildList.h"
#include "Engine/Scene/SceneDescription.h"
#include "Galgame/Runtime/Core/GalgameScriptLoader.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/Data/GalgameDialogueUiConfig.h"
#include "Galgame/Runtime/Data/GalgameHotspotPresentationConfig.h"

namespace GalgameTool {
namespace {

using GalgameFramework::NovelCommand;
using GalgameFramework::NovelCommandType;

std::string LevelName(Engine::LogLevel level) {
    return level == Engine::LogLevel::Error ? "error" : "warning";
}

class Checks {
public:
    explicit Checks(std::filesystem::path gameFolder) : gameFolder(std::move(gameFolder)) {}

    std::vector<LintProblem> Run() {
        Engine::ResourceStore store({gameFolder / "Resources"});
        Engine::ScopedCurrent<Engine::ResourceStore> scope(store);
        config = GalgameFramework::GalgameConfig::LoadOrDefault();
        Report(log.Take(), "");
        CheckLinks("Resources");
        CheckLinks("Scenes");
        CheckPresentationConfigs();
        CheckScenes();
        CheckScript();
        return std::move(problems);
    }

private:
    void Add(std::string level, std::string where, std::string message) {
        problems.push_back({std::move(level), std::move(where), std::move(message)});
    }

    void Report(const std::vector<Engine::LogEntry>& entries, const std::string& where) {
        for (const auto& entry : entries) Add(LevelName(entry.level), where, entry.message);
    }

    // Links under `folder` that lead out of it: the game refuses whatever is reached through them.
    void CheckLinks(const char* folder) {
        const std::filesystem::path top = gameFolder / folder;
        std::error_code error;
        std::filesystem::recursive_directory_iterator entries(top, error);
        for (auto end = std::filesystem::recursive_directory_iterator(); !error && entries != end;
             entries.increment(error)) {
            if (!entries->is_symlink(error) || Engine::IsInsideFolder(entries->path(), top)) continue;
            const std::string where = entries->path().lexically_relative(gameFolder).generic_string();
            Add("warning", where,
                Engine::Format("a link that leads out of {0}/; the game refuses what it reaches", folder));
        }
    }

    void CheckPresentationConfigs() {
        GalgameFramework::GalgameCharacterPresentationConfig::Load(config->characterPresentationConfigPath);
        const auto hotspots =
            GalgameFramework::GalgameHotspotPresentationConfig::Load(config->hotspotPresentationConfigPath);
        const auto collection = GalgameFramework::GalgameCollectionConfig::Load(config->collectionConfigPath);
        const auto dialogue = GalgameFramework::GalgameDialogueUiConfig::Load(config->dialogueUiConfigPath);
        Report(log.Take(), "");

        // The pictures the configs name, each reported at its config file.
        const std::string hotspotFile = config->hotspotPresentationConfigPath + ".json";
        for (const auto& entry : hotspots.hotspots)
            CheckPicture("", entry.spriteResourcePath, "hotspot picture", hotspotFile);
        const std::string collectionFile = config->collectionConfigPath + ".json";
        CheckPicture("", collection.closedPanelResourcePath, "panel picture", collectionFile);
        CheckPicture("", collection.openPanelResourcePath, "panel picture", collectionFile);
        for (const auto& item : collection.items) {
            CheckPicture("", collection.ResolveItemIconPath(&item), "item icon", collectionFile);
            CheckPicture("", item.detailResourcePath, "item detail picture", collectionFile);
        }
        const std::string dialogueFile = config->dialogueUiConfigPath + ".json";
        CheckPicture("", dialogue.dialogueFrameResourcePath, "dialogue frame", dialogueFile);
        CheckPicture("", dialogue.namePlateResourcePath, "name plate", dialogueFile);
    }

    void CheckScenes() {
        auto list = Engine::LoadSceneBuildList(gameFolder);
        if (!list) {
            Add("error", "", list.error());
            return;
        }
        buildList = std::move(*list);
        Engine::RegisterEngineComponents();  // the game's own are registered before any command runs
        for (const auto& entry : buildList->scenes) CheckSceneFile(entry);
    }

    void CheckSceneFile(const Engine::SceneBuildEntry& entry) {
        // Read the way the scene manager reads it.
        const auto text = Engine::ReadWholeFile(entry.file);
        const std::string file = (std::filesystem::path("Scenes") / entry.file.filename()).string();
        if (!text) {
            Add("error", "", Engine::SceneErrorMessage(file, "", "cannot be read"));
            return;
        }
        auto parsed = Engine::ParseSceneDescription(Engine::NormalizeTextResource(*text), file);
        if (!parsed) {
            Add("error", "", parsed.error());
            return;
        }
        for (const auto& root : parsed->roots) CheckComponentTypes(file, root);
    }

    void CheckComponentTypes(const std::string& file, const Engine::SceneNodeDescription& node) {
        for (const auto& component : node.components) {
            if (Engine::ComponentRegistry::Global().Find(component.type) == nullptr) {
                Add("error", "",
                    Engine::SceneErrorMessage(
                        file, node.path, Engine::Format("unknown component type \"{0}\"", component.type)));
            }
        }
        for (const auto& child : node.children) CheckComponentTypes(file, child);
    }

    void CheckScript() {
        std::optional<Engine::TextResource> text;
        std::string path;
        auto script = GalgameFramework::GalgameScriptLoader::Load(
            std::nullopt, config->defaultScriptResourcePath, config.get(), text, path);
        // The script itself is named by its name in the places; the author knows it by its resource path.
        const auto where = [&](const std::optional<Engine::SourceLocation>& place) -> std::string {
            if (!place) return "";
            return (text && place->file == text->name ? path : place->file) +
                   ".txt:" + std::to_string(place->line);
        };
        for (const auto& entry : log.Take())
            Add(LevelName(entry.level), where(entry.location), entry.message);
        for (const NovelCommand& command : script->Commands())
            CheckCommand(*script, command, where(script->Locate(command.lineNumber)));
    }

    void CheckCommand(const GalgameFramework::NovelScript& script, const NovelCommand& command,
                      const std::string& where) {
        switch (command.type) {
            case NovelCommandType::Background:
                return CheckPicture(config->backgroundResourcePath, command.resourceKey, "background", where);
            case NovelCommandType::Cg:
                return CheckPicture(config->cgResourcePath, command.resourceKey, "CG picture", where);
            case NovelCommandType::Character:
                return CheckPicture(config->characterResourcePath, command.resourceKey, "character picture",
                                    where);
            case NovelCommandType::Bgm:
                return CheckClip(config->bgmResourcePath, command.resourceKey, "music", where);
            case NovelCommandType::Sfx:
                return CheckClip(config->sfxResourcePath, command.resourceKey, "sound effect", where);
            case NovelCommandType::Jump:
            case NovelCommandType::IfJump:
                return CheckLabel(script, command.targetLabel, where);
            case NovelCommandType::Input:
                CheckLabel(script, command.targetLabel, where);
                return CheckLabel(script, command.failureLabel, where);
            case NovelCommandType::Choice:
                for (const auto& choice : command.choices) CheckLabel(script, choice.targetLabel, where);
                return;
            case NovelCommandType::Hotspot:
                for (const auto& hotspot : command.hotspots) CheckLabel(script, hotspot.targetLabel, where);
                return;
            case NovelCommandType::EndingCard:
            case NovelCommandType::LoadScene:
                return CheckScene(command.resourceKey, where);
            default:
                return;
        }
    }

    void CheckPicture(const std::string& folder, const std::string& key, const char* what,
                      const std::string& where) {
        CheckFound(folder, key, what, "picture", where, [](const std::string& path) {
            return Engine::ResourceStore::Current().LoadSprite(path) != nullptr;
        });
    }

    void CheckClip(const std::string& folder, const std::string& key, const char* what,
                   const std::string& where) {
        CheckFound(folder, key, what, "clip", where, [](const std::string& path) {
            return Engine::ResourceStore::Current().LoadAudioClip(path) != nullptr;
        });
    }

    // The resource `key` names in `folder` is there and loads the way the game loads it.
    template <class Loads>
    void CheckFound(const std::string& folder, const std::string& key, const char* what, const char* kind,
                    const std::string& where, Loads loads) {
        if (Engine::IsNullOrWhiteSpace(key)) return;
        const std::string path = Engine::CombineResourcePath(folder, key);
        if (!loads(path)) {
            // A key names a file in a folder; a config names the file itself.
            Add("warning", where,
                folder.empty()
                    ? Engine::Format("{0} not found: no {1} Resources/{2}", what, kind, path)
                    : Engine::Format("{0} \"{1}\" not found: no {2} Resources/{3}", what, key, kind, path));
        }
        Report(log.Take(), where);  // a file that is there but does not read
    }

    void CheckLabel(const GalgameFramework::NovelScript& script, const std::string& label,
                    const std::string& where) {
        std::int32_t index = 0;
        if (Engine::IsNullOrWhiteSpace(label) || script.TryGetLabelIndex(label, index)) return;
        Add("warning", where, Engine::Format("no label \"{0}\" to go to", label));
    }

    void CheckScene(const std::string& name, const std::string& where) {
        if (Engine::IsNullOrWhiteSpace(name) || !buildList || buildList->Find(name) != nullptr) return;
        Add("warning", where, Engine::Format("scene \"{0}\" is not in Scenes/scenes.json", name));
    }

    std::filesystem::path gameFolder;
    Engine::LogCapture log{{.minimumLevel = Engine::LogLevel::Warning}};  // info lines are not problems
    std::shared_ptr<GalgameFramework::GalgameConfig> config;
    std::optional<Engine::SceneBuildList> buildList;
    std::vector<LintProblem> problems;
};

}  // namespace

std::string LintProblem::ToLine() const {
    return where.empty() ? level + ": " + message : level + ": " + where + ": " + message;
}

std::vector<LintProblem> GameLinter::Run() {
    return Checks(gameFolder).Run();
}

}  // namespace GalgameTool
