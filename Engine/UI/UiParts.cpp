#include "Engine/UI/UiParts.h"

namespace Engine {

void UiParts::Remove(const Component& component) {
    if (!component.IsAttached()) return;
    Node& node = component.GetNode();
    auto* parts = static_cast<UiParts*>(node.Extension());
    if (parts == nullptr) return;
    // UI components derive from Component along single inheritance, so every pointer to one has the
    // same address whatever type it is seen as.
    parts->Forget(static_cast<const void*>(&component));
    if (parts->Empty()) node.SetExtension(nullptr);
}

void UiParts::Forget(const void* component) {
    auto eraseFrom = [&](auto& list) { list.Erase(component); };
    eraseFrom(graphics);
    eraseFrom(effects);
    eraseFrom(canvasGroups);
    eraseFrom(canvases);
    eraseFrom(layoutElements);
    eraseFrom(layoutGroups);
    eraseFrom(masks);
    eraseFrom(selectables);
}

bool UiParts::Empty() const {
    return graphics.empty() && effects.empty() && canvasGroups.empty() && canvases.empty() &&
           layoutElements.empty() && layoutGroups.empty() && masks.empty() && selectables.empty();
}

}  // namespace Engine
