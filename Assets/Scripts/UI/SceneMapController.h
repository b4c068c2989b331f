#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/ComponentOperations.h"
#include "Engine/Scene/Node.h"
#include "Galgame/Runtime/UI/GalgameFontRole.h"

namespace Engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace Engine

namespace UI {

// The map scene's behaviour. The scene holds the map picture and its buttons; this component, bound to
// them, opens the four full-screen popups (clues, collection, memory journal, phone), lets the player add
// the three collectibles of the map to the collection through a yes/no dialog, and shows a collected item's
// detail popup from its slot. Every popup is a picture whose drawn content fills one rectangle of the
// 1920 × 1080 reference screen; a click outside that rectangle closes it.
//
// The popup layer is built in code when the component wakes, under the first active canvas of the scene.
// The collection lives in memory only and is empty again whenever the scene is loaded.
class SceneMapController : public Engine::Component {
public:
    enum class CollectibleType : std::int32_t { Rabbit1 = 0, Rabbit2 = 1, KeyChain = 2 };

    // A school chapter of the memory journal: its click area and its label.
    struct ChapterEntryView {
        Engine::Ref<Engine::Button> button;
        Engine::Ref<Engine::Text> text;
    };

    static constexpr int ReferenceWidth = 1920;
    static constexpr int ReferenceHeight = 1080;
    static constexpr std::string_view CluesPopupPath = "Galgame/UI/Decryption/clues_popup";
    static constexpr std::string_view CollectionPopupPath = "Galgame/UI/Decryption/collection_popup";
    static constexpr std::string_view MemoryPopupPath = "Galgame/UI/Decryption/memory_popup";
    static constexpr std::string_view PhonePopupPath = "Galgame/UI/Decryption/phone_popup";
    static constexpr std::string_view Rabbit1IconPath = "Galgame/UI/Decryption/collection_rabbit1";
    static constexpr std::string_view Rabbit2IconPath = "Galgame/UI/Decryption/collection_rabbit2";
    static constexpr std::string_view KeyChainIconPath = "Galgame/UI/Decryption/collection_keychain";
    static constexpr std::string_view Rabbit1DetailPopupPath = "Galgame/UI/Decryption/detail_rabbit1_popup";
    static constexpr std::string_view Rabbit2DetailPopupPath = "Galgame/UI/Decryption/detail_rabbit2_popup";
    static constexpr std::string_view KeyChainDetailPopupPath = "Galgame/UI/Decryption/detail_keychain_popup";
    // The scene the back button returns to.
    static constexpr std::string_view TitleSceneName = "Cover";

    static constexpr std::size_t CollectionSlotCount = 3;

    // Screen rectangles, normalised (x, y, width, height as fractions of the screen from its bottom-left).
    static const Engine::Rect CluesContentRect;
    static const Engine::Rect CollectionContentRect;
    static const Engine::Rect CollectionPlusRect;
    static const Engine::Rect CollectibleDetailContentRect;
    static const Engine::Rect MemoryContentRect;
    static const Engine::Rect PhoneContentRect;
    static const std::array<Engine::Rect, CollectionSlotCount> CollectionSlotRects;
    static const Engine::Rect ConfirmDialogRect;

    // The memory journal: a block of text turned about its centre over the journal page.
    static constexpr float MemoryTextBlockRotation = 8;
    static constexpr float MemoryHeaderFontSize = 22;
    static constexpr float MemoryChapterFontSize = 19;
    static constexpr float MemoryFamilyChapterFontSize = 18;
    static constexpr Engine::Color MemoryChapterUnlockedColor{0.16f, 0.16f, 0.16f, 1};
    static constexpr Engine::Color MemoryChapterLockedColor{0.54f, 0.54f, 0.54f, 0.92f};
    static constexpr Engine::Color MemoryHeaderColor{0.12f, 0.12f, 0.12f, 1};
    static constexpr Engine::Color MemoryFamilyColor{0.6f, 0.6f, 0.6f, 0.64f};
    static const std::vector<std::string> SchoolChapterLabels;
    static const std::vector<std::string> FamilyChapterLabels;
    static const std::vector<Engine::Rect> MemorySchoolChapterRects;
    static const std::vector<Engine::Rect> MemoryFamilyChapterRects;
    static const Engine::Rect MemoryTextContainerRect;
    static const Engine::Rect MemorySchoolPartOneHeaderRect;
    static const Engine::Rect MemorySchoolPartTwoHeaderRect;
    static const Engine::Rect MemoryFamilyHeaderRect;

    // How many school chapters are unlocked (the first ones of the list); set in the scene.
    std::int32_t initialUnlockedSchoolChapterCount = 2;

    // Operations bound to the map's buttons.
    void OpenClues();
    void OpenCollections();
    void OpenMemory();
    void OpenChat();
    void OnRabbit1Hotspot();
    void OnRabbit2Hotspot();
    void OnKeyChainHotspot();
    void OnSchoolChapter1Clicked();
    void OnSchoolChapter2Clicked();
    void OnSchoolChapter3Clicked();
    void OnSchoolChapter4Clicked();
    void OnSchoolChapter5Clicked();
    void OnSchoolChapter6Clicked();
    void OnSchoolChapter7Clicked();
    // Loads the title scene.
    void ReturnToTitle();

    // What the player sees and has collected, for the tests and the headless driver.
    bool IsCollectionAddModeActive() const { return collectionAddModeActive; }
    std::optional<CollectibleType> PendingConfirmation() const { return pendingConfirmationCollectible; }
    const std::vector<CollectibleType>& CollectedItems() const { return collectedItemOrder; }
    std::optional<CollectibleType> SlotCollectible(std::size_t slotIndex) const;
    std::int32_t UnlockedSchoolChapterCount() const { return unlockedSchoolChapterCount; }
    Engine::Node* PopupRoot() const { return popupRoot.Get(); }
    const std::vector<ChapterEntryView>& SchoolChapterEntries() const { return schoolChapterEntries; }

    // x = left / 1920, y = 1 − bottom / 1080, and the width and height to match: a pixel rectangle of the
    // reference screen (origin top-left) as a normalised one (origin bottom-left).
    static constexpr Engine::Rect NormalizedRect(float left, float top, float right, float bottom) {
        const float x = left / ReferenceWidth;
        const float y = 1 - bottom / ReferenceHeight;
        return {x, y, right / ReferenceWidth - x, (1 - top / ReferenceHeight) - y};
    }
    // A new node under `parent`, stretched over it.
    static Engine::Node* CreateUiObject(std::string objectName, Engine::Node* parent);
    // Anchors `node` to the normalised rectangle of its parent, offsets 0.
    static void ApplyRect(Engine::Node* node, const Engine::Rect& normalizedRect);
    static std::string GetCollectibleDisplayName(CollectibleType collectibleType);
    // A screen rectangle in fractions of the journal's text container, each edge clamped to 0..1.
    static Engine::Rect ToMemoryTextContainerRect(const Engine::Rect& normalizedRect);
    static void ApplyContainerRotation(Engine::Node* node, float rotationZ);

    // Shows `sprite` full screen; clicks outside `contentRect` close it. The collection popup also shows its
    // plus button and the filled slots.
    void ShowPopup(const Engine::SpritePtr& sprite, const Engine::Rect& contentRect, bool showPlus,
                   bool showCollectionItems);
    void HidePopup();

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("initialUnlockedSchoolChapterCount",
                                        &SceneMapController::initialUnlockedSchoolChapterCount)};
    }

    static constexpr auto Operations() {
        using C = SceneMapController;
        return std::tuple{Engine::Operation("OpenClues", &C::OpenClues),
                          Engine::Operation("OpenCollections", &C::OpenCollections),
                          Engine::Operation("OpenMemory", &C::OpenMemory),
                          Engine::Operation("OpenChat", &C::OpenChat),
                          Engine::Operation("OnRabbit1Hotspot", &C::OnRabbit1Hotspot),
                          Engine::Operation("OnRabbit2Hotspot", &C::OnRabbit2Hotspot),
                          Engine::Operation("OnKeyChainHotspot", &C::OnKeyChainHotspot),
                          Engine::Operation("OnSchoolChapter1Clicked", &C::OnSchoolChapter1Clicked),
                          Engine::Operation("OnSchoolChapter2Clicked", &C::OnSchoolChapter2Clicked),
                          Engine::Operation("OnSchoolChapter3Clicked", &C::OnSchoolChapter3Clicked),
                          Engine::Operation("OnSchoolChapter4Clicked", &C::OnSchoolChapter4Clicked),
                          Engine::Operation("OnSchoolChapter5Clicked", &C::OnSchoolChapter5Clicked),
                          Engine::Operation("OnSchoolChapter6Clicked", &C::OnSchoolChapter6Clicked),
                          Engine::Operation("OnSchoolChapter7Clicked", &C::OnSchoolChapter7Clicked),
                          Engine::Operation("ReturnToTitle", &C::ReturnToTitle)};
    }

protected:
    void Awake() override;

private:
    void LoadSprites();
    static Engine::SpritePtr LoadSprite(std::string_view path);
    void EnsurePopupUi();
    Engine::Button* CreateDismissButton(const std::string& buttonName);
    Engine::Button* CreateBlockerButton(const std::string& buttonName);
    void CreateConfirmDialog();
    static Engine::Button* CreateDialogButton(const std::string& objectName, Engine::Node* parent,
                                              const std::string& labelText);
    void ConfigureDismissAreas(const Engine::Rect& contentRect);
    void SetDismissButtonsActive(bool active);
    void HideConfirmDialog();
    void RefreshCollectionSlots(bool visible);
    void OnCollectionSlotClicked(int slotIndex);
    void HandleCollectibleClick(CollectibleType collectibleType);
    void EnableCollectionAddMode();
    void ShowCollectionConfirmation(CollectibleType collectibleType);
    void ConfirmCollectionAdd();
    void CancelCollectionAdd();
    void FinishCollectionConfirmation();
    Engine::SpritePtr GetCollectibleDetailSprite(CollectibleType collectibleType) const;

    // The memory journal.
    void ShowMemoryJournal();
    void HideMemoryJournal();
    void EnsureMemoryJournalUi();
    void RefreshMemoryJournalState();
    void HandleSchoolChapterSelected(const std::string& chapterName);
    Engine::Text* CreateMemoryHeader(const std::string& objectName, const std::string& label,
                                     const Engine::Rect& rect);
    ChapterEntryView CreateMemoryChapterButton(const std::string& objectName, const std::string& label,
                                               const Engine::Rect& rect,
                                               void (SceneMapController::*onClick)());
    Engine::Text* CreateMemoryBlurredLabel(const std::string& objectName, const std::string& label,
                                           const Engine::Rect& rect);
    Engine::Text* CreateMemoryLabel(const std::string& objectName, const std::string& label,
                                    const Engine::Rect& rect, float fontSize, Engine::Color color,
                                    GalgameFramework::GalgameFontRole fontRole, Engine::Node* parentOverride);

    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Node> popupRoot;
    Engine::Ref<Engine::Image> popupImage;
    Engine::Ref<Engine::Button> dismissTopButton;
    Engine::Ref<Engine::Button> dismissBottomButton;
    Engine::Ref<Engine::Button> dismissLeftButton;
    Engine::Ref<Engine::Button> dismissRightButton;
    Engine::Ref<Engine::Button> contentBlockerButton;
    Engine::Ref<Engine::Button> plusButton;
    Engine::Ref<Engine::Node> confirmDialogRoot;
    Engine::Ref<Engine::Text> confirmDialogText;
    Engine::Ref<Engine::Button> confirmYesButton;
    Engine::Ref<Engine::Button> confirmNoButton;
    std::int32_t unlockedSchoolChapterCount = 0;
    Engine::Ref<Engine::Node> memoryChapterRoot;
    Engine::Ref<Engine::Node> memoryTextRoot;
    std::vector<ChapterEntryView> schoolChapterEntries;
    std::vector<Engine::Ref<Engine::Text>> familyChapterTexts;
    std::array<Engine::Ref<Engine::Image>, CollectionSlotCount> collectionSlotImages;
    std::array<Engine::Ref<Engine::Button>, CollectionSlotCount> collectionSlotButtons;
    std::array<std::optional<CollectibleType>, CollectionSlotCount> displayedSlotCollectibles;
    std::set<CollectibleType> collectedItems;
    std::vector<CollectibleType> collectedItemOrder;
    std::map<CollectibleType, Engine::SpritePtr> collectedSprites;
    Engine::SpritePtr cluesPopupSprite;
    Engine::SpritePtr collectionPopupSprite;
    Engine::SpritePtr memoryPopupSprite;
    Engine::SpritePtr phonePopupSprite;
    Engine::SpritePtr rabbit1DetailPopupSprite;
    Engine::SpritePtr rabbit2DetailPopupSprite;
    Engine::SpritePtr keyChainDetailPopupSprite;
    bool collectionAddModeActive = false;
    std::optional<CollectibleType> pendingConfirmationCollectible;
};

}  // namespace UI
