#include "Galgame/Runtime/Core/NovelScriptIncludeResolver.h"

#include <memory>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/NovelScriptLineReader.h"
#include "Galgame/Runtime/Core/NovelScriptTokenizer.h"

namespace GalgameFramework {
namespace {

// One text being expanded. `text` owns an included file's text; the top-level content is only viewed.
struct IncludeFrame {
    std::unique_ptr<std::string> text;
    std::string path;  // the include path; empty for the top-level text
    std::size_t file;  // the text's file in the source map
    NovelScriptLineReader lines;
    int lineNumber = 0;

    IncludeFrame(std::unique_ptr<std::string> owned, std::string includePath, std::size_t file,
                 std::string_view content)
        : text(std::move(owned)), path(std::move(includePath)), file(file), lines(content) {}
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

ExpandedScript NovelScriptIncludeResolver::Expand(std::string_view content, std::string_view sourceName) {
    std::unordered_set<std::string> includeStack;
    ExpandedScript output;
    output.text.reserve(content.size() + content.size() / 8 + 16);
    ExpandIncludes(content, sourceName, includeStack, output);
    return output;
}

bool NovelScriptIncludeResolver::IsIncludeLine(std::string_view line) {
    return Engine::StartsWith(line, "@include") || Engine::StartsWith(line, "@Include");
}

void NovelScriptIncludeResolver::ExpandIncludes(std::string_view content, std::string_view sourceName,
                                                std::unordered_set<std::string>& includeStack,
                                                ExpandedScript& output) {
    std::vector<IncludeFrame> frames;
    frames.emplace_back(nullptr, std::string(), output.sources.AddFile(std::string(sourceName)), content);
    std::vector<std::string> tokens;

    while (!frames.empty()) {
        IncludeFrame& frame = frames.back();
        std::string_view piece;
        if (!frame.lines.Next(piece)) {
            if (frames.size() > 1) {
                const IncludeFrame& including = frames[frames.size() - 2];
                AppendLine(output, frame, frame.lineNumber + 1, "");
                AppendLine(output, including, including.lineNumber, Marker("end", frame.path));
                includeStack.erase(frame.path);
            }
            frames.pop_back();
            continue;
        }
        ++frame.lineNumber;
        std::string_view trimmed = Engine::TrimView(piece);
        if (!IsIncludeLine(trimmed)) {
            AppendLine(output, frame, frame.lineNumber, piece);
            continue;
        }
        const std::string_view fileName = frames.size() == 1 ? sourceName : std::string_view(frame.path);
        const Engine::SourceLocation place{std::string(fileName), frame.lineNumber};
        NovelScriptTokenizer::Tokenize(trimmed, tokens);
        if (tokens.size() < 2) {
            Engine::Log::Warning(Engine::Format("Invalid include command in {0} at line {1}. Use: @include "
                                                "\"Galgame/Scripts/Chapters/ChapterName\"",
                                                fileName, frame.lineNumber),
                                 place);
            continue;
        }
        std::string path = Engine::ReplaceAll(tokens[1], ".txt", "");
        auto included =
            includeStack.contains(path) ? std::nullopt : Engine::ResourceStore::Current().LoadText(path);
        // The top-level text is known by its name, not its path: a file with its very text includes it again.
        if (includeStack.contains(path) || (included && *included == content)) {
            Engine::Log::Error(Engine::Format("Circular galgame include detected: {0}", path), place);
            continue;
        }
        if (!included) {
            Engine::Log::Error(
                Engine::Format("Cannot include galgame script. Expected Resources/{0}.txt", path), place);
            continue;
        }
        AppendLine(output, frame, frame.lineNumber, Marker("begin", path));
        includeStack.insert(path);
        auto text = std::make_unique<std::string>(std::move(*included));
        std::string_view view = *text;
        const std::size_t file = output.sources.AddFile(path);
        frames.emplace_back(std::move(text), std::move(path), file, view);  // `frame` is not used past here
    }
}

}  // namespace GalgameFramework
