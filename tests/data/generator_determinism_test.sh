#!/usr/bin/env bash
# Runs the data generator twice into fresh folders and fails unless both
# runs wrote exactly the same files with the same bytes.
set -euo pipefail
generator="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The generator's speech (espeak-ng) opens the sound system even when it
# writes a file, and with no runtime folder libpulse makes one in TMPDIR and
# keeps it after the run; one of the run's own holds it in the scratch folder.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
/usr/bin/python3 "$generator" "$scratch/first"
/usr/bin/python3 "$generator" "$scratch/second"
count=$(find "$scratch/first" -type f | wc -l)
if [ "$count" -ne 17 ]; then
  echo "expected 17 generated files, found $count" >&2
  exit 1
fi
diff -r "$scratch/first" "$scratch/second"
echo "generator output identical over two runs ($count files)"
