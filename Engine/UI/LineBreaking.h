#pragma once

namespace Engine {

// Line-breaking rules for mixed Chinese, Japanese and Latin text.
//
// A line may break after a run of spaces, and between two characters when either is a wide (CJK)
// character, except that a line never starts with closing punctuation (。，、！？」』）：；… and the like)
// and never ends with opening punctuation (「『（《 and the like). Inside a Latin word there is no break.

// Closing punctuation and marks that must not begin a line.
bool IsNoLineStart(char32_t codePoint);

// Opening punctuation that must not end a line.
bool IsNoLineEnd(char32_t codePoint);

// Whether a line may end between `before` and `after`.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace Engine
