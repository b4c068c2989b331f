#pragma once

#include <cstddef>
#include <string_view>

namespace GalgameFramework {

// Walks the lines of a script text the way the script language splits it: every carriage return + line
// feed pair counts as a line feed, the text is split at line feeds, and empty pieces are kept (so a text
// ending in a line feed ends with an empty line, and an empty text is one empty line). A lone carriage
// return stays in its line.
class NovelScriptLineReader {
public:
    explicit NovelScriptLineReader(std::string_view text) : text(text) {}

    // Sets `line` to the next piece; false once every piece has been read.
    bool Next(std::string_view& line) {
        if (finished) return false;
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            line = text.substr(position);
            finished = true;
            return true;
        }
        line = text.substr(position, end - position);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        position = end + 1;
        return true;
    }

private:
    std::string_view text;
    std::size_t position = 0;
    bool finished = false;
};

}  // namespace GalgameFramework
