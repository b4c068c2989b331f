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
    settings.rectSize = GetNode().Transform().Size();
    return settings;
}

const TextLayout& Text::Layout() const {
    const TextLayoutSettings settings = Settings();
    FontMetrics& metrics = FontMetrics::Current();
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

float Text::PreferredWidth() const { return TextLayout::PreferredWidth(text, Settings()); }

float Text::PreferredHeight() const { return TextLayout::PreferredHeight(text, Settings()); }

}  // namespace Engine
