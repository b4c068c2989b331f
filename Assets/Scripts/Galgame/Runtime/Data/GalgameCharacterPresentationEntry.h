#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Galgame/Runtime/Data/GalgameDialoguePortraitLayout.h"
#include "Galgame/Runtime/Data/GalgameStagePortraitLayout.h"

namespace GalgameFramework {

// How one actor appears: the speaker names that belong to it, its default portrait, whether and where it
// stands on the stage, and its own stage and portrait layouts.
struct GalgameCharacterPresentationEntry {
    std::string actor;
    std::vector<std::string> speakerAliases;
    std::string defaultPortraitKey;
    bool showOnStage = true;
    std::string focusStagePosition = "center";
    std::vector<GalgameStagePortraitLayout> stageLayouts;
    std::optional<GalgameDialoguePortraitLayout> dialoguePortrait;

    static GalgameCharacterPresentationEntry Create(std::string actor, std::string defaultPortraitKey,
                                                    bool showOnStage, std::string focusStagePosition,
                                                    std::vector<std::string> speakerAliases);

    // A blank focus position becomes "center".
    void ApplyDefaults();

    bool operator==(const GalgameCharacterPresentationEntry&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("actor", &GalgameCharacterPresentationEntry::actor),
            Engine::Field("speakerAliases", &GalgameCharacterPresentationEntry::speakerAliases),
            Engine::Field("defaultPortraitKey", &GalgameCharacterPresentationEntry::defaultPortraitKey),
            Engine::Field("showOnStage", &GalgameCharacterPresentationEntry::showOnStage),
            Engine::Field("focusStagePosition", &GalgameCharacterPresentationEntry::focusStagePosition),
            Engine::Field("stageLayouts", &GalgameCharacterPresentationEntry::stageLayouts),
            Engine::Field("dialoguePortrait", &GalgameCharacterPresentationEntry::dialoguePortrait),
        };
    }
};

}  // namespace GalgameFramework
