#include "Galgame/Runtime/Save/GalgamePendingLoadRequest.h"

#include <algorithm>

namespace GalgameFramework {

void GalgamePendingLoadRequest::RequestLoadSlot(std::int32_t slot) {
    pendingSlot = std::max<std::int32_t>(slot, 0);
}

bool GalgamePendingLoadRequest::TryConsumeLoadSlot(std::int32_t& slot) {
    slot = pendingSlot;
    pendingSlot = -1;
    return slot >= 0;
}

}  // namespace GalgameFramework
