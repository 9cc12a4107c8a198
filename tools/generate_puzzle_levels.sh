#!/bin/sh
# Rebuilds the packaged puzzle levels (assets/resources/Levels/Level_N.bytes) with the
# level generator of quillmoor-puzzle, which rates every board with the game's solver.
# Usage: tools/generate_puzzle_levels.sh [BUILD_DIR]   (takes several minutes)
# The seed is the one the shipped levels were made with; change it for a new set.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
bin=$build/src/app/quillmoor-puzzle
[ -x "$bin" ] || { echo "build quillmoor-puzzle first (no $bin)" >&2; exit 1; }
out=$here/assets/resources/Levels
rm -f "$out"/Level_*.bytes
"$bin" generate --out "$out" --seed 5 --climbs 50
