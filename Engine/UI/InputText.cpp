/*
 * Edits a line of UTF-8 text at a caret that is a byte offset, while the length limit counts
 * UTF-16 units. Inserting and deleting first clamp the caret to the text, then work in whole
 * characters, so a caret on a character boundary stays on one. Inserted text is normalised,
 * filtered and measured one character at a time against the text as it stands by then.
 */
#include "Engine/UI/InputText.h"

#include <algorithm>
#include <cstdint>

#include "Engine/Core/Text.h"

namespace Engine {
namespace {

bool IsAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

// Full-width digits typed through a Chinese or Japanese input method read as plain digits.
char32_t NormaliseDigit(char32_t c) {
    // The distance from the full-width zero carries over: '７' lies 7 past '０' and becomes '7'.
    return (c >= U'０' && c <= U'９') ? U'0' + (c - U'０') : c;
}

// Whether `c` may go in at byte `at` of `text` for the content type; `c` is already normalised.
bool Accepts(InputContentType type, std::string_view text, std::size_t at, char32_t c) {
    // Comes before the content type, so even standard text and passwords refuse tabs and line
    // breaks.
    if (IsControl(c)) return false;
    switch (type) {
        case InputContentType::Standard:
        case InputContentType::Password:
            return true;
        case InputContentType::Pin:
            return IsAsciiDigit(c);
        case InputContentType::Alphanumeric:
            return IsAsciiDigit(c) || IsAsciiLetter(c);
        case InputContentType::IntegerNumber:
        case InputContentType::DecimalNumber:
            if (IsAsciiDigit(c)) return !(at == 0 && StartsWith(text, "-"));  // nothing before the sign
            // With the caret at 0, "5" can become "-5"; anywhere else the sign is refused, and so
            // is a second one.
            if (c == U'-') return at == 0 && !StartsWith(text, "-");
            if (c == U'.' && type == InputContentType::DecimalNumber) {
                // A lone "-" or "." passes, since numbers are typed piece by piece; the text of a
                // number field need not parse as a number.
                return text.find('.') == std::string_view::npos && !(at == 0 && StartsWith(text, "-"));
            }
            return false;
    }
    return false;
}

// Steps back over continuation bytes to the start of the character: from 2 in "é" it passes byte 1
// and returns 0.
std::size_t PreviousBoundary(std::string_view text, std::size_t position) {
    if (position == 0) return 0;
    std::size_t previous = position - 1;
    while (previous > 0 && (static_cast<unsigned char>(text[previous]) & 0xC0) == 0x80) --previous;
    return previous;
}

}  // namespace

bool InputText::Insert(std::string_view inserted, InputContentType contentType, int characterLimit) {
    caret = std::min(caret, text.size());
    // Zero or a negative limit means no limit at this level.
    std::size_t room = characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : SIZE_MAX;
    std::size_t used = Utf16Length(text);
    bool changed = false;
    std::size_t position = 0;
    while (position < inserted.size()) {
        char32_t c = NormaliseDigit(DecodeUtf8(inserted, position));
        // Decoding has already moved `position` on, so skipping cannot loop forever. Earlier
        // characters are in `text` by now: pasting "1.2.3" into an empty decimal field gives
        // "1.23".
        if (!Accepts(contentType, text, caret, c)) continue;
        const std::size_t units = c > 0xFFFF ? 2 : 1;
        // With 4 of 5 units used, an emoji needs 2 and ends the insertion, even if a letter after
        // it would fit.
        if (used + units > room) break;  // the limit is reached: nothing later goes in either
        std::string encoded;
        AppendUtf8(encoded, c);
        text.insert(caret, encoded);
        caret += encoded.size();
        used += units;
        changed = true;
    }
    return changed;
}

bool InputText::DeleteBackward() {
    caret = std::min(caret, text.size());
    if (caret == 0) return false;
    std::size_t start = PreviousBoundary(text, caret);
    text.erase(start, caret - start);
    caret = start;
    return true;
}

bool InputText::DeleteForward() {
    caret = std::min(caret, text.size());
    if (caret >= text.size()) return false;
    std::size_t end = caret;
    // Decoding serves only to move `end` past one character; the caret stays where it is.
    DecodeUtf8(text, end);
    text.erase(caret, end - caret);
    return true;
}

void InputText::MoveLeft() {
    caret = PreviousBoundary(text, std::min(caret, text.size()));
}

void InputText::MoveRight() {
    if (caret < text.size()) DecodeUtf8(text, caret);
}

// Applies neither the filter nor a limit.
void InputText::Set(std::string value) {
    text = std::move(value);
    caret = text.size();
}

std::string DisplayText(std::string_view text, InputContentType contentType) {
    if (contentType != InputContentType::Password) return std::string(text);
    std::string shown;
    std::size_t position = 0;
    while (position < text.size()) {
        DecodeUtf8(text, position);
        // One byte for each character, which is what lets `InputField` turn caret positions into
        // offsets of the shown text by counting characters.
        shown.push_back('*');
    }
    return shown;
}

}  // namespace Engine
