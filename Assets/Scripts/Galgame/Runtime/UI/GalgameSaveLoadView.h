#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/ComponentOperations.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace GalgameFramework {

class GalgameSaveSlotProvider;

// The full-screen page on which the player picks a numbered slot to save the story into or to load it from.
// Opened for saving, every card can be clicked and an occupied slot is overwritten; opened for loading, only
// occupied slots can. Card i is save slot i and is shown to the player as number i + 1. The page does no file
// work: it asks the story it is bound to (GalgameSaveSlotProvider) whether a slot holds a save, for the
// summary and thumbnail, and to save or load.
//
// The title screen reuses the page for loading with no story bound: it relabels and rewires the cards
// itself through `slotButtons`, `slotTexts` and `slotThumbnailImages` and the static helpers below.
class GalgameSaveLoadView : public Engine::Component {
public:
    static constexpr std::string_view DefaultBackgroundResourcePath = "Galgame/UI/save_screen";
    // Buttons under the page whose node names begin with this are its slot cards (when none are set).
    static constexpr std::string_view SlotButtonNamePrefix = "SaveSlot";
    static constexpr std::string_view ThumbnailNodeName = "Thumbnail";

    static constexpr Engine::Color SlotButtonColor{1, 0.92f, 0.78f, 0.08f};
    static constexpr Engine::Color EmptyThumbnailColor{1, 0.96f, 0.86f, 0.16f};
    static constexpr Engine::Color FilledThumbnailColor{1, 1, 1, 1};
    static constexpr Engine::Color SlotTextColor{0.36f, 0.2f, 0.14f, 1};
    static constexpr float SlotTextFontSize = 14;
    static constexpr float SlotTextMinFontSize = 9;

    static constexpr std::string_view SaveTitle = "保存进度";
    static constexpr std::string_view SaveHint = "选择一个栏位写入当前剧情进度";
    static constexpr std::string_view LoadTitle = "读取进度";
    static constexpr std::string_view LoadHint = "选择已有栏位继续剧情";
    static constexpr std::string_view EmptySlotSummary = "空存档";
    static constexpr std::string_view OverwriteHint = "点击覆盖";
    static constexpr std::string_view SaveHintEmpty = "点击保存";
    static constexpr std::string_view LoadHintOccupied = "点击读取";
    static constexpr std::string_view LoadHintEmpty = "不可读取";

    // The node shown and hidden; the view's own node when unset.
    Engine::Ref<Engine::Node> root;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> hintText;
    Engine::Ref<Engine::Button> closeButton;
    // The slot cards; index i is save slot i. The two lists below run alongside.
    std::vector<Engine::Ref<Engine::Button>> slotButtons;
    std::vector<Engine::Ref<Engine::Image>> slotThumbnailImages;
    std::vector<Engine::Ref<Engine::Text>> slotTexts;
    // Cards for slots that are not numbered (the quick and auto slots), shown after the numbered cards on the
    // load page only; each names its slot and caption. Empty when the page has none.
    struct NamedSlotCard {
        std::int32_t slot = 0;
        std::string caption;
        Engine::Ref<Engine::Button> button;
    };
    std::vector<NamedSlotCard> namedSlotCards;
    // Saving over an occupied slot asks first: a click on an occupied card calls `askOverwrite` with the
    // slot and the overwrite to run once the player agrees. Without `askOverwrite` the slot is overwritten.
    bool askBeforeOverwrite = false;
    std::function<void(std::int32_t slot, std::function<void()> overwrite)> askOverwrite;
    std::string backgroundResourcePath{DefaultBackgroundResourcePath};

    // Attaches to a story (or none) and prepares the page: background picture, slot cards found when none
    // are set, their thumbnails and labels found or made and styled, the buttons wired. Leaves it hidden.
    void Bind(GalgameSaveSlotProvider* boundController);
    // Shows the page over the whole story screen, for saving or for loading.
    void OpenSave();
    void OpenLoad();
    void Hide();
    // Recomputes every card from the bound story.
    void RefreshSlots();

    // The bound story; null when none is bound or it has been destroyed.
    GalgameSaveSlotProvider* Controller() const;
    bool IsSaveMode() const { return saveMode; }
    // Whether the page's root node is switched on.
    bool IsShown() const;

    // The three lines of a card: "存档 {slot + 1}", the summary, and what a click does.
    static std::string FormatSlotLabel(std::int32_t slot, std::string_view summary,
                                       std::string_view actionHint);
    // Shows `sprite` on a card's thumbnail in full colour, keeping its aspect; without one, the faint empty
    // tint. Nothing without a thumbnail.
    static void ApplyThumbnail(Engine::Image* thumbnail, Engine::SpritePtr sprite);
    // The card's direct child "Thumbnail" when it has an image, else a new one; placed over the upper part of
    // the card, not hit-testable, in the empty tint.
    static Engine::Image* FindOrCreateThumbnail(Engine::Node& card);
    static void PositionThumbnail(Engine::RectTransform& rect);
    // Places a card's label over the lower third of the card and gives it the card's text looks.
    static void PositionSlotText(Engine::Text& text);

    static constexpr auto Fields() {
        using V = GalgameSaveLoadView;
        return std::tuple{Engine::Field("root", &V::root),
                          Engine::Field("backgroundImage", &V::backgroundImage),
                          Engine::Field("titleText", &V::titleText),
                          Engine::Field("hintText", &V::hintText),
                          Engine::Field("closeButton", &V::closeButton),
                          Engine::Field("slotButtons", &V::slotButtons),
                          Engine::Field("slotThumbnailImages", &V::slotThumbnailImages),
                          Engine::Field("slotTexts", &V::slotTexts),
                          Engine::Field("backgroundResourcePath", &V::backgroundResourcePath)};
    }

    static constexpr auto Operations() {
        using V = GalgameSaveLoadView;
        return std::tuple{Engine::Operation("OpenSave", &V::OpenSave),
                          Engine::Operation("OpenLoad", &V::OpenLoad), Engine::Operation("Hide", &V::Hide),
                          Engine::Operation("RefreshSlots", &V::RefreshSlots)};
    }

private:
    Engine::Node& Root();
    void Show(std::string_view title, std::string_view hint);
    void LoadBackground();
    void BindButtons();
    void RefreshNamedSlotCards();
    void EnsureSlotButtonReferences();
    void EnsureSlotVisuals();
    void HandleSlotClicked(std::int32_t slot);
    void SetSlotThumbnail(std::size_t slot, Engine::SpritePtr sprite);

    GalgameSaveSlotProvider* controller = nullptr;
    // The bound story's life when it lives in the object tree, so a destroyed story is never called.
    std::shared_ptr<const Engine::LifeToken> controllerLife;
    bool saveMode = false;
};

}  // namespace GalgameFramework
