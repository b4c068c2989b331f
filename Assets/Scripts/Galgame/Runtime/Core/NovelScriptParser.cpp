/*
 * Turns the text of a story script into a list of commands. The text is first expanded by the
 * include resolver, then read one trimmed line at a time: "#" lines become labels, "@" lines are
 * split into tokens and looked up in a table whose row holds the builder for that command, and
 * other lines become speech. Consecutive option lines of one kind collect in a pending group,
 * which is appended as a single command once a different statement arrives or the text ends. All
 * steps share one parse state holding the command list, the open groups and the source map used
 * for warnings.
 */
#include "Galgame/Runtime/Core/NovelScriptParser.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/NumberFormat.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Core/NovelScriptIncludeResolver.h"
#include "Galgame/Runtime/Core/NovelScriptLineReader.h"
#include "Galgame/Runtime/Core/NovelScriptTokenizer.h"

namespace GalgameFramework {
namespace {

using Tokens = std::vector<std::string>;
using F = NovelCommandList::Field;

// In these patterns {0} is filled with the line number in the expanded text. The author's own file
// and line reach the log separately, through the source map.
constexpr std::string_view ChoiceUsage = "Invalid choice command at line {0}. Use: @choice \"Text\" -> label";
constexpr std::string_view HotspotUsage =
    "Invalid hotspot command at line {0}. Use: @hotspot \"Text\" x y width height -> label";
constexpr std::string_view IfUsage = "Invalid if command at line {0}. Use: @if flag == true -> label";
constexpr std::string_view InputUsage =
    "Invalid input command at line {0}. Use: @input \"Prompt\" answer successLabel failureLabel";
constexpr std::string_view DefaultOpeningAnimationPath = "Galgame/OpeningAnimation";
constexpr std::string_view DefaultEndingScene = "Cover";

// The working state of one parse.
struct ParseState {
    // A reference into the expanded script, so that script must outlive the state and keep its map
    // until the last warning is given.
    const NovelScriptSourceMap& sources;
    NovelCommandList commands = {};
    // Options gathered so far but not yet in `commands`. At most one of the two groups is open at
    // a time, since a line that adds to one first flushes the other.
    std::optional<NovelCommand> pendingChoice = {};
    std::optional<NovelCommand> pendingHotspot = {};
    // A warning about expanded line `lineNumber`, with the place the author wrote it.
    void Warn(std::string_view message, std::int32_t lineNumber) const {
        Engine::Log::Warning(message, sources.Locate(lineNumber));
    }
};

// One command line being parsed: its tokens t0, t1, … and where its result goes.
struct CommandLine {
    // The list is reused for each command line, so references and views into it hold only until
    // the next line is tokenized.
    Tokens& tokens;
    std::int32_t lineNumber;
    ParseState& state;

    std::size_t Count() const { return tokens.size(); }

    // Appends the command of this line from its texts, given in field order.
    void Add(NovelCommandType type, std::initializer_list<NovelCommandList::FieldText> fields,
             NovelCommandList::Numbers numbers = NovelCommandList::Numbers{}) {
        state.commands.AppendTexts(type, lineNumber, fields, numbers);
    }

    // Position of the first token equal to `word`, or Count().
    std::size_t Find(std::string_view word) const {
        return static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), word) - tokens.begin());
    }

    void Warn(std::string_view pattern) const { state.Warn(Engine::Format(pattern, lineNumber), lineNumber); }
};

// A missing token and one that yields no number are treated alike: both give the fallback, and the
// command is still made.
float ReadFloat(const Tokens& tokens, std::size_t index, float fallback) {
    if (index >= tokens.size()) return fallback;
    return Engine::ReadFloat(tokens[index]).value_or(fallback);
}

float ReadFloatInvariant(const Tokens& tokens, std::size_t index, float fallback) {
    if (index >= tokens.size()) return fallback;
    return Engine::ReadFloatInvariant(tokens[index]).value_or(fallback);
}

// The condition "if VARIABLE OPERATOR VALUE" anywhere on an option line; none without three words after "if".
template <class Option>
void ReadCondition(const CommandLine& line, Option& option) {
    // For `@choice "Go" -> home if key == yes` there are 8 tokens and "if" is token 4, so 8 - 4 -
    // 1 = 3 words follow and the condition is key, ==, yes. With fewer than three words after "if"
    // the option is kept and its condition fields are left untouched.
    std::size_t at = line.Find("if");
    if (at >= line.Count() || line.Count() - at - 1 < 3) return;
    option.conditionVariable = line.tokens[at + 1];
    option.conditionOperator = line.tokens[at + 2];
    option.conditionValue = line.tokens[at + 3];
}

// The token after the first "->", or nullptr when there is no arrow or it is the last token.
const std::string* ArrowTarget(const CommandLine& line) {
    // Without an arrow Find gives Count(), so arrow + 1 fails the same test that catches an arrow
    // at the end. The pointer refers to the token list and is good only while this line is being
    // built.
    std::size_t arrow = line.Find("->");
    return arrow + 1 < line.Count() ? &line.tokens[arrow + 1] : nullptr;
}

// Returns the group being collected, starting one if none is open. A new group takes the line
// number of its first option, and that number stays for the whole command.
NovelCommand& OpenGroup(const CommandLine& line, std::optional<NovelCommand>& pending,
                        NovelCommandType type) {
    if (!pending) {
        pending.emplace();
        pending->type = type;
        pending->lineNumber = line.lineNumber;
    }
    return *pending;
}

void AddChoice(CommandLine& line) {
    const std::string* target = ArrowTarget(line);
    // The target is checked before the group is opened. Otherwise a bad line could leave an open
    // group with no options, which would later be appended as a command.
    if (target == nullptr) return line.Warn("Choice command misses target label at line {0}.");
    NovelChoice& choice =
        OpenGroup(line, line.state.pendingChoice, NovelCommandType::Choice).choices.emplace_back();
    choice.text = line.tokens[1];
    choice.targetLabel = *target;
    ReadCondition(line, choice);
}

// Numbers are read by position and the target by its arrow: `@hotspot "Door" 10 20 30 40 -> hall`
// gives x 10, y 20, width 30, height 40 and target hall. A number that cannot be read becomes 0
// and does not drop the hotspot.
void AddHotspot(CommandLine& line) {
    const std::string* target = ArrowTarget(line);
    if (target == nullptr) return line.Warn("Hotspot command misses target label at line {0}.");
    NovelHotspot& hotspot =
        OpenGroup(line, line.state.pendingHotspot, NovelCommandType::Hotspot).hotspots.emplace_back();
    hotspot.text = line.tokens[1];
    hotspot.x = ReadFloatInvariant(line.tokens, 2, 0);
    hotspot.y = ReadFloatInvariant(line.tokens, 3, 0);
    hotspot.width = ReadFloatInvariant(line.tokens, 4, 0);
    hotspot.height = ReadFloatInvariant(line.tokens, 5, 0);
    hotspot.targetLabel = *target;
    ReadCondition(line, hotspot);
}

void AddIfJump(CommandLine& line) {
    const std::string* target = ArrowTarget(line);
    // Six tokens are guaranteed here, but not that one of them is an arrow with a word after it,
    // so the usage message can also come from this point.
    if (target == nullptr) return line.Warn(IfUsage);
    const Tokens& t = line.tokens;
    line.Add(NovelCommandType::IfJump, {{F::VariableName, t[1]},
                                        {F::CompareOperator, t[2]},
                                        {F::CompareValue, t[3]},
                                        {F::TargetLabel, *target}});
}

// Purely positional, with no arrow: `@input "Name?" Ann ok retry` stores Ann as the compare value,
// ok as the target label and retry as the failure label. Both spellings of the command share this
// builder and differ only in the flag.
void AddInput(CommandLine& line, bool inlineInput) {
    const Tokens& t = line.tokens;
    line.Add(NovelCommandType::Input,
             {{F::Text, t[1]}, {F::CompareValue, t[2]}, {F::TargetLabel, t[3]}, {F::FailureLabel, t[4]}},
             {.inlineInput = inlineInput});
}

// Builders for the rows that fill one field from t1.
template <NovelCommandType Type, NovelCommandList::Field Field>
void AddWithFirstArgument(CommandLine& line) {
    // Reads t1 unchecked, so a table row using this builder needs a minimum count of at least 2.
    line.Add(Type, {{Field, line.tokens[1]}});
}

template <NovelCommandType Type>
void AddPlain(CommandLine& line) {
    line.Add(Type, {});
}

void AddCharacter(CommandLine& line) {
    const Tokens& t = line.tokens;
    // The fields are listed in field order, not token order: in `@char yihe yihe_talk left` the
    // actor is t1 and the resource key t2.
    line.Add(NovelCommandType::Character, {{F::ResourceKey, t[2]}, {F::Actor, t[1]}, {F::Position, t[3]}});
}

void AddOpeningAnimation(CommandLine& line) {
    const std::string_view path =
        line.Count() > 1 ? std::string_view(line.tokens[1]) : DefaultOpeningAnimationPath;
    line.Add(NovelCommandType::OpeningAnimation, {{F::ResourceKey, path}});
}

// Just one token is stored as the value, so a value containing spaces has to be quoted; further
// words on the line are ignored.
void AddSetVariable(CommandLine& line) {
    line.Add(NovelCommandType::SetVariable,
             {{F::VariableName, line.tokens[1]}, {F::VariableValue, line.tokens[2]}});
}

void AddWait(CommandLine& line) {
    line.Add(NovelCommandType::Wait, {}, {.duration = ReadFloat(line.tokens, 1, 0.5f)});
}

// Duration is t2 and scene is t3, so a scene can be given only after a duration: `@endingcard
// "Fin" 5 Menu` lasts 5 and names Menu, while `@endingcard "Fin"` lasts 3 and names Cover.
void AddEndingCard(CommandLine& line) {
    const Tokens& t = line.tokens;
    const std::string_view scene = line.Count() >= 4 ? std::string_view(t[3]) : DefaultEndingScene;
    line.Add(NovelCommandType::EndingCard, {{F::Text, t[1]}, {F::ResourceKey, scene}},
             {.duration = ReadFloat(t, 2, 3)});
}

// One row of the script language: the keywords that spell a command, the fewest tokens it takes (t0
// included), whether a shorter line is dropped silently or reported with `usage`, and the builder that
// makes the command from a line with enough tokens.
struct CommandRow {
    // Unused slots stay empty and are skipped when the lookup is built. A fourth spelling needs a
    // wider array.
    std::array<std::string_view, 3> keywords;
    std::size_t minimumCount;
    bool silent;
    std::string_view usage;
    // Called only after the line has passed `minimumCount`; the builders index their required
    // tokens without checking again.
    void (*build)(CommandLine&);
};

using T = NovelCommandType;

// Each minimum must cover the highest token its builder reads unchecked: AddCharacter reads t3, so
// its row needs 4. Rows with a minimum of 1 can leave `usage` empty although they are not silent,
// because a line that reaches the check has at least t0.
const CommandRow CommandTable[] = {
    {{"label"}, 2, true, {}, AddWithFirstArgument<T::Label, F::Label>},
    {{"bg", "background"}, 2, true, {}, AddWithFirstArgument<T::Background, F::ResourceKey>},
    {{"char", "character"}, 4, true, {}, AddCharacter},
    {{"hide"}, 2, true, {}, AddWithFirstArgument<T::HideCharacter, F::Actor>},
    {{"clear"}, 1, false, {}, AddPlain<T::ClearCharacters>},
    {{"cg"}, 2, true, {}, AddWithFirstArgument<T::Cg, F::ResourceKey>},
    {{"opening", "openinganimation"}, 1, false, {}, AddOpeningAnimation},
    {{"bgm"}, 2, true, {}, AddWithFirstArgument<T::Bgm, F::ResourceKey>},
    {{"stopbgm"}, 1, false, {}, AddPlain<T::StopBgm>},
    {{"sfx"}, 2, true, {}, AddWithFirstArgument<T::Sfx, F::ResourceKey>},
    {{"choice"}, 4, false, ChoiceUsage, AddChoice},
    {{"hotspot"}, 8, false, HotspotUsage, AddHotspot},
    {{"jump"}, 2, true, {}, AddWithFirstArgument<T::Jump, F::TargetLabel>},
    {{"set"}, 3, true, {}, AddSetVariable},
    {{"if"}, 6, false, IfUsage, AddIfJump},
    {{"input"}, 5, false, InputUsage, [](CommandLine& line) { AddInput(line, false); }},
    {{"inputinline", "inlineinput", "input_inline"},
     5,
     false,
     InputUsage,
     [](CommandLine& line) { AddInput(line, true); }},
    {{"objective"}, 2, true, {}, AddWithFirstArgument<T::Objective, F::Text>},
    {{"progress"}, 2, true, {}, AddWithFirstArgument<T::Progress, F::Text>},
    {{"wait"}, 1, false, {}, AddWait},
    {{"endingcard", "titlecard"}, 2, true, {}, AddEndingCard},
    {{"loadscene", "scene"}, 2, true, {}, AddWithFirstArgument<T::LoadScene, F::ResourceKey>},
    {{"end"}, 1, false, {}, AddPlain<T::End>},
};

// The index is built on the first call and kept. Its keys view string literals and its values
// point into CommandTable, so both stay valid for the whole run. If two rows shared a keyword,
// emplace would keep the earlier row.
const CommandRow* FindCommandRow(std::string_view keyword) {
    static const auto rows = [] {
        std::unordered_map<std::string_view, const CommandRow*> byKeyword;
        for (const CommandRow& row : CommandTable) {
            for (std::string_view word : row.keywords) {
                if (!word.empty()) byKeyword.emplace(word, &row);
            }
        }
        return byKeyword;
    }();
    auto found = rows.find(keyword);
    return found != rows.end() ? found->second : nullptr;
}

// t0 without its leading "@"s, lower-cased: "@BG", "@Bg" and "@@bg" all give "bg".
std::string KeywordOf(std::string_view first) {
    // When the word is nothing but "@", the search gives npos and min() cuts it to the full
    // length. The keyword is then empty, matches no row and is reported as unknown.
    first.remove_prefix(std::min(first.find_first_not_of('@'), first.size()));
    return Engine::ToLowerAscii(first);
}

void ParseCommandLine(std::string_view line, std::int32_t lineNumber, ParseState& state, Tokens& tokens) {
    NovelScriptTokenizer::Tokenize(line, tokens);
    if (tokens.empty()) return;
    // The keyword is a temporary string used only for the lookup; the row returned does not refer
    // to it.
    const CommandRow* row = FindCommandRow(KeywordOf(tokens[0]));
    if (row == nullptr) {
        state.Warn(Engine::Format("Unknown galgame command at line {0}: {1}", lineNumber, line), lineNumber);
        return;
    }
    CommandLine command{tokens, lineNumber, state};
    if (command.Count() < row->minimumCount) {
        if (!row->silent) command.Warn(row->usage);
        return;
    }
    row->build(command);
}

// `Ann: "Hello"` gives speaker Ann and text Hello. With no colon, or with one as the very first
// character, the whole line is the text and the speaker is empty. Only the first colon splits, so
// later ones stay in the text.
void AddSayLine(std::string_view line, std::int32_t lineNumber, ParseState& state) {
    std::size_t colon = line.find(':');
    std::string_view speaker;
    std::string_view remaining = line;
    if (colon != std::string_view::npos && colon > 0) {
        speaker = Engine::TrimView(line.substr(0, colon));
        remaining = Engine::TrimView(line.substr(colon + 1));
    }
    state.commands.AppendTexts(
        NovelCommandType::Say, lineNumber,
        {{F::Speaker, speaker}, {F::Text, NovelScriptTokenizer::UnquoteView(remaining)}});
}

// Tests the raw line so that grouping can be decided before tokenizing. ParseStatement and
// MostCommands must use the same test, or the count could fall below the number of commands made.
bool IsChoiceLine(std::string_view line) {
    return line.starts_with("@choice") || line.starts_with("@Choice");
}

bool IsHotspotLine(std::string_view line) {
    return line.starts_with("@hotspot") || line.starts_with("@Hotspot");
}

void Flush(NovelCommandList& commands, std::optional<NovelCommand>& pending) {
    if (!pending) return;
    commands.Append(std::move(*pending));
    // Moving the command out leaves the optional engaged, so without the reset the next option
    // would join a group already appended.
    pending.reset();
}

// One trimmed line that is neither blank nor a comment (those change nothing, not even an open group).
void ParseStatement(std::string_view line, std::int32_t lineNumber, ParseState& state, Tokens& tokens) {
    // Groups are closed before the line itself is handled, which keeps commands in script order.
    // This happens even if the line then turns out to be bad or an empty label, so such a line
    // still splits a run of options.
    if (!IsChoiceLine(line)) Flush(state.commands, state.pendingChoice);
    if (!IsHotspotLine(line)) Flush(state.commands, state.pendingHotspot);
    if (line.front() == '#') {
        std::string_view label = Engine::TrimView(line.substr(1));
        if (label.empty()) return;
        state.commands.AppendTexts(NovelCommandType::Label, lineNumber, {{F::Label, label}});
    } else if (line.front() == '@') {
        ParseCommandLine(line, lineNumber, state, tokens);
    } else {
        AddSayLine(line, lineNumber, state);
    }
}

// Calls `visit(line, lineNumber)` for each line that says something: trimmed, not blank, not a comment.
template <class Visitor>
void ForEachStatement(std::string_view text, Visitor&& visit) {
    NovelScriptLineReader lines(text);
    std::string_view piece;
    std::int32_t lineNumber = 0;
    while (lines.Next(piece)) {
        // Counts blank and comment lines too, including the markers written around includes. The
        // number therefore stays in step with the expanded lines the source map knows.
        ++lineNumber;
        std::string_view line = Engine::TrimView(piece);
        if (!line.empty() && !line.starts_with("//")) visit(line, lineNumber);
    }
}

// An upper bound of the commands a text makes: a statement makes at most one, and a run of option lines of
// one kind makes at most one in all.
std::size_t MostCommands(std::string_view text) {
    // For the lines choice, choice, hotspot, choice, say the count goes 1, 1, 2, 3, 4. Bad lines
    // are counted as well, so the result may be too high.
    std::size_t count = 0;
    bool inChoiceRun = false;
    bool inHotspotRun = false;
    ForEachStatement(text, [&](std::string_view line, std::int32_t) {
        const bool choice = IsChoiceLine(line);
        const bool hotspot = IsHotspotLine(line);
        if (!((choice && inChoiceRun) || (hotspot && inHotspotRun))) ++count;
        inChoiceRun = choice;
        inHotspotRun = hotspot;
    });
    return count;
}

}  // namespace

std::shared_ptr<NovelScript> NovelScriptParser::Parse(const Engine::TextResource* asset) {
    if (asset == nullptr) {
        Engine::Log::Error("NovelScriptParser.Parse received no text resource.");
        return NovelScript::CreateEmpty();
    }
    return Parse(asset->name, asset->text);
}

std::shared_ptr<NovelScript> NovelScriptParser::Parse(std::string_view name, std::string_view content) {
    ExpandedScript expanded = NovelScriptIncludeResolver::Expand(content, name);
    ParseState state{expanded.sources};
    // Sized once, so the command records never move while the list fills.
    // A command's texts come from its line, so the script's text bounds them (bar a few defaults).
    state.commands.Reserve(MostCommands(expanded.text), expanded.text.size());
    Tokens tokens;
    ForEachStatement(expanded.text, [&](std::string_view line, std::int32_t lineNumber) {
        ParseStatement(line, lineNumber, state, tokens);
    });
    // A group still open at the end of the text has no following statement to close it, so it is
    // appended here.
    Flush(state.commands, state.pendingChoice);
    Flush(state.commands, state.pendingHotspot);
    state.commands.ShrinkToFit();
    // The source map is moved out last, because `state` refers to it and needs it for warnings
    // during the parse.
    return std::make_shared<NovelScript>(std::string(name), std::move(state.commands),
                                         std::move(expanded.sources));
}

}  // namespace GalgameFramework
