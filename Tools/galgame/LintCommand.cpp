/*
 * Runs the linter from the command line: it reads the arguments, converts text files to UTF-8 if
 * asked, lints the folder and prints one line per finding. Conversion comes before linting, so the
 * findings describe the files as they are afterwards. The exit code depends on the findings'
 * severity and on --strict, not on the output format.
 */
#include "Tools/galgame/LintCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Engine/Resources/ResourceStore.h"
#include "Tools/galgame/CommandLine.h"
#include "Tools/galgame/DefaultGameFolder.h"
#include "Tools/galgame/GameLinter.h"
#include "Tools/galgame/TextEncoding.h"

namespace GalgameTool {
namespace {

// The values that hold when an option is not given. Folder and language are worked out when the
// object is made, and parsing then overwrites them.
struct LintArguments {
    std::filesystem::path gameFolder = DefaultGameFolder();
    bool strict = false;
    bool json = false;
    bool fixEncoding = false;
    bool help = false;
    LintLanguage language = LanguageFromEnvironment();
};

int Refuse(std::ostream& err, const std::string& why) {
    return RefuseCommandLine(err, "galgame lint", why, LintUsage);
}

// Fills `result` while parsing, so after an error it may be partly changed and should not be used.
std::optional<CommandLineError> Read(const std::vector<std::string>& arguments, LintArguments& result) {
    return CommandLine()
        .Value("--game", result.gameFolder)
        .Flag("--strict", result.strict)
        .Flag("--fix-encoding", result.fixEncoding)
        .Flag("--help", result.help)
        .Flag("-h", result.help)
        .Value("--format",
               [&](const std::string& value) -> std::optional<std::string> {
                   // The returned text is the reason in a bad value error. Describe puts the
                   // argument before it, giving "--format is text or json".
                   if (value != "text" && value != "json") return "is text or json";
                   result.json = value == "json";
                   return std::nullopt;
               })
        .Value("--lang",
               [&](const std::string& value) -> std::optional<std::string> {
                   if (value != "zh" && value != "en") return "is zh or en";
                   result.language = value == "zh" ? LintLanguage::Chinese : LintLanguage::English;
                   return std::nullopt;
               })
        .Parse(arguments);
}

std::string Describe(const CommandLineError& error) {
    switch (error.kind) {
        case CommandLineError::Kind::MissingValue:
            return error.argument + " needs a value";
        case CommandLineError::Kind::BadValue:
            return error.argument + " " + error.reason;
        default:
            return "unknown argument " + error.argument;
    }
}

// Rewrites every text file under Resources that is not UTF-8 as UTF-8, the original kept as FILE.bak.
void FixEncodings(const std::filesystem::path& resources, std::ostream& out) {
    // The order protects the author's text: convert in memory first, then copy the original, and
    // only then overwrite it. A failure in either of the first two steps leaves the file untouched
    // and goes on with the next one.
    std::error_code error;
    for (const auto& file : TextFilesUnder(resources)) {
        const auto bytes = Engine::ReadWholeFile(file);
        const auto guess = bytes ? GuessEncoding(*bytes) : std::nullopt;
        if (!guess) continue;
        const auto converted = ConvertToUtf8(*bytes, guess->name);
        if (!converted) {
            out << file.string() << ": not converted from " << guess->name << '\n';
            continue;
        }
        std::filesystem::path backup = file;
        backup += ".bak";
        // A backup already there under the same name is replaced.
        std::filesystem::copy_file(file, backup, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            out << file.string() << ": no backup written, left as it is\n";
            continue;
        }
        // Binary mode keeps the line breaks exactly as they were converted; text mode would change
        // them on Windows.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << *converted;
        out << file.string() << ": converted from " << guess->name << " (original kept as "
            << backup.filename().string() << ")\n";
    }
}

void WriteSummary(const std::vector<LintFinding>& findings, const std::filesystem::path& game,
                  std::ostream& out) {
    if (findings.empty()) {
        out << "lint: no problems in " << game.string() << '\n';
        return;
    }
    out << "lint: " << findings.size() << (findings.size() == 1 ? " problem" : " problems") << " in "
        << game.string() << '\n';
}

}  // namespace

int RunLintCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    LintArguments parsed;
    if (auto error = Read(arguments, parsed)) return Refuse(err, Describe(*error));
    // Asked for after parsing but before the folder is looked at, so help works without a game,
    // though not beside a bad argument.
    if (parsed.help) {
        WriteUsage(out, LintUsage);
        return 0;
    }
    std::error_code ignored;
    // Checked before the linter runs, because a wrong folder would otherwise come out as a list of
    // misleading findings.
    if (!std::filesystem::is_directory(parsed.gameFolder / "Resources", ignored))
        return Refuse(err, parsed.gameFolder.string() + " has no Resources folder");
    if (parsed.fixEncoding) FixEncodings(parsed.gameFolder / "Resources", out);
    const std::vector<LintFinding> findings = GameLinter(parsed.gameFolder, parsed.language).Run();
    // The -1 keeps each JSON object on one line. The replace handler puts a substitute character
    // for bytes that are not UTF-8, where the default handler would throw and end the output;
    // findings can quote names from such files.
    for (const LintFinding& finding : findings)
        out << (parsed.json ? finding.ToJson().dump(-1, ' ', false, Engine::Json::error_handler_t::replace)
                            : finding.ToLine())
            << '\n';
    // The summary is plain text, so JSON output goes without it.
    if (!parsed.json) WriteSummary(findings, parsed.gameFolder, out);
    // Two warnings and no error give 0, or 1 with --strict. No findings give 0 either way, since
    // there is nothing to test.
    const bool failed = std::any_of(findings.begin(), findings.end(), [&](const LintFinding& finding) {
        return finding.severity == LintSeverity::Error || parsed.strict;
    });
    return failed ? 1 : 0;
}

}  // namespace GalgameTool
