#!/usr/bin/env bash
# Random play of the demo (random_play.py says what it checks).
# Usage: random_play.sh PATH_TO_GALGAME
set -euo pipefail
exec python3 "$(dirname "$0")/random_play.py" "$1"
