/*
 * Matches words against the declared options and writes results straight into the caller's
 * variables, which must therefore outlive the parse. Targets are filled as words are read, so
 * those before a bad word stay changed when an error is returned.
 */
#include "Tools/galgame/CommandLine.h"

#include <ostream>

namespace GalgameTool {

CommandLine& CommandLine::Flag(std::string name, bool& target) {
    options.push_back({std::move(name), &target, nullptr});
    return *this;
}

CommandLine& CommandLine::Value(std::string name, Reader read) {
    options.push_back({std::move(name), nullptr, std::move(read)});
    return *this;
}

// Matches the whole word, so `--frames=3` does not find `--frames`; of two equal names the first
// declared wins.
const CommandLine::Option* CommandLine::Find(std::string_view name) const {
    for (const Option& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

bool CommandLine::LooksLikeOption(std::string_view word) const {
    return word.starts_with(optionPrefix) && word.size() > 1;
}

// An option takes the next word whatever it looks like: in `--data-dir --frames 3`, `--frames`
// becomes the value and `3` is then judged on its own.
std::optional<CommandLineError> CommandLine::Parse(const std::vector<std::string>& arguments) const {
    using Kind = CommandLineError::Kind;
    bool haveOperand = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const Option* option = Find(word);
        if (option == nullptr && manyOperands && !LooksLikeOption(word)) {
            manyOperands(word);
            continue;
        }
        // Without an operand declared, a plain word is refused here too.
        if (option == nullptr && (!operand || LooksLikeOption(word)))
            return CommandLineError{Kind::UnknownOption, word, ""};
        if (option == nullptr) {
            if (haveOperand) return CommandLineError{Kind::ExtraOperand, word, ""};
            operand(word);
            haveOperand = true;
        } else if (option->flag != nullptr) {
            *option->flag = true;
        } else if (i + 1 >= arguments.size()) {
            return CommandLineError{Kind::MissingValue, word, ""};
        } else if (auto refused = option->read(arguments[++i])) {
            return CommandLineError{Kind::BadValue, word, std::move(*refused)};
        }
    }
    // Only the end of the list can show this, so no word is named.
    if (operand && !haveOperand) return CommandLineError{Kind::MissingOperand, "", ""};
    return std::nullopt;
}

// The seven spaces match the width of "usage: ", which lines up the list.
void WriteUsage(std::ostream& out, std::string_view usage, bool continued) {
    out << (continued ? "       " : "usage: ") << usage << '\n';
}

int RefuseCommandLine(std::ostream& err, std::string_view command, std::string_view why,
                      std::string_view usage) {
    err << command << ": " << why << " (usage: " << usage << ")\n";
    return 2;
}

}  // namespace GalgameTool
