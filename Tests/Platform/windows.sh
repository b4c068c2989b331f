#!/usr/bin/env bash
# The Windows player, tested under wine. The headless playthrough and the Chinese paths always run; with
# --all the windowless unit tests (through CMake's cross-compiling emulator) and the packaged player's window
# run too.
# Usage: windows.sh PATH_TO_LINUX_GALGAME [--all]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root="$here/../.."
linux=$(realpath "$1")
all="${2:-}"
if [ "$all" = "--all" ]; then "$root/scripts/build-windows" galgame_tests; else "$root/scripts/build-windows"; fi
bash "$here/windows_playthrough.sh" "$linux" "$root/build-windows/bin/galgame.exe"
bash "$here/windows_chinese_paths.sh" "$root/build-windows/bin/galgame.exe"
if [ "$all" = "--all" ]; then
    jobs=$(nproc 2>/dev/null || echo 2)
    export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/galgame-platform/wine}"
    # Now and then wine fails to start one of many processes launched at once (the test then "fails" in
    # 0.01 s with no output); a second start tells that apart from a test that fails.
    (cd "$root/build-windows" && ctest --output-on-failure -j "$jobs" -E '_NOT_BUILT$' --repeat until-pass:2)
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    # Through the command, which hands the game's window icon to the packager; the player is linked again
    # with it.
    "$linux" package --target windows --out "$out"
    /usr/bin/python3 "$here/windows_icon.py" "$out/windows/Galgame/Galgame.exe" \
        "$root/Assets/Resources/Galgame/UI/window_icon.png"
    bash "$here/windows_window.sh" "$out/windows/Galgame/Galgame.exe"
fi
