#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/Scene/Component.h"
#include "Galgame/Runtime/Core/GalgameHistoryLine.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace GalgameFramework {

// The backlog: the lines of the history, speaker and text, newest at the bottom, each with a "回到这里"
// button that asks to return the story to that line. Long lines wrap as the dialogue does, and each row is
// as tall as its wrapped text needs, so every line shows whole. Fewer lines than fill the page sit at its
// bottom. It opens scrolled to the bottom; the wheel and keys move one line at a time, a drag on the page
// moves it with the pointer, and scrolling down past the end closes it.
class GalgameBacklogView : public Engine::Component {
public:
    static constexpr std::string_view RollbackLabel = "回到这里";
    static constexpr float ViewportHeight = 750;
    static constexpr float LineFontSize = 28;
    // The shortest row (room for its "回到这里" button) and the space above and below a row's text.
    static constexpr float MinRowHeight = 90;
    static constexpr float RowPadding = 24;

    // The index into the history of the line whose "回到这里" was clicked.
    Engine::Signal<std::size_t> RollbackRequested;
    Engine::Signal<> Closed;

    // Shows `lines`; `rollbackAvailable(i)` says whether line i can be returned to.
    template <class Lines, class Available>
    void Open(const Lines& lines, Available rollbackAvailable) {
        std::vector<GalgameHistoryLine> copy(lines.begin(), lines.end());
        std::vector<bool> available;
        for (std::size_t i = 0; i < copy.size(); ++i) available.push_back(rollbackAvailable(i));
        OpenLines(std::move(copy), std::move(available));
    }
    void Close();
    bool IsOpen() const { return open; }
    // Moves by `rows` (negative: towards older lines), to the next row's top, at most a page at a time;
    // down past the end closes the backlog.
    void Scroll(int rows);
    // How far the rows are scrolled up from showing the oldest at the top, clamped to the rows' extent.
    void ScrollTo(float offset);
    float ScrollOffset() const { return scrollOffset; }
    float MaxScrollOffset() const;
    std::size_t RowCount() const { return rowTops.size(); }

private:
    void OpenLines(std::vector<GalgameHistoryLine> lines, std::vector<bool> available);
    void Build();
    void BuildRows(const std::vector<GalgameHistoryLine>& lines, const std::vector<bool>& available);
    float AddRow(std::size_t index, const GalgameHistoryLine& line, bool rollbackAvailable, float top);
    void ApplyScroll();
    float NextRowTop(float offset) const;
    float PreviousRowTop(float offset) const;

    bool built = false;
    bool open = false;
    float scrollOffset = 0;
    float contentHeight = 0;
    // Each row's top, from the content's top, downwards.
    std::vector<float> rowTops;
    Engine::Ref<Engine::Node> viewportNode;
    Engine::Ref<Engine::Node> content;
};

}  // namespace GalgameFramework
