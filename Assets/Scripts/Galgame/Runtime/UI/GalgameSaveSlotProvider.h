#pragma once

#include <cstdint>
#include <string>

#include "Engine/Render/Sprite.h"

namespace GalgameFramework {

// What the save and load screen asks of the story it is bound to. Slots are numbered from 0. The story
// controller offers these operations; the screen itself does no file work.
class GalgameSaveSlotProvider {
public:
    virtual ~GalgameSaveSlotProvider() = default;

    // Whether the slot holds a save.
    virtual bool HasSaveSlot(std::int32_t slot) const = 0;
    // One line describing the save in the slot (shown on an occupied card).
    virtual std::string GetSaveSlotSummary(std::int32_t slot) const = 0;
    // Whether the slot's save is to show as damaged: its card reads "存档损坏" and cannot load.
    virtual bool IsSaveSlotDamaged(std::int32_t) const { return false; }
    // The save's thumbnail picture, or null.
    virtual Engine::SpritePtr LoadSaveSlotThumbnail(std::int32_t slot) const = 0;
    // Writes the current story to the slot, then refreshes the screen (its RefreshSlots). Whether it was
    // written.
    virtual bool SaveToSlot(std::int32_t slot) = 0;
    // Why the last SaveToSlot failed, in a few words for the player; empty when it did not fail.
    virtual std::string LastSaveFailure() const { return {}; }
    // Loads the slot and continues the story from it. Whether a save was resumed.
    virtual bool LoadFromSlot(std::int32_t slot) = 0;
};

}  // namespace GalgameFramework
