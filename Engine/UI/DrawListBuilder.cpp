/*
 * Turns a world's UI into a flat list of quads and glyph runs, where later items lie over earlier
 * ones. `Build` settles the layout, collects the focused input fields and walks each root canvas
 * depth first. The walk hands its `Context` down by value, so the alpha and clip gathered at a
 * node reach its descendants but not its siblings. Images and texts are measured in their node's
 * local space and carried to the canvas by its world transform.
 */
#include "Engine/UI/DrawListBuilder.h"

#include <algorithm>

#include "Engine/Core/Text.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasOrder.h"
#include "Engine/UI/EnabledComponents.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ImageGeometry.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Shadow.h"
#include "Engine/UI/StyledText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiParts.h"

namespace Engine {
namespace {

Color WithAlphaFactor(Color color, float factor) {
    return color.WithAlpha(color.a * factor);
}

// The effects on a node, in the order they are drawn: the last component's copies lie lowest.
std::vector<const Shadow*> EffectsOf(const Node& node) {
    std::vector<const Shadow*> effects;
    const UiParts* parts = UiParts::Of(node);
    if (parts == nullptr) return effects;
    for (auto effect = parts->effects.rbegin(); effect != parts->effects.rend(); ++effect) {
        if ((*effect)->IsEnabled()) effects.push_back(*effect);
    }
    return effects;
}

Color EffectColor(const Shadow& effect, const Color& graphicColor) {
    Color color = effect.effectColor;
    // The graphic's colour passed in already holds its tint and group alpha, so fades reach the
    // effect through this product: 0.5 times 0.4 gives 0.2.
    if (effect.useGraphicAlpha) color.a *= graphicColor.a;
    return color;
}

// Glyph runs of one text: consecutive glyphs of the same style and colour, without blank characters.
std::vector<DrawText> GlyphRuns(const Text& text, const TextLayout& layout, const Color& baseColor) {
    std::vector<DrawText> runs;
    for (const LaidOutGlyph& glyph : layout.glyphs) {
        // Blanks are skipped before the run test, so a space of another style or colour does not
        // split a run.
        if (IsWhiteSpace(glyph.codePoint)) continue;
        // A glyph's own colour replaces the red, green and blue of the base, but the alphas
        // multiply, so the text still fades as a whole: 0.5 on a base of 0.8 gives 0.4.
        const Color color = glyph.color.has_value() ? Color(glyph.color->r, glyph.color->g, glyph.color->b,
                                                            glyph.color->a * baseColor.a)
                                                    : baseColor;
        // Only the latest run is compared, which keeps the glyph order: red, blue, red makes three
        // runs.
        if (runs.empty() || runs.back().style != glyph.style || runs.back().color != color) {
            DrawText run;
            run.font = text.font;
            run.size = layout.fontSize;
            run.style = glyph.style;
            run.color = color;
            runs.push_back(std::move(run));
        }
        runs.back().glyphs.push_back({glyph.codePoint, glyph.origin});
    }
    return runs;
}

void Push(DrawList& list, DrawQuad quad) {
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.quad = std::move(quad);
    list.items.push_back(std::move(item));
}

void Push(DrawList& list, DrawText text) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = std::move(text);
    list.items.push_back(std::move(item));
}

}  // namespace

void DrawListBuilder::Build(World& world, DrawList& list) {
    // Must come first: the steps below read the rectangles and canvas placement that layout
    // settles.
    LayoutPass::Run(world);
    std::vector<const InputField*> focusedFields;
    for (const Selectable* selectable : EnabledComponents<Selectable>::All(world)) {
        // A null entry casts to null as well, so the test below covers both it and other kinds of
        // selectable.
        const auto* field = dynamic_cast<const InputField*>(selectable);
        if (field != nullptr && field->IsFocused()) focusedFields.push_back(field);
    }
    Context context;
    // The context only points at the local list, which outlives the walk because the walk ends
    // inside this function.
    context.focusedFields = &focusedFields;
    for (Canvas* canvas : CanvasesInDrawOrder(world)) AddSubtree(canvas->GetNode(), context, list);
}

void DrawListBuilder::AddSubtree(const Node& node, Context context, DrawList& list) {
    if (!node.ActiveInHierarchy()) return;
    if (const UiParts* parts = UiParts::Of(node)) {
        for (const CanvasGroup* group : parts->canvasGroups) {
            // Groups are applied before the graphics, so a group also fades the graphics on its
            // own node. A group of 0.5 inside another of 0.5 leaves 0.25.
            if (group->IsEnabled()) context.alpha *= group->alpha;
        }
        for (const Graphic* graphic : parts->graphics) {
            if (!graphic->IsEnabled()) continue;
            // The kind decides which static cast is valid; a graphic of any other kind adds
            // nothing.
            if (graphic->GraphicKind() == Graphic::Kind::Image)
                AddImage(static_cast<const Image&>(*graphic), context, list);
            else if (graphic->GraphicKind() == Graphic::Kind::Text)
                AddText(static_cast<const Text&>(*graphic), context, list);
        }
        // Handled after the graphics, so a mask clips its node's children but not the node's own
        // graphics. One enabled mask is enough, as all masks on a node would give the same bounds.
        for (const RectMask* mask : parts->masks) {
            if (!mask->IsEnabled()) continue;
            const Rect bounds = node.Transform().WorldBounds();
            context.clip = context.clip.has_value() ? Rect::Intersect(*context.clip, bounds) : bounds;
            break;
        }
    }
    // Children come after the node's own graphics and so draw over them. A nested canvas is walked
    // in place like any other node, without regard to its `sortingOrder`.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) AddSubtree(*node.Child(i), context, list);
}

void DrawListBuilder::AddImage(const Image& image, const Context& context, DrawList& list) {
    const Color color = WithAlphaFactor(image.TintedColor(), context.alpha);
    // Written as a negated test so that a NaN alpha is dropped too. Leaving here also drops the
    // effects, even those that do not use the graphic's alpha.
    if (!(color.a > 0)) return;
    const RectTransform& transform = image.GetNode().Transform();
    Rect rect = transform.LocalRect();
    // The height check guards the division that gives the aspect ratio.
    if (image.sprite != nullptr && image.preserveAspect && image.sprite->Height() > 0) {
        // The local rectangle's origin is the pivot, so the pivot's fraction is how far in it lies.
        const Vector2 pivot = transform.Pivot();
        rect = FitPreservingAspect(rect, pivot, image.sprite->Width() / image.sprite->Height());
    }
    const Affine2D& toCanvas = transform.LocalToWorld();

    DrawQuad quad;
    if (image.sprite != nullptr) {
        quad.texture = image.sprite->texture;
        quad.uvs = SpriteUvs(*image.sprite);
    } else {
        quad.uvs = {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}};
    }
    // From here the quad lacks only corners and colour, so each effect copy below inherits the
    // texture, UVs and clip.
    quad.clip = context.clip;

    for (const Shadow* effect : EffectsOf(image.GetNode())) {
        DrawQuad copy = quad;
        copy.color = EffectColor(*effect, color);
        if (!(copy.color.a > 0)) continue;
        // Counts down so that copy 0 is pushed last and lies on top of the other copies: four
        // copies go in as 3, 2, 1, 0.
        for (int i = effect->CopyCount(); i-- > 0;) {
            const Vector2 offset = effect->CopyOffset(i);
            // The offset is added before the transform, so a shadow turns and scales with its
            // node.
            const auto corners = RectCorners({rect.x + offset.x, rect.y + offset.y, rect.width, rect.height});
            for (std::size_t c = 0; c < 4; ++c) copy.corners[c] = toCanvas.Apply(corners[c]);
            Push(list, copy);
        }
    }
    const auto corners = RectCorners(rect);
    for (std::size_t c = 0; c < 4; ++c) quad.corners[c] = toCanvas.Apply(corners[c]);
    quad.color = color;
    Push(list, std::move(quad));
}

void DrawListBuilder::AddText(const Text& text, const Context& context, DrawList& list) {
    const Color color = WithAlphaFactor(text.TintedColor(), context.alpha);
    if (context.focusedFields != nullptr) {
        for (const InputField* field : *context.focusedFields) {
            // Fields are matched by the identity of their text component. The return below keeps
            // the text from being drawn twice, and the caret is still tried when the text is
            // empty, because `AddTextRuns` leaves only itself.
            if (field->textComponent.Get() == &text) {
                AddTextRuns(text, color, context, list);
                AddCompositionUnderline(*field, text, color, context, list);
                AddCaret(*field, text, color, context, list);
                return;
            }
        }
    }
    AddTextRuns(text, color, context, list);
}

void DrawListBuilder::AddTextRuns(const Text& text, const Color& color, const Context& context,
                                  DrawList& list) {
    if (!(color.a > 0) || text.text.empty()) return;
    const TextLayout& layout = text.Layout();
    if (layout.glyphs.empty()) return;
    const RectTransform& transform = text.GetNode().Transform();
    const Rect& rect = transform.LocalRect();
    // Glyph positions are measured from the rectangle's bottom-left corner.
    const Affine2D toCanvas = transform.LocalToWorld() * Affine2D::Translation({rect.x, rect.y});
    std::vector<DrawText> runs = GlyphRuns(text, layout, color);

    for (const Shadow* effect : EffectsOf(text.GetNode())) {
        // Tested with the text's base colour, before the copies are made; each copy then takes its
        // colour from its own run.
        if (!(EffectColor(*effect, color).a > 0)) continue;
        for (int i = effect->CopyCount(); i-- > 0;) {
            // Multiplied on the right, so the offset applies in the text's local space, before
            // rotation and scale.
            const Affine2D shifted = toCanvas * Affine2D::Translation(effect->CopyOffset(i));
            for (const DrawText& run : runs) {
                DrawText copy = run;
                copy.color = EffectColor(*effect, run.color);
                copy.transform = shifted;
                copy.clip = context.clip;
                Push(list, std::move(copy));
            }
        }
    }
    // The runs are moved into the list here, so this has to follow the effects, which copy from
    // them.
    for (DrawText& run : runs) {
        run.transform = toCanvas;
        run.clip = context.clip;
        Push(list, std::move(run));
    }
}

void DrawListBuilder::AddCaret(const InputField& field, const Text& text, const Color& color,
                               const Context& context, DrawList& list) {
    const TextLayout& layout = text.Layout();
    if (layout.lines.empty() || !(color.a > 0)) return;
    // The caret stands before the first glyph at or after its place, or after the last glyph.
    const std::size_t at = field.DisplayCaretPosition();
    // If no line has glyphs, the caret stays at the start of the first line.
    const TextLine* line = &layout.lines.front();
    float x = line->x;
    for (const TextLine& candidate : layout.lines) {
        // An empty line has no last glyph to index, so it must be skipped before the lookup below.
        if (candidate.glyphCount == 0) continue;
        const LaidOutGlyph& last = layout.glyphs[candidate.firstGlyph + candidate.glyphCount - 1];
        line = &candidate;
        // The line's end is the provisional place, kept if no glyph lies at or after the caret.
        // With glyphs at bytes 0, 1 and 2, place 1 gives the second glyph's left edge and place 3
        // the end of the line.
        x = last.origin.x + last.advance;
        for (std::size_t i = 0; i < candidate.glyphCount; ++i) {
            const LaidOutGlyph& glyph = layout.glyphs[candidate.firstGlyph + i];
            if (glyph.byteOffset >= at) {
                x = glyph.origin.x;
                break;
            }
        }
        // Without this stop, a later line would overwrite the place just found.
        if (at <= last.byteOffset) break;
    }
    const Rect& rect = text.GetNode().Transform().LocalRect();
    // The bar is two units wide and centred on `x`, reaching from the descent below the baseline
    // to the ascent above it.
    AddTextBar(text,
               {rect.x + x - 1, rect.y + line->baseline - layout.descent, 2, layout.ascent + layout.descent},
               color, context, list);
}

void DrawListBuilder::AddCompositionUnderline(const InputField& field, const Text& text, const Color& color,
                                              const Context& context, DrawList& list) {
    if (field.Composition().empty() || !(color.a > 0)) return;
    const auto [first, end] = field.DisplayCompositionRange();
    const TextLayout& layout = text.Layout();
    const Rect& rect = text.GetNode().Transform().LocalRect();
    // A quarter of the descent, but at least one unit: a descent of 12 gives 3, a descent of 2
    // gives 1.
    const float thickness = std::max(1.0f, layout.descent * 0.25f);
    // One bar under the composed glyphs of each line they reach.
    for (const TextLine& line : layout.lines) {
        float left = 0;
        float right = 0;
        bool any = false;
        for (std::size_t i = 0; i < line.glyphCount; ++i) {
            const LaidOutGlyph& glyph = layout.glyphs[line.firstGlyph + i];
            // The range is half open: a glyph starting exactly at `end` is not underlined.
            if (glyph.byteOffset < first || glyph.byteOffset >= end) continue;
            // The first match sets `left` outright; taking the minimum with its initial 0 would
            // stretch the bar back to the rectangle's edge.
            left = any ? std::min(left, glyph.origin.x) : glyph.origin.x;
            right = std::max(right, glyph.origin.x + glyph.advance);
            any = true;
        }
        if (!any) continue;
        // Centres the bar halfway down the descent. With the baseline at 100, a descent of 12 and
        // a thickness of 3, it spans 92.5 to 95.5 above the rectangle's bottom.
        const float y = rect.y + line.baseline - layout.descent * 0.5f - thickness * 0.5f;
        AddTextBar(text, {rect.x + left, y, right - left, thickness}, color, context, list);
    }
}

void DrawListBuilder::AddTextBar(const Text& text, const Rect& bar, const Color& color,
                                 const Context& context, DrawList& list) {
    const RectTransform& transform = text.GetNode().Transform();
    DrawQuad quad;
    const auto corners = RectCorners(bar);
    // Each corner is transformed separately, so the bar stays aligned with rotated text.
    for (std::size_t c = 0; c < 4; ++c) quad.corners[c] = transform.LocalToWorld().Apply(corners[c]);
    quad.uvs = {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}};
    quad.color = color;
    quad.clip = context.clip;
    Push(list, std::move(quad));
}

}  // namespace Engine
