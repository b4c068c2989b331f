#pragma once

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace GalgameFramework {

class GalgameController;
class GalgameHotspotView;
class GalgameCollectionView;
class GalgameOpeningAnimationView;
class GalgameSaveLoadView;

// Gives the story screen the pieces a scene may lack. Each operation returns the piece it was given when
// there is one, else one found in the open scene, else one built under the scene's canvas; null when none
// can be had.
class GalgameRuntimeUiFactory {
public:
    static Engine::Image* EnsureModalInputBlocker(Engine::Image* current, Engine::Node* preferredParent);
    static GalgameHotspotView* EnsureHotspotView(GalgameHotspotView* current);
    static GalgameCollectionView* EnsureCollectionView(GalgameCollectionView* current);
    static GalgameOpeningAnimationView* EnsureOpeningAnimationView(GalgameOpeningAnimationView* current);
    static GalgameSaveLoadView* EnsureSaveLoadView(GalgameSaveLoadView* current, GalgameController* controller);
    // The node of the first active canvas of the open scene, or null.
    static Engine::Node* FindCanvasTransform();
};

}  // namespace GalgameFramework
