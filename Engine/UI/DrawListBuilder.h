#pragma once

#include <optional>
#include <vector>

#include "Engine/Math/Rect.h"
#include "Engine/Render/DrawList.h"

namespace Engine {

class Image;
class InputField;
class Node;
class Text;
class World;

// Fills a draw list from the UI of a world: the root canvases back to front, each subtree in sibling order
// (a node before its children), nodes inactive in the hierarchy and disabled graphics left out.
//
// - An image is one quad under its node's full transform (rotated parents rotate it), its picture fitted
//   towards the pivot when it keeps its aspect; without a picture, a plain colour.
// - A text is one run of glyphs per stretch of the same style and colour, placed in the node's rectangle.
// - Shadow and outline effects on the node draw their copies first, beneath the graphic.
// - Colours are the graphic's colour times its transition tint times the alpha of every canvas group
//   above; what ends fully transparent is left out.
// - Under a mask, items carry the canvas-space bounds of every mask above them, intersected.
// - A focused input field shows a caret, two units wide, in its text's colour, after its text.
// The layout pass (LayoutPass.h) runs first, so the list shows the frame as it will be hit-tested.
class DrawListBuilder {
public:
    static void Build(World& world, DrawList& list);

private:
    struct Context {
        float alpha = 1;
        std::optional<Rect> clip;
        const std::vector<const InputField*>* focusedFields = nullptr;
    };

    static void AddSubtree(const Node& node, Context context, DrawList& list);
    static void AddImage(const Image& image, const Context& context, DrawList& list);
    static void AddText(const Text& text, const Context& context, DrawList& list);
    static void AddTextRuns(const Text& text, const Color& color, const Context& context, DrawList& list);
    static void AddCaret(const InputField& field, const Text& text, const Color& color,
                         const Context& context, DrawList& list);
    // A line under the text an input method is still composing.
    static void AddCompositionUnderline(const InputField& field, const Text& text, const Color& color,
                                        const Context& context, DrawList& list);
    // A filled bar in the text node's own rectangle space (the caret, the underline).
    static void AddTextBar(const Text& text, const Rect& bar, const Color& color, const Context& context,
                           DrawList& list);
};

}  // namespace Engine
