#pragma once

#include <cstdint>

namespace GalgameFramework {

// Carries a save slot from the title screen into the story scene, across the scene load. The story
// controller consumes it when it starts; a request is consumed once, whether or not it is used.
class GalgamePendingLoadRequest {
public:
    // Asks the next story controller to resume `slot` (negative slots become 0).
    static void RequestLoadSlot(std::int32_t slot);

    // Asks the next story controller to resume the quick or the auto slot (their negative numbers,
    // GalgameSaveService::QuickSlot and AutoSlot); any other slot as RequestLoadSlot.
    static void RequestLoadNamedSlot(std::int32_t slot);

    // Hands out the pending slot and clears it; true when a slot was pending.
    static bool TryConsumeLoadSlot(std::int32_t& slot);

private:
    static inline std::int32_t pendingSlot = -1;  // -1: no load pending, unless a named slot is
    static inline bool pendingNamedSlot = false;
};

}  // namespace GalgameFramework
