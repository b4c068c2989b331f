#include "Galgame/Runtime/UI/GalgameBacklogView.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Format.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TextLayout.h"
#include "Galgame/Runtime/UI/GalgameBacklogDragArea.h"
#include "Galgame/Runtime/UI/GalgameOverlayKit.h"

namespace GalgameFramework {

namespace {

namespace Kit = GalgameOverlayKit;

constexpr float ViewportWidth = 1400;
constexpr float TextWidth = 1120;
// Offsets closer than this count as the same place (row tops are sums of floats).
constexpr float Tolerance = 0.5f;

std::string RowText(const GalgameHistoryLine& line) {
    return line.speaker.empty() ? line.text : Engine::Format("{0}：{1}", line.speaker, line.text);
}

}  // namespace

void GalgameBacklogView::Build() {
    if (built) return;
    built = true;
    Kit::CreateBlockingPanel("BacklogDim", &GetNode(), Engine::Color(0.02f, 0.02f, 0.05f, 0.9f));
    Engine::Text* title = Kit::CreateText("BacklogTitle", &GetNode(), 40, Engine::FontStyle::Bold,
                                          Engine::TextAnchor::MiddleCenter);
    title->text = "历史";
    title->GetNode().Transform().SetPlacement({.sizeDelta = {400, 70}, .anchoredPosition = {0, 470}});
    Engine::Node* viewport = Engine::Node::Create("BacklogViewport", &GetNode());
    viewport->Transform().SetPlacement(
        {.sizeDelta = {ViewportWidth, ViewportHeight}, .anchoredPosition = {0, -30}});
    viewport->AddComponent<Engine::RectMask>();
    // The invisible page under the rows takes the presses that drag them.
    auto* page = viewport->AddComponent<Engine::Image>();
    page->color = Engine::Color(0, 0, 0, 0);
    page->raycastTarget = true;
    auto* drag = viewport->AddComponent<GalgameBacklogDragArea>();
    drag->transition = Engine::SelectableTransition::None;
    drag->backlog = Engine::Ref<GalgameBacklogView>(this);
    viewportNode = viewport;
    Kit::CreatePlacedButton("BacklogClose", &GetNode(), "关闭", {160, 56}, {760, 470})
        ->onClick.AddListener(this, &GalgameBacklogView::Close);
    GetNode().SetActive(false);
}

void GalgameBacklogView::OpenLines(std::vector<GalgameHistoryLine> lines, std::vector<bool> available) {
    Build();
    BuildRows(lines, available);
    open = true;
    GetNode().SetAsLastSibling();
    GetNode().SetActive(true);
    scrollOffset = MaxScrollOffset();
    ApplyScroll();
}

void GalgameBacklogView::BuildRows(const std::vector<GalgameHistoryLine>& lines,
                                   const std::vector<bool>& available) {
    // The old rows go at the end of the frame; switched off now, they take no click meanwhile.
    if (Engine::Node* old = content.Get()) {
        old->SetActive(false);
        Engine::Destroy(old);
    }
    Engine::Node* rows = Engine::Node::Create("BacklogContent", viewportNode.Get());
    content = rows;
    rowTops.clear();
    float top = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rowTops.push_back(top);
        top += AddRow(i, lines[i], available[i], top);
    }
    contentHeight = top;
    rows->Transform().SetPlacement({.anchorMin = {0.5f, 1},
                                    .anchorMax = {0.5f, 1},
                                    .pivot = {0.5f, 1},
                                    .sizeDelta = {ViewportWidth, contentHeight}});
}

// Adds row `index` at `top` and returns its height: its text wrapped at the text's width, as the dialogue
// wraps, plus the padding, and never less than room for its button.
float GalgameBacklogView::AddRow(std::size_t index, const GalgameHistoryLine& line, bool rollbackAvailable,
                                 float top) {
    Engine::Node* row = Engine::Node::Create(Engine::Format("BacklogRow{0}", index), content.Get());
    Engine::Text* text = Kit::CreateText("BacklogLine", row, LineFontSize, Engine::FontStyle::Normal,
                                         Engine::TextAnchor::MiddleLeft);
    text->text = RowText(line);
    Engine::TextLayoutSettings settings = text->Settings();
    settings.rectSize = {TextWidth, 0};
    const float textHeight = std::ceil(Engine::TextLayout::PreferredHeight(text->text, settings));
    const float height = std::max(MinRowHeight, textHeight + RowPadding);
    row->Transform().SetPlacement({.anchorMin = {0, 1},
                                   .anchorMax = {1, 1},
                                   .pivot = {0.5f, 1},
                                   .sizeDelta = {0, height},
                                   .anchoredPosition = {0, -top}});
    text->GetNode().Transform().SetPlacement({.anchorMin = {0, 0.5f},
                                              .anchorMax = {0, 0.5f},
                                              .pivot = {0, 0.5f},
                                              .sizeDelta = {TextWidth, textHeight},
                                              .anchoredPosition = {20, 0}});
    // The row is sized for the whole text: no rounding may cut its last line.
    text->verticalOverflow = Engine::VerticalWrapMode::Overflow;
    if (!rollbackAvailable) return height;
    Engine::Button* back = Kit::CreatePlacedButton("BacklogRollback", row, std::string(RollbackLabel),
                                                   {200, 56}, {ViewportWidth / 2 - 120, 0});
    Engine::Ref<GalgameBacklogView> self(this);
    back->onClick.AddListener([self, index] {
        if (self) self->RollbackRequested.Invoke(index);
    });
    return height;
}

void GalgameBacklogView::Close() {
    if (!open) return;
    open = false;
    GetNode().SetActive(false);
    Closed.Invoke();
}

float GalgameBacklogView::MaxScrollOffset() const {
    return std::max(0.0f, contentHeight - ViewportHeight);
}

void GalgameBacklogView::Scroll(int rows) {
    if (!open) return;
    if (rows > 0 && scrollOffset >= MaxScrollOffset() - Tolerance) {
        Close();
        return;
    }
    float offset = scrollOffset;
    for (int step = 0; step < std::abs(rows); ++step)
        offset = rows > 0 ? NextRowTop(offset) : PreviousRowTop(offset);
    ScrollTo(offset);
}

// The first row top below `offset`, at most a page further (a row taller than the page is read in pages).
float GalgameBacklogView::NextRowTop(float offset) const {
    float next = MaxScrollOffset();
    for (float top : rowTops) {
        if (top > offset + Tolerance) {
            next = std::min(next, top);
            break;
        }
    }
    return std::min(next, offset + ViewportHeight);
}

float GalgameBacklogView::PreviousRowTop(float offset) const {
    float previous = 0;
    for (float top : rowTops) {
        if (top >= offset - Tolerance) break;
        previous = top;
    }
    return std::max(previous, offset - ViewportHeight);
}

void GalgameBacklogView::ScrollTo(float offset) {
    scrollOffset = std::clamp(offset, 0.0f, MaxScrollOffset());
    ApplyScroll();
}

// The content hangs from the viewport's top, pushed up by the scroll offset; rows that do not fill the page
// sit at its bottom. Rows wholly outside the page are switched off, so clicks and snapshots see only the
// lines shown.
void GalgameBacklogView::ApplyScroll() {
    Engine::Node* rows = content.Get();
    if (rows == nullptr) return;
    const float gapAbove = std::max(0.0f, ViewportHeight - contentHeight);
    rows->Transform().SetAnchoredPosition({0, scrollOffset - gapAbove});
    for (std::size_t i = 0; i < rows->ChildCount() && i < rowTops.size(); ++i) {
        const float bottom = i + 1 < rowTops.size() ? rowTops[i + 1] : contentHeight;
        const bool shown =
            bottom > scrollOffset + Tolerance && rowTops[i] < scrollOffset + ViewportHeight - Tolerance;
        rows->Child(i)->SetActive(shown);
    }
}

}  // namespace GalgameFramework
