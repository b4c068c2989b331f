#include "Galgame/Runtime/Core/NovelScriptIncludeResolver.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/NovelScriptLineReader.h"
#include "Galgame/Runtime/Core/NovelScriptTokenizer.h"

namespace GalgameFramework {
namespace {

using SharedText = std::shared_ptr<const std::string>;

// One text being expanded. `text` holds an included file's text; the top-level content is only viewed.
struct IncludeFrame {
    SharedText text;
    std::string path;      // the include path; empty for the top-level text
    std::string identity;  // the file the path resolves to; empty for the top-level text
    std::size_t file;      // the text's file in the source map
    NovelScriptLineReader lines;
    int lineNumber = 0;

    IncludeFrame(SharedText owned, std::string includePath, std::string resolved, std::size_t file,
                 std::string_view content)
        : text(std::move(owned)),
          path(std::move(includePath)),
          identity(std::move(resolved)),
          file(file),
          lines(content) {}
};

// The file an include path resolves to, as one spelling for every way of writing it ("a//b", case on a
// folder that ignores it, links); empty when there is none.
std::string IdentityOf(std::string_view path) {
    auto file = Engine::ResourceStore::Current().FindFile(path, {".txt", ".json"});
    if (!file) return {};
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(*file, error);
    return (error ? *file : canonical).string();
}

// Expansion state shared by every frame: what was read, and how large the result has grown.
struct Expansion {
    const IncludeLimits& limits;
    ExpandedScript& output;
    std::unordered_map<std::string, SharedText> texts;  // by identity: a file read once
    bool full = false;

    // True when one more line of `size` bytes still fits; else logs once, at `place`, that the rest is
    // dropped.
    bool Fits(std::size_t size, const Engine::SourceLocation& place) {
        if (full) return false;
        if (output.sources.LineCount() < limits.expandedLines &&
            output.text.size() + size + 1 <= limits.expandedBytes)
            return true;
        Engine::Log::Error(
            Engine::Format("The expanded galgame script passes {0} lines or {1} bytes; the rest "
                           "of it is dropped",
                           limits.expandedLines, limits.expandedBytes),
            place);
        full = true;
        return false;
    }
};

// Appends one line of text that is line `line` of `frame`'s file.
void AppendLine(ExpandedScript& output, const IncludeFrame& frame, int line, std::string_view text) {
    output.text.append(text).push_back('\n');
    output.sources.AddLine(frame.file, line);
}

// The marker lines an included file sits between, in place of its include line.
std::string Marker(std::string_view which, std::string_view path) {
    return Engine::Format("// {0} include: {1}", which, path);
}

}  // namespace

std::string NovelScriptIncludeResolver::ExpandIncludes(std::string_view content,
                                                       std::string_view sourceName) {
    return Expand(content, sourceName).text;
}

ExpandedScript NovelScriptIncludeResolver::Expand(std::string_view content, std::string_view sourceName,
                                                  const IncludeLimits& limits) {
    ExpandedScript output;
    output.text.reserve(std::min(limits.expandedBytes, content.size() + content.size() / 8 + 16));
    ExpandIncludes(content, sourceName, limits, output);
    return output;
}

bool NovelScriptIncludeResolver::IsIncludeLine(std::string_view line) {
    return Engine::StartsWith(line, "@include") || Engine::StartsWith(line, "@Include");
}

void NovelScriptIncludeResolver::ExpandIncludes(std::string_view content, std::string_view sourceName,
                                                const IncludeLimits& limits, ExpandedScript& output) {
    Expansion expansion{limits, output, {}};
    std::vector<IncludeFrame> frames;
    std::unordered_set<std::string> includeStack;  // identities of the files being expanded
    frames.emplace_back(nullptr, std::string(), std::string(),
                        output.sources.AddFile(std::string(sourceName)), content);
    std::vector<std::string> tokens;

    while (!frames.empty()) {
        IncludeFrame& frame = frames.back();
        const std::string_view fileName = frames.size() == 1 ? sourceName : std::string_view(frame.path);
        std::string_view piece;
        if (expansion.full || !frame.lines.Next(piece)) {
            if (frames.size() > 1) {
                const IncludeFrame& including = frames[frames.size() - 2];
                if (!expansion.full) {
                    AppendLine(output, frame, frame.lineNumber + 1, "");
                    AppendLine(output, including, including.lineNumber, Marker("end", frame.path));
                }
                includeStack.erase(frame.identity);
            }
            frames.pop_back();
            continue;
        }
        ++frame.lineNumber;
        const Engine::SourceLocation place{std::string(fileName), frame.lineNumber};
        std::string_view trimmed = Engine::TrimView(piece);
        if (!IsIncludeLine(trimmed)) {
            if (expansion.Fits(piece.size(), place)) AppendLine(output, frame, frame.lineNumber, piece);
            continue;
        }
        NovelScriptTokenizer::Tokenize(trimmed, tokens);
        if (tokens.size() < 2) {
            Engine::Log::Warning(Engine::Format("Invalid include command in {0} at line {1}. Use: @include "
                                                "\"Galgame/Scripts/Chapters/ChapterName\"",
                                                fileName, frame.lineNumber),
                                 place);
            continue;
        }
        std::string path = Engine::ReplaceAll(tokens[1], ".txt", "");
        std::string identity = IdentityOf(path);
        if (!identity.empty() && includeStack.contains(identity)) {
            Engine::Log::Error(Engine::Format("Circular galgame include detected: {0}", path), place);
            continue;
        }
        if (static_cast<int>(frames.size()) > limits.includeDepth) {
            Engine::Log::Error(Engine::Format("Galgame include {0} is nested deeper than {1} includes; it is "
                                              "dropped",
                                              path, limits.includeDepth),
                               place);
            continue;
        }
        SharedText text = identity.empty() ? nullptr : expansion.texts[identity];
        if (!text) {
            auto included = identity.empty() ? std::nullopt : Engine::ResourceStore::Current().LoadText(path);
            if (!included) {
                Engine::Log::Error(
                    Engine::Format("Cannot include galgame script. Expected Resources/{0}.txt", path), place);
                continue;
            }
            text = std::make_shared<const std::string>(std::move(*included));
            expansion.texts[identity] = text;
        }
        // The top-level text is known by its name, not its path: a file with its very text includes it again.
        if (*text == content) {
            Engine::Log::Error(Engine::Format("Circular galgame include detected: {0}", path), place);
            continue;
        }
        if (!expansion.Fits(path.size() + 24, place)) continue;
        AppendLine(output, frame, frame.lineNumber, Marker("begin", path));
        includeStack.insert(identity);
        std::string_view view = *text;
        const std::size_t file = output.sources.AddFile(path);
        // `frame` is not used past here: the new frame may move it.
        frames.emplace_back(std::move(text), std::move(path), std::move(identity), file, view);
    }
}

}  // namespace GalgameFramework
