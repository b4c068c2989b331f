#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Resources/TextResource.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/ComponentOperations.h"
#include "Engine/Scene/SnapshotSource.h"
#include "Engine/UI/UnclaimedInput.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Core/NovelScript.h"
#include "Galgame/Runtime/Data/GalgameDialoguePortraitLayout.h"
#include "Galgame/Runtime/Save/GalgameSaveData.h"
#include "Galgame/Runtime/UI/GalgameQuickMenuActions.h"
#include "Galgame/Runtime/UI/GalgameSaveSlotProvider.h"
#include "Galgame/Runtime/UI/GalgameStoryMenuEntry.h"

namespace Engine {
class Image;
class Node;
class Text;
}  // namespace Engine

namespace GalgameFramework {

struct GalgameConfig;
struct GalgameStartRequest;
class GalgameCharacterPresentationConfig;
class GalgameHotspotPresentationConfig;
class GalgameCollectionConfig;
struct GalgameCollectionItem;
struct GalgameDialogueUiConfig;
class GalgameCommandExecutor;
class GalgameStageCommandHandler;
class GalgameModalCommandHandler;
class GalgameFlowCommandHandler;
class GalgameDialogueView;
class GalgameChoiceView;
class GalgameHotspotView;
class GalgameInputView;
class GalgameStatusView;
class GalgameStageView;
class GalgameQuickMenuView;
class GalgameSaveLoadView;
class GalgameCollectionView;
class GalgameOpeningAnimationView;
class GalgameOpeningAnimationManifest;
class GalgameAudioService;
class GalgameSaveService;
class GalgameStoryReading;
class GalgameDeveloperMode;
struct NovelChoice;
struct NovelHotspot;

// Runs a story on the story screen. It owns the runtime state, the current script and the command executor,
// loads the runtime configuration and the four presentation configs, finds the views and services of the
// scene (creating the audio and save services and, through the runtime UI factory, the pieces a scene may
// lack), and answers every player event: each answer moves the current command index and runs the script on
// until it has to wait again. The story advances by events, never by polling.
//
// The public reference fields may be set by the scene; those left unset are found or created when the
// component wakes. The story starts (or resumes the save slot the title screen left pending) when the
// component starts.
class GalgameController : public Engine::Component,
                          public GalgameQuickMenuActions,
                          public GalgameSaveSlotProvider,
                          public Engine::SnapshotSource {
public:
    static constexpr float FastTextMultiplier = 2;
    static constexpr std::string_view TitleSceneName = "Cover";

    GalgameController();
    ~GalgameController() override;
    GalgameController(const GalgameController&) = delete;

    // The runtime configuration. When unset on waking: the config record asset at `configResourcePath` (the
    // game's default asset when that is blank), else the built-in defaults.
    std::shared_ptr<const GalgameConfig> config;
    std::string configResourcePath;
    // The script text being played; when unset, the script is loaded from `scriptResourcePath`.
    std::optional<Engine::TextResource> scriptText;
    std::string scriptResourcePath;
    Engine::Ref<GalgameDialogueView> dialogueView;
    Engine::Ref<GalgameChoiceView> choiceView;
    Engine::Ref<GalgameHotspotView> hotspotView;
    Engine::Ref<GalgameInputView> inputView;
    Engine::Ref<GalgameStatusView> statusView;
    Engine::Ref<GalgameStageView> stageView;
    Engine::Ref<GalgameQuickMenuView> quickMenuView;
    Engine::Ref<GalgameSaveLoadView> saveLoadView;
    Engine::Ref<GalgameCollectionView> collectionView;
    Engine::Ref<GalgameOpeningAnimationView> openingAnimationView;
    Engine::Ref<GalgameAudioService> audioService;
    Engine::Ref<GalgameSaveService> saveService;

    // The story as it stands.
    const GalgameRuntimeState& State() const { return *state; }
    const std::string& CurrentScriptResourcePath() const { return scriptResourcePath; }
    std::int32_t CurrentCommandIndex() const { return currentIndex; }
    const NovelScript* CurrentScript() const { return script.get(); }
    // Set by the end mark, the ending card and a scene load; cleared by restarting, playing, jumping,
    // loading.
    bool IsStoryEnded() const { return storyEnded; }
    bool IsWaitRunning() const;
    // What the story waits for besides the next click on the dialogue.
    bool IsWaitingForChoice() const { return waitingForChoice; }
    bool IsWaitingForHotspot() const { return waitingForHotspot; }
    bool IsWaitingForInput() const { return waitingForInput; }

    // Starts the story over: fresh state, the script parsed again, the configured start label, an empty
    // stage and no music.
    void RestartStory() override;
    // Plays the script at `resourcePath` from `startLabel` (the configured start when blank or not found).
    // False for a blank path or a missing script, which leaves the story as it was.
    bool TryPlayScriptResource(std::string_view resourcePath, std::string_view startLabel);
    // Goes on from `label` of the current script (loaded first when there is none); false, silently, when the
    // label is not there.
    bool TryJumpToLabel(std::string_view label);
    std::string GetRuntimeVariable(std::string_view key) const;
    void SetRuntimeVariable(std::string_view key, std::string_view value);

    // Save and load. A save records the current command, which runs again when the save is loaded.
    // SaveToSlot and LoadFromSlot return whether a slot was written or a save resumed.
    bool SaveToSlot(std::int32_t slot) override;
    std::string LastSaveFailure() const override { return lastSaveFailure; }
    bool LoadFromSlot(std::int32_t slot) override;
    // Opens the save and load screen for saving or loading; without one, saves to or loads slot 0 at once.
    void OpenSaveMenu() override;
    void OpenLoadMenu() override;
    bool HasSaveSlot(std::int32_t slot) const override;
    // Only with the config's markUnreadableSaveSlots on.
    bool IsSaveSlotDamaged(std::int32_t slot) const override;
    // The line a slot card shows: the time of the save, "已有存档" when that is unknown, "空存档" for none.
    std::string GetSaveSlotSummary(std::int32_t slot) const override;
    Engine::SpritePtr LoadSaveSlotThumbnail(std::int32_t slot) const override;
    static std::string ResolveThumbnailResourcePath(const GalgameSaveData* data);

    // The reading comforts: modes, menu, backlog, rollback, read lines (never null after waking).
    GalgameStoryReading* Reading() const { return reading.get(); }
    void AddSnapshotFields(Engine::Json& snapshot) const override;
    // The author's tools; null outside developer mode.
    GalgameDeveloperMode* DeveloperMode() const { return developer.get(); }
    // Parses the script (and reads the presentation configs) again and resumes at the same line: the same
    // offset below the same label.
    void ReloadInPlace();

    static constexpr auto Fields() {
        using C = GalgameController;
        return std::tuple{Engine::Field("configResourcePath", &C::configResourcePath),
                          Engine::Field("scriptResourcePath", &C::scriptResourcePath),
                          Engine::Field("dialogueView", &C::dialogueView),
                          Engine::Field("choiceView", &C::choiceView),
                          Engine::Field("hotspotView", &C::hotspotView),
                          Engine::Field("inputView", &C::inputView),
                          Engine::Field("statusView", &C::statusView),
                          Engine::Field("stageView", &C::stageView),
                          Engine::Field("quickMenuView", &C::quickMenuView),
                          Engine::Field("saveLoadView", &C::saveLoadView),
                          Engine::Field("collectionView", &C::collectionView),
                          Engine::Field("openingAnimationView", &C::openingAnimationView),
                          Engine::Field("audioService", &C::audioService),
                          Engine::Field("saveService", &C::saveService)};
    }

    static constexpr auto Operations() {
        using C = GalgameController;
        return std::tuple{Engine::Operation("RestartStory", &C::RestartStory),
                          Engine::Operation("OpenSaveMenu", &C::OpenSaveMenu),
                          Engine::Operation("OpenLoadMenu", &C::OpenLoadMenu)};
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class GalgameStoryReading;
    friend class GalgameCommandExecutor;
    friend class GalgameStageCommandHandler;
    friend class GalgameModalCommandHandler;
    friend class GalgameFlowCommandHandler;

    // Creation.
    void LoadConfigs();
    void EnsureReferences();
    void InitializeServicesAndViews();
    void BindViews();
    void StartOrResume();
    Engine::Routine RunDeveloperMode();
    // Starts the story over as RestartStory does, at the request's label with its variables when given.
    void StartFresh(const GalgameStartRequest* request);

    // Running.
    void RunUntilInput();
    void LoadScript();
    std::int32_t ResolveStartIndex(const NovelScript* loadedScript) const;
    void HandleAdvanceRequested();
    void ToggleDialogueSpeed();
    float GetDialogueLettersPerSecond() const;
    template <class View>
    void AnswerSelection(std::string targetLabel, View* view);
    void HandleChoiceSelected(const NovelChoice* choice);
    void HandleHotspotSelected(const NovelHotspot* hotspot);
    void HandleInputSubmitted(std::string_view value);
    void HandleOpeningAnimationCompleted();
    void HandleCollectionItemSelected(const GalgameCollectionItem& item);
    void HandleSkipButton();
    void HandleUnclaimedInput(const Engine::UnclaimedInput& input);
    void HandleStoryMenuEntry(GalgameStoryMenuEntry entry);
    void HandlePreferencesChanged();
    void HandleRollbackRequested(std::size_t historyIndex);
    void HandleQuitRequested();
    // Ends a playing opening animation as if it had finished, or moves the ending card on to its hold;
    // false when neither runs.
    bool SkipOpeningOrEnding();
    // The small "AUTO" / "SKIP" mark in a corner of the story screen; empty hides it.
    void ShowModeMark(std::string_view text);
    void BindReading();
    // Nothing waits for the player any more: the dialogue advances again and the blocker is off.
    void EndModalWait();
    void CloseModalViews();
    void HideModalViews();
    void HideDialogue();
    void StartOpeningAnimation(std::string_view resourcePath);
    void SetDialogueAdvanceEnabled(bool enabled);
    void SetModalInputBlockerActive(bool active, Engine::Node* modalContent);
    void EnsureModalInputBlocker();
    void JumpTo(std::string_view label);
    // The next command for a blank label, else `JumpTo(label)`.
    void JumpToOrNext(std::string_view label);
    void StartWait(float seconds);
    void StopWait();
    Engine::Routine WaitAndContinue(float seconds);
    void ShowEndingCard(std::string_view text, float seconds, std::string_view returnSceneName);
    void LoadSceneFromCommand(std::string_view sceneName);
    Engine::Routine LoadSceneAfterDelay(float seconds, std::string sceneName);
    std::string ResolveSpeakerActor(std::string_view speaker) const;
    Engine::SpritePtr ResolveSpeakerPortrait(std::string_view actor) const;
    GalgameDialoguePortraitLayout ResolveSpeakerPortraitLayout(std::string_view actor) const;
    std::vector<NovelHotspot> ResolveHotspots(const std::vector<NovelHotspot>& hotspots) const;
    void RefreshCollectionView();
    void RestoreBgmFromState();
    void EnsureHotspotView();
    void EnsureCollectionView();
    void EnsureOpeningAnimationView();
    void EnsureSaveLoadView();

    // Saving and loading.
    GalgameSaveData CreateSaveData() const;
    // Resumes `data` as loading a save does; a rollback passes the history to keep and keeps the music
    // decision of the save (`restoreMusic`). A save loaded from a slot names it (`slot`), so its anchor can
    // find the saved line again after an edit.
    void ResumeFromSaveData(const GalgameSaveData& data, const GalgameRuntimeState::HistoryList* history,
                            bool restoreMusic, std::optional<std::int32_t> slot = std::nullopt);
    // Where a loaded save resumes: its command, found again through the slot's anchor after an edit.
    std::int32_t ResumeIndex(std::optional<std::int32_t> slot, const GalgameSaveData& data) const;
    void RestoreStatusFromSave(const GalgameSaveData* data);
    void ResolveStatusBeforeIndex(std::int32_t index, std::string& objective, std::string& progress) const;

    std::shared_ptr<NovelScript> script;
    std::unique_ptr<GalgameCommandExecutor> commandExecutor;
    std::int32_t currentIndex = 0;
    bool storyEnded = false;
    std::string lastSaveFailure;
    bool waitingForChoice = false;
    bool waitingForHotspot = false;
    bool waitingForInput = false;
    bool fastTextMode = false;
    Engine::RoutineHandle waitRoutine;
    Engine::Ref<Engine::Image> modalInputBlocker;
    std::shared_ptr<const GalgameCharacterPresentationConfig> characterPresentationConfig;
    std::shared_ptr<const GalgameHotspotPresentationConfig> hotspotPresentationConfig;
    std::shared_ptr<const GalgameCollectionConfig> collectionConfig;
    std::shared_ptr<const GalgameDialogueUiConfig> dialogueUiConfig;
    // The configuration's opening animation manifest, loaded once; null for none.
    std::shared_ptr<const GalgameOpeningAnimationManifest> openingAnimationManifest;
    // Created with the controller and never replaced; shared with the collection panel, which keeps it.
    std::shared_ptr<GalgameRuntimeState> state;
    std::unique_ptr<GalgameStoryReading> reading;
    std::unique_ptr<GalgameDeveloperMode> developer;
    Engine::Ref<Engine::Text> modeMark;
};

}  // namespace GalgameFramework
