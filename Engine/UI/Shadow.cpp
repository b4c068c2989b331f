/*
 * Lists the effect in UiParts from Awake until destruction; an Outline enters as a Shadow.
 */
#include "Engine/UI/Shadow.h"

#include "Engine/UI/UiParts.h"

namespace Engine {

Shadow::~Shadow() {
    UiParts::Remove(*this);
}

void Shadow::Awake() {
    UiParts::Add(*this, &UiParts::effects, static_cast<Shadow*>(this));
}

}  // namespace Engine
