#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Core/RecordJson.h"

namespace Engine {

// What an input field accepts.
enum class InputContentType {
    Standard,       // any text on one line
    IntegerNumber,  // digits, with one leading minus sign
    DecimalNumber,  // digits and one decimal point, with one leading minus sign
    Alphanumeric,   // ASCII letters and digits
    Pin,            // digits only
    Password,       // any text, shown as asterisks
};

template <>
struct EnumNames<InputContentType> {
    static constexpr std::array<std::pair<InputContentType, std::string_view>, 6> values{{
        {InputContentType::Standard, "Standard"},
        {InputContentType::IntegerNumber, "IntegerNumber"},
        {InputContentType::DecimalNumber, "DecimalNumber"},
        {InputContentType::Alphanumeric, "Alphanumeric"},
        {InputContentType::Pin, "Pin"},
        {InputContentType::Password, "Password"},
    }};
};

// Editing of one line of UTF-8 text at a caret (a byte offset that always sits on a code point boundary).
// Text arrives whole from the keyboard or an input method; what the content type refuses is dropped
// character by character, line breaks and other control characters always, and full-width digits count
// as digits. The character limit counts UTF-16 code units; inserted text is cut to what fits without ever
// splitting a character. A limit of 0 or less means no limit.
struct InputText {
    std::string text;
    std::size_t caret = 0;

    // Inserts at the caret what the content type and the limit let through. Returns whether the text changed.
    bool Insert(std::string_view inserted, InputContentType contentType, int characterLimit);
    // Removes the character before the caret. Returns whether the text changed.
    bool DeleteBackward();
    // Removes the character after the caret. Returns whether the text changed.
    bool DeleteForward();
    void MoveLeft();
    void MoveRight();
    void MoveToStart() { caret = 0; }
    void MoveToEnd() { caret = text.size(); }
    // Replaces the whole text (as set by code: not filtered), caret at the end.
    void Set(std::string value);
};

// The text as the field shows it: asterisks for a password, otherwise the text itself.
std::string DisplayText(std::string_view text, InputContentType contentType);

}  // namespace Engine
