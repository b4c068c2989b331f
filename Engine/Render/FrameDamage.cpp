/*
 * Works out which canvas rectangles differ between two frames' draw lists. Between() skips the
 * items alike at the start and end of both lists, pairs the rest by index and passes the old and
 * new areas to DamageCollector. The collector clips them to the canvas, merges those that touch
 * and reports the whole canvas instead when they cover too large a share of it. Text runs that
 * differ just in their glyphs are narrowed further, to the glyphs that changed.
 */
#include "Engine/Render/FrameDamage.h"

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace {

// A glyph's ink stays within this cell around its pen position, in ems (run space, y upwards).
constexpr float CellLeft = -0.25f, CellRight = 1.25f, CellBelow = -0.3f, CellAbove = 1.05f;
constexpr std::size_t MaxRects = 16;

// Exact float comparison: the smallest difference counts as a change, which costs extra area but
// misses nothing.
bool SameTransform(const Affine2D& x, const Affine2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool SameGlyph(const DrawGlyph& x, const DrawGlyph& y) {
    return x.codePoint == y.codePoint && x.origin == y.origin;
}

// Same font, size, style, colour, placement and clip: only the glyphs may differ.
bool SameRunStyle(const DrawText& x, const DrawText& y) {
    return x.font == y.font && x.size == y.size && x.style == y.style && x.color == y.color &&
           SameTransform(x.transform, y.transform) && x.clip == y.clip;
}

bool SameQuad(const DrawQuad& x, const DrawQuad& y) {
    return x.texture == y.texture && x.corners == y.corners && x.uvs == y.uvs && x.color == y.color &&
           x.clip == y.clip;
}

bool SameItem(const DrawItem& x, const DrawItem& y) {
    if (x.kind != y.kind) return false;
    if (x.kind == DrawItem::Kind::Quad) return SameQuad(x.quad, y.quad);
    // The sizes are compared first because this form of std::equal reads as many glyphs from the
    // second run as the first one has.
    return SameRunStyle(x.text, y.text) && x.text.glyphs.size() == y.text.glyphs.size() &&
           std::equal(x.text.glyphs.begin(), x.text.glyphs.end(), y.text.glyphs.begin(), SameGlyph);
}

// Needs at least one point, as points[0] is read unconditionally.
Rect Enclosing(const Vector2* points, std::size_t count) {
    float left = points[0].x, right = left, bottom = points[0].y, top = bottom;
    for (std::size_t i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        bottom = std::min(bottom, points[i].y);
        top = std::max(top, points[i].y);
    }
    return {left, bottom, right - left, top - bottom};
}

Rect Union(const Rect& x, const Rect& y) {
    const float left = std::min(x.x, y.x), bottom = std::min(x.y, y.y);
    return {left, bottom, std::max(x.XMax(), y.XMax()) - left, std::max(x.YMax(), y.YMax()) - bottom};
}

// `<=` lets rectangles that share just an edge meet: spans 0..10 and 10..20 are merged.
bool Meet(const Rect& x, const Rect& y) {
    return x.x <= y.XMax() && y.x <= x.XMax() && x.y <= y.YMax() && y.y <= x.YMax();
}

// Nothing when no visible area is left; Add() accepts that, so callers need no test of their own.
std::optional<Rect> Clipped(const Rect& bounds, const std::optional<Rect>& clip) {
    const Rect visible = clip ? Rect::Intersect(bounds, *clip) : bounds;
    if (visible.width <= 0 || visible.height <= 0) return std::nullopt;
    return visible;
}

// The canvas cell of glyphs [first, last) of a run.
std::optional<Rect> GlyphCells(const DrawText& text, std::size_t first, std::size_t last) {
    // Enclosing() cannot take an empty set of points.
    if (first >= last) return std::nullopt;
    std::vector<Vector2> corners;
    corners.reserve((last - first) * 4);
    for (std::size_t i = first; i < last; ++i) {
        const Vector2 o = text.glyphs[i].origin;
        const float s = text.size;
        // For size 20 and a pen at (100, 50), the cell spans x 95 to 125 and y 44 to 71. The
        // transform may rotate it, so any of the four corners can become an extreme and all are
        // transformed.
        for (Vector2 corner : {Vector2{o.x + CellLeft * s, o.y + CellBelow * s},
                               Vector2{o.x + CellRight * s, o.y + CellBelow * s},
                               Vector2{o.x + CellRight * s, o.y + CellAbove * s},
                               Vector2{o.x + CellLeft * s, o.y + CellAbove * s}}) {
            corners.push_back(text.transform.Apply(corner));
        }
    }
    return Clipped(Enclosing(corners.data(), corners.size()), text.clip);
}

// Between calls, the rectangles lie inside the canvas, no two of them meet and there are at most
// MaxRects. Result() relies on this when it adds up their areas.
class DamageCollector {
public:
    explicit DamageCollector(const Rect& canvas) : canvas(canvas) {}

    void Add(const std::optional<Rect>& area) {
        if (!area) return;
        Rect rect = Rect::Intersect(*area, canvas);
        if (rect.width <= 0 || rect.height <= 0) return;
        // Merge with every rectangle it meets, until it meets none.
        for (bool merged = true; merged;) {
            // A grown rectangle can meet ones it missed before, so the scan starts over. At equal
            // heights, with 0..10 and 12..20 stored, adding 9..13 first gives 0..13, which then
            // meets 12..20 and ends as 0..20.
            merged = false;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                if (!Meet(rects[i], rect)) continue;
                rect = Union(rects[i], rect);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                // The erase has shifted the indices, so this pass stops. Every merge removes a
                // stored rectangle, which is why the outer loop ends.
                break;
            }
        }
        rects.push_back(rect);
        // The seventeenth separate rectangle collapses them all into one that encloses them,
        // keeping the list and the scans above short.
        if (rects.size() > MaxRects) {
            Rect all = rects.front();
            for (const Rect& r : rects) all = Union(all, r);
            rects = {all};
        }
    }

    // Two runs of one style: only the glyphs between their common beginning and end changed.
    void AddGlyphChanges(const DrawText& previous, const DrawText& next) {
        // When "Hell" grows to "Hello" with the first four glyphs in place, head is 4 and tail 0:
        // the old range [4, 4) adds nothing and the new range [4, 5) adds one cell.
        const std::size_t shorter = std::min(previous.glyphs.size(), next.glyphs.size());
        std::size_t head = 0;
        while (head < shorter && SameGlyph(previous.glyphs[head], next.glyphs[head])) ++head;
        std::size_t tail = 0;
        // Limiting the tail to what the head left over keeps a glyph from being counted at both
        // ends, so neither range can end before `head`.
        while (tail < shorter - head && SameGlyph(previous.glyphs[previous.glyphs.size() - 1 - tail],
                                                  next.glyphs[next.glyphs.size() - 1 - tail])) {
            ++tail;
        }
        // The old cells are needed to erase what was there, the new ones to draw what replaces it.
        Add(GlyphCells(previous, head, previous.glyphs.size() - tail));
        Add(GlyphCells(next, head, next.glyphs.size() - tail));
    }

    void AddChange(const DrawItem& previous, const DrawItem& next) {
        if (previous.kind == DrawItem::Kind::Text && next.kind == DrawItem::Kind::Text &&
            SameRunStyle(previous.text, next.text)) {
            AddGlyphChanges(previous.text, next.text);
            return;
        }
        // The item may have moved, so the place it left and the place it now takes both count.
        Add(FrameDamage::Bounds(previous));
        Add(FrameDamage::Bounds(next));
    }

    FrameDamage Result() const {
        FrameDamage damage;
        float area = 0;
        // No overlap is counted twice, because the stored rectangles do not meet.
        for (const Rect& r : rects) area += r.width * r.height;
        if (area > FrameDamage::WholeShare * canvas.width * canvas.height) {
            // `rects` is left unfilled in this case, so `whole` has to be looked at first.
            damage.whole = true;
        } else {
            damage.rects = rects;
        }
        return damage;
    }

private:
    Rect canvas;
    std::vector<Rect> rects;
};

}  // namespace

std::optional<Rect> FrameDamage::Bounds(const DrawItem& item) {
    if (item.kind == DrawItem::Kind::Quad) {
        // A fully transparent item draws nothing, so its appearing, moving or vanishing causes no
        // damage by itself.
        if (item.quad.color.a <= 0) return std::nullopt;
        return Clipped(Enclosing(item.quad.corners.data(), 4), item.quad.clip);
    }
    if (item.text.color.a <= 0) return std::nullopt;
    return GlyphCells(item.text, 0, item.text.glyphs.size());
}

FrameDamage FrameDamage::Between(const DrawList& previous, const DrawList& next, const Rect& canvas) {
    // The clear colour shows wherever no item covers it, so the change cannot be tied to any
    // rectangle.
    if (!(previous.clearColor == next.clearColor)) return FrameDamage{true, {}};
    const std::vector<DrawItem>& a = previous.items;
    const std::vector<DrawItem>& b = next.items;
    // Items alike at both ends are left alone; those between are paired in order.
    const std::size_t shorter = std::min(a.size(), b.size());
    // For old items A B C and new items A X B C, head is 1 and tail 2, so X alone is left and B
    // and C are not mistaken for changes.
    std::size_t head = 0;
    while (head < shorter && SameItem(a[head], b[head])) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && SameItem(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) ++tail;

    DamageCollector damage(canvas);
    const std::size_t endA = a.size() - tail, endB = b.size() - tail;
    // Past the end of the shorter middle part, items have no partner: an old one adds the area it
    // vacates, a new one the area it takes.
    for (std::size_t i = head; i < std::max(endA, endB); ++i) {
        if (i < endA && i < endB) {
            damage.AddChange(a[i], b[i]);
        } else if (i < endA) {
            damage.Add(Bounds(a[i]));
        } else {
            damage.Add(Bounds(b[i]));
        }
    }
    return damage.Result();
}

}  // namespace Engine
