#pragma once

namespace GalgameFramework {

// The entries of the story menu, in the order it lists them.
enum class GalgameStoryMenuEntry { Continue, Save, Load, Backlog, Settings, ReturnToTitle, QuitGame };

}  // namespace GalgameFramework
