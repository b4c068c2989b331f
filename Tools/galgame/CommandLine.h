#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Core/Utf8Path.h"

namespace GalgameTool {

// Stores an option's text in its target. Paths are made from UTF-8: a path built from a plain string reads
// it in Windows' ANSI code page, which breaks a Chinese folder name.
template <class T>
void AssignOptionText(T& target, const std::string& value) {
    if constexpr (std::is_same_v<T, std::filesystem::path> ||
                  std::is_same_v<T, std::optional<std::filesystem::path>>) {
        target = Engine::PathFromUtf8(value);
    } else {
        target = value;
    }
}

// The first thing wrong with a command line, for the command to tell in its own words.
struct CommandLineError {
    enum class Kind {
        UnknownOption,   // an option not declared, or a word where the command takes no operand
        MissingValue,    // an option that takes a value came last
        BadValue,        // the option's reader refused its value
        ExtraOperand,    // a second operand
        MissingOperand,  // no operand where one is needed
    };
    Kind kind;
    std::string argument;  // the word at fault: the option for MissingValue and BadValue
    std::string reason;    // BadValue: why the reader refused it
};

// The options of one `galgame` command, declared once: flags, options that take the next word as their
// value, and at most one operand, which is then required. Words are read in order and the first problem
// ends the reading. A word that starts with the option prefix ("-", alone not counted) is an option.
class CommandLine {
public:
    // Reads an option's value into its target; the reason when the value is refused.
    using Reader = std::function<std::optional<std::string>(const std::string& value)>;

    explicit CommandLine(std::string optionPrefix = "-") : optionPrefix(std::move(optionPrefix)) {}

    CommandLine& Flag(std::string name, bool& target);
    CommandLine& Value(std::string name, Reader read);
    // An option whose value is stored as it is, in anything a text can be assigned to.
    template <class T>
    CommandLine& Value(std::string name, T& target) {
        return Value(std::move(name), [&target](const std::string& value) -> std::optional<std::string> {
            AssignOptionText(target, value);
            return std::nullopt;
        });
    }
    template <class T>
    CommandLine& Operand(T& target) {
        operand = [&target](const std::string& value) { AssignOptionText(target, value); };
        return *this;
    }

    // Any number of operands, none required, each handed to `take` in order (in place of Operand).
    CommandLine& Operands(std::function<void(const std::string&)> take) {
        manyOperands = std::move(take);
        return *this;
    }

    std::optional<CommandLineError> Parse(const std::vector<std::string>& arguments) const;

private:
    struct Option {
        std::string name;
        bool* flag = nullptr;  // null: takes a value
        Reader read;
    };

    const Option* Find(std::string_view name) const;
    bool LooksLikeOption(std::string_view word) const;

    std::string optionPrefix;
    std::vector<Option> options;
    std::function<void(const std::string&)> operand;
    std::function<void(const std::string&)> manyOperands;
};

// Writes "usage: " and the usage line, or, for `continued` lines of a list, the indent in its place.
void WriteUsage(std::ostream& out, std::string_view usage, bool continued = false);

// Refuses a command line in one line, "COMMAND: WHY (usage: USAGE)", and gives the exit status for it, 2.
int RefuseCommandLine(std::ostream& err, std::string_view command, std::string_view why,
                      std::string_view usage);

}  // namespace GalgameTool
