#include "Engine/UI/LineBreaking.h"

#include <string_view>

#include "Engine/Core/Text.h"
#include "Engine/Text/Font.h"

namespace Engine {
namespace {

constexpr std::u32string_view NoLineStart =
    U"。，、！？」』）：；…‥〕］｝〉》】〗〙〛’”．・ー々ゝゞヽヾ〜～％）"
    U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
    U")]},.!?:;%";

constexpr std::u32string_view NoLineEnd = U"「『（《〈【〔［｛〖〘〚‘“＄￥([{$";

bool Contains(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

// White space a line may break after; the no-break spaces glue their neighbours.
bool IsBreakingSpace(char32_t c) {
    return IsWhiteSpace(c) && c != U'\u00A0' && c != U'\u2007' && c != U'\u202F';
}

}  // namespace

bool IsNoLineStart(char32_t c) {
    return Contains(NoLineStart, c);
}

bool IsNoLineEnd(char32_t c) {
    return Contains(NoLineEnd, c);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsWhiteSpace(after)) return false;  // spaces stay at the end of the line they follow
    if (IsNoLineStart(after)) return false;
    if (IsBreakingSpace(before)) return true;
    if (IsWhiteSpace(before)) return false;
    if (IsNoLineEnd(before)) return false;
    return IsWideCharacter(before) || IsWideCharacter(after);
}

}  // namespace Engine
