#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Data/GalgameDialoguePortraitLayout.h"
#include "Galgame/Runtime/Data/GalgameDialogueUiConfig.h"
#include "Galgame/Runtime/UI/GalgameTextTypewriter.h"

namespace GalgameFramework {

// The dialogue box at the bottom of the story screen: the speaker's name on a name plate, the speaker's
// portrait in a clipped window at the box's left, the line typed out by a typewriter, and a row of four
// action buttons (speed, save, load, skip). It sits on the box's own node; the scene supplies that node, the
// body text and the advance button, and the view finds or builds the rest, laid out by the dialogue UI
// config.
//
// The view only reports clicks through its five events; the story controller decides what they mean.
class GalgameDialogueView : public Engine::Component {
public:
    static constexpr std::string_view SpeakerPortraitName = "SpeakerPortrait";
    static constexpr std::string_view PortraitImageName = "PortraitImage";
    static constexpr std::string_view SpeakerNamePlateName = "SpeakerNamePlate";
    static constexpr std::string_view SpeakerTextName = "Speaker";
    static constexpr std::string_view LabelName = "Label";
    static constexpr std::string_view SpeedLabel = "【倍速】";
    static constexpr std::string_view FastSpeedLabel = "【倍速×2】";
    static constexpr std::string_view SaveLabel = "【存档】";
    static constexpr std::string_view LoadLabel = "【读取】";
    static constexpr std::string_view SkipLabel = "【跳过】";
    static constexpr std::string_view ContinueMarkText = "▼";
    // A speaker shown as narration, without a name plate.
    static constexpr std::string_view SystemSpeaker = "系统";

    std::string dialogueUiConfigResourcePath = std::string(GalgameDialogueUiConfig::DefaultResourcePath);
    Engine::Ref<Engine::Text> speakerText;
    Engine::Ref<Engine::Text> bodyText;
    Engine::Ref<Engine::Image> speakerNamePlateImage;
    Engine::Ref<Engine::Node> speakerPortraitRoot;
    Engine::Ref<Engine::Image> speakerPortraitImage;
    Engine::Ref<Engine::Button> advanceButton;
    Engine::Ref<Engine::Node> actionButtonRoot;
    Engine::Ref<Engine::Button> speedButton;
    Engine::Ref<Engine::Button> saveButton;
    Engine::Ref<Engine::Button> loadButton;
    Engine::Ref<Engine::Button> skipButton;
    Engine::Ref<Engine::Text> speedButtonText;
    Engine::Ref<Engine::Text> saveButtonText;
    Engine::Ref<Engine::Text> loadButtonText;
    Engine::Ref<Engine::Text> skipButtonText;
    Engine::Ref<Engine::Image> dialoguePanelImage;

    Engine::Signal<> AdvanceRequested;
    Engine::Signal<> SpeedRequested;
    Engine::Signal<> SaveRequested;
    Engine::Signal<> LoadRequested;
    Engine::Signal<> SkipRequested;

    // Uses `config` (the built-in defaults when absent), loads the frame and name plate pictures again from
    // its paths and lays the box out anew.
    void Initialize(std::optional<GalgameDialogueUiConfig> config);

    // Shows the box with `speaker` on the name plate ("" and "系统" hide it) and types `text`. The portrait
    // is left as it is.
    void ShowLine(std::string_view speaker, std::string_view text, float lettersPerSecond);
    // Shows the whole line at once.
    void CompleteTyping();
    bool IsTyping() const { return typewriter.IsTyping(); }
    // Stops typing (the text stays) and hides the box.
    void Hide();
    // Stops typing and empties the box: no text, no name plate, no portrait, until the next line.
    void ClearLine();
    void SetAdvanceInteractable(bool interactable);
    // Shown with its advance control on: a click on the box would move the story on.
    bool AcceptsAdvance() const;
    // The player hid the box to look at the stage (the line and its typing stay as they are).
    void SetHiddenByPlayer(bool hidden);
    // 【存档】 and 【读取】 look disabled (and are) while something covers them.
    void SetSaveLoadButtonsCovered(bool covered);
    const std::string& CurrentLineText() const { return currentLineText; }

    // Shows `portrait` in the portrait window with `layout` (the default layout when absent or not of a
    // positive size), or hides the window when there is no portrait; the body text makes room accordingly.
    void SetSpeakerPortrait(Engine::SpritePtr portrait,
                            std::optional<GalgameDialoguePortraitLayout> layout = {});
    // Shows the speed button's label for fast ("【倍速×2】") or normal ("【倍速】") text.
    void SetSpeedMode(bool enabled);

    const std::string& CurrentSpeakerName() const { return currentSpeakerName; }
    const std::optional<GalgameDialogueUiConfig>& UiConfig() const { return uiConfig; }
    const GalgameTextTypewriter& Typewriter() const { return typewriter; }

    // The smallest sizes the speaker's name and the body text shrink to when they do not fit.
    static constexpr float SpeakerMinFontSize = 16;
    static constexpr float BodyMinFontSize = 20;

    // "" for no name (empty, white space or "系统"), else the name without surrounding white space.
    static std::string NormalizeSpeakerName(std::string_view speaker);

    static constexpr auto Fields() {
        using V = GalgameDialogueView;
        return std::tuple{Engine::Field("dialogueUiConfigResourcePath", &V::dialogueUiConfigResourcePath),
                          Engine::Field("speakerText", &V::speakerText),
                          Engine::Field("bodyText", &V::bodyText),
                          Engine::Field("speakerNamePlateImage", &V::speakerNamePlateImage),
                          Engine::Field("speakerPortraitRoot", &V::speakerPortraitRoot),
                          Engine::Field("speakerPortraitImage", &V::speakerPortraitImage),
                          Engine::Field("advanceButton", &V::advanceButton),
                          Engine::Field("actionButtonRoot", &V::actionButtonRoot),
                          Engine::Field("speedButton", &V::speedButton),
                          Engine::Field("saveButton", &V::saveButton),
                          Engine::Field("loadButton", &V::loadButton),
                          Engine::Field("skipButton", &V::skipButton),
                          Engine::Field("speedButtonText", &V::speedButtonText),
                          Engine::Field("saveButtonText", &V::saveButtonText),
                          Engine::Field("loadButtonText", &V::loadButtonText),
                          Engine::Field("skipButtonText", &V::skipButtonText),
                          Engine::Field("dialoguePanelImage", &V::dialoguePanelImage)};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void SetUpAndBind();
    void EnsureVisualSetup();
    void ResolveUiConfig();
    void EnsureDialoguePanelStyle();
    void EnsureSpeakerPortrait();
    void ApplySpeakerPortraitLayout(const std::optional<GalgameDialoguePortraitLayout>& layout);
    void EnsureSpeakerNamePlate();
    void EnsureActionButtons();
    void EnsureActionButton(std::string_view name, std::string_view label,
                            Engine::Ref<Engine::Button>& current, Engine::Ref<Engine::Text>& labelText);
    void ApplyFonts();
    void ApplySpeakerNameState();
    void ApplyDialogueTextLayout(bool hasPortrait);
    void FitNamePlate();
    void FitBodyText(std::string_view text);
    void ShowPortraitState(bool hasPortrait);
    void BindButton();
    void BindActionButtons();
    void BindActionButton(Engine::Button* button, void (GalgameDialogueView::*action)());
    void HandleAdvanceClicked();
    void HandleSpeedClicked() { SpeedRequested.Invoke(); }
    void HandleSaveClicked() { SaveRequested.Invoke(); }
    void HandleLoadClicked() { LoadRequested.Invoke(); }
    void HandleSkipClicked() { SkipRequested.Invoke(); }
    const GalgameDialogueUiConfig& Config() const { return *uiConfig; }

    Engine::SpritePtr dialogueFrameSprite;
    Engine::SpritePtr namePlateSprite;
    std::string currentSpeakerName;
    // The body text's own size (from the scene), the size every line starts from before it is fitted.
    std::optional<float> bodyFontSize;
    std::string currentLineText;
    std::optional<GalgameDialogueUiConfig> uiConfig;
    // The click-to-continue mark: still, so it costs no redraw while the story waits.
    Engine::Ref<Engine::Text> continueMark;
    GalgameTextTypewriter typewriter;
};

}  // namespace GalgameFramework
