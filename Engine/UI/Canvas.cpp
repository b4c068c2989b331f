/*
 * Registers a canvas with its node's parts from waking until destruction, and in the enabled list
 * only between `OnEnable` and `OnDisable`.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Scene/Node.h"
#include "Engine/UI/EnabledComponents.h"
#include "Engine/UI/UiParts.h"

namespace Engine {

void Canvas::FitToRoot() {
    Node& node = GetNode();
    // A nested canvas keeps its own placement; only a root is reset to full stretch.
    if (node.Parent() != nullptr) return;
    RectTransform& transform = node.Transform();
    transform.Stretch();
    transform.SetRotation(0);
    transform.SetScale({1, 1});
}

Canvas::~Canvas() {
    EnabledComponents<Canvas>::Remove(this);
    UiParts::Remove(*this);
}

void Canvas::Awake() {
    UiParts::Add(*this, &UiParts::canvases, this);
    FitToRoot();
}

void Canvas::OnEnable() {
    EnabledComponents<Canvas>::Add(this);
}

void Canvas::OnDisable() {
    EnabledComponents<Canvas>::Remove(this);
}

}  // namespace Engine
