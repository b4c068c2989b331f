#pragma once

namespace GalgameFramework {

// What the player asks of the story screen, whatever input asked it. Each open page reads the actions its
// own way (the backlog scrolls on Advance and closes on StoryMenu).
enum class GalgameStoryAction {
    Advance,
    Backlog,
    StoryMenu,
    HideOverlays,
    SkipHoldStart,
    SkipHoldEnd,
    SkipToggle,
    AutoToggle,
    QuickSave,
    QuickLoad,
    ScrollUp,
    ScrollDown,
    // Developer mode only: reload the script and configs in place; show or hide the developer overlay.
    DeveloperReload,
    DeveloperOverlay,
};

}  // namespace GalgameFramework
