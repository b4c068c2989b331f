/*
 * Lists the mask in its node's UiParts from Awake until destruction.
 */
#include "Engine/UI/RectMask.h"

#include "Engine/UI/UiParts.h"

namespace Engine {

RectMask::~RectMask() {
    UiParts::Remove(*this);
}

void RectMask::Awake() {
    UiParts::Add(*this, &UiParts::masks, this);
}

}  // namespace Engine
