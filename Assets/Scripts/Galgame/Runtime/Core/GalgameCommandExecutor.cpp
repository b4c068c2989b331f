/*
 * Steps through the controller's script, clearing the dialogue box where configured and handing
 * each command to the stage, modal or flow handler by its type. The handlers are built on the same
 * controller, whose script and index can change while a command runs, so the loop reads both again
 * on every pass. A run ends on a Pause result, an index outside the script, a script gone null or
 * the command limit.
 */
#include "Galgame/Runtime/Core/GalgameCommandExecutor.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "Engine/Core/Log.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Core/NovelCommand.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"

namespace GalgameFramework {

GalgameCommandExecutor::GalgameCommandExecutor(GalgameController& controller)
    : controller(controller),
      stageCommands(controller),
      modalCommands(controller),
      flowCommands(controller) {}

void GalgameCommandExecutor::RunUntilInput() {
    if (controller.script == nullptr || controller.storyEnded) return;
    // Holds the script being run, so a command that replaces the controller's script never leaves the loop
    // reading a freed command; the controller's script is read afresh on every pass.
    std::shared_ptr<NovelScript> running = controller.script;
    std::int32_t counter = 0;
    while (counter < MaxCommandLoopGuard) {
        if (controller.script != running) {
            running = controller.script;
            if (running == nullptr) return;
        }
        const std::int32_t index = controller.currentIndex;
        // An index equal to Count() means the story has moved past the last command; the run ends
        // without setting storyEnded.
        if (index < 0 || index >= running->Count()) return;
        ++counter;
        if (ExecuteCommand(running->Item(index)) == CommandExecutionResult::Pause) return;
    }
    // Reached after 10000 commands without a Pause; the index stays where it is, so a later call
    // goes on from there with a fresh count.
    Engine::Log::Error("Galgame runner stopped because the script may contain an infinite command loop.");
}

void GalgameCommandExecutor::ClearDialogueBeforeStageChange(const NovelCommand& command) {
    using T = NovelCommandType;
    constexpr T clearing[] = {T::Background,      T::Character, T::HideCharacter,
                              T::ClearCharacters, T::Cg,        T::Wait};
    // Types outside the list, such as Say or Bgm, leave the current line standing.
    if (std::find(std::begin(clearing), std::end(clearing), command.type) == std::end(clearing)) return;
    if (controller.config == nullptr || !controller.config->clearDialogueOnStageChange) return;
    GalgameDialogueView* view = controller.dialogueView.Get();
    if (view != nullptr && view->GetNode().ActiveSelf()) view->ClearLine();
}

CommandExecutionResult GalgameCommandExecutor::ExecuteCommand(const NovelCommand& command) {
    // Has to come before the handler, which may change the picture or start the wait.
    ClearDialogueBeforeStageChange(command);
    switch (command.type) {
        case NovelCommandType::Background:
        case NovelCommandType::Character:
        case NovelCommandType::HideCharacter:
        case NovelCommandType::ClearCharacters:
        case NovelCommandType::Cg:
        case NovelCommandType::Bgm:
        case NovelCommandType::StopBgm:
        case NovelCommandType::Sfx:
            return stageCommands.Execute(command);
        case NovelCommandType::Say:
        case NovelCommandType::OpeningAnimation:
        case NovelCommandType::Choice:
        case NovelCommandType::Hotspot:
        case NovelCommandType::Input:
            return modalCommands.Execute(command);
        // Types not listed above, Wait among them, go to the flow handler.
        default:
            return flowCommands.Execute(command);
    }
}

}  // namespace GalgameFramework
