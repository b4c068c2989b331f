#pragma once

#include "Engine/Scene/Component.h"

namespace GalgameFramework {

class GalgameController;

// The full-screen page on which the player picks a numbered slot to save into or load from. It does no file
// work itself: it asks its bound story controller.
class GalgameSaveLoadView : public Engine::Component {
public:
    // Attaches to a story controller (or none) and prepares the page; leaves it hidden.
    void Bind(GalgameController* boundController);
    void OpenSave();
    void OpenLoad();
    void Hide();
    // Recomputes every slot card from the controller.
    void RefreshSlots();
};

}  // namespace GalgameFramework
