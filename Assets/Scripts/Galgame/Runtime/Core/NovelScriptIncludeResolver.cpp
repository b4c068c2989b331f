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
    NovelScriptLineReader lines;
    int lineNumber = 0;

    IncludeFrame(std::unique_ptr<std::string> owned, std::string includePath, std::string_view content)
        : text(std::move(owned)), path(std::move(includePath)), lines(content) {}
};

}  // namespace

std::string NovelScriptIncludeResolver::ExpandIncludes(std::string_view content,
                                                       std::string_view sourceName) {
    std::unordered_set<std::string> includeStack;
    std::string output;
    output.reserve(content.size() + content.size() / 8 + 16);
    ExpandIncludes(content, sourceName, includeStack, output);
    return output;
}

bool NovelScriptIncludeResolver::IsIncludeLine(std::string_view line) {
    return Engine::StartsWith(line, "@include") || Engine::StartsWith(line, "@Include");
}

void NovelScriptIncludeResolver::ExpandIncludes(std::string_view content, std::string_view sourceName,
                                                std::unordered_set<std::string>& includeStack,
                                                std::string& output) {
    std::vector<IncludeFrame> frames;
    frames.emplace_back(nullptr, std::string(), content);
    std::vector<std::string> tokens;

    while (!frames.empty()) {
        IncludeFrame& frame = frames.back();
        std::string_view piece;
        if (!frame.lines.Next(piece)) {
            if (frames.size() > 1) {
                output.push_back('\n');
                output.append("// end include: ").append(frame.path).push_back('\n');
                includeStack.erase(frame.path);
            }
            frames.pop_back();
            continue;
        }
        ++frame.lineNumber;
        std::string_view trimmed = Engine::TrimView(piece);
        if (!IsIncludeLine(trimmed)) {
            output.append(piece).push_back('\n');
            continue;
        }
        NovelScriptTokenizer::Tokenize(trimmed, tokens);
        if (tokens.size() < 2) {
            Engine::Log::Warning(Engine::Format(
                "Invalid include command in {0} at line {1}. Use: @include "
                "\"Galgame/Scripts/Chapters/ChapterName\"",
                frames.size() == 1 ? sourceName : std::string_view(frame.path), frame.lineNumber));
            continue;
        }
        std::string path = Engine::ReplaceAll(tokens[1], ".txt", "");
        if (includeStack.contains(path)) {
            Engine::Log::Error(Engine::Format("Circular galgame include detected: {0}", path));
            continue;
        }
        auto included = Engine::ResourceStore::Current().LoadText(path);
        if (!included) {
            Engine::Log::Error(
                Engine::Format("Cannot include galgame script. Expected Resources/{0}.txt", path));
            continue;
        }
        output.append("// begin include: ").append(path).push_back('\n');
        includeStack.insert(path);
        auto text = std::make_unique<std::string>(std::move(*included));
        std::string_view view = *text;
        frames.emplace_back(std::move(text), std::move(path), view);  // `frame` is not used past this point
    }
}

}  // namespace GalgameFramework
