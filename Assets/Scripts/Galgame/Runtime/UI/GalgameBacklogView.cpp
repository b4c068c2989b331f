#include "Galgame/Runtime/UI/GalgameBacklogView.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameOverlayKit.h"

namespace GalgameFramework {

namespace {

namespace Kit = GalgameOverlayKit;

constexpr float ViewportWidth = 1400;
constexpr float TextWidth = 1120;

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
        {.sizeDelta = {ViewportWidth, RowHeight * VisibleRows}, .anchoredPosition = {0, -30}});
    viewport->AddComponent<Engine::RectMask>();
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
    firstRow = LastFirstRow();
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
    rows->Transform().SetPlacement({.anchorMin = {0.5f, 1},
                                    .anchorMax = {0.5f, 1},
                                    .pivot = {0.5f, 1},
                                    .sizeDelta = {ViewportWidth, 0}});
    content = rows;
    rowCount = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Engine::Node* row = Engine::Node::Create(Engine::Format("BacklogRow{0}", i), rows);
        row->Transform().SetPlacement({.anchorMin = {0, 1},
                                       .anchorMax = {1, 1},
                                       .pivot = {0.5f, 1},
                                       .sizeDelta = {0, RowHeight},
                                       .anchoredPosition = {0, -RowHeight * static_cast<float>(i)}});
        Engine::Text* text = Kit::CreateText("BacklogLine", row, 28, Engine::FontStyle::Normal,
                                             Engine::TextAnchor::MiddleLeft);
        text->GetNode().Transform().SetPlacement({.anchorMin = {0, 0.5f},
                                                  .anchorMax = {0, 0.5f},
                                                  .pivot = {0, 0.5f},
                                                  .sizeDelta = {TextWidth, RowHeight - 10},
                                                  .anchoredPosition = {20, 0}});
        text->text = RowText(lines[i]);
        if (!available[i]) continue;
        Engine::Button* back = Kit::CreatePlacedButton("BacklogRollback", row, std::string(RollbackLabel),
                                                       {200, 56}, {ViewportWidth / 2 - 120, 0});
        Engine::Ref<GalgameBacklogView> self(this);
        back->onClick.AddListener([self, i] {
            if (self) self->RollbackRequested.Invoke(i);
        });
    }
}

void GalgameBacklogView::Close() {
    if (!open) return;
    open = false;
    GetNode().SetActive(false);
    Closed.Invoke();
}

std::size_t GalgameBacklogView::LastFirstRow() const {
    return rowCount > VisibleRows ? rowCount - VisibleRows : 0;
}

void GalgameBacklogView::Scroll(int rows) {
    if (!open) return;
    if (rows > 0 && firstRow >= LastFirstRow()) {
        Close();
        return;
    }
    const long long next = static_cast<long long>(firstRow) + rows;
    firstRow =
        static_cast<std::size_t>(std::clamp<long long>(next, 0, static_cast<long long>(LastFirstRow())));
    ApplyScroll();
}

// The content hangs from the viewport's top; rows above the first visible one move out of the mask. Rows
// that are wholly outside are switched off, so clicks and snapshots see only the visible lines.
void GalgameBacklogView::ApplyScroll() {
    Engine::Node* rows = content.Get();
    if (rows == nullptr) return;
    rows->Transform().SetAnchoredPosition({0, RowHeight * static_cast<float>(firstRow)});
    for (std::size_t i = 0; i < rows->ChildCount(); ++i) {
        rows->Child(i)->SetActive(i >= firstRow && i < firstRow + VisibleRows);
    }
}

}  // namespace GalgameFramework
