/*
 * Checks a game script line by line for what the game would skip, misread or never find. Run
 * expands the includes, maps each line back to the file it came from and passes it to CheckLine,
 * which sorts it by its first characters into label, command or spoken line. Commands are split
 * into the shared `tokens`, which the methods for options, conditions, hotspots and characters
 * then read, so those may run only after CheckCommand has filled it and checked its length.
 * Variables set and tested are gathered on the way and compared after the last line.
 */
#include "Tools/galgame/ScriptLineChecks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "Engine/Core/NumberFormat.h"
#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Core/NovelScriptIncludeResolver.h"
#include "Galgame/Runtime/Core/NovelScriptLineReader.h"
#include "Galgame/Runtime/Core/NovelScriptTokenizer.h"
#include "Tools/galgame/NearestName.h"

namespace GalgameTool {
namespace {

// Each of these characters takes three bytes in UTF-8, so they are searched for as strings, and
// skipping one means adding size(), not 1.
constexpr std::string_view FullWidthColon = "：";
constexpr std::string_view FullWidthAt = "＠";
constexpr std::string_view FullWidthHash = "＃";

// A command word, the fewest words its line needs (the command included) and how to write it.
struct CommandForm {
    std::string_view keyword;
    // Compared with the token count: @choice "Text" -> label has four, the arrow included.
    std::size_t minimum;
    // Shown as the suggestion when words are missing. The sample answer 1234 in it also marks the
    // command as a code lock: CheckCommand looks for that text to decide whether to check the
    // digits.
    std::string_view usage;
};

// Keywords are in lower case because KeywordOf lowers the author's word before the search. The
// array size has to follow the number of rows: too large a size leaves rows with an empty keyword,
// which a bare "@" would match. @wait has the minimum 1 although its usage shows seconds, so the
// line is accepted without them.
constexpr std::array<CommandForm, 29> Forms{{
    {"label", 2, "@label name"},
    {"bg", 2, "@bg picture"},
    {"background", 2, "@background picture"},
    {"char", 4, "@char actor picture position"},
    {"character", 4, "@character actor picture position"},
    {"hide", 2, "@hide actor"},
    {"clear", 1, "@clear"},
    {"cg", 2, "@cg picture"},
    {"opening", 1, "@opening [folder]"},
    {"openinganimation", 1, "@openinganimation [folder]"},
    {"bgm", 2, "@bgm music"},
    {"stopbgm", 1, "@stopbgm"},
    {"sfx", 2, "@sfx effect"},
    {"choice", 4, "@choice \"Text\" -> label"},
    {"hotspot", 8, "@hotspot \"Text\" x y width height -> label"},
    {"jump", 2, "@jump label"},
    {"set", 3, "@set variable value"},
    {"if", 6, "@if variable == value -> label"},
    {"input", 5, "@input \"Prompt\" answer successLabel failureLabel"},
    {"inputinline", 5, "@inputinline \"Prompt\" 1234 successLabel failureLabel"},
    {"inlineinput", 5, "@inlineinput \"Prompt\" 1234 successLabel failureLabel"},
    {"input_inline", 5, "@input_inline \"Prompt\" 1234 successLabel failureLabel"},
    {"objective", 2, "@objective \"Text\""},
    {"progress", 2, "@progress \"Text\""},
    {"wait", 1, "@wait seconds"},
    {"endingcard", 2, "@endingcard \"Title\" [seconds] [scene]"},
    {"titlecard", 2, "@titlecard \"Title\" [seconds] [scene]"},
    {"loadscene", 2, "@loadscene Scene"},
    {"end", 1, "@end"},
}};

const CommandForm* FindForm(std::string_view keyword) {
    for (const CommandForm& form : Forms) {
        if (form.keyword == keyword) return &form;
    }
    // An alias that shares the @loadscene row. It has no row of its own, so FormKeywords does not
    // offer it as a suggestion.
    if (keyword == "scene") return FindForm("loadscene");
    return nullptr;
}

std::vector<std::string> FormKeywords() {
    std::vector<std::string> words;
    for (const CommandForm& form : Forms) words.emplace_back(form.keyword);
    // @include has no row, as CheckCommand returns before looking it up, but it must be listed
    // here so that "@inclde" can lead to "@include".
    words.emplace_back("include");
    return words;
}

bool IsOperator(std::string_view op) {
    return op == "==" || op == "!=" || op == ">" || op == ">=" || op == "<" || op == "<=";
}

// The operator an author most likely meant by `op`.
std::string MeantOperator(std::string_view op) {
    if (op == "=>" || op == "≥") return ">=";
    if (op == "=<" || op == "≤") return "<=";
    if (op == "<>" || op == "≠" || op == "！=" || op == "!==" || op == "！＝") return "!=";
    // Anything else, such as a single "=", is taken as a test for equality.
    return "==";
}

bool IsNumber(std::string_view text) {
    return Engine::ReadFloat(text).has_value();
}

// Accepts ASCII digits only and counts bytes, so full-width digits fail both tests.
bool IsDigits(std::string_view text, std::size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The leading number of a text such as "1秒" or "1.5s", for the suggestion; "1" when there is none.
std::string LeadingNumber(std::string_view text) {
    std::size_t end = 0;
    // The cast matters: bytes of UTF-8 characters can be negative as char, and std::isdigit is
    // undefined for such values.
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
        ++end;
    return end > 0 ? std::string(text.substr(0, end)) : std::string("1");
}

std::string KeywordOf(std::string_view first) {
    // When the word is nothing but "@" the search returns npos; the minimum cuts that to the
    // length, and the keyword comes out empty.
    first.remove_prefix(std::min(first.find_first_not_of('@'), first.size()));
    return Engine::ToLowerAscii(first);
}

}  // namespace

void ScriptLineChecks::Run(std::string_view content, std::string_view name, const FileName& fileName) {
    const GalgameFramework::ExpandedScript expanded =
        GalgameFramework::NovelScriptIncludeResolver::Expand(content, name);
    GalgameFramework::NovelScriptLineReader lines(expanded.text);
    std::string_view piece;
    int lineNumber = 0;
    while (lines.Next(piece)) {
        // The number is raised before the place is tested, so lines without a known place still
        // count and later ones keep their right numbers.
        const auto place = expanded.sources.Locate(++lineNumber);
        if (!place) continue;
        // Keeps the untrimmed line, because columns are counted from its true start, indentation
        // included.
        rawLine = std::string(piece);
        // Column 0 means unknown; the checks that can point at a character fill in their own.
        CheckLine(piece, {fileName(place->file), place->line, 0});
    }
    // Selecting an item sets its two click variables.
    for (const auto& item : collection.items) {
        for (const std::string* name : {&item.clickSetVariableName, &item.clickConsumeVariableName}) {
            // Blank names mean the item sets nothing. Names are trimmed so that they equal the
            // ones used in the script.
            if (!Engine::IsNullOrWhiteSpace(*name)) setVariables.insert(std::string(Engine::TrimView(*name)));
        }
    }
    // Has to come last: a variable may be tested early in the script and set much later, or only
    // by an item.
    CheckUnsetVariables();
}

void ScriptLineChecks::CheckLine(std::string_view piece, const LintPlace& place) {
    const std::string_view line = Engine::TrimView(piece);
    // After this return the line has at least one character, which the calls to front() below
    // depend on.
    if (line.empty() || line.starts_with("//")) return;
    // The trimmed view points into piece, so the difference is the number of bytes trimmed from
    // the front; rawLine holds the same bytes. Two spaces before the first character give column
    // 3.
    const int column = ColumnOf(rawLine, static_cast<std::size_t>(line.data() - piece.data()));
    if (line.starts_with(FullWidthAt))
        return report.Add(LintSeverity::Error, "fullwidth-at", {place.file, place.line, column}, {}, {"@"});
    if (line.starts_with(FullWidthHash))
        return report.Add(LintSeverity::Error, "fullwidth-hash", {place.file, place.line, column}, {}, {"#"});
    if (line.front() == '#') {
        const std::string label(Engine::TrimView(line.substr(1)));
        if (label.empty()) return;
        // emplace leaves an existing label untouched, so `first` points at the earlier definition,
        // whose file and line go into the message. Since includes are already expanded, repeats
        // across files are found too.
        auto [first, added] = labels.emplace(label, place);
        if (!added)
            report.Add(LintSeverity::Warning, "duplicate-label", place,
                       {label, first->second.file + ":" + std::to_string(first->second.line)});
        return;
    }
    if (line.front() == '@') return CheckCommand(line, place);
    CheckSay(line, place);
}

void ScriptLineChecks::CheckCommand(std::string_view line, const LintPlace& place) {
    // Refills the member `tokens`, replacing the words of the previous command; the methods called
    // from here read it instead of taking it as a parameter.
    GalgameFramework::NovelScriptTokenizer::Tokenize(line, tokens);
    if (tokens.empty()) return;
    const std::string keyword = KeywordOf(tokens[0]);
    if (keyword == "include") return;  // the include resolver reports its own lines
    const CommandForm* form = FindForm(keyword);
    if (form == nullptr) {
        report.Add(LintSeverity::Error, "unknown-command", place, {keyword});
        // Up to two edits are allowed, so "@chioce" still leads to "@choice".
        const std::string meant = NearestName(keyword, FormKeywords(), 2);
        if (!meant.empty()) report.Suggest("unknown-command", {meant});
        return;
    }
    const bool needsArrow = keyword == "choice" || keyword == "hotspot" || keyword == "if";
    // Equals tokens.size() when there is no arrow, so the one test arrow + 1 >= size below covers
    // both a missing arrow and an arrow with no label after it.
    const std::size_t arrow =
        static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), "->") - tokens.begin());
    // This is the guard for all the indexing that follows: the minimum of 4 covers tokens[3] in
    // CheckCharacter, and 8 covers tokens[2] to tokens[5] in CheckHotspotRect. Lowering a minimum
    // in Forms means checking those reads again.
    if (tokens.size() < form->minimum || (needsArrow && arrow + 1 >= tokens.size()))
        return report.Add(LintSeverity::Error, "too-few-arguments", place, {keyword},
                          {std::string(form->usage)});
    if (keyword == "choice" || keyword == "hotspot") return CheckOptions(keyword, place);
    if (keyword == "if") return CheckComparison(tokens[1], tokens[2], tokens[3], place);
    if (keyword == "set") {
        setVariables.insert(tokens[1]);
    } else if (keyword == "char" || keyword == "character") {
        CheckCharacter(place);
    } else if (keyword == "wait" && tokens.size() > 1 && !IsNumber(tokens[1])) {
        // For "1秒" the finding suggests "@wait 1".
        report.Add(LintSeverity::Error, "bad-wait", place, {tokens[1]}, {LeadingNumber(tokens[1])});
    } else if (form->usage.find("1234") != std::string_view::npos && !IsDigits(tokens[2], codeLockDigits)) {
        // The example answer: 1107 cut or padded with zeros to the lock's length.
        std::string example = std::string("1107").substr(0, codeLockDigits);
        // Only pads, as substr has already cut: three digits give 110 and six give 110700.
        example.resize(codeLockDigits, '0');
        const std::string digits = std::to_string(codeLockDigits);
        report.Add(LintSeverity::Error, "code-lock", place, {tokens[2], digits}, {digits, example});
    }
}

void ScriptLineChecks::CheckOptions(const std::string& keyword, const LintPlace& place) {
    const std::size_t arrow =
        static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), "->") - tokens.begin());
    // Safe to index, since CheckCommand has already made sure that a word follows the arrow.
    CheckLabelTarget(tokens[arrow + 1], place);
    if (keyword == "hotspot") {
        // Gathered here for comparison with the hotspot config, not used by the line checks
        // themselves.
        hotspotTargets.insert(tokens[arrow + 1]);
        CheckHotspotRect(place);
    }
    const std::size_t at =
        static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), "if") - tokens.begin());
    if (at < tokens.size()) CheckCondition(at, place);
}

void ScriptLineChecks::CheckCondition(std::size_t at, const LintPlace& place) {
    // A comparison needs three words after "if". In @choice "Go" -> hall if key == 1 there are 8
    // tokens with "if" at index 4, which leaves 8 - 4 - 1 = 3. The caller has checked that `at` is
    // inside the list, so the subtraction cannot wrap.
    if (tokens.size() - at - 1 >= 3)
        return CheckComparison(tokens[at + 1], tokens[at + 2], tokens[at + 3], place);
    const std::string variable = at + 1 < tokens.size() ? tokens[at + 1] : std::string();
    // With no variable after "if" either, the example in the suggestion uses the name "flag".
    report.Add(LintSeverity::Error, "missing-operator", place, {variable},
               {variable.empty() ? "flag" : variable});
}

void ScriptLineChecks::CheckComparison(const std::string& variable, const std::string& op,
                                       const std::string& value, const LintPlace& place) {
    // Recorded before the operator is checked, so a variable beside a wrong operator is still
    // looked for among the set ones.
    testedVariables.emplace(variable, place);
    if (!IsOperator(op))
        return report.Add(LintSeverity::Error, "bad-operator", place, {op}, {MeantOperator(op)});
    // Only the ordering operators need a number; == and != also take text. The empty string asks
    // for the suggestion, which has no placeholders.
    if (op != "==" && op != "!=" && !IsNumber(value))
        report.Add(LintSeverity::Error, "text-order", place, {op, value}, {""});
}

void ScriptLineChecks::CheckHotspotRect(const LintPlace& place) {
    std::array<float, 4> box{};
    bool readable = true;
    for (std::size_t i = 0; i < box.size(); ++i) {
        // Tokens 2 to 5 hold x, y, width and height, after the command and its text. An unreadable
        // word becomes 0 so the loop can finish, and `readable` remembers the failure.
        const auto value = Engine::ReadFloatInvariant(tokens[2 + i]);
        readable = readable && value.has_value();
        box[i] = value.value_or(0);
    }
    // Allows for float rounding, so a rectangle that ends exactly at the screen edge is not
    // reported when the sum lands slightly above 1.
    constexpr float Slack = 0.0001f;
    const auto [x, y, width, height] = box;
    // 0.15 0.02 0.35 0.25 passes, as it ends at 0.5 and 0.27; x 0.8 with width 0.3 ends at 1.1 and
    // is reported.
    const bool onScreen = x >= -Slack && y >= -Slack && x + width <= 1 + Slack && y + height <= 1 + Slack;
    if (readable && width > 0 && height > 0 && onScreen) return;
    // Quotes the author's own words rather than the parsed values, which would show 0 for a word
    // that is not a number.
    const std::string rect = tokens[2] + " " + tokens[3] + " " + tokens[4] + " " + tokens[5];
    report.Add(LintSeverity::Error, "hotspot-rect", place, {tokens[1], rect}, {""});
}

void ScriptLineChecks::CheckCharacter(const LintPlace& place) {
    const std::string& actor = tokens[1];
    if (characters.FindCharacter(actor) == nullptr) {
        std::vector<std::string> actors;
        for (const auto& entry : characters.characters) actors.push_back(entry.actor);
        // No return here: the position is checked as well, so one line can yield two findings.
        report.Add(LintSeverity::Warning, "unknown-actor", place, {actor});
        const std::string meant = NearestName(actor, actors, 2);
        if (!meant.empty()) report.Suggest("unknown-actor", {meant});
    }
    const std::string& position = tokens[3];
    if (GalgameFramework::GalgameCharacterPresentationConfig::FindStageLayout(characters.stagePositions,
                                                                              position) != nullptr)
        return;
    std::string known;
    for (const auto& layout : characters.stagePositions) known += (known.empty() ? "" : ", ") + layout.id;
    report.Add(LintSeverity::Error, "unknown-position", place, {position}, {known});
}

void ScriptLineChecks::CheckSay(std::string_view line, const LintPlace& place) {
    const std::size_t colon = line.find(':');
    const std::size_t wide = line.find(FullWidthColon);
    if (colon != std::string_view::npos && colon > 0) {
        const std::string speaker(Engine::TrimView(line.substr(0, colon)));
        // A full-width colon before the ASCII one suggests narration: "时间：3:30" would be split
        // into the speaker "时间：3" and the text "30".
        if (wide != std::string_view::npos && wide < colon) {
            report.Add(LintSeverity::Warning, "split-colon",
                       {place.file, place.line, ColumnOf(rawLine, colon)}, {speaker}, {""});
            return;
        }
        if (!characters.ResolveActorBySpeaker(speaker).empty()) return;
        std::vector<std::string> names;
        for (const auto& entry : characters.characters) {
            names.push_back(entry.actor);
            names.insert(names.end(), entry.speakerAliases.begin(), entry.speakerAliases.end());
        }
        // One edit at most, and without a close name nothing is reported, so speakers who are not
        // in the character config are left alone.
        const std::string meant = NearestName(speaker, names, 1);
        if (!meant.empty()) report.Add(LintSeverity::Warning, "unknown-speaker", place, {speaker}, {meant});
        return;
    }
    // Reached when no ASCII colon follows a possible name. A full-width colon at the very start
    // has no name before it either.
    if (wide == std::string_view::npos || wide == 0) return;
    // A character's name, or a short name before quoted speech: otherwise the colon is narration as written
    // ("旁白：这一天……", "时间：下午三点").
    const std::string_view name = Engine::TrimView(line.substr(0, wide));
    const std::string_view said = Engine::TrimView(line.substr(wide + FullWidthColon.size()));
    const bool quoted = said.starts_with("“") || said.starts_with("\"") || said.starts_with("「");
    // ColumnOf at the end of the name gives its length plus one, so the limit of 9 allows names of
    // up to eight characters.
    const bool shortName =
        !name.empty() && ColumnOf(name, name.size()) <= 9 && name.find(' ') == std::string_view::npos;
    // A short name is needed in both cases; then either quoted speech or a known speaker is
    // enough. 小雨：“你好” is reported even if no character has that name.
    if (!shortName || (!quoted && characters.ResolveActorBySpeaker(name).empty())) return;
    const int column = ColumnOf(rawLine, static_cast<std::size_t>(line.data() - rawLine.data()) + wide);
    report.Add(LintSeverity::Error, "fullwidth-colon", {place.file, place.line, column}, {std::string(name)},
               {std::string(name)});
}

void ScriptLineChecks::CheckLabelTarget(const std::string& label, const LintPlace& place) {
    std::int32_t index = 0;
    if (script.TryGetLabelIndex(label, index)) return;
    std::vector<std::string> known;
    for (const auto& [name, at] : script.LabelIndices()) known.push_back(name);
    // NearestName keeps the first of equally close names, so sorting makes the choice independent
    // of the order of the label table: for "end3" with "end1" and "end2" it is "end1".
    std::sort(known.begin(), known.end());
    report.Add(LintSeverity::Error, "missing-label", place, {label});
    const std::string meant = NearestName(label, known, 2);
    if (!meant.empty()) report.Suggest("missing-label", {meant});
}

// Expects both collections to be complete, which is why Run calls it after the last line and the
// items. Each finding points to the place of the test, and suggestions come only from names that
// something sets.
void ScriptLineChecks::CheckUnsetVariables() {
    const std::vector<std::string> known(setVariables.begin(), setVariables.end());
    for (const auto& [variable, place] : testedVariables) {
        if (setVariables.contains(variable)) continue;
        report.Add(LintSeverity::Warning, "unset-variable", place, {variable});
        const std::string meant = NearestName(variable, known, 2);
        if (!meant.empty()) report.Suggest("unset-variable", {meant});
    }
}

}  // namespace GalgameTool
