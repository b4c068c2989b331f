/*
 * Loads one script by its resource path and writes it out, either as a nested JSON document or as
 * one short line a command. Control runs from the command-line checks to a ResourceStore made
 * current, then to the script loader, and last to one of two writers that read the loaded script.
 * Log lines caught during loading go to the error stream first, so the output stream carries
 * nothing but the dump. The JSON writer gathers text in a string and hands it to the stream in
 * pieces.
 */
#include "Tools/galgame/DumpCommand.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/GalgameScriptLoader.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DefaultGameFolder.h"

namespace GalgameTool {
namespace {

// ReadArguments fills this through references, so a field whose option is absent keeps the default
// given here. The default folder is worked out whenever one of these is made, even if --game then
// replaces it.
struct DumpArguments {
    std::filesystem::path gameFolder = DefaultGameFolder();
    std::string script;
    bool brief = false;
};

// Why the command line cannot be used, or nothing when it can.
std::optional<std::string> ReadArguments(const std::vector<std::string>& arguments, DumpArguments& result) {
    using Kind = CommandLineError::Kind;
    const auto error = CommandLine()
                           .Value("--game", result.gameFolder)
                           .Flag("--brief", result.brief)
                           .Operand(result.script)
                           .Parse(arguments);
    if (error) {
        switch (error->kind) {
            // The message can name --game outright because it is the one option here that takes a
            // value; a second one would need its name taken from the error.
            case Kind::MissingValue:
                return "--game needs a folder";
            case Kind::ExtraOperand:
                return "more than one script given";
            case Kind::MissingOperand:
                return "no script given";
            default:
                return "unknown option " + error->argument;
        }
    }
    // The error_code overload answers false for a missing or unreadable path instead of throwing,
    // so a wrong folder ends as an ordinary refusal before a store is built on it.
    std::error_code ignored;
    if (!std::filesystem::is_directory(result.gameFolder / "Resources", ignored))
        return result.gameFolder.string() + " has no Resources folder";
    return std::nullopt;
}

// Invalid UTF-8 in a script comes out as the replacement character; the library's default handler
// would throw and end the dump halfway.
std::string Dumped(const Engine::Json& json) {
    return json.dump(2, ' ', false, Engine::Json::error_handler_t::replace);
}

// Appends `block` (a dump of its own) as a value nested `depth` levels deep: every line after the first
// moves right by two spaces a level, exactly as a dump of the whole document would place it.
void AppendNested(std::string& out, const std::string& block, int depth) {
    // At depth 1 the lines `{`, `  "a": 1`, `}` become `{`, `    "a": 1`, `  }`. JSON escapes
    // newlines inside strings, so a raw newline in the block is layout and indenting after it
    // cannot alter a text.
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    std::size_t start = 0;
    for (std::size_t end = block.find('\n'); end != std::string::npos; end = block.find('\n', start)) {
        out.append(block, start, end + 1 - start).append(indent);
        start = end + 1;
    }
    out.append(block, start);
}

Engine::Json LabelIndicesJson(const GalgameFramework::NovelScript& script) {
    // Copied into a vector because sorting needs random access. Labels that share an index may
    // come out in either order, since std::sort is not stable.
    std::vector<std::pair<std::string, std::int32_t>> labels(script.LabelIndices().begin(),
                                                             script.LabelIndices().end());
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    Engine::Json labelIndices = Engine::Json::object();
    for (const auto& [label, index] : labels) labelIndices[label] = index;
    return labelIndices;
}

// The script as one JSON document with two-space indents, written a piece at a time so that the whole
// document never sits in memory.
void WriteScriptJson(std::ostream& out, const GalgameFramework::NovelScript& script) {
    // A threshold of 1,048,576 bytes, not a cap: the size is checked after a whole command has
    // been added, so a piece can run over by that command's text.
    constexpr std::size_t PieceBytes = std::size_t{1} << 20;
    std::string piece = "{\n  \"name\": " + Dumped(Engine::Json(script.Name())) + ",\n  \"labelIndices\": ";
    AppendNested(piece, Dumped(LabelIndicesJson(script)), 1);
    piece += ",\n  \"commands\": ";
    if (script.Commands().empty()) piece += "[]";
    // The first separator also opens the array; after one command it turns into a comma. An empty
    // script skips the loop, which is why its `[]` is written beforehand and gets no closing
    // bracket below.
    const char* separator = "[\n    ";
    for (const GalgameFramework::NovelCommand& command : script.Commands()) {
        piece += separator;
        AppendNested(piece, Dumped(Engine::ToJson(command)), 2);
        separator = ",\n    ";
        if (piece.size() >= PieceBytes) {
            out << piece;
            piece.clear();
        }
    }
    if (!script.Commands().empty()) piece += "\n  ]";
    out << piece << "\n}\n";
}

// The command's fields that say something, as NAME=VALUE words (texts quoted), options one by one.
std::string BriefArguments(const GalgameFramework::NovelCommand& command) {
    std::string words;
    const auto add = [&](std::string_view name, const std::string& value, bool quoted = false) {
        // Leaving out empty values here lets the calls below list the fields without testing them
        // one by one.
        if (value.empty()) return;
        words += " ";
        words += name;
        words += "=";
        words += quoted ? "\"" + value + "\"" : value;
    };
    add("label", command.label);
    add("speaker", command.speaker);
    add("text", command.text, true);
    add("resource", command.resourceKey);
    add("actor", command.actor);
    add("position", command.position);
    add("variable", command.variableName);
    add("value", command.variableValue);
    // Tested on the value because an operator alone would make a non-empty word. Operator `>=`
    // with value `3` prints `compare=>=3`.
    if (!command.compareValue.empty()) add("compare", command.compareOperator + command.compareValue);
    add("target", command.targetLabel);
    add("failure", command.failureLabel);
    // A number has no empty form for the helper to skip, so the command type decides whether the
    // duration is shown.
    if (command.type == GalgameFramework::NovelCommandType::Wait)
        add("seconds", Engine::FloatToText(command.duration));
    // The quotes and arrow keep the value non-empty, so an option without text is still listed:
    // text `Stay` with target `home` gives `option="Stay"->home`.
    for (const auto& choice : command.choices)
        add("option", "\"" + choice.text + "\"->" + choice.targetLabel);
    for (const auto& hotspot : command.hotspots)
        add("hotspot", "\"" + hotspot.text + "\"->" + hotspot.targetLabel);
    return words;
}

// One line a command: where the author wrote it, its type and its arguments.
// The script itself is named by its resource path, as the author knows it.
void WriteBrief(const GalgameFramework::NovelScript& script, const std::string& path, std::ostream& out) {
    for (const auto& command : script.Commands()) {
        const auto place = script.Locate(command.lineNumber);
        // A line that cannot be located prints as `?.txt:0:`, so the line count still matches the
        // command count. Other files, such as ones Locate names besides the script itself, keep
        // their own name.
        const std::string file = place && place->file == script.Name() ? path : place ? place->file : "?";
        out << file << ".txt:" << (place ? place->line : 0) << ": "
            << GalgameFramework::NovelCommandTypeName(command.type) << BriefArguments(command) << '\n';
    }
}

}  // namespace

int RunDumpCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    DumpArguments parsed;
    if (auto refused = ReadArguments(arguments, parsed)) {
        return RefuseCommandLine(err, "galgame dump", *refused, DumpUsage);
    }
    // The store is declared before the scope that makes it current, so it is destroyed after it.
    // Load receives no store as an argument, so both must stand before the call.
    Engine::ResourceStore store({parsed.gameFolder / "Resources"});
    Engine::ScopedCurrent<Engine::ResourceStore> scope(store);

    std::optional<Engine::TextResource> resolvedText;
    std::string resolvedPath;
    Engine::LogCapture log;
    auto script = GalgameFramework::GalgameScriptLoader::Load(std::nullopt, parsed.script, nullptr,
                                                              resolvedText, resolvedPath);
    // Written and flushed before the dump starts, so warnings come ahead of the output when both
    // streams share a terminal.
    for (const std::string& line : log.Lines()) err << line << '\n';
    err.flush();
    if (parsed.brief)
        WriteBrief(*script, resolvedPath, out);
    else
        WriteScriptJson(out, *script);
    out.flush();
    return 0;
}

}  // namespace GalgameTool
