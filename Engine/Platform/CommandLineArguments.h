#pragma once

#include <string>
#include <vector>

namespace Engine {

// The program's arguments, the program's own name first, each as UTF-8 text. On Windows `argv` is in the
// ANSI code page, which loses Chinese folder names, so there they are read again from the wide command line;
// elsewhere `argv` already is the text the user typed and is returned as it is.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace Engine
