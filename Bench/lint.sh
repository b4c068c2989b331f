#!/usr/bin/env bash
# Wall-clock time of `galgame lint` on the shipped demo, the whole process (start, every check, exit): the
# best and the median of a number of runs, in seconds.
# Usage: Bench/lint.sh [BUILD_DIR] [RUNS]   (defaults: build, 20)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-20}
tool="$build/bin/galgame"
[ -x "$tool" ] || { echo "lint.sh: build first (scripts/build): no $tool" >&2; exit 1; }
"$tool" lint --game Assets >/dev/null  # warm the file cache
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$tool" lint --game Assets >/dev/null
    end=$(date +%s%N)
    times+=("$(((end - start) / 1000))")  # microseconds
done
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
    { t[NR] = $1 }
    END { printf "galgame lint on the demo, %d runs: best %.3f s, median %.3f s\n", runs, t[1] / 1e6, t[int((NR + 1) / 2)] / 1e6 }'
