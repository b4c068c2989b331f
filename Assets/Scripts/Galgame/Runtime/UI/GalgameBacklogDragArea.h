#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/UI/Selectable.h"

namespace GalgameFramework {

class GalgameBacklogView;

// The backlog's page under its rows: pressing, moving and releasing on it scrolls the backlog with the
// pointer; a press and release that did not move is a click, which scrolls one line as an advance would.
// The "回到这里" buttons lie above it and keep their own presses.
class GalgameBacklogDragArea : public Engine::Selectable {
public:
    // Moves shorter than this (canvas units) leave a press a click.
    static constexpr float DragThreshold = 8;

    Engine::Ref<GalgameBacklogView> backlog;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    float pressY = 0;
    float pressOffset = 0;
    bool dragged = false;
};

}  // namespace GalgameFramework
