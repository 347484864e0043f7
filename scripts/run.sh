#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMORVANE_TOOLS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
exec "$build/app/morvane"
