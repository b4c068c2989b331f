#include "Galgame/Runtime/UI/GalgameBacklogDragArea.h"

#include <cmath>

#include "Galgame/Runtime/UI/GalgameBacklogView.h"

namespace GalgameFramework {

void GalgameBacklogDragArea::OnPointerDown(const Engine::PointerEvent& event) {
    Selectable::OnPointerDown(event);
    pressY = event.position.y;
    pressOffset = backlog ? backlog->ScrollOffset() : 0;
    dragged = false;
}

// The content follows the pointer: moving it up brings newer lines in from below.
void GalgameBacklogDragArea::OnDrag(const Engine::PointerEvent& event) {
    const float moved = event.position.y - pressY;
    if (!dragged && std::abs(moved) < DragThreshold) return;
    dragged = true;
    if (backlog) backlog->ScrollTo(pressOffset + moved);
}

void GalgameBacklogDragArea::OnPointerClick(const Engine::PointerEvent&) {
    if (!dragged && backlog) backlog->Scroll(1);
}

}  // namespace GalgameFramework
