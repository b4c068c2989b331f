#pragma once

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace GalgameFramework {

class GalgameHotspotView;
class GalgameCollectionView;
class GalgameOpeningAnimationView;
class GalgameSaveLoadView;
class GalgameSaveSlotProvider;

// Gives the story screen the pieces a scene may lack: the transparent modal input blocker, the hotspot view,
// the collection panel, the opening animation view and the save and load screen. Each operation returns the
// piece it was given when there is one, else (for the views) one found in the open scene, else one built
// under the scene's canvas with fixed names, sizes, colours and texts; null when none can be had. Keeps no
// state: what it builds belongs to the UI tree.
class GalgameRuntimeUiFactory {
public:
    // The full-screen "ModalInputBlocker" image under `preferredParent` (else the canvas): the direct child
    // of that name when it has one, else a new one. Transparent, not hit-testable and switched off either
    // way.
    static Engine::Image* EnsureModalInputBlocker(Engine::Image* current, Engine::Node* preferredParent);
    // "Hotspots": stretched over the canvas, switched off.
    static GalgameHotspotView* EnsureHotspotView(GalgameHotspotView* current);
    // "CollectionPanel": last on the canvas; the panel places itself.
    static GalgameCollectionView* EnsureCollectionView(GalgameCollectionView* current);
    // "OpeningAnimation": stretched over the canvas, switched off.
    static GalgameOpeningAnimationView* EnsureOpeningAnimationView(GalgameOpeningAnimationView* current);
    // "SaveLoadPanel" with its title, hint, close button and five slot cards, bound to `controller` (none for
    // the title screen) and hidden. Looks in the scene for no existing screen: callers do that themselves.
    static GalgameSaveLoadView* EnsureSaveLoadView(GalgameSaveLoadView* current,
                                                   GalgameSaveSlotProvider* controller);
    // The node of the first active canvas of the open scene, or null.
    static Engine::Node* FindCanvasTransform();
};

}  // namespace GalgameFramework
