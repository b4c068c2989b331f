#pragma once

#include "Galgame/Runtime/Core/CommandExecutionResult.h"

namespace GalgameFramework {

class GalgameController;
struct NovelCommand;

// Changes what is on stage and what plays: background, characters, CG, music and sound effects. Each command
// is recorded in the runtime state, passed on to the stage view or the audio service, and moves the index on.
class GalgameStageCommandHandler {
public:
    explicit GalgameStageCommandHandler(GalgameController& controller) : controller(controller) {}

    // Always Continue.
    CommandExecutionResult Execute(const NovelCommand& command);

private:
    CommandExecutionResult SkipUnhandled(const NovelCommand& command);

    GalgameController& controller;
};

}  // namespace GalgameFramework
