/*
 * Builds one child node with an image and a button for each available hotspot and passes clicks on
 * to the caller's handler. `ShowHotspots` stores the handler, makes sure there is a root and
 * removes the old areas before it creates new ones; a click then goes through `Select` to the
 * stored handler. Clearing takes all children of the root, so the root must hold nothing else that
 * should outlive a change of hotspots.
 */
#include "Galgame/Runtime/UI/GalgameHotspotView.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/UI/GalgamePlainButtonTint.h"

namespace GalgameFramework {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void GalgameHotspotView::ShowHotspots(std::span<const NovelHotspot> hotspots,
                                      const GalgameRuntimeState* state, HotspotHandler onSelected,
                                      float buttonAlpha) {
    onHotspotSelected = std::move(onSelected);
    GetNode().SetActive(true);
    // Has to come before the next steps: `ClearHotspots` and `CreateHotspotButton` both return
    // without doing anything while `hotspotRoot` is unset.
    EnsureRoot();
    ClearHotspots();
    for (const NovelHotspot& hotspot : hotspots) {
        if (hotspot.IsAvailable(state)) CreateHotspotButton(hotspot, buttonAlpha);
    }
}

void GalgameHotspotView::Hide() {
    ClearHotspots();
    GetNode().SetActive(false);
}

Engine::Node* GalgameHotspotView::EnsureRoot() {
    if (hotspotRoot.Get() == nullptr) hotspotRoot = &GetNode();
    // Runs on each show, so the root's own placement is overwritten, even where it is the view's
    // own node.
    hotspotRoot->Transform().Stretch();
    return hotspotRoot.Get();
}

void GalgameHotspotView::CreateHotspotButton(const NovelHotspot& hotspot, float buttonAlpha) {
    Engine::Node* root = hotspotRoot.Get();
    if (root == nullptr) return;

    Engine::Node* node = Engine::Node::Create("Hotspot_" + hotspot.text, root);
    const float x = Clamp01(hotspot.x);
    const float y = Clamp01(hotspot.y);
    const float width = Clamp01(hotspot.width);
    const float height = Clamp01(hotspot.height);
    auto& transform = node->Transform();
    // The far edges are cut at 1 while the near ones stay. With x 0.8 and width 0.5 the sum is
    // 1.3, so the area spans 0.8 to 1.
    transform.SetAnchors({x, y}, {std::min(x + width, 1.0f), std::min(y + height, 1.0f)});
    transform.SetPivot({0.5f, 0.5f});  // the area turns about its own centre
    // With no offsets the rectangle is exactly its anchors, so it follows the root when that
    // changes size.
    transform.SetOffsets({0, 0}, {0, 0});
    transform.SetRotation(hotspot.rotationZ);

    auto* image = node->AddComponent<Engine::Image>();
    auto* button = node->AddComponent<Engine::Button>();
    Engine::SpritePtr sprite = LoadHotspotSprite(hotspot.spriteResourcePath);
    if (sprite != nullptr && IsArrowSprite(hotspot.spriteResourcePath)) {
        // The whole rectangle stays an invisible click area; the arrow is drawn smaller inside it.
        image->sprite = nullptr;
        image->preserveAspect = false;
        image->color = Engine::Color(1, 1, 1, 0);
        // A negative opacity means the hotspot sets none, and the arrow is then opaque; the
        // caller's `buttonAlpha` plays no part for arrows.
        const float arrowAlpha = hotspot.buttonAlpha >= 0 ? Clamp01(hotspot.buttonAlpha) : 1.0f;
        button->targetGraphic =
            CreateSpriteVisual(node, sprite, hotspot.preserveSpriteAspect, arrowAlpha, ArrowVisualScale);
    } else {
        // Also reached by an arrow path whose picture failed to load: it becomes a plain area with
        // the opacity of a hotspot without a picture.
        image->sprite = sprite;
        image->preserveAspect = sprite != nullptr && hotspot.preserveSpriteAspect;
        image->color = Engine::Color(1, 1, 1, ResolveAlpha(hotspot, buttonAlpha, sprite != nullptr));
    }
    image->raycastTarget = true;
    // Set before the calls below, because `ApplyHoverHighlight` switches to a colour tint when a
    // hover light is configured and this line would undo it.
    button->transition = Engine::SelectableTransition::None;
    if (sprite == nullptr)
        ApplyHoverHighlight(*button, *image);
    else
        GalgamePlainButtonTint::Apply(*button, plainButtonTint);

    // The handler is the one remembered when the click comes, and the view may be gone by then.
    Engine::Ref<GalgameHotspotView> view = this;
    button->onClick.RemoveAllListeners();
    // The hotspot is captured by value, since the caller's list need not live until the click.
    button->onClick.AddListener([view, hotspot] {
        if (GalgameHotspotView* alive = view.Get()) alive->Select(hotspot);
    });
}

void GalgameHotspotView::ApplyHoverHighlight(Engine::Button& button, Engine::Image& image) const {
    // Written as a negation so that NaN, like zero and negative values, leaves the button without
    // a light.
    if (!(hoverHighlightAlpha > 0)) return;
    // The tint carries the opacity: the area's own when idle (and when selected after a click), the light's
    // while hovered and a stronger one while pressed.
    const float idle = image.color.a;
    // Hovering never makes an area fainter than it is when idle. With idle 0.001 and a highlight
    // of 0.2, hover gives 0.2 and press 0.32; from a highlight of 0.625 upwards the pressed
    // opacity is capped at 1.
    const float lit = std::max(idle, std::min(hoverHighlightAlpha, 1.0f));
    // Image colour and tint multiply, so the image goes to full opacity or the idle opacity would
    // count twice. `idle` must be read before this line.
    image.color = Engine::Color::White;
    button.targetGraphic = &image;
    button.transition = Engine::SelectableTransition::ColorTint;
    button.colors.normalColor = Engine::Color(1, 1, 1, idle);
    button.colors.selectedColor = Engine::Color(1, 1, 1, idle);
    button.colors.highlightedColor = Engine::Color(1, 1, 1, lit);
    button.colors.pressedColor = Engine::Color(1, 1, 1, std::min(lit * 1.6f, 1.0f));
    button.colors.colorMultiplier = 1;
}

void GalgameHotspotView::ClearHotspots() {
    Engine::Node* root = hotspotRoot.Get();
    if (root == nullptr) return;
    for (Engine::Node* child : root->Children()) {
        // Destruction waits for the end of the frame; until then the old areas must take no clicks.
        child->SetActive(false);
        Engine::Destroy(child);
    }
}

void GalgameHotspotView::Select(const NovelHotspot& hotspot) const {
    // The handler hides this view or shows other hotspots while it runs, replacing `onHotspotSelected` and
    // destroying the clicked area: call a copy, with a copy of the hotspot.
    HotspotHandler handler = onHotspotSelected;
    const NovelHotspot chosen = hotspot;
    if (handler) handler(chosen);
}

bool GalgameHotspotView::IsArrowSprite(std::string_view resourcePath) {
    if (Engine::IsNullOrWhiteSpace(resourcePath)) return false;
    return Engine::ToLowerAscii(resourcePath).find("arrow") != std::string::npos;
}

float GalgameHotspotView::ResolveAlpha(const NovelHotspot& hotspot, float defaultAlpha, bool hasSprite) {
    // Zero counts as set, so a picture with opacity 0 is drawn invisible, while one with -1 is
    // drawn at 1.
    if (hotspot.buttonAlpha >= 0) return Clamp01(hotspot.buttonAlpha);
    if (hasSprite) return 1;
    return Clamp01(defaultAlpha);
}

Engine::SpritePtr GalgameHotspotView::LoadHotspotSprite(std::string_view resourcePath) {
    if (Engine::IsNullOrWhiteSpace(resourcePath)) return nullptr;
    std::string path = Engine::Trim(resourcePath);
    // Each extension is removed wherever it occurs in the path, not just at the end. "door.png" is
    // loaded as "door", and the warning below shows that shortened path.
    for (std::string_view extension : {".png", ".jpg", ".jpeg"})
        path = Engine::ReplaceAll(path, extension, "");
    Engine::SpritePtr sprite = Engine::ResourceStore::Current().LoadSprite(path);
    if (sprite == nullptr)
        Engine::Log::Warning(Engine::Format("Missing hotspot sprite Resources/{0}.", path));
    return sprite;
}

Engine::Image* GalgameHotspotView::CreateSpriteVisual(Engine::Node* parent, Engine::SpritePtr sprite,
                                                      bool preserveAspect, float alpha, float scale) {
    if (parent == nullptr) return nullptr;
    // The inset is the margin on each side: scale 0.7 gives 0.15, so the anchors run from 0.15 to
    // 0.85. A scale of 1 or more fills the parent, and a negative one shrinks the visual to a
    // point at the centre.
    const float inset = Clamp01(scale < 0 ? 0.5f : (1 - std::min(scale, 1.0f)) / 2);
    Engine::Node* node = Engine::Node::Create("HotspotVisual", parent);
    auto& transform = node->Transform();
    transform.SetAnchors({inset, inset}, {1 - inset, 1 - inset});
    transform.SetOffsets({0, 0}, {0, 0});
    auto* image = node->AddComponent<Engine::Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = preserveAspect;
    image->color = Engine::Color(1, 1, 1, Clamp01(alpha));
    // Clicks on the picture have to reach the parent's full click area.
    image->raycastTarget = false;
    return image;
}

}  // namespace GalgameFramework
