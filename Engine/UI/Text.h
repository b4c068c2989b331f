#pragma once

#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/UI/TextOptions.h"

namespace Engine {

// A text drawn in the node's rectangle. Its layout is kept and computed again only when the text, a setting
// or the rectangle's size changes, so text that changes once a frame (the typewriter) costs one layout a
// frame and still text costs none.
class Text : public Graphic {
public:
    FontPtr font;  // null: the built-in default font
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    float resizeTextMaxSize = 40;
    float lineSpacing = 1;
    bool supportRichText = true;
    std::string text;

    // The layout for the current text, settings and rectangle.
    const TextLayout& Layout() const;
    TextLayoutSettings Settings() const;
    // How many times the layout was computed (for tests and benchmarks of the cache).
    int LayoutCount() const { return layoutCount; }

    Kind GraphicKind() const override { return Kind::Text; }
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    static constexpr auto Fields() {
        return std::tuple{Field("font", &Text::font),
                          Field("fontSize", &Text::fontSize),
                          Field("fontStyle", &Text::fontStyle),
                          Field("alignment", &Text::alignment),
                          Field("horizontalOverflow", &Text::horizontalOverflow),
                          Field("verticalOverflow", &Text::verticalOverflow),
                          Field("resizeTextForBestFit", &Text::resizeTextForBestFit),
                          Field("resizeTextMinSize", &Text::resizeTextMinSize),
                          Field("resizeTextMaxSize", &Text::resizeTextMaxSize),
                          Field("lineSpacing", &Text::lineSpacing),
                          Field("color", &Text::color),
                          Field("supportRichText", &Text::supportRichText),
                          Field("raycastTarget", &Text::raycastTarget),
                          Field("text", &Text::text)};
    }

private:
    mutable TextLayout cachedLayout;
    mutable TextLayoutSettings cachedSettings;
    mutable std::string cachedText;
    mutable const FontMetrics* cachedMetrics = nullptr;
    mutable bool hasLayout = false;
    mutable int layoutCount = 0;

    // Preferred sizes, kept while the text and the settings they depend on stay the same.
    struct PreferredCache {
        bool valid = false;
        std::string text;
        TextLayoutSettings settings;
        const FontMetrics* metrics = nullptr;
        float value = 0;
    };
    mutable PreferredCache preferredWidth;
    mutable PreferredCache preferredHeight;
};

}  // namespace Engine
