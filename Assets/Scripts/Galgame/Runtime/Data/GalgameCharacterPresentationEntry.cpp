/*
 * Builds a character entry in code and repairs one in place; creation stores its arguments
 * unchanged, so a blank focus position stays blank until ApplyDefaults runs.
 */
#include "Galgame/Runtime/Data/GalgameCharacterPresentationEntry.h"

#include <utility>

#include "Engine/Core/Text.h"

namespace GalgameFramework {

GalgameCharacterPresentationEntry GalgameCharacterPresentationEntry::Create(
    std::string actor, std::string defaultPortraitKey, bool showOnStage, std::string focusStagePosition,
    std::vector<std::string> speakerAliases) {
    // Stage layouts stay empty and the dialogue portrait unset, so an entry made here has no
    // layouts of its own.
    GalgameCharacterPresentationEntry entry;
    entry.actor = std::move(actor);
    entry.defaultPortraitKey = std::move(defaultPortraitKey);
    entry.showOnStage = showOnStage;
    entry.focusStagePosition = std::move(focusStagePosition);
    entry.speakerAliases = std::move(speakerAliases);
    return entry;
}

void GalgameCharacterPresentationEntry::ApplyDefaults() {
    // A list read as null is already empty here.
    if (Engine::IsNullOrWhiteSpace(focusStagePosition)) focusStagePosition = "center";
}

}  // namespace GalgameFramework
