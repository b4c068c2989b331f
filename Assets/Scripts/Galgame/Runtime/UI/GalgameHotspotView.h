#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Selectable.h"
#include "Galgame/Runtime/Core/NovelHotspot.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace GalgameFramework {

class GalgameRuntimeState;

// The hotspots of a hotspot command as click areas over the stage. Each area is a rectangle in fractions of
// the hotspot area (from its bottom-left corner), turned about its centre and optionally showing a picture;
// an arrow picture is drawn smaller inside an invisible click area. A click hands the hotspot to the handler
// of the last `ShowHotspots`; the view does not hide itself.
class GalgameHotspotView : public Engine::Component {
public:
    using HotspotHandler = std::function<void(const NovelHotspot&)>;

    // Share of the click area an arrow picture covers, in each direction.
    static constexpr float ArrowVisualScale = 0.7f;
    // Opacity of hotspots without a picture when the caller names none: all but invisible, still clickable.
    static constexpr float DefaultButtonAlpha = 0.001f;

    // The area hotspots are placed in; unset: the view's own node.
    Engine::Ref<Engine::Node> hotspotRoot;
    // Opacity of the white light over a hotspot without a picture while the pointer is over it; 0: none.
    float hoverHighlightAlpha = 0;
    // Hover and press tints for hotspots with a picture; none: they show no state.
    std::optional<Engine::ColorBlock> plainButtonTint;

    // Replaces the click areas by one per available hotspot, in list order, and remembers `onSelected` for
    // the clicks. `buttonAlpha` is the opacity of hotspots that have no picture and set no opacity of their
    // own. With no `state` a hotspot with a condition is unavailable.
    void ShowHotspots(std::span<const NovelHotspot> hotspots, const GalgameRuntimeState* state,
                      HotspotHandler onSelected, float buttonAlpha = DefaultButtonAlpha);
    // Removes the click areas and deactivates the view's node; safe when already hidden.
    void Hide();

    // True for a path that is not blank and contains "arrow" in any letter case.
    static bool IsArrowSprite(std::string_view resourcePath);
    // The hotspot's own opacity (clamped to 0..1) when it sets one; else 1 with a picture, else
    // `defaultAlpha`.
    static float ResolveAlpha(const NovelHotspot& hotspot, float defaultAlpha, bool hasSprite);
    // The picture at the path without blanks around it and without ".png", ".jpg" and ".jpeg"; a blank path
    // gives none quietly, a missing picture gives none with a warning.
    static Engine::SpritePtr LoadHotspotSprite(std::string_view resourcePath);
    // A "HotspotVisual" image under `parent` covering the middle `scale` of it in each direction, showing
    // `sprite` at `alpha`, not hit-testable. Null without a parent.
    static Engine::Image* CreateSpriteVisual(Engine::Node* parent, Engine::SpritePtr sprite,
                                             bool preserveAspect, float alpha, float scale);

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("hotspotRoot", &GalgameHotspotView::hotspotRoot)};
    }

private:
    Engine::Node* EnsureRoot();
    void CreateHotspotButton(const NovelHotspot& hotspot, float buttonAlpha);
    void ApplyHoverHighlight(Engine::Button& button, Engine::Image& image) const;
    void ClearHotspots();
    void Select(const NovelHotspot& hotspot) const;

    HotspotHandler onHotspotSelected;
};

}  // namespace GalgameFramework
