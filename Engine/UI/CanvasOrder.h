#pragma once

#include <vector>

namespace Engine {

class Canvas;
class World;

// The root canvases of a world (enabled canvases on nodes active in the hierarchy with no enabled canvas
// above them), back to front: by sorting order, then in tree order (scene roots before kept roots).
std::vector<Canvas*> CanvasesInDrawOrder(World& world);

}  // namespace Engine
