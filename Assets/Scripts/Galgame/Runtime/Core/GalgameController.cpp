/*
 * Runs a story scene by moving one command index through a parsed script. Awake() gathers
 * configurations, services and views, and Start() resumes a save or begins afresh; RunUntilInput()
 * then executes commands until one pauses, and a click, an answer, a finished wait or a finished
 * opening moves the index and runs again. The script, the index, the runtime state, the three
 * waiting flags, the wait routine and storyEnded are shared by nearly all of this. Restarts, loads
 * and jumps from outside stop a pending wait first, because its end would advance the new place by
 * one command.
 */
#include "Galgame/Runtime/Core/GalgameController.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Application.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Galgame/Runtime/Core/GalgameCommandExecutor.h"
#include "Galgame/Runtime/Core/GalgameDeveloperMode.h"
#include "Galgame/Runtime/Core/GalgameScriptLoader.h"
#include "Galgame/Runtime/Core/GalgameStartRequest.h"
#include "Galgame/Runtime/Core/GalgameStoryReading.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/Data/GalgameDialogueUiConfig.h"
#include "Galgame/Runtime/Data/GalgameHotspotPresentationConfig.h"
#include "Galgame/Runtime/Input/GalgameInputMap.h"
#include "Galgame/Runtime/Save/GalgamePendingLoadRequest.h"
#include "Galgame/Runtime/Save/GalgameSaveDataFactory.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Galgame/Runtime/Stage/GalgameStageView.h"
#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Galgame/Runtime/UI/GalgameInputView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationManifest.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Galgame/Runtime/UI/GalgameOverlayKit.h"
#include "Galgame/Runtime/UI/GalgamePlainButtonTint.h"
#include "Galgame/Runtime/UI/GalgameQuickMenuView.h"
#include "Galgame/Runtime/UI/GalgameRuntimeUiFactory.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"
#include "Galgame/Runtime/UI/GalgameStatusView.h"

namespace GalgameFramework {

namespace {

constexpr float DefaultLettersPerSecond = 45;
constexpr std::string_view DefaultReturnSceneName = GalgameController::TitleSceneName;
// The shortest hold of the ending card when there is no stage view to show it.
constexpr float MinimumEndingDelaySeconds = 0.1f;

// The leading space is needed: ReportMissingView() puts this straight after a full stop.
constexpr std::string_view MissingViewHint = " Use Galgame/Create Starter Scene to generate one.";

void ReportMissingView(std::string_view viewType) {
    Engine::Log::Error(Engine::Format("GalgameController requires a {0}.{1}", viewType, MissingViewHint));
}

}  // namespace

// Created here so that the methods below can use the state without a null check. They change this
// one object in place, which keeps the pointer handed to the collection view current.
GalgameController::GalgameController() : state(std::make_shared<GalgameRuntimeState>()) {}

// Defined here because destroying a unique_ptr needs the complete type, and the executor, reading
// and developer classes are included in this file.
GalgameController::~GalgameController() = default;

bool GalgameController::IsWaitRunning() const {
    // A handle can outlive its routine, so both the handle and the routine's running state are
    // asked.
    return static_cast<bool>(waitRoutine) && IsRoutineRunning(waitRoutine);
}

// ---- Creation ---------------------------------------------------------------------------------------------

void GalgameController::Awake() {
    // The order matters: the later steps dereference the configurations loaded here, and the views
    // can only be initialized and bound once EnsureReferences() has looked for them.
    LoadConfigs();
    EnsureReferences();
    InitializeServicesAndViews();
    BindViews();
    BindReading();
    if (config->developerMode || GalgameDeveloperMode::IsForcedOn())
        developer = std::make_unique<GalgameDeveloperMode>(*this);
}

// A routine rather than Update: a running routine keeps the window drawing frames, so the files are polled
// and the toasts fade while nothing else moves.
Engine::Routine GalgameController::RunDeveloperMode() {
    while (developer != nullptr) {
        co_await Engine::NextFrame{};
        developer->Tick(Engine::Time::DeltaTime());
    }
}

// Parses the script anew and goes on near the current command, keeping the runtime state:
// variables and characters are not cleared as they are in StartFresh().
void GalgameController::ReloadInPlace() {
    // Holds the old script past LoadScript(), since the old index only has a meaning together with
    // the old commands.
    const std::shared_ptr<NovelScript> previous = script;
    // Without this the loader would be handed the cached text and parse the same wording again.
    scriptText.reset();
    LoadConfigs();
    LoadScript();
    if (script == nullptr) return;
    StopWait();
    storyEnded = false;
    // Lines may have been added or removed before the current one, so the old index is translated
    // and not reused. With no earlier script there is no place to keep, and the configured start
    // applies.
    currentIndex = previous != nullptr ? GalgameDeveloperMode::SamePlace(*previous, currentIndex, *script)
                                       : ResolveStartIndex(script.get());
    EndModalWait();
    CloseModalViews();
    RunUntilInput();
}

void GalgameController::OnDestroy() {
    if (reading != nullptr) reading->Shutdown();
}

void GalgameController::BindReading() {
    if (reading == nullptr) reading = std::make_unique<GalgameStoryReading>(*this);
    reading->Initialize();
    if (Engine::EventSystem* events = Engine::EventSystem::Current()) {
        // Here and below, removing before adding leaves one registration per handler if binding
        // runs again, so that one event is not handled twice.
        events->unclaimedInput.RemoveListener(this, &GalgameController::HandleUnclaimedInput);
        events->unclaimedInput.AddListener(this, &GalgameController::HandleUnclaimedInput);
    }
    Engine::Application::QuitRequested().RemoveListener(this, &GalgameController::HandleQuitRequested);
    Engine::Application::QuitRequested().AddListener(this, &GalgameController::HandleQuitRequested);
    // A hidden browser tab may be closed next: the same auto slot as at a quit.
    Engine::Application::EnteringBackground().RemoveListener(this, &GalgameController::HandleQuitRequested);
    Engine::Application::EnteringBackground().AddListener(this, &GalgameController::HandleQuitRequested);
}

// The story runs up to its first pause before the developer routine starts, so that routine finds
// a script already loaded.
void GalgameController::Start() {
    StartOrResume();
    if (developer != nullptr) StartRoutine(RunDeveloperMode());
}

void GalgameController::LoadConfigs() {
    // A configuration already set is kept. On a reload this means that the presentation
    // configurations below are read again while the main one stays the same object.
    if (config == nullptr) {
        config = Engine::IsNullOrWhiteSpace(configResourcePath)
                     ? GalgameConfig::LoadAsset()
                     : GalgameConfig::LoadAsset(configResourcePath);
    }
    // From here on the configuration is dereferenced without a check, so a failed load falls back
    // to the built-in defaults.
    if (config == nullptr) config = GalgameConfig::CreateRuntimeDefault();
    characterPresentationConfig = std::make_shared<const GalgameCharacterPresentationConfig>(
        GalgameCharacterPresentationConfig::Load(config->characterPresentationConfigPath));
    hotspotPresentationConfig = std::make_shared<const GalgameHotspotPresentationConfig>(
        GalgameHotspotPresentationConfig::Load(config->hotspotPresentationConfigPath));
    collectionConfig = std::make_shared<const GalgameCollectionConfig>(
        GalgameCollectionConfig::Load(config->collectionConfigPath));
    dialogueUiConfig = std::make_shared<const GalgameDialogueUiConfig>(
        GalgameDialogueUiConfig::Load(config->dialogueUiConfigPath));
    // A blank manifest path leaves the current manifest, possibly null, as it is.
    if (!Engine::IsNullOrWhiteSpace(config->openingAnimationManifest)) {
        openingAnimationManifest =
            GalgameOpeningAnimationManifest::LoadAsset(config->openingAnimationManifest);
    }
}

void GalgameController::EnsureReferences() {
    Engine::World& world = GetWorld();
    // Fills a field only when it is still empty, so a view assigned beforehand wins over the
    // search. The flag extends the search to inactive nodes, which lets a view that is hidden at
    // the start be found.
    auto find = [&world]<class T>(Engine::Ref<T>& field, bool includeInactive) {
        if (field == nullptr) field = world.FindFirstObjectOfType<T>(includeInactive);
    };
    find(dialogueView, false);
    find(choiceView, false);
    find(hotspotView, true);
    find(inputView, false);
    find(statusView, false);
    find(stageView, false);
    find(quickMenuView, false);
    find(saveLoadView, true);
    find(collectionView, true);
    find(openingAnimationView, true);
    find(audioService, false);
    find(saveService, false);
    // The two services can work on the controller's own node, so they are added when the scene has
    // none. Views still missing stay null here; they are reported or requested from the factory
    // later.
    if (audioService == nullptr) audioService = GetNode().AddComponent<GalgameAudioService>();
    if (saveService == nullptr) saveService = GetNode().AddComponent<GalgameSaveService>();
}

void GalgameController::InitializeServicesAndViews() {
    if (GalgameStageView* stage = stageView.Get()) {
        stage->Initialize(config, characterPresentationConfig);
    } else {
        ReportMissingView("GalgameStageView");
    }
    if (GalgameAudioService* audio = audioService.Get()) audio->Initialize(config);
    // Has to precede the block below, which binds whatever view the factory returned.
    EnsureCollectionView();
    if (GalgameCollectionView* collection = collectionView.Get()) {
        collection->ItemSelected.RemoveListener(this, &GalgameController::HandleCollectionItemSelected);
        collection->ItemSelected.AddListener(this, &GalgameController::HandleCollectionItemSelected);
        collection->plainButtonTint = GalgamePlainButtonTint::FromConfig(config.get());
        collection->Initialize(collectionConfig);
        // Passes the shared pointer and not a copy, so the view and the story look at the same
        // variables.
        collection->Refresh(state);
    }
    if (GalgameDialogueView* dialogue = dialogueView.Get()) {
        dialogue->Initialize(*dialogueUiConfig);
    } else {
        ReportMissingView("GalgameDialogueView");
    }
    if (choiceView == nullptr) ReportMissingView("GalgameChoiceView");
    // A missing view or a missing configuration ends in the same report; the story can still run,
    // since the uses of the view check for null.
    if (GalgameInputView* input = inputView.Get(); input != nullptr && config) {
        input->SetInlineLayout(
            config->inlineInputDigitRects,
            config->showInlineInputPrompt ? std::optional(config->inlineInputPromptRect) : std::nullopt);
    } else {
        ReportMissingView("GalgameInputView");
    }
}

// Connects the view events to the story operations. Each listener is removed before it is added,
// so calling this again does not make one click advance two commands.
void GalgameController::BindViews() {
    if (GalgameDialogueView* dialogue = dialogueView.Get()) {
        using C = GalgameController;
        dialogue->AdvanceRequested.RemoveListener(this, &C::HandleAdvanceRequested);
        dialogue->AdvanceRequested.AddListener(this, &C::HandleAdvanceRequested);
        dialogue->SpeedRequested.RemoveListener(this, &C::ToggleDialogueSpeed);
        dialogue->SpeedRequested.AddListener(this, &C::ToggleDialogueSpeed);
        dialogue->SaveRequested.RemoveListener(this, &C::OpenSaveMenu);
        dialogue->SaveRequested.AddListener(this, &C::OpenSaveMenu);
        dialogue->LoadRequested.RemoveListener(this, &C::OpenLoadMenu);
        dialogue->LoadRequested.AddListener(this, &C::OpenLoadMenu);
        // Skip does exactly what an advance click does, unless the dialogue config makes it start skip mode.
        dialogue->SkipRequested.RemoveListener(this, &C::HandleSkipButton);
        dialogue->SkipRequested.AddListener(this, &C::HandleSkipButton);
        // The view may have been found after the mode was set, so it is told the current one.
        dialogue->SetSpeedMode(fastTextMode);
    }
    if (GalgameQuickMenuView* quickMenu = quickMenuView.Get()) quickMenu->Bind(this);
    if (GalgameSaveLoadView* saveLoad = saveLoadView.Get()) {
        saveLoad->askBeforeOverwrite =
            config != nullptr && config->askBeforeOverwriteAndDimCoveredSaveButtons;
        saveLoad->Bind(this);
    }
}

// Chooses between a pending save, a start request and the configured start, in that order.
void GalgameController::StartOrResume() {
    std::int32_t slot = -1;
    // The request is tried before the service and the file are checked, so it is taken up even
    // when no save can be loaded; control then falls through to a fresh start.
    if (GalgamePendingLoadRequest::TryConsumeLoadSlot(slot) && saveService != nullptr &&
        saveService->HasSave(slot)) {
        if (LoadFromSlot(slot)) return;
        // The file is there but holds nothing to resume: rather than a story screen with nothing running,
        // the story starts from the beginning.
        Engine::Log::Warning(Engine::Format(
            "Pending galgame save slot {0} cannot be read; starting the story from the beginning.", slot));
    }
    // A successful resume has returned above, so a start request is looked at only when the story
    // really begins afresh.
    auto request = GalgameStartRequest::TryConsume();
    // The pointer leads into the local optional, which lives until StartFresh() returns; nothing
    // may keep it longer.
    StartFresh(request ? &*request : nullptr);
}

// ---- Public story operations ------------------------------------------------------------------------------

void GalgameController::RestartStory() {
    StartFresh(nullptr);
}

// Clears the old play, then applies the request, loads the script, redraws the screen and runs. A
// null request means no variables and no label.
void GalgameController::StartFresh(const GalgameStartRequest* request) {
    StopWait();
    // Snapshots belong to the play being left; rolling back to one would mix two plays.
    if (reading != nullptr) reading->ForgetSnapshots();
    storyEnded = false;
    state->Clear();
    if (request != nullptr) {
        // Set after Clear(), which would otherwise undo them, and before the first command runs,
        // so the script can already test them.
        for (const auto& [name, value] : request->variables) state->SetVariable(name, value);
    }
    RefreshCollectionView();
    LoadScript();
    // The configured start is the fallback; a label found below replaces it, and an unknown one
    // only logs a warning.
    currentIndex = ResolveStartIndex(script.get());
    std::int32_t labelIndex = -1;
    if (request != nullptr && !Engine::IsNullOrWhiteSpace(request->label)) {
        if (script->TryGetLabelIndex(request->label, labelIndex)) {
            currentIndex = labelIndex;
        } else {
            Engine::Log::Warning(
                Engine::Format("Start label \"{0}\" is not in the script; starting at the configured start.",
                               request->label));
        }
    }
    EndModalWait();
    if (GalgameStatusView* status = statusView.Get()) status->Clear();
    // Redraws from the state as just cleared, so pictures of the previous play do not stay on
    // stage.
    if (GalgameStageView* stage = stageView.Get()) stage->ApplyState(state.get());
    RestoreBgmFromState();
    HideModalViews();
    if (GalgameOpeningAnimationView* opening = openingAnimationView.Get()) opening->HideImmediate();
    // Comes last because the first commands may show views or raise waiting flags that the lines
    // above would hide or lower again.
    RunUntilInput();
}

bool GalgameController::TryPlayScriptResource(std::string_view resourcePath, std::string_view startLabel) {
    if (Engine::IsNullOrWhiteSpace(resourcePath)) return false;
    // Loaded before anything is changed, so that a wrong path can return false with the running
    // story untouched.
    std::optional<Engine::TextResource> text = Engine::LoadTextResource(resourcePath);
    if (!text) {
        // The story goes on with the script it has, and its saves keep naming that script.
        Engine::Log::Error(
            Engine::Format("Cannot load galgame script. Expected Resources/{0}.txt", resourcePath));
        return false;
    }
    StopWait();
    if (reading != nullptr) reading->ForgetSnapshots();
    scriptResourcePath = std::string(resourcePath);
    // Path and text are replaced together: the loader receives both, and saves record the path.
    scriptText = std::move(text);
    storyEnded = false;
    state->Clear();
    RefreshCollectionView();
    LoadScript();
    std::int32_t labelIndex = -1;
    // The blank check comes first, so labelIndex is used only after a successful lookup. A blank
    // or unknown label falls back to the configured start without a message, and the method still
    // returns true.
    const bool startsAtLabel =
        !Engine::IsNullOrWhiteSpace(startLabel) && script->TryGetLabelIndex(startLabel, labelIndex);
    currentIndex = startsAtLabel ? labelIndex : ResolveStartIndex(script.get());
    CloseModalViews();
    RunUntilInput();
    return true;
}

bool GalgameController::TryJumpToLabel(std::string_view label) {
    // A jump may come before the story has started, so the script is loaded on demand.
    if (script == nullptr) LoadScript();
    std::int32_t labelIndex = -1;
    // An unknown label returns before StopWait(), leaving the index, a running wait and open views
    // as they were.
    if (script == nullptr || !script->TryGetLabelIndex(label, labelIndex)) return false;
    StopWait();
    storyEnded = false;
    currentIndex = labelIndex;
    CloseModalViews();
    RunUntilInput();
    return true;
}

std::string GalgameController::GetRuntimeVariable(std::string_view key) const {
    return state->GetVariable(key);
}

void GalgameController::SetRuntimeVariable(std::string_view key, std::string_view value) {
    state->SetVariable(key, value);
    // What the collection shows can depend on variables, so a change made from outside refreshes
    // it too.
    RefreshCollectionView();
}

// ---- Running ----------------------------------------------------------------------------------------------

void GalgameController::RunUntilInput() {
    // Built on the first run and kept, so later runs share the same handlers.
    if (commandExecutor == nullptr) commandExecutor = std::make_unique<GalgameCommandExecutor>(*this);
    commandExecutor->RunUntilInput();
}

void GalgameController::LoadScript() {
    // The loader hands back the text and path it used, so the next load parses the same script again.
    script = GalgameScriptLoader::Load(scriptText, scriptResourcePath, config.get(), scriptText,
                                       scriptResourcePath);
}

// Takes the script as a parameter so that the caller decides which one is measured; the
// configuration supplies the start.
std::int32_t GalgameController::ResolveStartIndex(const NovelScript* loadedScript) const {
    return GalgameScriptLoader::ResolveStartIndex(loadedScript, config.get());
}

void GalgameController::HandleAdvanceRequested() {
    // While a question is open its answer moves the index. A click let through here would step
    // past the question and leave its view on screen.
    if (storyEnded || waitingForChoice || waitingForHotspot || waitingForInput) return;
    if (IsWaitRunning()) {
        // A click during a wait ends the wait and moves on once, as the wait itself would have.
        StopWait();
        // The stopped routine can no longer make this step itself, so it is made here exactly
        // once.
        currentIndex += 1;
        RunUntilInput();
        return;
    }
    // The first click on a line still being typed only completes it; the next click gets past this
    // test and moves on.
    if (GalgameDialogueView* dialogue = dialogueView.Get(); dialogue != nullptr && dialogue->IsTyping()) {
        dialogue->CompleteTyping();
        return;
    }
    currentIndex += 1;
    RunUntilInput();
}

void GalgameController::ToggleDialogueSpeed() {
    // The flag also feeds GetDialogueLettersPerSecond(), so the view's display and the typing
    // speed follow the same mode.
    fastTextMode = !fastTextMode;
    if (GalgameDialogueView* dialogue = dialogueView.Get()) dialogue->SetSpeedMode(fastTextMode);
}

float GalgameController::GetDialogueLettersPerSecond() const {
    float baseSpeed = config != nullptr ? config->defaultLettersPerSecond : DefaultLettersPerSecond;
    // The player's text speed, once moved, takes the configuration's place; fast mode still doubles it.
    if (reading != nullptr && reading->Preferences().lettersPerSecond) {
        baseSpeed = *reading->Preferences().lettersPerSecond;
    }
    return baseSpeed * (fastTextMode ? FastTextMultiplier : 1.0f);
}

// The choice or hotspot belongs to the view's buttons, which hiding the view removes: the label is a copy.
template <class View>
void GalgameController::AnswerSelection(std::string targetLabel, View* view) {
    // The flags are lowered before the run, not after it: the next command may open a question of
    // its own and raise one of them again.
    EndModalWait();
    if (view != nullptr) view->Hide();
    JumpToOrNext(targetLabel);
    RunUntilInput();
}

void GalgameController::HandleChoiceSelected(const NovelChoice* choice) {
    // A null choice becomes a blank label, which JumpToOrNext() treats as going on with the next
    // command.
    AnswerSelection(choice != nullptr ? choice->targetLabel : std::string(), choiceView.Get());
}

void GalgameController::HandleHotspotSelected(const NovelHotspot* hotspot) {
    AnswerSelection(hotspot != nullptr ? hotspot->targetLabel : std::string(), hotspotView.Get());
}

void GalgameController::HandleInputSubmitted(std::string_view value) {
    // A submission counts only while the index stands on an Input command; this and the type test
    // below drop a late one that arrives after the story has moved on.
    if (script == nullptr || currentIndex < 0 || currentIndex >= script->Count()) return;
    const NovelCommand& command = script->Item(currentIndex);
    if (command.type != NovelCommandType::Input) return;
    // The expected value, both labels and the trimmed answer are copied before the view is hidden
    // and the index moves, so nothing below depends on the view's text or on the command.
    const std::string expected = command.compareValue;
    const std::string successLabel = command.targetLabel;
    const std::string failureLabel = command.failureLabel;
    const std::string answer = Engine::Trim(value);
    if (GalgameInputView* view = inputView.Get()) view->Hide();
    EndModalWait();
    // Case is ignored and only the player's side is trimmed: " key " matches an expected "Key" and
    // goes to the success label.
    if (Engine::EqualsIgnoreCase(answer, expected)) {
        JumpTo(successLabel);
    } else {
        // A wrong answer with no failure label simply goes on with the next command, while on
        // success JumpTo() warns when its label is not found.
        JumpToOrNext(failureLabel);
    }
    RunUntilInput();
}

void GalgameController::HandleOpeningAnimationCompleted() {
    // The index stayed on the opening's command while it played, so it has to be moved past it
    // here.
    currentIndex += 1;
    SetDialogueAdvanceEnabled(true);
    RunUntilInput();
}

void GalgameController::HandleCollectionItemSelected(const GalgameCollectionItem& item) {
    bool changed = false;
    if (!Engine::IsNullOrWhiteSpace(item.clickSetVariableName)) {
        // An item that names a variable but no value sets it to an empty string; the variable is
        // not skipped.
        state->SetVariable(item.clickSetVariableName, item.clickSetVariableValue.value_or(""));
        changed = true;
    }
    if (!Engine::IsNullOrWhiteSpace(item.clickConsumeVariableName)) {
        // Written second, so if both names are the same variable this value is the one that stays.
        state->SetVariable(item.clickConsumeVariableName, item.clickConsumeVariableValue.value_or(""));
        changed = true;
    }
    // One refresh covers both writes and precedes the detail, which is therefore opened over an
    // updated collection.
    if (changed) RefreshCollectionView();
    GalgameCollectionView* collection = collectionView.Get();
    if (collection != nullptr && !Engine::IsNullOrWhiteSpace(item.detailResourcePath)) {
        collection->ShowItemDetail(&item);
    }
}

// Lowers all three flags whichever question was open, then lets clicks reach the dialogue again.
// It leaves the views alone, because an answer hides just its own view while CloseModalViews()
// hides them all.
void GalgameController::EndModalWait() {
    waitingForChoice = false;
    waitingForHotspot = false;
    waitingForInput = false;
    SetDialogueAdvanceEnabled(true);
    SetModalInputBlockerActive(false, nullptr);
}

void GalgameController::CloseModalViews() {
    EndModalWait();
    HideModalViews();
}

void GalgameController::HideModalViews() {
    if (GalgameChoiceView* view = choiceView.Get()) view->Hide();
    if (GalgameHotspotView* view = hotspotView.Get()) view->Hide();
    if (GalgameInputView* view = inputView.Get()) view->Hide();
}

void GalgameController::HideDialogue() {
    if (GalgameDialogueView* dialogue = dialogueView.Get()) dialogue->Hide();
}

void GalgameController::StartOpeningAnimation(std::string_view resourcePath) {
    EnsureOpeningAnimationView();
    // No waiting flag stands for the opening, and HandleAdvanceRequested() does not test for one.
    // Switching the dialogue's advance off is what keeps a click on it from moving the index
    // during playback.
    SetDialogueAdvanceEnabled(false);
    HideDialogue();
    SetModalInputBlockerActive(false, nullptr);
    HideModalViews();
    GalgameOpeningAnimationView* view = openingAnimationView.Get();
    if (view == nullptr) {
        Engine::Log::Warning("Opening animation view is missing; continuing the story.");
        // Takes the same steps as a completed opening, so a missing view does not leave the story
        // standing with its advance switched off.
        currentIndex += 1;
        SetDialogueAdvanceEnabled(true);
        RunUntilInput();
        return;
    }
    view->SetManifest(openingAnimationManifest);
    // The callbacks hold references that can be tested, not raw pointers: a callback that comes
    // after the controller or the audio service has gone does nothing.
    Engine::Ref<GalgameController> owner(this);
    Engine::Ref<GalgameAudioService> audio = audioService;
    view->Play(
        resourcePath,
        [audio](const std::string& key) {
            if (audio) audio->PlaySfx(key);
        },
        [owner] {
            if (owner) owner->HandleOpeningAnimationCompleted();
        });
}

void GalgameController::SetDialogueAdvanceEnabled(bool enabled) {
    if (GalgameDialogueView* dialogue = dialogueView.Get()) dialogue->SetAdvanceInteractable(enabled);
}

// Puts a full input barrier under a modal view, or removes it. It also runs with active set to
// false from EndModalWait(), so switching off must work when no modal content is given.
void GalgameController::SetModalInputBlockerActive(bool active, Engine::Node* modalContent) {
    EnsureModalInputBlocker();
    Engine::Image* blocker = modalInputBlocker.Get();
    if (blocker == nullptr) return;
    Engine::Node& blockerNode = blocker->GetNode();
    // Order among siblings decides what lies on top, so it can only be arranged when both share a
    // parent. The blocker moves to the end first and the content after it, giving the order
    // others, blocker, content; the other way round the blocker would cover the question.
    if (active && modalContent != nullptr && blockerNode.Parent() == modalContent->Parent()) {
        blockerNode.SetAsLastSibling();
        modalContent->SetAsLastSibling();
    }
    blocker->raycastTarget = active;
    blockerNode.SetActive(active);
    if (config != nullptr && config->askBeforeOverwriteAndDimCoveredSaveButtons) {
        // The buttons change together with the blocker, so they look covered for just as long as
        // it is up.
        if (GalgameDialogueView* dialogue = dialogueView.Get()) dialogue->SetSaveLoadButtonsCovered(active);
    }
    if (active) {
        // Done after the blocker has moved to the end, so that the collection is raised last and
        // not covered again.
        if (GalgameCollectionView* collection = collectionView.Get()) collection->BringToFront();
    }
}

void GalgameController::EnsureModalInputBlocker() {
    Engine::Node* preferredParent = nullptr;
    // The blocker is asked for under the dialogue's parent, where it can be a sibling of the modal
    // views; with no dialogue the choice is left to the factory.
    if (GalgameDialogueView* dialogue = dialogueView.Get()) preferredParent = dialogue->GetNode().Parent();
    modalInputBlocker =
        GalgameRuntimeUiFactory::EnsureModalInputBlocker(modalInputBlocker.Get(), preferredParent);
}

void GalgameController::JumpTo(std::string_view label) {
    std::int32_t labelIndex = -1;
    if (script != nullptr && script->TryGetLabelIndex(label, labelIndex)) {
        currentIndex = labelIndex;
        return;
    }
    // An unknown label moves on by one. If the index stayed on the jumping command, the executor
    // would run that command again until it reached its limit.
    Engine::Log::Warning(Engine::Format("Galgame label not found: {0}", label));
    currentIndex += 1;
}

void GalgameController::JumpToOrNext(std::string_view label) {
    // A blank label is a normal way to say no jump, so it steps on without the warning JumpTo()
    // would give.
    if (Engine::IsNullOrWhiteSpace(label)) {
        currentIndex += 1;
    } else {
        JumpTo(label);
    }
}

void GalgameController::StartWait(float seconds) {
    // Two waits running at once would each move the index, skipping a command, so the old one is
    // stopped first.
    StopWait();
    waitRoutine = StartRoutine(WaitAndContinue(seconds));
}

void GalgameController::StopWait() {
    if (waitRoutine) StopRoutine(waitRoutine);
    // The emptied handle is what tells HandleAdvanceRequested() that the next click is not ending
    // a wait.
    waitRoutine = {};
}

Engine::Routine GalgameController::WaitAndContinue(float seconds) {
    // A negative time counts as 0; for example -2 waits 0 seconds.
    co_await Engine::WaitSeconds{std::max(seconds, 0.0f)};
    // Cleared before the run, because the commands that follow may start a wait of their own.
    // Their StopWait() would otherwise stop this very routine, and clearing afterwards would lose
    // the new handle.
    waitRoutine = {};
    currentIndex += 1;
    RunUntilInput();
}

void GalgameController::ShowEndingCard(std::string_view text, float seconds,
                                       std::string_view returnSceneName) {
    // Set first: from here on RunUntilInput() and advance clicks return at once, so nothing runs
    // behind the card.
    storyEnded = true;
    CloseModalViews();
    HideDialogue();
    // Has to follow CloseModalViews(), which ends by switching the dialogue's advance on again.
    SetDialogueAdvanceEnabled(false);
    if (GalgameAudioService* audio = audioService.Get()) audio->StopBgm();
    // Owned as a string because the scene is loaded later, when the text behind the caller's view
    // may be gone. A blank name returns to the title scene.
    std::string scene = Engine::IsNullOrWhiteSpace(returnSceneName) ? std::string(DefaultReturnSceneName)
                                                                    : std::string(returnSceneName);
    if (GalgameStageView* stage = stageView.Get()) {
        Engine::Ref<GalgameController> owner(this);
        // The stage view keeps the time and calls back when the card is over; the captured
        // reference makes the callback do nothing if the controller has gone by then.
        stage->ShowEndingCard(text, seconds, [owner, scene] {
            if (owner) owner->LoadSceneFromCommand(scene);
        });
        return;
    }
    StartRoutine(LoadSceneAfterDelay(seconds, std::move(scene)));
}

void GalgameController::LoadSceneFromCommand(std::string_view sceneName) {
    // Set even if the load below is refused, so the story stays ended in that case too and does
    // not run on.
    storyEnded = true;
    if (GalgameAudioService* audio = audioService.Get()) audio->StopBgm();
    if (Engine::IsNullOrWhiteSpace(sceneName)) {
        Engine::Log::Warning("LoadScene command requires a scene name.");
        return;
    }
    // Outer spaces in the script's scene name are dropped for the load. A refused load is reported
    // with its reason, and the current scene stays.
    if (auto queued = Engine::SceneManager::Current().QueueLoad(Engine::TrimView(sceneName)); !queued) {
        Engine::Log::Error(
            Engine::Format("Failed to load scene '{0}'. Make sure it is added to Build Settings. {1}",
                           sceneName, queued.error()));
    }
}

Engine::Routine GalgameController::LoadSceneAfterDelay(float seconds, std::string sceneName) {
    // With 0 seconds asked for, the wait is still 0.1; a longer time is used as given.
    co_await Engine::WaitSeconds{std::max(seconds, MinimumEndingDelaySeconds)};
    LoadSceneFromCommand(sceneName);
}

std::string GalgameController::ResolveSpeakerActor(std::string_view speaker) const {
    if (characterPresentationConfig == nullptr) return std::string();
    return characterPresentationConfig->ResolveActorBySpeaker(speaker);
}

// Looks for the speaker's picture in falling order of accuracy: the sprite on stage, the picture
// key in the runtime state, then the configured default. Null means that there is no portrait to
// show.
Engine::SpritePtr GalgameController::ResolveSpeakerPortrait(std::string_view actor) const {
    if (Engine::IsNullOrWhiteSpace(actor)) return nullptr;
    if (GalgameStageView* stage = stageView.Get()) {
        if (Engine::SpritePtr onStage = stage->GetCharacterSprite(actor)) return onStage;
    }
    const std::string folder = config != nullptr ? config->characterResourcePath : std::string();
    const Engine::ResourceStore& store = Engine::ResourceStore::Current();
    // Reached when the stage has no sprite for the actor. A key recorded here settles the matter:
    // the result of its load is returned as it is, without trying the default portrait.
    if (const GalgameCharacterState* character = state->Characters().Find(actor);
        character != nullptr && !character->resourceKey.empty()) {
        return store.LoadSprite(Engine::CombineResourcePath(folder, character->resourceKey));
    }
    if (characterPresentationConfig != nullptr) {
        const std::string key = characterPresentationConfig->ResolveDefaultPortraitKey(actor);
        if (!key.empty()) return store.LoadSprite(Engine::CombineResourcePath(folder, key));
    }
    return nullptr;
}

GalgameDialoguePortraitLayout GalgameController::ResolveSpeakerPortraitLayout(std::string_view actor) const {
    if (characterPresentationConfig == nullptr) return GalgameDialoguePortraitLayout::CreateDefault();
    return characterPresentationConfig->ResolveDialogueLayout(actor);
}

std::vector<NovelHotspot> GalgameController::ResolveHotspots(
    const std::vector<NovelHotspot>& hotspots) const {
    // Without a presentation configuration the script's own hotspots are used unchanged.
    if (hotspotPresentationConfig == nullptr) return hotspots;
    return hotspotPresentationConfig->ResolveHotspots(hotspots);
}

void GalgameController::RefreshCollectionView() {
    if (GalgameCollectionView* collection = collectionView.Get()) collection->Refresh(state);
}

void GalgameController::RestoreBgmFromState() {
    GalgameAudioService* audio = audioService.Get();
    if (audio == nullptr) return;
    // A state without music has to stop what is playing, or the music of the play being left would
    // go on. When the state's key is already playing, PlayBgm() leaves it running without a
    // restart.
    if (Engine::IsNullOrWhiteSpace(state->CurrentBgmKey())) {
        audio->StopBgm();
    } else {
        audio->PlayBgm(state->CurrentBgmKey());
    }
}

void GalgameController::EnsureHotspotView() {
    // The factory is given the view known so far, null included, and its answer replaces the
    // field. The other Ensure methods here work the same way, so callers still test the field
    // afterwards.
    hotspotView = GalgameRuntimeUiFactory::EnsureHotspotView(hotspotView.Get());
}

void GalgameController::EnsureCollectionView() {
    collectionView = GalgameRuntimeUiFactory::EnsureCollectionView(collectionView.Get());
}

void GalgameController::EnsureOpeningAnimationView() {
    openingAnimationView = GalgameRuntimeUiFactory::EnsureOpeningAnimationView(openingAnimationView.Get());
}

void GalgameController::EnsureSaveLoadView() {
    saveLoadView = GalgameRuntimeUiFactory::EnsureSaveLoadView(saveLoadView.Get(), this);
}

// ---- Saving and loading -----------------------------------------------------------------------------------

bool GalgameController::SaveToSlot(std::int32_t slot) {
    if (script == nullptr || saveService == nullptr) return false;
    GalgameSaveData data = CreateSaveData();
    Engine::Result<void> saved = saveService->TrySave(slot, &data);
    // Keeps the reason of the latest failure; a successful save empties it, so an old message does
    // not linger.
    lastSaveFailure = saved ? std::string() : saved.error();
    // Written only after the save itself succeeded, and stamped with the same savedAt.
    // ResumeIndex() compares the two stamps to tell whether anchor and save belong together.
    if (saved) saveService->SaveAnchor(slot, GalgameSaveAnchor::Of(*script, currentIndex, data.savedAt));
    // Runs after a failure as well, so the menu shows what the slot holds now.
    if (GalgameSaveLoadView* saveLoad = saveLoadView.Get()) saveLoad->RefreshSlots();
    return static_cast<bool>(saved);
}

bool GalgameController::LoadFromSlot(std::int32_t slot) {
    if (saveService == nullptr) return false;
    GalgameSaveData data;
    // An unreadable save returns before the running story is touched, which lets StartOrResume()
    // begin afresh instead.
    if (!saveService->TryLoad(slot, data)) return false;
    if (reading != nullptr) {
        reading->ForgetSnapshots();
        // Back to normal reading, so a story loaded in the middle of skipping does not race on
        // from the loaded line.
        reading->SetMode(GalgameStoryReading::Mode::Normal);
    }
    // The slot is passed so that its anchor can be consulted; there is no separate history to put
    // back.
    ResumeFromSaveData(data, nullptr, config != nullptr && config->loadRestoresSavedMusic, slot);
    return true;
}

// Rebuilds script, state, index, status and stage from the data, then runs. The caller decides
// through the arguments whether a history list is put back, whether music follows the save, and
// whether a slot's anchor may correct the index.
void GalgameController::ResumeFromSaveData(const GalgameSaveData& data,
                                           const GalgameRuntimeState::HistoryList* history, bool restoreMusic,
                                           std::optional<std::int32_t> slot) {
    StopWait();
    storyEnded = false;
    scriptResourcePath = data.scriptResourcePath;
    // Has to be read again for the save's path; the text kept from the previous script would
    // otherwise be handed to the loader under the new path.
    scriptText = Engine::LoadTextResource(scriptResourcePath);
    LoadScript();
    state->LoadFromSave(&data);
    // Comes after LoadFromSave(), so the list given by the caller is the one that stays.
    if (history != nullptr) state->RestoreHistory(*history);
    RefreshCollectionView();
    // Needs the new script's length, and has to be known before RestoreStatusFromSave(), which
    // searches backwards from this index.
    currentIndex = ResumeIndex(slot, data);
    EndModalWait();
    RestoreStatusFromSave(&data);
    if (GalgameStageView* stage = stageView.Get()) stage->ApplyState(state.get());
    // When this is false, whatever is playing now goes on.
    if (restoreMusic) RestoreBgmFromState();
    HideModalViews();
    if (GalgameOpeningAnimationView* opening = openingAnimationView.Get()) opening->HideImmediate();
    // Runs the command at the resumed index itself, not the one after it, so the saved line or
    // question is shown again.
    RunUntilInput();
}

std::int32_t GalgameController::ResumeIndex(std::optional<std::int32_t> slot,
                                            const GalgameSaveData& data) const {
    // Fits the saved index into the script as it is now: with 120 commands, 150 becomes 119 and -3
    // becomes 0. The inner max keeps the upper bound at 0 for an empty script, since clamp needs
    // bounds in order.
    const std::int32_t saved = std::clamp(data.commandIndex, 0, std::max(0, script->Count() - 1));
    if (!slot) return saved;
    // An anchor of another save (the slot file replaced by hand or by an older build) says nothing.
    std::optional<GalgameSaveAnchor> anchor = saveService->TryLoadAnchor(*slot);
    if (!anchor || anchor->savedAt != data.savedAt) return saved;
    // Gets the index as it was saved, because the clamped one is already adjusted to the script
    // loaded now.
    if (auto found = anchor->Relocate(*script, data.commandIndex)) return *found;
    Engine::Log::Warning(Engine::Format(
        "The saved line of slot {0} is no longer in the edited script; resuming at command {1}.", *slot,
        saved));
    return saved;
}

void GalgameController::OpenSaveMenu() {
    EnsureSaveLoadView();
    if (GalgameSaveLoadView* saveLoad = saveLoadView.Get()) {
        saveLoad->askBeforeOverwrite =
            config != nullptr && config->askBeforeOverwriteAndDimCoveredSaveButtons;
        Engine::Ref<GalgameController> self(this);
        // The menu can keep this callback after the method returns, so it holds a testable
        // reference to the controller and not a raw pointer.
        saveLoad->askOverwrite = [self](std::int32_t slot, std::function<void()> overwrite) {
            if (self) self->Reading()->AskBeforeOverwrite(slot, std::move(overwrite));
        };
        saveLoad->OpenSave();
    } else {
        // With no menu to pick from, slot 0 is written directly; OpenLoadMenu() reads the same
        // slot in that case.
        SaveToSlot(0);
    }
}

void GalgameController::OpenLoadMenu() {
    EnsureSaveLoadView();
    if (GalgameSaveLoadView* saveLoad = saveLoadView.Get()) {
        saveLoad->OpenLoad();
    } else {
        LoadFromSlot(0);
    }
}

bool GalgameController::HasSaveSlot(std::int32_t slot) const {
    return saveService != nullptr && saveService->HasSave(slot);
}

bool GalgameController::IsSaveSlotDamaged(std::int32_t slot) const {
    // Damage is reported only with the configuration's switch on; otherwise the answer is false
    // without the file being looked at.
    return config != nullptr && config->markUnreadableSaveSlots && saveService != nullptr &&
           saveService->IsDamaged(slot);
}

// A file that exists but cannot be read still shows as taken ("存档损坏" with the config's switch on).
std::string GalgameController::GetSaveSlotSummary(std::int32_t slot) const {
    if (saveService == nullptr) return std::string(GalgameSaveService::EmptySlotSummary);
    const bool mark = config != nullptr && config->markUnreadableSaveSlots;
    return saveService->SlotSummary(
        slot, mark ? GalgameSaveService::DamagedSlotSummary : GalgameSaveService::UnnamedSaveSummary);
}

Engine::SpritePtr GalgameController::LoadSaveSlotThumbnail(std::int32_t slot) const {
    return saveService != nullptr ? saveService->LoadSlotThumbnail(slot) : nullptr;
}

std::string GalgameController::ResolveThumbnailResourcePath(const GalgameSaveData* data) {
    return GalgameSaveDataFactory::ResolveThumbnailResourcePath(data);
}

GalgameSaveData GalgameController::CreateSaveData() const {
    const GalgameStatusView* status = statusView.Get();
    // Without a status view both texts are saved blank, and RestoreStatusFromSave() fills them
    // from the script on loading.
    const std::string objective = status != nullptr ? std::string(status->CurrentObjective()) : std::string();
    const std::string progress = status != nullptr ? std::string(status->CurrentProgress()) : std::string();
    return GalgameSaveDataFactory::Create(scriptResourcePath, config.get(), currentIndex, state.get(),
                                          objective, progress);
}

void GalgameController::RestoreStatusFromSave(const GalgameSaveData* data) {
    GalgameStatusView* status = statusView.Get();
    if (status == nullptr) return;
    std::string objective = data != nullptr ? data->objectiveText : std::string();
    std::string progress = data != nullptr ? data->progressText : std::string();
    // A save may lack one text or both. Only the blank ones are filled in below, so a text that
    // was saved is kept.
    if (Engine::IsNullOrWhiteSpace(objective) || Engine::IsNullOrWhiteSpace(progress)) {
        ResolveStatusBeforeIndex(currentIndex, objective, progress);
    }
    status->Restore(objective, progress);
}

void GalgameController::ResolveStatusBeforeIndex(std::int32_t index, std::string& objective,
                                                 std::string& progress) const {
    if (script == nullptr || script->Count() == 0) return;
    const NovelCommandList& commands = script->Commands();
    // Walks back from the index and takes the nearest text of each kind. With objectives at 3 and
    // 9, a progress at 5 and index 12, it takes the objective at 9, then the progress at 5, and
    // stops there. A command with blank text does not count, and the search goes on past it.
    for (std::int32_t i = std::clamp(index, 0, script->Count() - 1); i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (Engine::IsNullOrWhiteSpace(objective) && commands.TypeAt(at) == NovelCommandType::Objective) {
            objective = commands.TextAt(at);
        } else if (Engine::IsNullOrWhiteSpace(progress) &&
                   commands.TypeAt(at) == NovelCommandType::Progress) {
            progress = commands.TextAt(at);
        }
        if (!Engine::IsNullOrWhiteSpace(objective) && !Engine::IsNullOrWhiteSpace(progress)) return;
    }
}

// ---- Reading comforts -------------------------------------------------------------------------------------

void GalgameController::HandleSkipButton() {
    // Skip mode needs the reading object; without it, or with the switch off, the button acts as
    // one advance.
    if (dialogueUiConfig != nullptr && dialogueUiConfig->skipButtonStartsSkipMode && reading != nullptr) {
        reading->SetMode(GalgameStoryReading::Mode::Skip);
        return;
    }
    HandleAdvanceRequested();
}

void GalgameController::HandleUnclaimedInput(const Engine::UnclaimedInput& input) {
    const std::optional<GalgameStoryAction> action = GalgameInputMap::Resolve(input);
    // Input that resolves to no action equals neither value and goes on to the reading object. The
    // two developer actions end here even when developer mode is off, so the story does not react
    // to those keys.
    if (action == GalgameStoryAction::DeveloperReload || action == GalgameStoryAction::DeveloperOverlay) {
        if (developer == nullptr) return;
        if (action == GalgameStoryAction::DeveloperReload)
            developer->Reload();
        else
            developer->ToggleOverlay();
        return;
    }
    if (reading != nullptr) reading->HandleInput(input);
}

void GalgameController::HandleStoryMenuEntry(GalgameStoryMenuEntry entry) {
    if (reading != nullptr) reading->HandleMenuEntry(entry);
}

void GalgameController::HandlePreferencesChanged() {
    if (reading == nullptr) return;
    // Saved before it is applied, so the choice is already stored when the window mode is asked to
    // change.
    reading->Preferences().Save();
    Engine::Application::RequestFullscreen(reading->Preferences().fullscreen);
    if (GalgameDialogueView* dialogue = dialogueView.Get()) dialogue->SetSpeedMode(fastTextMode);
}

void GalgameController::HandleRollbackRequested(std::size_t historyIndex) {
    if (reading != nullptr) reading->RollBackTo(historyIndex);
}

void GalgameController::HandleQuitRequested() {
    if (reading != nullptr) reading->WriteAutoSave();
}

// Hurries or ends whichever of the two is running and returns true; false tells the caller that
// there was nothing to skip.
bool GalgameController::SkipOpeningOrEnding() {
    if (GalgameStageView* stage = stageView.Get(); stage != nullptr && stage->IsEndingCardRunning()) {
        stage->HurryEndingCard();
        return true;
    }
    GalgameOpeningAnimationView* opening = openingAnimationView.Get();
    if (opening == nullptr || !opening->IsPlaying()) return false;
    opening->HideImmediate();
    // The opening plays its effects through this service, so hiding the picture alone would leave
    // them sounding.
    if (GalgameAudioService* audio = audioService.Get()) audio->StopSfx();
    // Called directly, so the index moves on and the dialogue's advance is switched back on just
    // as after a full playback.
    HandleOpeningAnimationCompleted();
    return true;
}

void GalgameController::ShowModeMark(std::string_view text) {
    // The label is made the first time there is something to show; an empty text before that
    // creates nothing.
    if (modeMark == nullptr && !text.empty()) {
        Engine::Node* canvas = GalgameRuntimeUiFactory::FindCanvasTransform();
        if (canvas == nullptr) return;
        Engine::Text* mark = GalgameOverlayKit::CreateText(
            "ReadingModeMark", canvas, 28, Engine::FontStyle::Bold, Engine::TextAnchor::MiddleRight);
        // Anchor and pivot are both the top right corner, so the 160 by 48 box ends 24 units from
        // the right edge and 16 below the top. Its left edge is thus 184 units from the right.
        mark->GetNode().Transform().SetPlacement({.anchorMin = {1, 1},
                                                  .anchorMax = {1, 1},
                                                  .pivot = {1, 1},
                                                  .sizeDelta = {160, 48},
                                                  .anchoredPosition = {-24, -16}});
        mark->color = Engine::Color(1, 0.92f, 0.55f, 1);
        modeMark = mark;
    }
    if (Engine::Text* mark = modeMark.Get()) {
        mark->text = std::string(text);
        mark->GetNode().SetActive(!text.empty());
        // Views added or raised since the last call may lie over the label, so it is moved to the
        // front on each showing.
        if (!text.empty()) mark->GetNode().SetAsLastSibling();
    }
}

void GalgameController::AddSnapshotFields(Engine::Json& snapshot) const {
    snapshot["mode"] = reading != nullptr ? reading->ModeName() : std::string_view("normal");
    const std::string_view overlay = reading != nullptr ? reading->OverlayName() : std::string_view();
    // No open overlay is written as null and not as an empty string, so a reader can tell it from
    // a name.
    snapshot["overlay"] = overlay.empty() ? Engine::Json(nullptr) : Engine::Json(overlay);
    // The developer entry is left out entirely when developer mode is off.
    if (developer != nullptr) {
        const std::string text = developer->OverlayText();
        snapshot["developer"] = {{"toasts", developer->Toasts()},
                                 {"overlay", text.empty() ? Engine::Json(nullptr) : Engine::Json(text)}};
    }
}

}  // namespace GalgameFramework
