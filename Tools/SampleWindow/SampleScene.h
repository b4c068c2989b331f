#pragma once

namespace Engine {
class Node;
}

namespace GalgameTool {

// A small scene built in code for a game folder that has no scenes yet: a background, a picture frame, a
// dialogue box whose Chinese line types out (click the box to type it again), a rotated button and a
// text field. It shows that drawing, text, input and frame pacing work.
Engine::Node* BuildSampleScene();

}  // namespace GalgameTool
