#pragma once

#include "Galgame/Runtime/Core/CommandExecutionResult.h"

namespace GalgameFramework {

class GalgameController;
struct NovelCommand;

// Moves through the script (labels, jumps, conditions), sets variables, updates the objective and progress,
// waits, and ends the story (the end mark, the ending card, a scene load). Also takes every command type it
// does not know, with a warning.
class GalgameFlowCommandHandler {
public:
    explicit GalgameFlowCommandHandler(GalgameController& controller) : controller(controller) {}

    CommandExecutionResult Execute(const NovelCommand& command);

private:
    CommandExecutionResult End();

    GalgameController& controller;
};

}  // namespace GalgameFramework
