/*
 * Keeps at most one pending load in two static fields, which outlive the scene that set them; a
 * later request replaces an earlier one.
 */
#include "Galgame/Runtime/Save/GalgamePendingLoadRequest.h"

#include <algorithm>
#include <utility>

#include "Galgame/Runtime/Save/GalgameSaveService.h"

namespace GalgameFramework {

void GalgamePendingLoadRequest::RequestLoadSlot(std::int32_t slot) {
    pendingSlot = std::max<std::int32_t>(slot, 0);
    pendingNamedSlot = false;
}

void GalgamePendingLoadRequest::RequestLoadNamedSlot(std::int32_t slot) {
    if (slot != GalgameSaveService::QuickSlot && slot != GalgameSaveService::AutoSlot) {
        RequestLoadSlot(slot);
        return;
    }
    pendingSlot = slot;
    pendingNamedSlot = true;
}

bool GalgamePendingLoadRequest::TryConsumeLoadSlot(std::int32_t& slot) {
    slot = pendingSlot;
    // Named slots are negative, so the sign alone cannot mark them as pending. With QuickSlot (-1)
    // requested, `slot` equals the cleared value, yet the flag makes the result true.
    const bool named = std::exchange(pendingNamedSlot, false);
    pendingSlot = -1;
    return named || slot >= 0;
}

}  // namespace GalgameFramework
