/*
 * Repairs one entry after loading; if the id is blank too, the name stays blank.
 */
#include "Galgame/Runtime/Data/GalgameHotspotPresentationEntry.h"

#include "Engine/Core/Text.h"

namespace GalgameFramework {

void GalgameHotspotPresentationEntry::ApplyDefaults() {
    if (Engine::IsNullOrWhiteSpace(displayName)) displayName = id;
}

}  // namespace GalgameFramework
