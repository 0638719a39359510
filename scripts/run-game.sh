#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it from the repository
# root (where data/ is). Arguments are handed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target grovewheel
exec ./build/release/src/grovewheel "$@"
