/*
 * Computes sizes and positions along one axis from plain numbers, without touching nodes.
 * TotalLayoutSizes adds up what a group needs, and PlaceAlongAxis divides a given length among the
 * children. Both raise preferred to at least min, so callers need not normalise it.
 */
#include "Engine/UI/LayoutAxis.h"

#include <algorithm>

namespace Engine {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

LayoutSizes TotalLayoutSizes(std::span<const LayoutSizes> children, const LayoutAxisSettings& settings) {
    LayoutSizes total;
    for (const LayoutSizes& child : children) {
        const float preferred = std::max(child.min, child.preferred);
        if (settings.mainAxis) {
            total.min += child.min;
            total.preferred += preferred;
            total.flexible += child.flexible;
        } else {
            total.min = std::max(total.min, child.min);
            total.preferred = std::max(total.preferred, preferred);
            total.flexible = std::max(total.flexible, child.flexible);
        }
    }
    // The empty check matters: size() is unsigned, so subtracting 1 from 0 would wrap to a huge
    // gap.
    const float gaps = settings.mainAxis && !children.empty()
                           ? settings.spacing * static_cast<float>(children.size() - 1)
                           : 0;
    const float padding = settings.paddingStart + settings.paddingEnd;
    total.min += padding + gaps;
    total.preferred += padding + gaps;
    return total;
}

std::vector<LayoutPlacement> PlaceAlongAxis(float containerSize, std::span<const LayoutSizes> children,
                                            const LayoutAxisSettings& settings) {
    std::vector<LayoutPlacement> placements;
    PlaceAlongAxis(containerSize, children, settings, placements);
    return placements;
}

void PlaceAlongAxis(float containerSize, std::span<const LayoutSizes> children,
                    const LayoutAxisSettings& settings, std::vector<LayoutPlacement>& placements) {
    placements.assign(children.size(), LayoutPlacement{});
    const float inner = containerSize - settings.paddingStart - settings.paddingEnd;

    if (!settings.mainAxis) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const LayoutSizes& child = children[i];
            // The upper bound never falls below min, as std::clamp requires. With inner 100, min
            // 20, preferred 60 and no flexible weight the size is 60, and alignment 0.5 puts it 20
            // in from the padding.
            const float upper =
                child.flexible > 0 ? std::max(child.min, inner) : std::max(child.min, child.preferred);
            const float size = std::clamp(inner, child.min, upper);
            placements[i] = {settings.paddingStart + (inner - size) * settings.alignment, size};
        }
        return;
    }

    LayoutSizes total;
    for (const LayoutSizes& child : children) {
        total.min += child.min;
        total.preferred += std::max(child.min, child.preferred);
        total.flexible += child.flexible;
    }
    const float gaps = children.empty() ? 0 : settings.spacing * static_cast<float>(children.size() - 1);
    const float available = inner - gaps;
    // Fraction of the way from min to preferred: two children of min 50 and preferred 100 with 150
    // available give 0.5, so 75 each. Equal totals would divide by zero, hence the fixed 1.
    const float towardsPreferred =
        total.preferred > total.min
            ? std::clamp((available - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
            : 1.0f;
    const float surplus = available - total.preferred;
    // A surplus of 60 over weights 1 and 2 gives 20 per unit, so 20 and 40 extra.
    const float perFlexible = surplus > 0 && total.flexible > 0 ? surplus / total.flexible : 0;

    float used = gaps;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& child = children[i];
        const float size = Lerp(child.min, std::max(child.min, child.preferred), towardsPreferred) +
                           child.flexible * perFlexible;
        placements[i].size = size;
        used += size;
    }
    // Negative when the cells overflow: inner 100, used 140 and alignment 0.5 start 20 before the
    // padding edge.
    float position = settings.paddingStart + (inner - used) * settings.alignment;
    for (LayoutPlacement& placement : placements) {
        placement.position = position;
        position += placement.size + settings.spacing;
    }
}

}  // namespace Engine
