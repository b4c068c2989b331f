/*
 * Lists a graphic among its node's UI parts from waking until destruction.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/UI/UiParts.h"

namespace Engine {

Graphic::~Graphic() {
    UiParts::Remove(*this);
}

void Graphic::Awake() {
    UiParts::Add(*this, &UiParts::graphics, static_cast<Graphic*>(this));
}

}  // namespace Engine
