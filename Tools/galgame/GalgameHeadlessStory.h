#pragma once

#include "Engine/App/HeadlessStory.h"

namespace GalgameTool {

// The story of the story screen for the headless driver: what the first active GalgameController of the
// world plays, and its dialogue box's advance button.
class GalgameHeadlessStory : public Engine::HeadlessStory {
public:
    Engine::Json Describe(Engine::World& world) const override;
    Engine::Node* AdvanceNode(Engine::World& world) const override;
};

}  // namespace GalgameTool
