#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Math/Vector2.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationEntry.h"
#include "Galgame/Runtime/Data/GalgameDialoguePortraitLayout.h"
#include "Galgame/Runtime/Data/GalgameStagePortraitLayout.h"

namespace GalgameFramework {

// How the story's characters appear: speaker names to actor ids, default portraits, who is drawn on the
// stage and where, the named stage positions, and the speaker portrait in the dialogue box.
class GalgameCharacterPresentationConfig {
public:
    static constexpr std::string_view DefaultResourcePath = "Galgame/Config/CharacterPortraitConfig";

    std::string configVersion = "1";
    std::vector<GalgameStagePortraitLayout> stagePositions;
    std::optional<GalgameDialoguePortraitLayout> dialoguePortraitDefault =
        GalgameDialoguePortraitLayout::CreateDefault();
    std::vector<GalgameCharacterPresentationEntry> characters;

    // Loads the config at `resourcePath` (blank: the default path); never fails, falling back to the
    // built-in defaults.
    static GalgameCharacterPresentationConfig Load(std::string_view resourcePath);

    // The built-in config: the five default stage positions, the default portrait layout and the six
    // default characters.
    static GalgameCharacterPresentationConfig CreateDefault();
    static std::vector<GalgameStagePortraitLayout> CreateDefaultStagePositions();
    static std::vector<GalgameCharacterPresentationEntry> CreateDefaultCharacters();

    // Fills in empty lists and an unusable portrait layout, and repairs every entry.
    GalgameCharacterPresentationConfig& WithDefaults();

    // The first entry whose actor equals the trimmed `actor` ignoring case; nullptr for none. The pointer
    // stays valid while the config is not changed.
    const GalgameCharacterPresentationEntry* FindCharacter(std::string_view actor) const;

    // The actor of a speaker name: an entry whose actor equals it ignoring case, or one of whose aliases the
    // speaker text contains; the first entry in list order wins. Empty text when none matches.
    std::string ResolveActorBySpeaker(std::string_view speaker) const;

    std::string ResolveDefaultPortraitKey(std::string_view actor) const;
    bool ShouldShowOnStage(std::string_view actor) const;
    std::string ResolveFocusStagePosition(std::string_view actor) const;

    // The box the actor's picture takes at `position`: the actor's own layout, the shared one, then the
    // actor's and the shared "center", and finally a "center" box of `fallbackSize` at `fallbackYOffset`.
    GalgameStagePortraitLayout ResolveStageLayout(std::string_view actor, std::string_view position,
                                                  Engine::Vector2 fallbackSize, float fallbackYOffset) const;

    // The actor's own valid portrait layout, else the config's valid default, else the built-in one.
    GalgameDialoguePortraitLayout ResolveDialogueLayout(std::string_view actor) const;

    // The first valid layout whose id equals `position` (blank: "center") ignoring case; nullptr for none.
    static const GalgameStagePortraitLayout* FindStageLayout(
        const std::vector<GalgameStagePortraitLayout>& layouts, std::string_view position);

    bool operator==(const GalgameCharacterPresentationConfig&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("configVersion", &GalgameCharacterPresentationConfig::configVersion),
            Engine::Field("stagePositions", &GalgameCharacterPresentationConfig::stagePositions),
            Engine::Field("dialoguePortraitDefault",
                          &GalgameCharacterPresentationConfig::dialoguePortraitDefault),
            Engine::Field("characters", &GalgameCharacterPresentationConfig::characters),
        };
    }
};

}  // namespace GalgameFramework
