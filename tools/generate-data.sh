#!/usr/bin/env bash
# Regenerates the game's package "common" (two sprite sheets, fifteen sounds)
# into data/common, or into the folder given as the only argument.
# Debian's own interpreter is called by path: it is the one that sees
# python3-pil and python3-numpy.
set -euo pipefail
tools="$(cd "$(dirname "$0")" && pwd)"
bash "$tools/../scripts/install-deps.sh"
exec /usr/bin/python3 "$tools/assetgen/generate.py" "${1:-$tools/../data/common}"
