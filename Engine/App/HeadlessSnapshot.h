#pragma once

#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"

namespace Engine {

class HeadlessAudioDevice;
class Node;
class SceneManager;
class World;

// What the screen holds, as one JSON object:
//   {"time": seconds, "scene": name, "nodes": [...], "audio": [...], "log": [...], "routines": N}
// (the headless driver adds the story's fields of HeadlessStory.h).
// `nodes`: in tree order, every node active in the hierarchy, as
//   {"path", "text" (its text, or null), "sprite" (resource path, or null), "color" [r, g, b, a] (its image's
//   colour, else its text's, times the alpha of the canvas groups above; null without either),
//   "rect" [x, y, width, height] (canvas units, bounds from the canvas's bottom-left corner),
//   "interactable" (buttons only)}.
// `audio`: the sounds sounding now, as {"clip", "loop", "volume"} (empty without a headless device).
// `log`: the lines given, as "warning: MESSAGE" and the like.
// `routines`: how many timed routines run.
// Components that are snapshot sources (SnapshotSource.h) add their own fields: the story screen adds
//   "mode" ("normal", "auto" or "skip") and "overlay" (the page open over the story: "menu", "confirm",
//   "settings", "backlog", "save", "load", or null).

// The product of the alpha of the enabled canvas groups on `node` and above it.
float GroupAlpha(const Node& node);

Json TakeHeadlessSnapshot(World& world, const SceneManager& scenes, const HeadlessAudioDevice* audio,
                          const std::vector<LogEntry>& log);

}  // namespace Engine
