/*
 * Runs the commands that steer the story rather than ask the player something, and tells the
 * caller whether to continue or pause. Execute has two ways out: cases that break reach the shared
 * increment at the bottom, while cases that return leave the index as the controller call left it.
 * The handler keeps no story state of its own; variables, index, end flag and views belong to the
 * controller.
 */
#include "Galgame/Runtime/Core/GalgameFlowCommandHandler.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Core/NovelCommand.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameStatusView.h"

namespace GalgameFramework {

namespace {

// The line the dialogue box shows once the story has ended.
constexpr std::string_view EndMark = "完";

}  // namespace

CommandExecutionResult GalgameFlowCommandHandler::Execute(const NovelCommand& command) {
    switch (command.type) {
        case NovelCommandType::Label:
            break;
        case NovelCommandType::Jump:
            // Returns at once, since the shared increment would skip a command after the jump.
            controller.JumpTo(command.targetLabel);
            return CommandExecutionResult::Continue;
        case NovelCommandType::SetVariable:
            controller.state->SetVariable(command.variableName, command.variableValue);
            // Comes after the variable is stored, so the refresh works from the new value.
            controller.RefreshCollectionView();
            break;
        case NovelCommandType::IfJump:
            // When the condition fails, the command counts as done and the story goes on with the
            // one after it.
            if (controller.state->VariableMatches(command.variableName, command.compareOperator,
                                                  command.compareValue)) {
                controller.JumpTo(command.targetLabel);
                return CommandExecutionResult::Continue;
            }
            break;
        case NovelCommandType::Objective:
            // The status view is optional; without it the command is still stepped over.
            if (GalgameStatusView* status = controller.statusView.Get()) status->SetObjective(command.text);
            break;
        case NovelCommandType::Progress:
            if (GalgameStatusView* status = controller.statusView.Get()) status->SetProgress(command.text);
            break;
        case NovelCommandType::Wait:
            // The index still points at this command during the pause, as it does for the ending
            // card and the scene load.
            controller.StartWait(command.duration);
            return CommandExecutionResult::Pause;
        case NovelCommandType::EndingCard:
            controller.ShowEndingCard(command.text, command.duration, command.resourceKey);
            return CommandExecutionResult::Pause;
        case NovelCommandType::LoadScene:
            controller.LoadSceneFromCommand(command.resourceKey);
            return CommandExecutionResult::Pause;
        case NovelCommandType::End:
            return End();
        default:
            // After the warning an unknown command takes the shared increment, so it cannot hold
            // the story at the same index.
            Engine::Log::Warning(
                Engine::Format("Unhandled galgame command: {0}", NovelCommandTypeName(command.type)));
            break;
    }
    controller.currentIndex += 1;
    return CommandExecutionResult::Continue;
}

CommandExecutionResult GalgameFlowCommandHandler::End() {
    // Set outside the view check, so the story counts as ended even without a dialogue view.
    controller.storyEnded = true;
    if (GalgameDialogueView* dialogue = controller.dialogueView.Get()) {
        dialogue->ShowLine("", EndMark, 0);
        // Takes away the portrait that the last spoken line may have left beside the end mark.
        dialogue->SetSpeakerPortrait(nullptr);
    }
    return CommandExecutionResult::Pause;
}

}  // namespace GalgameFramework
