#pragma once

#include "Engine/Core/Signal.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

// A click target: `onClick` runs when the pointer is pressed and released on the button while it is
// interactable.
class Button : public Selectable {
public:
    Signal<> onClick;

    // Clicks the button as the player would: nothing while it is inactive or not interactable.
    void Click();

    void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace Engine
