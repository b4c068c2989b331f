#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/ComponentOperations.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Galgame/Runtime/Data/GalgameCollectionItem.h"

namespace GalgameFramework {

class GalgameRuntimeState;

// The collection panel of the story screen: a strip hanging at the right edge of its parent, showing the
// closed picture (a narrow tab) or the open one (a wider shelf), with an invisible toggle button over the
// tab. While open it shows the icons of the unlocked items. Clicking an icon selects the item, after a
// yes/no question when the item asks one; the story controller then applies the item's click fields and
// may show its detail picture over the whole screen, which a click anywhere closes.
//
// The nodes it lacks are built by GalgameCollectionUiBuilder (the panel's own) and by the view itself (the
// detail picture and the question, beside the panel under its parent).
class GalgameCollectionView : public Engine::Component {
public:
    static constexpr std::string_view ChoiceButtonSpritePath = "Galgame/UI/choice_button";

    Engine::Ref<Engine::Node> panelRoot;
    Engine::Ref<Engine::Image> panelImage;
    Engine::Ref<Engine::Node> itemRoot;
    Engine::Ref<Engine::Button> toggleButton;
    Engine::Ref<Engine::Node> detailRoot;
    Engine::Ref<Engine::Image> detailImage;
    Engine::Ref<Engine::Button> detailDismissButton;
    Engine::Ref<Engine::Node> confirmRoot;
    Engine::Ref<Engine::Text> confirmText;
    Engine::Ref<Engine::Button> confirmYesButton;
    Engine::Ref<Engine::Button> confirmNoButton;
    // The icon nodes made by the last refresh.
    std::vector<Engine::Ref<Engine::Node>> itemObjects;

    // Raised when a selection counts: at once for an item without a question, after "yes" for one with.
    // The item stays valid while the handler runs.
    Engine::Signal<const GalgameCollectionItem&> ItemSelected;

    // Keeps the config (null: the default panel with no items), loads the panel pictures, takes the
    // config's starting state and sets up the panel. Icons appear with the next Refresh.
    void Initialize(std::shared_ptr<const GalgameCollectionConfig> collectionConfig);
    // Hover and press tints for the yes/no buttons of an item's question; none: they show no state.
    std::optional<Engine::ColorBlock> plainButtonTint;

    // Rebuilds the icons of the items unlocked in `state` (null: no story running) while the panel is
    // open. The state is kept for the toggle button's own refreshes.
    void Refresh(std::shared_ptr<const GalgameRuntimeState> state);

    // Shows the item's detail picture over the screen; nothing for an item without one.
    void ShowItemDetail(const GalgameCollectionItem* item);

    // Moves the panel last among its siblings, then an open detail picture, then an open question, so the
    // question lies over the detail and both over the panel.
    void BringToFront();

    void ToggleOpen();
    void HideItemDetail();
    void HandleConfirmYes();
    void HideConfirm();

    bool IsOpen() const { return isOpen; }
    // The item waiting for the answer to its question; null when no question is asked.
    const GalgameCollectionItem* PendingConfirmItem() const { return pendingConfirmItem.get(); }
    // The config in use; a default one when none was given.
    const GalgameCollectionConfig& Config();

    static constexpr auto Fields() {
        using V = GalgameCollectionView;
        return std::tuple{Engine::Field("panelRoot", &V::panelRoot),
                          Engine::Field("panelImage", &V::panelImage),
                          Engine::Field("itemRoot", &V::itemRoot),
                          Engine::Field("toggleButton", &V::toggleButton),
                          Engine::Field("detailRoot", &V::detailRoot),
                          Engine::Field("detailImage", &V::detailImage),
                          Engine::Field("detailDismissButton", &V::detailDismissButton),
                          Engine::Field("confirmRoot", &V::confirmRoot),
                          Engine::Field("confirmText", &V::confirmText),
                          Engine::Field("confirmYesButton", &V::confirmYesButton),
                          Engine::Field("confirmNoButton", &V::confirmNoButton)};
    }

    static constexpr auto Operations() {
        using V = GalgameCollectionView;
        return std::tuple{Engine::Operation("ToggleOpen", &V::ToggleOpen),
                          Engine::Operation("HideItemDetail", &V::HideItemDetail),
                          Engine::Operation("HandleConfirmYes", &V::HandleConfirmYes),
                          Engine::Operation("HideConfirm", &V::HideConfirm),
                          Engine::Operation("BringToFront", &V::BringToFront)};
    }

private:
    friend class GalgameCollectionUiBuilder;

    // An item of the current config, sharing the config's lifetime so a click that arrives after a new
    // config was set still reads a live record.
    using ItemPtr = std::shared_ptr<const GalgameCollectionItem>;

    void HandleItemSelected(const ItemPtr& item);
    void EnsureView();
    void ApplyPanelState();
    void EnsureDetailView();
    void ShowConfirm(const ItemPtr& item);
    void EnsureConfirmView();
    Engine::Button* CreateConfirmButton(Engine::Node* parent, std::string_view name, Engine::Vector2 position,
                                        void (GalgameCollectionView::*clickAction)());
    static void SetConfirmButtonText(Engine::Button* button, std::string_view text);
    void ClearItems();
    // The node the detail picture and the question are built under: the panel's parent, else the view's
    // parent, else the view's own node.
    Engine::Node* OverlayParent() const;

    std::shared_ptr<const GalgameCollectionConfig> config;
    std::shared_ptr<const GalgameRuntimeState> lastState;
    Engine::SpritePtr closedPanelSprite;
    Engine::SpritePtr openPanelSprite;
    Engine::SpritePtr choiceButtonSprite;
    bool choiceButtonSpriteLoaded = false;
    ItemPtr pendingConfirmItem;
    bool isOpen = false;
};

}  // namespace GalgameFramework
