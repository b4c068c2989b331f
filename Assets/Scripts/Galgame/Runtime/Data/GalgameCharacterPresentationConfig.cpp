/*
 * Holds how characters are presented: where portraits stand on the stage, how the dialogue
 * portrait is laid out, and which actor a speaker's name belongs to. The data comes from a JSON
 * resource or from the built-in defaults, and WithDefaults fills what is absent. The Resolve
 * methods look up the actor's own entry first and fall back step by step to shared and then
 * built-in values, so they give a usable answer for an unknown actor too.
 */
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"

#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Data/GalgameJsonConfigLoader.h"

namespace GalgameFramework {

namespace {

constexpr std::string_view CenterPosition = "center";

constexpr GalgameJsonConfigFile ConfigFile{
    GalgameCharacterPresentationConfig::DefaultResourcePath,
    "Missing character presentation config at Resources/{0}.json. Runtime defaults will be used.",
    "Failed to parse character presentation config Resources/{0}.json. {1}",
};

}  // namespace

GalgameCharacterPresentationConfig GalgameCharacterPresentationConfig::Load(std::string_view resourcePath) {
    return LoadJsonConfig<GalgameCharacterPresentationConfig>(resourcePath, ConfigFile);
}

GalgameCharacterPresentationConfig GalgameCharacterPresentationConfig::CreateDefault() {
    GalgameCharacterPresentationConfig config;
    config.stagePositions = CreateDefaultStagePositions();
    config.dialoguePortraitDefault = GalgameDialoguePortraitLayout::CreateDefault();
    config.characters = CreateDefaultCharacters();
    return config;
}

// The five places share height and size and differ only in the horizontal offset, which is
// symmetric around 0. The ids are the names positions are matched against; "center" matters most,
// since ResolveStageLayout falls back to it.
std::vector<GalgameStagePortraitLayout> GalgameCharacterPresentationConfig::CreateDefaultStagePositions() {
    constexpr float Y = -260;
    constexpr float Width = 728;
    constexpr float Height = 1260;
    return {
        GalgameStagePortraitLayout::Create("farleft", -620, Y, Width, Height),
        GalgameStagePortraitLayout::Create("left", -360, Y, Width, Height),
        GalgameStagePortraitLayout::Create("center", 0, Y, Width, Height),
        GalgameStagePortraitLayout::Create("right", 360, Y, Width, Height),
        GalgameStagePortraitLayout::Create("farright", 620, Y, Width, Height),
    };
}

// Order matters when a speaker is resolved, because the first matching entry wins. Aliases match
// as parts of a name, so the shorter alias in a pair such as 同学 and 女同学 already covers the longer
// one.
std::vector<GalgameCharacterPresentationEntry> GalgameCharacterPresentationConfig::CreateDefaultCharacters() {
    using Entry = GalgameCharacterPresentationEntry;
    return {
        Entry::Create("yihe", "yihe_talk", false, "center", {"一禾", "陈一禾"}),
        Entry::Create("ruoxi", "ruoxi_neutral", true, "center", {"若溪", "方若溪"}),
        Entry::Create("classmate", "classmate_girl", true, "center", {"同学", "女同学"}),
        Entry::Create("librarian", "library_admin", true, "center", {"管理员", "图书馆管理员"}),
        Entry::Create("doctor", "doctor", true, "center", {"校医"}),
        Entry::Create("watchman", "watchman_cold", true, "center", {"守夜人", "记忆守夜人"}),
    };
}

// Lists are replaced only when empty, never merged: a config that gives a single stage position
// keeps just that one. ApplyDefaults runs last, so it reaches both loaded and built-in entries.
GalgameCharacterPresentationConfig& GalgameCharacterPresentationConfig::WithDefaults() {
    if (stagePositions.empty()) stagePositions = CreateDefaultStagePositions();
    if (!dialoguePortraitDefault || !dialoguePortraitDefault->IsValid()) {
        dialoguePortraitDefault = GalgameDialoguePortraitLayout::CreateDefault();
    }
    if (characters.empty()) characters = CreateDefaultCharacters();
    for (GalgameCharacterPresentationEntry& entry : characters) entry.ApplyDefaults();
    return *this;
}

// Ignores case and surrounding white space in the requested name; the first match wins. The
// pointer refers into `characters` and is invalid once that list changes.
const GalgameCharacterPresentationEntry* GalgameCharacterPresentationConfig::FindCharacter(
    std::string_view actor) const {
    if (Engine::IsNullOrWhiteSpace(actor)) return nullptr;
    std::string_view key = Engine::TrimView(actor);
    for (const GalgameCharacterPresentationEntry& entry : characters) {
        if (Engine::EqualsIgnoreCase(entry.actor, key)) return &entry;
    }
    return nullptr;
}

// Entries are tried in order, each by its actor name and then by its aliases, so an alias of an
// earlier entry beats the exact actor name of a later one. The actor name ignores case, while an
// alias matches case-sensitively anywhere in the speaker's name. The result is empty when nothing
// matches.
std::string GalgameCharacterPresentationConfig::ResolveActorBySpeaker(std::string_view speaker) const {
    if (Engine::IsNullOrWhiteSpace(speaker)) return {};
    std::string_view name = Engine::TrimView(speaker);
    for (const GalgameCharacterPresentationEntry& entry : characters) {
        // An entry without an actor has nothing to resolve to; it must not stop the search either.
        if (Engine::IsNullOrWhiteSpace(entry.actor)) continue;
        if (Engine::EqualsIgnoreCase(entry.actor, name)) return entry.actor;
        for (const std::string& alias : entry.speakerAliases) {
            // A blank alias trims to an empty string, which is found in every name, so without
            // this test its entry would claim all speakers that get this far.
            if (Engine::IsNullOrWhiteSpace(alias)) continue;
            if (name.find(Engine::TrimView(alias)) != std::string_view::npos) return entry.actor;
        }
    }
    return {};
}

std::string GalgameCharacterPresentationConfig::ResolveDefaultPortraitKey(std::string_view actor) const {
    const GalgameCharacterPresentationEntry* entry = FindCharacter(actor);
    return entry != nullptr ? entry->defaultPortraitKey : std::string();
}

bool GalgameCharacterPresentationConfig::ShouldShowOnStage(std::string_view actor) const {
    const GalgameCharacterPresentationEntry* entry = FindCharacter(actor);
    // An actor with no entry is shown; only an entry can turn this off.
    return entry == nullptr || entry->showOnStage;
}

std::string GalgameCharacterPresentationConfig::ResolveFocusStagePosition(std::string_view actor) const {
    const GalgameCharacterPresentationEntry* entry = FindCharacter(actor);
    if (entry == nullptr || Engine::IsNullOrWhiteSpace(entry->focusStagePosition)) {
        return std::string(CenterPosition);
    }
    return entry->focusStagePosition;
}

// A blank position means center. Invalid layouts are passed over, so a later valid one with the
// same id can still be found. The pointer refers into `layouts`.
const GalgameStagePortraitLayout* GalgameCharacterPresentationConfig::FindStageLayout(
    const std::vector<GalgameStagePortraitLayout>& layouts, std::string_view position) {
    if (layouts.empty()) return nullptr;
    std::string_view key = Engine::IsNullOrWhiteSpace(position) ? CenterPosition : Engine::TrimView(position);
    for (const GalgameStagePortraitLayout& layout : layouts) {
        if (layout.IsValid() && Engine::EqualsIgnoreCase(layout.id, key)) return &layout;
    }
    return nullptr;
}

// Tries the requested position in the actor's own layouts, then in the shared ones, and only then
// center in the same order. If the actor has only its own center and "left" is asked for, the
// shared "left" is used. The fallback size and offset count only when all four searches fail.
GalgameStagePortraitLayout GalgameCharacterPresentationConfig::ResolveStageLayout(
    std::string_view actor, std::string_view position, Engine::Vector2 fallbackSize,
    float fallbackYOffset) const {
    // Stands in for an unknown actor's layouts. Being static, it lets `own` refer to a list in
    // either case without a copy, so the pointers found in it stay valid.
    static const std::vector<GalgameStagePortraitLayout> NoLayouts;
    const GalgameCharacterPresentationEntry* entry = FindCharacter(actor);
    const std::vector<GalgameStagePortraitLayout>& own = entry != nullptr ? entry->stageLayouts : NoLayouts;
    const GalgameStagePortraitLayout* found = FindStageLayout(own, position);
    if (found == nullptr) found = FindStageLayout(stagePositions, position);
    if (found == nullptr) found = FindStageLayout(own, CenterPosition);
    if (found == nullptr) found = FindStageLayout(stagePositions, CenterPosition);
    if (found != nullptr) return *found;
    return GalgameStagePortraitLayout::Create(std::string(CenterPosition), 0, fallbackYOffset, fallbackSize.x,
                                              fallbackSize.y);
}

GalgameDialoguePortraitLayout GalgameCharacterPresentationConfig::ResolveDialogueLayout(
    std::string_view actor) const {
    const GalgameCharacterPresentationEntry* entry = FindCharacter(actor);
    if (entry != nullptr && entry->dialoguePortrait && entry->dialoguePortrait->IsValid()) {
        return *entry->dialoguePortrait;
    }
    if (dialoguePortraitDefault && dialoguePortraitDefault->IsValid()) return *dialoguePortraitDefault;
    // Reached when the shared default is absent or invalid, as can be the case if WithDefaults was
    // not called.
    return GalgameDialoguePortraitLayout::CreateDefault();
}

}  // namespace GalgameFramework
