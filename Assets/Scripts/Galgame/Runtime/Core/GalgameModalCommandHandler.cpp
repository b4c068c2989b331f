/*
 * Puts up the parts of the story that wait for the player and pauses the run until the controller
 * hears back. Choices, hotspots and input follow one pattern: find the view, set the controller's
 * matching waiting flag, turn off dialogue advance, raise the input blocker, then show the view
 * with a callback into the controller. A spoken line works the other way round, turning dialogue
 * advance on. The index moves here only for an unsupported command.
 */
#include "Galgame/Runtime/Core/GalgameModalCommandHandler.h"

#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Core/GalgameStoryReading.h"
#include "Galgame/Runtime/Core/NovelCommand.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/Data/GalgameHotspotPresentationConfig.h"
#include "Galgame/Runtime/Stage/GalgameStageView.h"
#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Galgame/Runtime/UI/GalgameInputView.h"
#include "Galgame/Runtime/UI/GalgamePlainButtonTint.h"

namespace GalgameFramework {

namespace {

// The history limit without a configuration: the configuration's own default.
constexpr std::int32_t DefaultMaxHistoryLines = 120;
// Hotspots without a picture are all but invisible, yet still take clicks.
constexpr float DefaultHotspotButtonAlpha = 0.001f;

}  // namespace

CommandExecutionResult GalgameModalCommandHandler::Execute(const NovelCommand& command) {
    switch (command.type) {
        case NovelCommandType::Say:
            return ShowSay(command);
        case NovelCommandType::OpeningAnimation:
            controller.StartOpeningAnimation(command.resourceKey);
            return CommandExecutionResult::Pause;
        case NovelCommandType::Choice:
            return ShowChoices(command);
        case NovelCommandType::Hotspot:
            return ShowHotspots(command);
        case NovelCommandType::Input:
            return ShowInput(command);
        default:
            return SkipUnhandled(command);
    }
}

CommandExecutionResult GalgameModalCommandHandler::ShowSay(const NovelCommand& command) {
    const std::int32_t maxLines =
        controller.config != nullptr ? controller.config->maxHistoryLines : DefaultMaxHistoryLines;
    // Runs before AddHistory, so the reading object is called while the history does not yet hold
    // this line.
    if (GalgameStoryReading* reading = controller.Reading()) reading->BeforeLineShown(command);
    controller.state->AddHistory(command.speaker, command.text, maxLines);
    // Choices, hotspots and input switch advance off, so each spoken line has to switch it on
    // again.
    controller.SetDialogueAdvanceEnabled(true);
    // Resolved once, outside the dialogue check, because the portrait, its layout and the stage
    // focus must agree on the actor, and the stage needs it even without a dialogue view.
    const std::string actor = controller.ResolveSpeakerActor(command.speaker);
    if (GalgameDialogueView* dialogue = controller.dialogueView.Get()) {
        dialogue->ShowLine(command.speaker, command.text, controller.GetDialogueLettersPerSecond());
        dialogue->SetSpeakerPortrait(controller.ResolveSpeakerPortrait(actor),
                                     controller.ResolveSpeakerPortraitLayout(actor));
    }
    if (GalgameStageView* stage = controller.stageView.Get()) stage->FocusCharacter(actor);
    return CommandExecutionResult::Pause;
}

CommandExecutionResult GalgameModalCommandHandler::ShowChoices(const NovelCommand& command) {
    GalgameChoiceView* view = controller.choiceView.Get();
    if (view == nullptr) return CommandExecutionResult::Pause;
    // The flag and the blocker are set before the view is shown, so the controller is already in
    // its waiting state should an answer come straight away.
    controller.waitingForChoice = true;
    // Otherwise the player could step past the open question by advancing the dialogue.
    controller.SetDialogueAdvanceEnabled(false);
    controller.SetModalInputBlockerActive(true, &view->GetNode());
    // The callback holds this reference instead of the handler and tests it on each call, because
    // the view may keep the callback longer than the controller lives.
    Engine::Ref<GalgameController> owner(&controller);
    view->ShowChoices(command.choices, controller.state.get(), [owner](const NovelChoice& choice) {
        if (owner) owner->HandleChoiceSelected(&choice);
    });
    return CommandExecutionResult::Pause;
}

CommandExecutionResult GalgameModalCommandHandler::ShowHotspots(const NovelCommand& command) {
    // Gives the controller the chance to set up the view first; the pointer is still tested, as
    // that may not yield one.
    controller.EnsureHotspotView();
    GalgameHotspotView* view = controller.hotspotView.Get();
    if (view == nullptr) return CommandExecutionResult::Pause;
    controller.waitingForHotspot = true;
    controller.SetDialogueAdvanceEnabled(false);
    // The dialogue box is hidden here but not for choices, since hotspots are placed on the
    // picture and the box could cover them.
    controller.HideDialogue();
    controller.SetModalInputBlockerActive(true, &view->GetNode());
    const GalgameHotspotPresentationConfig* presentation = controller.hotspotPresentationConfig.get();
    const std::vector<NovelHotspot> hotspots = controller.ResolveHotspots(command.hotspots);
    const float buttonAlpha =
        presentation != nullptr ? presentation->ResolveButtonAlpha() : DefaultHotspotButtonAlpha;
    // The tint and the hover alpha are set on the view before ShowHotspots, so that call finds the
    // values for this command and not those of an earlier one.
    view->plainButtonTint = GalgamePlainButtonTint::FromConfig(controller.config.get());
    // Zero stands for no highlight, both without a presentation config and with one that has it
    // switched off.
    view->hoverHighlightAlpha =
        presentation != nullptr && presentation->hoverHighlight ? presentation->hoverHighlightAlpha : 0;
    Engine::Ref<GalgameController> owner(&controller);
    view->ShowHotspots(
        hotspots, controller.state.get(),
        [owner](const NovelHotspot& hotspot) {
            if (owner) owner->HandleHotspotSelected(&hotspot);
        },
        buttonAlpha);
    return CommandExecutionResult::Pause;
}

// Takes the same steps as choices, but `inlineInput` decides whether the dialogue box stays, and
// the view is given the same flag so that both agree on the form.
CommandExecutionResult GalgameModalCommandHandler::ShowInput(const NovelCommand& command) {
    GalgameInputView* view = controller.inputView.Get();
    if (view == nullptr) return CommandExecutionResult::Pause;
    controller.waitingForInput = true;
    controller.SetDialogueAdvanceEnabled(false);
    // The inline form sits on the stage picture; the panel form leaves the dialogue box in view.
    if (command.inlineInput) controller.HideDialogue();
    controller.SetModalInputBlockerActive(true, &view->GetNode());
    Engine::Ref<GalgameController> owner(&controller);
    view->ShowInput(
        command.text,
        [owner](const std::string& value) {
            // The text is passed on as the view delivers it; checking or storing it is up to the
            // controller.
            if (owner) owner->HandleInputSubmitted(value);
        },
        command.inlineInput);
    return CommandExecutionResult::Pause;
}

CommandExecutionResult GalgameModalCommandHandler::SkipUnhandled(const NovelCommand& command) {
    Engine::Log::Warning(Engine::Format("Modal command handler received unsupported command: {0}",
                                        NovelCommandTypeName(command.type)));
    // Has to move the index itself: returning Continue with the index unchanged would bring the
    // same command up again.
    controller.currentIndex += 1;
    return CommandExecutionResult::Continue;
}

}  // namespace GalgameFramework
