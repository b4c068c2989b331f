// The script parser with include expansion: the input up to its first NUL is the script, the rest the file
// "Fuzz/inc" that it (or itself) may include under any spelling.
#include "FuzzGame.h"
#include "Galgame/Runtime/Core/NovelScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = FuzzSupport::FuzzGame::Get();
    game.Reset();
    const std::string_view input = FuzzSupport::Bytes(data, size);
    const std::size_t split = input.find('\0');
    game.Write("Fuzz/inc.txt",
               split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    GalgameFramework::NovelScriptParser::Parse("fuzz", input.substr(0, split));
    return 0;
}
