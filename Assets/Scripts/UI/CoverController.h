#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/ComponentOperations.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/RectLayout.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TextOptions.h"
// Complete types: scene files set the references below by looking the components up on their nodes.
#include "DataManager/DataManager.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Galgame/Runtime/UI/GalgameFontRole.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"

namespace UI {

// What the title screen's buttons do: start a new story, continue from a save slot, show the settings card
// with the two volume sliders, go back to the menu and quit. The menu itself (background, buttons, layout)
// belongs to the scene; the settings card is built here when the scene has none, and the load panel is the
// story screen's save and load page, found in the scene or built, with its slot cards rewired to load from
// here.
class CoverController : public Engine::Component {
public:
    static constexpr std::string_view DefaultStartSceneName = "LunveroDirectorCut";

    std::string startSceneName{DefaultStartSceneName};
    Engine::Ref<Engine::Node> settingsPanel;
    Engine::Ref<Engine::Node> loadHintPanel;
    Engine::Ref<GalgameFramework::GalgameSaveLoadView> loadPanelTemplate;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Slider> soundVolumeSlider;
    Engine::Ref<Engine::Slider> sfxVolumeSlider;
    Engine::Ref<Engine::Text> soundVolumeValueText;
    Engine::Ref<Engine::Text> sfxVolumeValueText;
    Engine::Ref<GalgameFramework::DataManager> dataManager;
    Engine::Ref<GalgameFramework::GalgameSaveLoadView> coverLoadView;
    Engine::Ref<GalgameFramework::GalgameSaveService> coverSaveService;
    Engine::Color panelColor{0.13f, 0.1f, 0.09f, 0.94f};
    Engine::Color borderColor{0.78f, 0.58f, 0.4f, 0.95f};
    Engine::Color textColor{1, 0.92f, 0.82f, 1};
    Engine::Color secondaryTextColor{0.82f, 0.7f, 0.58f, 1};

    // Loads the story scene `startSceneName`, as given.
    void StartGame();
    // Closes the settings card and the load panel.
    void OpenMainMenu();
    // Shows the load panel with the title screen's view of every slot; without any load panel, the hint.
    void OpenLoadPanel();
    void ShowLoadPanel() { OpenLoadPanel(); }
    void CloseLoadPanel();
    // Continues the story from `slot` (0-based; negative means 0) when it holds a save; otherwise refreshes
    // the slot cards.
    void LoadSaveSlot(std::int32_t slot);
    // The same with the number the player sees (1-based).
    void LoadSaveSlotNumber(std::int32_t slotNumber) { LoadSaveSlot(slotNumber - 1); }
    void LoadSaveSlot1() { LoadSaveSlot(0); }
    void LoadSaveSlot2() { LoadSaveSlot(1); }
    void LoadSaveSlot3() { LoadSaveSlot(2); }
    void LoadSaveSlot4() { LoadSaveSlot(3); }
    void LoadSaveSlot5() { LoadSaveSlot(4); }
    // Shows the settings card with both sliders set from the stored volumes.
    void OpenSettings();
    void CloseSettings();
    void QuitGame();

    // The summary line of a slot card: "空存档" without a readable save, else the save time, or "已有存档"
    // when the save has none.
    static std::string GetCoverSaveSlotSummary(const GalgameFramework::GalgameSaveService* saveReader,
                                               std::int32_t slot);
    // The picture of a slot's save (its thumbnail, CG or background); null without one.
    static Engine::SpritePtr LoadCoverSaveSlotThumbnail(
        const GalgameFramework::GalgameSaveService* saveReader, std::int32_t slot);
    static void ApplyCoverSaveThumbnail(Engine::Image* thumbnail, const Engine::SpritePtr& sprite);
    // Shows `value` as a whole percentage: clamped to 0..1, times 100 in single precision, rounded to the
    // nearest whole number with halves going to the even one.
    static void RefreshVolumeLabel(Engine::Text* label, float value);

    static Engine::Node* CreateUiObject(std::string name, Engine::Node* parent);
    static void Stretch(Engine::RectTransform& rect);

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("startSceneName", &CoverController::startSceneName),
                          Engine::Field("settingsPanel", &CoverController::settingsPanel),
                          Engine::Field("loadHintPanel", &CoverController::loadHintPanel),
                          Engine::Field("loadPanelTemplate", &CoverController::loadPanelTemplate),
                          Engine::Field("canvas", &CoverController::canvas),
                          Engine::Field("soundVolumeSlider", &CoverController::soundVolumeSlider),
                          Engine::Field("sfxVolumeSlider", &CoverController::sfxVolumeSlider),
                          Engine::Field("soundVolumeValueText", &CoverController::soundVolumeValueText),
                          Engine::Field("sfxVolumeValueText", &CoverController::sfxVolumeValueText),
                          Engine::Field("dataManager", &CoverController::dataManager),
                          Engine::Field("coverLoadView", &CoverController::coverLoadView),
                          Engine::Field("coverSaveService", &CoverController::coverSaveService),
                          Engine::Field("panelColor", &CoverController::panelColor),
                          Engine::Field("borderColor", &CoverController::borderColor),
                          Engine::Field("textColor", &CoverController::textColor),
                          Engine::Field("secondaryTextColor", &CoverController::secondaryTextColor)};
    }

    // What the title scene's buttons can call.
    static constexpr auto Operations() {
        return std::tuple{Engine::Operation("StartGame", &CoverController::StartGame),
                          Engine::Operation("OpenMainMenu", &CoverController::OpenMainMenu),
                          Engine::Operation("OpenLoadPanel", &CoverController::OpenLoadPanel),
                          Engine::Operation("ShowLoadPanel", &CoverController::ShowLoadPanel),
                          Engine::Operation("CloseLoadPanel", &CoverController::CloseLoadPanel),
                          Engine::Operation("LoadSaveSlot1", &CoverController::LoadSaveSlot1),
                          Engine::Operation("LoadSaveSlot2", &CoverController::LoadSaveSlot2),
                          Engine::Operation("LoadSaveSlot3", &CoverController::LoadSaveSlot3),
                          Engine::Operation("LoadSaveSlot4", &CoverController::LoadSaveSlot4),
                          Engine::Operation("LoadSaveSlot5", &CoverController::LoadSaveSlot5),
                          Engine::Operation("OpenSettings", &CoverController::OpenSettings),
                          Engine::Operation("CloseSettings", &CoverController::CloseSettings),
                          Engine::Operation("QuitGame", &CoverController::QuitGame)};
    }

protected:
    void Awake() override;

private:
    void EnsureSettingsPanel();
    void RefreshSettingsUi();
    void BindVolumeSliders();
    void OnSoundVolumeChanged(float value);
    void OnSfxVolumeChanged(float value);
    GalgameFramework::DataManager& GetDataManager();
    Engine::Canvas* FindCanvas();

    void EnsureCoverLoadView();
    GalgameFramework::GalgameSaveLoadView* CreateCoverLoadViewFromTemplate();
    void BindCoverLoadSlots();
    void RefreshCoverLoadSlots();
    // The quick and auto cards of the load panel, which the story's page fills only within the story.
    void RefreshCoverNamedSlotCards(const GalgameFramework::GalgameSaveService* reader, bool markUnreadable);
    // Continues the story from `slot`, the quick or auto slot included, when it holds a save.
    void ContinueFromSlot(std::int32_t slot);
    GalgameFramework::GalgameSaveService* EnsureCoverSaveService();

    Engine::Slider* CreateVolumeRow(Engine::Node* parent, const std::string& name, std::string_view label,
                                    Engine::Vector2 center, Engine::Text*& valueText);
    static Engine::Button* CreateButton(const std::string& name, Engine::Node* parent,
                                        std::string_view label);
    // How a text of the settings card looks and where it sits.
    struct TextOptions {
        float fontSize = 24;
        Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
        Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter;
        GalgameFramework::GalgameFontRole fontRole = GalgameFramework::GalgameFontRole::Regular;
        Engine::Color color = Engine::Color::White;
        Engine::RectValues placement;
    };
    static Engine::Text* CreateText(const std::string& name, Engine::Node* parent, std::string_view text,
                                    const TextOptions& options);
};

}  // namespace UI
