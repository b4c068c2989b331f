/*
 * Registers the group with its node's parts from waking until destruction, enabled or not.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/UI/UiParts.h"

namespace Engine {

CanvasGroup::~CanvasGroup() {
    UiParts::Remove(*this);
}

void CanvasGroup::Awake() {
    UiParts::Add(*this, &UiParts::canvasGroups, this);
}

}  // namespace Engine
