#include <cstdio>
#include <string_view>

namespace {

int PrintUsage() {
    std::fputs("usage: galgame dump [--game DIR] SCRIPT\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return PrintUsage();
    std::string_view command = argv[1];
    (void)command;
    return PrintUsage();
}
