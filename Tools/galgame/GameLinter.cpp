/*
 * Runs a fixed sequence of checks over a game folder and gathers what they find in one report. A
 * resource store over the folder's Resources is made current first, so pictures and sounds are
 * tried through the engine's own loaders. What those loaders log is captured, and each check takes
 * the captured entries and turns them into findings at the place it is looking at. Later checks
 * lean on earlier ones: the configuration gives the paths, the scene list and presentation configs
 * feed the script checks, and the branch explorer's dead ends are compared with findings already
 * made. The order in Run is therefore part of the design.
 */
#include "Tools/galgame/GameLinter.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <set>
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
#include "Tools/galgame/ExploreCommand.h"
#include "Tools/galgame/LintReport.h"
#include "Tools/galgame/NearestName.h"
#include "Tools/galgame/ScriptLineChecks.h"
#include "Tools/galgame/TextEncoding.h"

namespace GalgameTool {
namespace {

using GalgameFramework::NovelCommand;
using GalgameFramework::NovelCommandType;

// The capture starts at warnings, so whatever is not an error here becomes a warning.
LintSeverity SeverityOf(Engine::LogLevel level) {
    return level == Engine::LogLevel::Error ? LintSeverity::Error : LintSeverity::Warning;
}

// Parser messages the line checks report themselves, at the right place and in the author's language.
bool ReportedByLineChecks(std::string_view message) {
    // Only the start of a message counts. One that merely quotes such words further on is still
    // reported from the log.
    for (std::string_view prefix :
         {"Unknown galgame command", "Invalid choice", "Invalid hotspot", "Invalid if", "Invalid input",
          "Choice command misses", "Hotspot command misses", "Duplicate galgame label", "Text file "}) {
        if (message.starts_with(prefix)) return true;
    }
    return false;
}

// Both spellings are listed because the suffix test in SuggestFileName compares letters exactly.
constexpr std::string_view PictureExtensions[] = {".png", ".jpg", ".jpeg", ".PNG", ".JPG", ".JPEG"};
constexpr std::string_view ClipExtensions[] = {".ogg", ".wav", ".mp3", ".OGG", ".WAV", ".MP3"};

// The line of `"key": "value"` in a JSON text; 0 when it is not there.
int JsonLine(const std::string& text, const std::string& key, const std::string& value) {
    // The quotes are part of the needle, so searching for `id` does not stop at `"itemId"`.
    const std::string needle = "\"" + key + "\"";
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        std::size_t colon = text.find_first_not_of(" \t\r\n", at + needle.size());
        // The same quoted word may stand as a value somewhere. Only one followed by a colon is a
        // key, so others are passed over and the search goes on.
        if (colon == std::string::npos || text[colon] != ':') continue;
        std::size_t quote = text.find_first_not_of(" \t\r\n", colon + 1);
        if (quote != std::string::npos && text.compare(quote, value.size() + 2, "\"" + value + "\"") == 0)
            return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
    }
    return 0;
}

// The state of one lint run. The log capture is a member, so it is already listening when Run
// loads the configuration. The members filled by one check and read by another are `config`, the
// presentation configs, `buildList` and `lineChecks`. The two optional ones stay empty when their
// source could not be read, and the checks that need them then stay silent.
class Checks {
public:
    Checks(std::filesystem::path gameFolder, LintLanguage language)
        : gameFolder(std::move(gameFolder)), report(language) {}

    // Keep this order when adding a check. CheckPresentationConfigs and the script checks
    // dereference `config`, CheckScript needs the characters, the collection and the build list,
    // CheckConfigReferences needs the line checks CheckScript creates, and CheckDeadEnds searches
    // the findings made before it.
    std::vector<LintFinding> Run() {
        Engine::ResourceStore store({gameFolder / "Resources"});
        // CheckPicture and CheckClip load through ResourceStore::Current(), so this scope has to
        // last until the last check is done.
        Engine::ScopedCurrent<Engine::ResourceStore> scope(store);
        CheckEncodings();
        config = GalgameFramework::GalgameConfig::LoadOrDefault();
        // The empty place lets Report take the config's file name out of the message itself.
        Report(log.Take(), {});
        CheckLinks("Resources");
        CheckLinks("Scenes");
        CheckPresentationConfigs();
        CheckScenes();
        CheckScript();
        CheckConfigReferences();
        CheckDeadEnds();
        return std::move(report.Findings());
    }

private:
    // Log entries about a place; a config message names its file ("… at Resources/Galgame/Config/X.json").
    void Report(const std::vector<Engine::LogEntry>& entries, const LintPlace& place) {
        for (const auto& entry : entries) {
            if (ReportedByLineChecks(entry.message)) continue;
            LintPlace where = place;
            // Example: in "bad at Resources/Galgame/Config/X.json" the folder starts at 7 and
            // ".json" at 33, so 33 + 5 - 7 - 10 = 21 characters are cut out, which is
            // "Galgame/Config/X.json". The 10 is the length of "Resources/" and the 5 that of
            // ".json". A place that already names a file is kept, since the caller knows better
            // than the message.
            const std::size_t at = entry.message.find("Resources/");
            const std::size_t end = entry.message.find(".json", at);
            if (where.file.empty() && at != std::string::npos && end != std::string::npos)
                where.file = entry.message.substr(at + 10, end + 5 - at - 10);
            report.AddLogged(SeverityOf(entry.level), where, entry.message);
        }
    }

    void CheckEncodings() {
        const std::filesystem::path resources = gameFolder / "Resources";
        for (const auto& file : TextFilesUnder(resources)) {
            // A file that cannot be read is passed over here; this check is only about the bytes
            // of those that can.
            const auto bytes = Engine::ReadWholeFile(file);
            if (!bytes) continue;
            if (auto guess = GuessEncoding(*bytes)) {
                // The place is given relative to Resources, as in the config and script findings,
                // with the first undecodable line. The column stays 0 because none is known.
                report.Add(
                    LintSeverity::Error, "encoding",
                    {std::filesystem::relative(file, resources).generic_string(), guess->firstBadLine, 0},
                    {guess->name, std::to_string(guess->firstBadLine)}, {""});
            }
        }
    }

    // Links under `folder` that lead out of it: the game refuses whatever is reached through them.
    void CheckLinks(const char* folder) {
        const std::filesystem::path top = gameFolder / folder;
        std::error_code error;
        // A folder that does not exist sets `error`, and the loop is then never entered. The
        // iterator does not step into linked folders by default, so a link to a folder is looked
        // at once as a link and its contents are not walked.
        std::filesystem::recursive_directory_iterator entries(top, error);
        for (auto end = std::filesystem::recursive_directory_iterator(); !error && entries != end;
             entries.increment(error)) {
            if (!entries->is_symlink(error) || Engine::IsInsideFolder(entries->path(), top)) continue;
            // The path is worked out from its text alone. std::filesystem::relative would resolve
            // the link first and name its target instead of the link the author has to change. The
            // path starts at the game folder because Scenes is checked as well as Resources.
            const std::string where = entries->path().lexically_relative(gameFolder).generic_string();
            report.Add(LintSeverity::Warning, "link-out", {where}, {folder}, {folder});
        }
    }

    void CheckPresentationConfigs() {
        // These three are kept in members because the script and reference checks read them again.
        // The dialogue configuration is needed only in this method and stays local.
        characters = GalgameFramework::GalgameCharacterPresentationConfig::Load(
            config->characterPresentationConfigPath);
        hotspots =
            GalgameFramework::GalgameHotspotPresentationConfig::Load(config->hotspotPresentationConfigPath);
        collection = GalgameFramework::GalgameCollectionConfig::Load(config->collectionConfigPath);
        const auto dialogue = GalgameFramework::GalgameDialogueUiConfig::Load(config->dialogueUiConfigPath);
        // This must come before the first picture check. CheckFound reports whatever is in the log
        // at the picture's place, so messages about the configs would otherwise be pinned to the
        // first picture.
        Report(log.Take(), {});

        // The pictures the configs name, each reported at its config file and entry.
        const std::string hotspotFile = config->hotspotPresentationConfigPath + ".json";
        // The empty folder says that the key is a whole resource path. CheckFound also takes it as
        // the sign of a config's picture and gives a warning instead of an error.
        for (const auto& entry : hotspots.hotspots)
            CheckPicture("", entry.spriteResourcePath, "hotspot picture",
                         AtJson(hotspotFile, "spriteResourcePath", entry.spriteResourcePath));
        const std::string collectionFile = config->collectionConfigPath + ".json";
        CheckPicture("", collection.closedPanelResourcePath, "panel picture",
                     AtJson(collectionFile, "closedPanelResourcePath", collection.closedPanelResourcePath));
        CheckPicture("", collection.openPanelResourcePath, "panel picture",
                     AtJson(collectionFile, "openPanelResourcePath", collection.openPanelResourcePath));
        for (const auto& item : collection.items) {
            // An icon's path is resolved by the collection and need not stand in the file as it
            // is, so the icon is reported at the item's id. The same line is the fallback for the
            // detail picture, which is looked up by its own key first.
            const LintPlace itemPlace = AtJson(collectionFile, "id", item.id);
            CheckPicture("", collection.ResolveItemIconPath(&item), "item icon", itemPlace);
            CheckPicture(
                "", item.detailResourcePath, "item detail picture",
                AtJson(collectionFile, "detailResourcePath", item.detailResourcePath, itemPlace.line));
        }
        const std::string dialogueFile = config->dialogueUiConfigPath + ".json";
        CheckPicture("", dialogue.dialogueFrameResourcePath, "dialogue frame",
                     AtJson(dialogueFile, "dialogueFrameResourcePath", dialogue.dialogueFrameResourcePath));
        CheckPicture("", dialogue.namePlateResourcePath, "name plate",
                     AtJson(dialogueFile, "namePlateResourcePath", dialogue.namePlateResourcePath));
    }

    // The place of an entry in a config file, by its `"key": "value"`; `fallback` when the key is not
    // written.
    LintPlace AtJson(const std::string& file, const std::string& key, const std::string& value,
                     int fallback = 0) {
        auto& text = configTexts[file];
        if (!text) text = Engine::ReadWholeFile(gameFolder / "Resources" / file).value_or("");
        const int line = JsonLine(*text, key, value);
        return {file, line > 0 ? line : fallback, 0};
    }

    void CheckScenes() {
        auto list = Engine::LoadSceneBuildList(gameFolder);
        // On failure `buildList` stays empty. CheckScene then accepts every name, so one broken
        // list does not also make each scene command in the script look wrong.
        if (!list) return report.AddLogged(LintSeverity::Error, {"Scenes/scenes.json"}, list.error());
        buildList = std::move(*list);
        Engine::RegisterEngineComponents();  // the game's own are registered before any command runs
        for (const auto& entry : buildList->scenes) CheckSceneFile(entry);
    }

    void CheckSceneFile(const Engine::SceneBuildEntry& entry) {
        // Read the way the scene manager reads it.
        const auto text = Engine::ReadWholeFile(entry.file);
        // The finding names the scene as Scenes/ plus its file name, while the text above is read
        // from the entry's full path.
        const std::string file = (std::filesystem::path("Scenes") / entry.file.filename()).string();
        if (!text)
            return report.AddLogged(LintSeverity::Error, {file},
                                    Engine::SceneErrorMessage(file, "", "cannot be read"));
        auto parsed = Engine::ParseSceneDescription(Engine::NormalizeTextResource(*text), file);
        if (!parsed) return report.AddLogged(LintSeverity::Error, {file}, parsed.error());
        // A file that cannot be read or parsed gives one finding and ends above, so component
        // types are looked up only in a complete description.
        for (const auto& root : parsed->roots) CheckComponentTypes(file, root);
    }

    // Goes through the node's own components and then down into its children, so the findings
    // follow the tree from parent to child. The registry has to be filled before the first call,
    // or known types would be reported as unknown; CheckScenes does that.
    void CheckComponentTypes(const std::string& file, const Engine::SceneNodeDescription& node) {
        for (const auto& component : node.components) {
            if (Engine::ComponentRegistry::Global().Find(component.type) != nullptr) continue;
            report.AddLogged(
                LintSeverity::Error, {file},
                Engine::SceneErrorMessage(file, node.path,
                                          Engine::Format("unknown component type \"{0}\"", component.type)));
        }
        for (const auto& child : node.children) CheckComponentTypes(file, child);
    }

    void CheckScript() {
        std::optional<Engine::TextResource> text;
        std::string path;
        // The loader hands back the raw text and its resource path through the last two arguments,
        // next to the parsed script. The line checks work on the raw text and CheckCommand on the
        // parsed commands.
        auto script = GalgameFramework::GalgameScriptLoader::Load(
            std::nullopt, config->defaultScriptResourcePath, config.get(), text, path);
        // The script itself is named by its name in the places; the author knows it by its resource path.
        const auto fileName = [&](const std::string& file) {
            // Example: with a script named `main` loaded from `Story/main`, a place in `main`
            // becomes `Story/main.txt`, while a place in an include `part` becomes `part.txt`.
            return (text && file == text->name ? path : file) + ".txt";
        };
        const auto where = [&](const std::optional<Engine::SourceLocation>& place) -> LintPlace {
            if (!place) return {};
            return {fileName(place->file), place->line, 0};
        };
        // Report is not used here because it puts all entries at one place, while each of these
        // carries its own location. An entry without one gets an empty place.
        for (const auto& entry : log.Take()) {
            if (!ReportedByLineChecks(entry.message))
                report.AddLogged(SeverityOf(entry.level), where(entry.location), entry.message);
        }
        if (text) {
            // Created only when there is a text. CheckConfigReferences takes a missing object as
            // the sign that targets and variables are unknown, and so does not call every one of
            // them unused.
            lineChecks.emplace(*script, characters, collection, report);
            // Has to be set before Run, which does the checking. It is the number of digit boxes
            // configured for inline input, the same number CheckDeadEnds puts in its findings.
            lineChecks->codeLockDigits = config->inlineInputDigitRects.size();
            lineChecks->Run(text->text, text->name, fileName);
            log.Take();  // the expansion's include messages were reported above
        }
        // The line checks look at the text; this pass looks at what the parsed commands name.
        // Locate turns a command's line number into the file and line it was written on, so a
        // command from an include is reported in that include.
        for (const NovelCommand& command : script->Commands())
            CheckCommand(*script, command, where(script->Locate(command.lineNumber)));
    }

    void CheckCommand(const GalgameFramework::NovelScript& script, const NovelCommand& command,
                      const LintPlace& place) {
        // Each kind of picture or sound has its own configured folder, which is joined with the
        // command's key. An input command can go to two labels, so both are checked and both can
        // be reported. A new command type that names a resource, label or scene needs a case here,
        // as the default reports nothing.
        switch (command.type) {
            case NovelCommandType::Background:
                return CheckPicture(config->backgroundResourcePath, command.resourceKey, "background", place);
            case NovelCommandType::Cg:
                return CheckPicture(config->cgResourcePath, command.resourceKey, "CG picture", place);
            case NovelCommandType::Character:
                return CheckPicture(config->characterResourcePath, command.resourceKey, "character picture",
                                    place);
            case NovelCommandType::Bgm:
                return CheckClip(config->bgmResourcePath, command.resourceKey, "music", place);
            case NovelCommandType::Sfx:
                return CheckClip(config->sfxResourcePath, command.resourceKey, "sound effect", place);
            case NovelCommandType::Jump:
            case NovelCommandType::IfJump:
                return CheckLabel(script, command.targetLabel, place);
            case NovelCommandType::Input:
                CheckLabel(script, command.targetLabel, place);
                return CheckLabel(script, command.failureLabel, place);
            case NovelCommandType::EndingCard:
            case NovelCommandType::LoadScene:
                return CheckScene(command.resourceKey, place);
            default:
                return;  // options' labels are checked at their own lines
        }
    }

    void CheckPicture(const std::string& folder, const std::string& key, const char* what,
                      const LintPlace& place) {
        // The lambda decides only whether the picture loads, and keeps it if so. CheckFound does
        // the path, the finding and the suggestion, the same way for pictures and sounds.
        CheckFound(folder, key, what, "picture", place, PictureExtensions, [this](const std::string& path) {
            Engine::SpritePtr sprite = Engine::ResourceStore::Current().LoadSprite(path);
            if (!sprite) return false;
            checkedPictures.push_back(std::move(sprite));
            return true;
        });
    }

    void CheckClip(const std::string& folder, const std::string& key, const char* what,
                   const LintPlace& place) {
        CheckFound(folder, key, what, "clip", place, ClipExtensions, [](const std::string& path) {
            return Engine::ResourceStore::Current().LoadAudioClip(path) != nullptr;
        });
    }

    // The resource `key` names in `folder` is there and loads the way the game loads it.
    template <class Extensions, class Loads>
    void CheckFound(const std::string& folder, const std::string& key, const char* what, const char* kind,
                    const LintPlace& place, const Extensions& extensions, Loads loads) {
        // A blank key names nothing and is no problem here, so callers can pass optional fields
        // without testing them.
        if (Engine::IsNullOrWhiteSpace(key)) return;
        const std::string path = Engine::CombineResourcePath(folder, key);
        if (!loads(path)) {
            // A script's picture or sound is simply absent on screen; a config's has a plain fallback.
            report.Add(folder.empty() ? LintSeverity::Warning : LintSeverity::Error, "missing-resource",
                       place, {LintNoun(report.Language(), what), key, kind, path});
            SuggestFileName(path, extensions);
        }
        // Runs after a successful load too, because loading may log a warning. It also empties the
        // log, so that nothing is carried over to the next resource's place.
        Report(log.Take(), place);  // a file that is there but does not read
    }

    // "drop the .png" for a key written with its extension; the file whose name differs only in case.
    template <class Extensions>
    void SuggestFileName(const std::string& path, const Extensions& extensions) {
        // The extension is tried first and ends the search: for `Bg/room.png` the advice is about
        // `.png`, and the folder is not read.
        for (std::string_view extension : extensions) {
            if (path.ends_with(extension))
                return report.Suggest("resource-extension", {std::string(extension)});
        }
        // Looks through the folder the resource should be in. For a wanted `Room` the file
        // `room.png` has the stem `room`, which differs as written but is equal in lower case, so
        // `room.png` is suggested. A stem that is exactly the same is passed over, since its case
        // is not the problem. When the folder cannot be opened the loop has no entries and nothing
        // is suggested.
        const std::filesystem::path wanted = gameFolder / "Resources" / path;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(wanted.parent_path(), error)) {
            const std::string stem = entry.path().stem().string();
            if (stem != wanted.filename().string() &&
                Engine::ToLowerAscii(stem) == Engine::ToLowerAscii(wanted.filename().string()))
                return report.Suggest("resource-case", {entry.path().filename().string()});
        }
    }

    void CheckLabel(const GalgameFramework::NovelScript& script, const std::string& label,
                    const LintPlace& place) {
        std::int32_t index = 0;
        // A blank label passes without a finding. The index is wanted only by the signature; what
        // counts is whether the label was found.
        if (Engine::IsNullOrWhiteSpace(label) || script.TryGetLabelIndex(label, index)) return;
        report.Add(LintSeverity::Error, "missing-label", place, {label});
    }

    void CheckScene(const std::string& name, const LintPlace& place) {
        if (Engine::IsNullOrWhiteSpace(name) || !buildList || buildList->Find(name) != nullptr) return;
        report.Add(LintSeverity::Error, "missing-scene", place, {name});
    }

    // What the configs name that the script must have: hotspot targets, item variables, portraits.
    void CheckConfigReferences() {
        if (!lineChecks) return;
        const std::string hotspotFile = config->hotspotPresentationConfigPath + ".json";
        // Compares in the other direction from the script checks: entries in the configs that
        // nothing in the script uses. They are warnings, and where a similar name exists in the
        // script it is offered as the one that may have been meant.
        const auto& targets = lineChecks->HotspotTargets();
        for (const auto& entry : hotspots.hotspots) {
            if (Engine::IsNullOrWhiteSpace(entry.id) || targets.contains(entry.id)) continue;
            report.Add(LintSeverity::Warning, "unused-hotspot-config", AtJson(hotspotFile, "id", entry.id),
                       {entry.id});
            const std::string meant = NearestName(entry.id, {targets.begin(), targets.end()}, 3);
            if (!meant.empty()) report.Suggest("unused-hotspot-config", {meant});
        }
        const std::string collectionFile = config->collectionConfigPath + ".json";
        const auto& set = lineChecks->SetVariables();
        for (const auto& item : collection.items) {
            // The name is compared without its outer spaces, but the place is looked up with the
            // value as loaded, because that is how it stands in the file.
            const std::string variable(Engine::TrimView(item.variableName));
            if (variable.empty() || set.contains(variable)) continue;
            report.Add(LintSeverity::Warning, "unset-item-variable",
                       AtJson(collectionFile, "variableName", item.variableName), {item.id, variable});
            const std::string meant = NearestName(variable, {set.begin(), set.end()}, 2);
            if (!meant.empty()) report.Suggest("unset-item-variable", {meant});
        }
        CheckPortraits();
    }

    void CheckPortraits() {
        const std::string file = config->characterPresentationConfigPath + ".json";
        for (const auto& entry : characters.characters) {
            // The built-in characters a config without its own list falls back to are not the author's.
            if (Engine::IsNullOrWhiteSpace(entry.defaultPortraitKey) ||
                AtJson(file, "actor", entry.actor).line == 0)
                continue;
            const std::string path =
                Engine::CombineResourcePath(config->characterResourcePath, entry.defaultPortraitKey);
            // The sprite is loaded directly instead of through CheckPicture, because this finding
            // has its own code and names the actor.
            if (Engine::ResourceStore::Current().LoadSprite(path) != nullptr) continue;
            report.Add(LintSeverity::Warning, "missing-portrait",
                       AtJson(file, "defaultPortraitKey", entry.defaultPortraitKey),
                       {entry.actor, entry.defaultPortraitKey, path});
            SuggestFileName(path, PictureExtensions);
        }
        // Drops what the portraits logged while loading. A portrait that fails is already reported
        // above, once.
        log.Take();
    }

    // A code lock's answer and a hotspot's rectangle are found line by line already.
    bool ToldByLineChecks(const ExploredDeadEnd& dead) {
        // Maps the explorer's kind to the code the line checks use for the same problem. Other
        // kinds have no counterpart and are always reported. The two count as the same only when
        // code, file and line all agree, so a second code lock on another line keeps its own
        // finding.
        const char* code = dead.kind == "untypable-answer" ? "code-lock"
                           : dead.kind == "no-hotspot"     ? "hotspot-rect"
                                                           : nullptr;
        if (code == nullptr) return false;
        const auto& findings = report.Findings();
        return std::any_of(findings.begin(), findings.end(), [&](const LintFinding& finding) {
            return finding.code == code && finding.file == dead.file && finding.line == dead.line;
        });
    }

    // The branch explorer's dead ends: points where a player gets stuck, each with a route that leads there.
    void CheckDeadEnds() {
        std::string why;
        // Nothing takes the log after this point, so messages logged while exploring do not become
        // findings. Without a result the check adds nothing.
        auto explored = ExploreGame(gameFolder, DefaultMaxExploredStates, why);
        if (!explored) return;
        for (const ExploredDeadEnd& dead : explored->deadEnds) {
            if (ToldByLineChecks(dead)) continue;
            // The steps are joined in order, so `A` and `B` become "A, B". A dead end reached
            // without any step has an empty route, which is shown as the start, in the report's
            // language.
            std::string route;
            for (const std::string& step : dead.route) route += (route.empty() ? "" : ", ") + step;
            // The code is built from the kind: `no-hotspot` gives `dead-end-no-hotspot`. A new
            // kind in the explorer therefore brings a new code with it.
            report.Add(
                LintSeverity::Warning, "dead-end-" + dead.kind, {dead.file, dead.line, 0},
                {route.empty() ? (report.Language() == LintLanguage::Chinese ? "开头" : "the start") : route,
                 dead.answer, std::to_string(config->inlineInputDigitRects.size())});
        }
        // The search stopped at its limit, so a lack of dead ends proves nothing about the states
        // beyond it. The warning has no place because it concerns the whole game.
        if (explored->boundReached) {
            report.Add(LintSeverity::Warning, "explore-bound", {}, {std::to_string(explored->maxStates)});
        }
    }

    std::filesystem::path gameFolder;
    LintReport report;
    Engine::LogCapture log{{.minimumLevel = Engine::LogLevel::Warning}};  // info lines are not problems
    std::shared_ptr<GalgameFramework::GalgameConfig> config;
    GalgameFramework::GalgameCharacterPresentationConfig characters;
    GalgameFramework::GalgameHotspotPresentationConfig hotspots;
    GalgameFramework::GalgameCollectionConfig collection;
    // Empty when the scene list could not be read.
    std::optional<Engine::SceneBuildList> buildList;
    // Empty until CheckScript has a script text to go through.
    std::optional<ScriptLineChecks> lineChecks;
    // Keyed by the path under Resources, extension included; AtJson fills it as files are asked
    // for.
    std::map<std::string, std::optional<std::string>> configTexts;
    // Held while the checks run, so that a picture named many times is read once.
    std::vector<Engine::SpritePtr> checkedPictures;
};

}  // namespace

// Each call works on a new Checks with its own copy of the folder, so nothing is carried over and
// a second call reads the files again.
std::vector<LintFinding> GameLinter::Run() {
    return Checks(gameFolder, language).Run();
}

}  // namespace GalgameTool
