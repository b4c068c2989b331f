#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {
class NovelScript;
class GalgameCollectionConfig;
}  // namespace GalgameFramework

namespace GalgameTool {

// Where a walk through the story ends: an ending card, the end mark or a scene load.
struct ExploredEnding {
    std::string kind;                // "ending card", "end", "scene"
    std::string name;                // the card's title, or the scene's name; empty for the end mark
    std::string where;               // "file:line" of the command
    std::vector<std::string> route;  // one shortest route: the player's steps from the start
};

// A point where the player cannot go on.
struct ExploredDeadEnd {
    // "no-option", "off-the-end", "no-hotspot", "untypable-answer" or "endless-loop"
    std::string kind;
    std::string file;    // the script or include the point is in, as the script's places name it
    int line = 0;        // 0: past the last line
    std::string where;   // "file:line", "file:end" past the last line
    std::string why;     // in English
    std::string answer;  // untypable-answer: the answer
    std::vector<std::string> route;
};

// One way on between two points of the story graph (a point is a command where the player acts or the
// story ends, by index; the start is -1).
struct ExploredEdge {
    std::int32_t from = -1;
    std::int32_t to = -1;
    std::string step;
};

struct ExplorationReport {
    std::size_t states = 0;     // distinct (point, variables) states met
    std::size_t maxStates = 0;  // the bound given
    bool boundReached = false;  // states were left unexplored because of the bound
    std::vector<ExploredEnding> endings;
    std::vector<ExploredDeadEnd> deadEnds;
    std::vector<std::string> unreachedLabels;  // in script order
    std::vector<std::string> lockedItems;      // collection item ids never unlocked
    std::vector<ExploredEdge> edges;
    std::vector<std::pair<std::int32_t, std::string>> points;  // index, a caption ("choice at demo:24")

    Engine::Json ToJson() const;
    std::string ToText() const;
    std::string ToDot() const;
};

// Walks every branch of a story from `startIndex`, with the story variables as the state: every available
// option of a choice, every available hotspot, the expected answer and a wrong one of every input, and
// both ways of every condition, as the player's story screen would take them (the game's own condition
// test). Breadth first, so each ending's route is one of the shortest. At most `maxStates` states.
// An inline answer longer than `codeLockDigits` digits cannot be typed.
// A collection item that sets variables when used is used at each point where the player acts.
class StoryExplorer {
public:
    static ExplorationReport Explore(const GalgameFramework::NovelScript& script, std::int32_t startIndex,
                                     const GalgameFramework::GalgameCollectionConfig* collection,
                                     std::size_t maxStates, std::size_t codeLockDigits = 4);
};

}  // namespace GalgameTool
