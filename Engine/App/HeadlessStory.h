#pragma once

#include "Engine/Core/RecordJson.h"

namespace Engine {

class Node;
class World;

// What the headless driver knows of the story a game plays, beyond the node tree: the game's side installs
// one with ScopedCurrent<HeadlessStory> so `advance`, `advance-until`, `expect` and the snapshot can speak of
// lines, choices and variables.
class HeadlessStory {
public:
    virtual ~HeadlessStory() = default;

    // The story's snapshot fields for `world`, as an object with
    //   "dialogue"  {"speaker", "text" (the whole line), "typing"} or null when no line is shown,
    //   "choices"   the texts of the options offered now ([] when none),
    //   "hotspots"  the texts of the clickable areas offered now ([] when none),
    //   "input"     {"prompt"} while an answer is asked for, else null,
    //   "label"     the label above the current command (null before any),
    //   "line"      "file:line" of the current command in the author's files (null when unknown),
    //   "variables" an object of the story's variables,
    //   "ended"     whether the story has ended.
    // Null when the world plays no story.
    virtual Json Describe(World& world) const = 0;

    // The node a player clicks to advance the dialogue; null when the world plays no story.
    virtual Node* AdvanceNode(World& world) const = 0;

    // The story installed with ScopedCurrent, or null.
    static HeadlessStory* Current();
};

}  // namespace Engine
