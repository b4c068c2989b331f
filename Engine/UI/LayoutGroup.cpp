/*
 * Keeps a layout group among its node's parts from Awake to destruction, and in the enabled list
 * from OnEnable to OnDisable.
 */
#include "Engine/UI/LayoutGroup.h"

#include "Engine/UI/EnabledComponents.h"
#include "Engine/UI/UiParts.h"

namespace Engine {

LayoutGroup::~LayoutGroup() {
    // Removed here as well, so the list keeps no pointer to a destroyed group.
    EnabledComponents<LayoutGroup>::Remove(this);
    UiParts::Remove(*this);
}

void LayoutGroup::Awake() {
    UiParts::Add(*this, &UiParts::layoutGroups, this);
}

void LayoutGroup::OnEnable() {
    EnabledComponents<LayoutGroup>::Add(this);
}

void LayoutGroup::OnDisable() {
    EnabledComponents<LayoutGroup>::Remove(this);
}

}  // namespace Engine
