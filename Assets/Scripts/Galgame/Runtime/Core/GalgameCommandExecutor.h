#pragma once

#include <cstdint>

#include "Galgame/Runtime/Core/CommandExecutionResult.h"
#include "Galgame/Runtime/Core/GalgameFlowCommandHandler.h"
#include "Galgame/Runtime/Core/GalgameModalCommandHandler.h"
#include "Galgame/Runtime/Core/GalgameStageCommandHandler.h"

namespace GalgameFramework {

class GalgameController;
struct NovelCommand;

// Runs the controller's script from its current index until a command has to wait for the player or for
// time. It never moves the index itself: each command does, or leaves it for the answer to move. One run
// executes at most MaxCommandLoopGuard commands, so a script that loops without waiting cannot hang the game.
class GalgameCommandExecutor {
public:
    static constexpr std::int32_t MaxCommandLoopGuard = 10000;

    explicit GalgameCommandExecutor(GalgameController& controller);

    void RunUntilInput();

private:
    CommandExecutionResult ExecuteCommand(const NovelCommand& command);
    // With the runtime configuration's `clearDialogueOnStageChange`, empties a shown dialogue box before a
    // stage change or a wait.
    void ClearDialogueBeforeStageChange(const NovelCommand& command);

    GalgameController& controller;
    GalgameStageCommandHandler stageCommands;
    GalgameModalCommandHandler modalCommands;
    GalgameFlowCommandHandler flowCommands;
};

}  // namespace GalgameFramework
