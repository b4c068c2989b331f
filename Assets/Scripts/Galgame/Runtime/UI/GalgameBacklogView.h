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
// button that asks to return the story to that line. It opens scrolled to the bottom; scrolling moves one
// line at a time, and scrolling down past the end closes it. Long lines wrap as the dialogue does.
class GalgameBacklogView : public Engine::Component {
public:
    static constexpr std::string_view RollbackLabel = "回到这里";
    static constexpr float RowHeight = 150;
    static constexpr std::size_t VisibleRows = 5;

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
    // Moves by `rows` (negative: towards older lines); down past the end closes the backlog.
    void Scroll(int rows);
    std::size_t FirstVisibleRow() const { return firstRow; }
    std::size_t RowCount() const { return rowCount; }

private:
    void OpenLines(std::vector<GalgameHistoryLine> lines, std::vector<bool> available);
    void Build();
    void BuildRows(const std::vector<GalgameHistoryLine>& lines, const std::vector<bool>& available);
    void ApplyScroll();
    std::size_t LastFirstRow() const;

    bool built = false;
    bool open = false;
    std::size_t firstRow = 0;
    std::size_t rowCount = 0;
    Engine::Ref<Engine::Node> viewportNode;
    Engine::Ref<Engine::Node> content;
};

}  // namespace GalgameFramework
