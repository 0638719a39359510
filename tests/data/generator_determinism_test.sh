#!/usr/bin/env bash
# Runs the data generator twice into fresh folders and fails unless both
# runs wrote exactly the same files with the same bytes.
set -euo pipefail
generator="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
/usr/bin/python3 "$generator" "$scratch/first"
/usr/bin/python3 "$generator" "$scratch/second"
count=$(find "$scratch/first" -type f | wc -l)
if [ "$count" -ne 17 ]; then
  echo "expected 17 generated files, found $count" >&2
  exit 1
fi
diff -r "$scratch/first" "$scratch/second"
echo "generator output identical over two runs ($count files)"
