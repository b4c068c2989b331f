/*
 * Carries out one stage or sound command per call. The runtime state is written first and the view
 * or audio service is told second, so the state is right even when neither is there. The
 * controller's index moves on by exactly one on every path, which lets the caller run the next
 * command at once.
 */
#include "Galgame/Runtime/Core/GalgameStageCommandHandler.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Core/NovelCommand.h"
#include "Galgame/Runtime/Stage/GalgameStageView.h"

namespace GalgameFramework {

CommandExecutionResult GalgameStageCommandHandler::Execute(const NovelCommand& command) {
    GalgameRuntimeState& state = *controller.state;
    // Either of these may be null. The command then still changes the state and still counts as
    // done.
    GalgameStageView* stage = controller.stageView.Get();
    GalgameAudioService* audio = controller.audioService.Get();
    switch (command.type) {
        case NovelCommandType::Background:
            state.SetCurrentBackgroundKey(command.resourceKey);
            if (stage != nullptr) stage->ShowBackground(command.resourceKey);
            break;
        case NovelCommandType::Character:
            state.SetCharacter(command.actor, command.resourceKey, command.position);
            if (stage != nullptr) stage->ShowCharacter(command.actor, command.resourceKey, command.position);
            break;
        case NovelCommandType::HideCharacter:
            state.RemoveCharacter(command.actor);
            if (stage != nullptr) stage->HideCharacter(command.actor);
            break;
        case NovelCommandType::ClearCharacters:
            state.ClearCharacters();
            // Clearing the stage takes the CG down too, in the state and on screen. The set of
            // unlocked CGs is untouched, so the CG still counts as seen.
            state.SetCurrentCgKey("");
            if (stage != nullptr) {
                stage->ClearCharacters();
                stage->HideCg();
            }
            break;
        case NovelCommandType::Cg:
            state.SetCurrentCgKey(command.resourceKey);
            // The current key is replaced by the next CG, while the unlocked set only gains keys
            // here.
            state.UnlockCg(command.resourceKey);
            if (stage != nullptr) stage->ShowCg(command.resourceKey);
            break;
        case NovelCommandType::Bgm:
            state.SetCurrentBgmKey(command.resourceKey);
            if (audio != nullptr) audio->PlayBgm(command.resourceKey);
            break;
        case NovelCommandType::StopBgm:
            state.SetCurrentBgmKey("");
            if (audio != nullptr) audio->StopBgm();
            break;
        case NovelCommandType::Sfx:
            // A sound effect leaves nothing in the state, unlike music, so nothing there can start
            // it again later.
            if (audio != nullptr) audio->PlaySfx(command.resourceKey);
            break;
        default:
            // Returns directly because SkipUnhandled moves the index itself; falling through to
            // the line below would skip the following command as well.
            return SkipUnhandled(command);
    }
    controller.currentIndex += 1;
    return CommandExecutionResult::Continue;
}

CommandExecutionResult GalgameStageCommandHandler::SkipUnhandled(const NovelCommand& command) {
    Engine::Log::Warning(Engine::Format("Stage command handler received unsupported command: {0}",
                                        NovelCommandTypeName(command.type)));
    // Without this step the controller would stay on the command it cannot run.
    controller.currentIndex += 1;
    return CommandExecutionResult::Continue;
}

}  // namespace GalgameFramework
