/*
 * Lists a layout element among its node's UiParts from Awake until destruction.
 */
#include "Engine/UI/LayoutElement.h"

#include "Engine/UI/UiParts.h"

namespace Engine {

LayoutElement::~LayoutElement() {
    UiParts::Remove(*this);
}

void LayoutElement::Awake() {
    UiParts::Add(*this, &UiParts::layoutElements, this);
}

}  // namespace Engine
