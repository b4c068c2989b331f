#pragma once

#include "Galgame/Runtime/Core/CommandExecutionResult.h"

namespace GalgameFramework {

class GalgameController;
struct NovelCommand;

// Shows what the player has to answer: a dialogue line, choices, hotspots, an input prompt or the opening
// animation. These pause the run and leave the index where it is; the answer moves it.
class GalgameModalCommandHandler {
public:
    explicit GalgameModalCommandHandler(GalgameController& controller) : controller(controller) {}

    CommandExecutionResult Execute(const NovelCommand& command);

private:
    CommandExecutionResult ShowSay(const NovelCommand& command);
    CommandExecutionResult ShowChoices(const NovelCommand& command);
    CommandExecutionResult ShowHotspots(const NovelCommand& command);
    CommandExecutionResult ShowInput(const NovelCommand& command);
    CommandExecutionResult SkipUnhandled(const NovelCommand& command);

    GalgameController& controller;
};

}  // namespace GalgameFramework
