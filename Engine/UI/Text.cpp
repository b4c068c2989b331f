/*
 * Gathers a text's fields into layout settings and caches three results: the full layout, the
 * preferred width and the preferred height. Each cache is keyed by the text, the settings and the
 * address of the current font metrics, and is checked on every call, so changing a field needs no
 * notification. The caches are mutable, so these const methods do write to the object.
 */
#include "Engine/UI/Text.h"

#include "Engine/Scene/Node.h"

namespace Engine {

TextLayoutSettings Text::Settings() const {
    TextLayoutSettings settings;
    settings.font = font.get();
    settings.fontSize = fontSize;
    settings.fontStyle = fontStyle;
    settings.alignment = alignment;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    settings.lineSpacing = lineSpacing;
    settings.richText = supportRichText;
    settings.bestFit = resizeTextForBestFit;
    settings.bestFitMinSize = resizeTextMinSize;
    settings.bestFitMaxSize = resizeTextMaxSize;
    // The rectangle's size is part of the settings, so a resize invalidates the layout like any
    // other change.
    settings.rectSize = GetNode().Transform().Size();
    return settings;
}

// The reference points at the cached member, so a later call that computes again replaces what it
// refers to.
const TextLayout& Text::Layout() const {
    const TextLayoutSettings settings = Settings();
    FontMetrics& metrics = FontMetrics::Current();
    // A new option that affects layout must be copied in Settings() and take part in its
    // comparison, or stale layouts stay in use.
    if (!hasLayout || settings != cachedSettings || text != cachedText || &metrics != cachedMetrics) {
        cachedLayout = TextLayout::Compute(text, settings, metrics);
        cachedSettings = settings;
        cachedText = text;
        cachedMetrics = &metrics;
        hasLayout = true;
        ++layoutCount;
    }
    return cachedLayout;
}

float Text::PreferredWidth() const {
    TextLayoutSettings settings = Settings();
    settings.rectSize = {};  // the width needed on one line does not depend on the rectangle
    FontMetrics& metrics = FontMetrics::Current();
    if (!preferredWidth.valid || preferredWidth.settings != settings || preferredWidth.text != text ||
        preferredWidth.metrics != &metrics) {
        preferredWidth = {true, text, settings, &metrics,
                          TextLayout::PreferredWidth(text, settings, metrics)};
    }
    return preferredWidth.value;
}

float Text::PreferredHeight() const {
    TextLayoutSettings settings = Settings();
    settings.rectSize.y = 0;  // only the width it wraps at matters
    FontMetrics& metrics = FontMetrics::Current();
    // For a 200 by 50 rectangle the key holds 200 by 0: growing to 200 by 80 reuses the height,
    // while narrowing to 150 measures it again.
    if (!preferredHeight.valid || preferredHeight.settings != settings || preferredHeight.text != text ||
        preferredHeight.metrics != &metrics) {
        preferredHeight = {true, text, settings, &metrics,
                           TextLayout::PreferredHeight(text, settings, metrics)};
    }
    return preferredHeight.value;
}

}  // namespace Engine
