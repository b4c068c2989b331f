#pragma once

#include <string>
#include <vector>

#include "Galgame/Runtime/Core/NovelScript.h"

namespace TestSupport {

// A one-line description of a command for test expectations: "LINE Type" followed by every field that
// differs from a fresh command, such as
//     7 Choice choices=[去图书馆->library; 回家->home if met == true]
//     3 Say speaker=同学 text=早上好。
//     9 Hotspot hotspots=[门 0.1,0.2,0.3,0.4->door]
std::string Describe(const GalgameFramework::NovelCommand& command);

std::vector<std::string> Describe(const GalgameFramework::NovelScript& script);

}  // namespace TestSupport
