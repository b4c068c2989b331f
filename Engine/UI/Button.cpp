/*
 * Turns a click into `onClick`, provided the button is active, enabled and interactable.
 */
#include "Engine/UI/Button.h"

namespace Engine {

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
