#pragma once

namespace GalgameFramework {

// What the quick menu asks of the story it is bound to. The story controller offers these three.
class GalgameQuickMenuActions {
public:
    virtual ~GalgameQuickMenuActions() = default;

    virtual void OpenSaveMenu() = 0;
    virtual void OpenLoadMenu() = 0;
    virtual void RestartStory() = 0;
};

}  // namespace GalgameFramework
