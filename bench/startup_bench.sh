#!/usr/bin/env bash
# Start-up of the game, watched from outside by startup_probe on a private
# Xvfb: exec to "START GAMELOOP", to the end of the title's first think
# (which loads the package "common") and to the first presented frame, and
# the read system calls made until then; then the game's CPU share on the
# title at 60 FPS. Medians over the runs, printed beside the time oggdec takes
# to decode the same Ogg files (each alone and all together), the reference
# for the load. For two cores:
#
#   taskset -c 0,1 env LP_NUM_THREADS=2 bench/startup_bench.sh build/release
#
#   bench/startup_bench.sh <build dir> [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:?usage: startup_bench.sh <build dir> [runs]}" && pwd)
runs=${2:-5}
. "$here/private_xvfb.sh"
start_private_xvfb 800x480x24
# Software GL and no sound device, as the tests run the game.
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results=$(mktemp)
trap 'rm -f "$results"; kill "$xvfb_pid" 2>/dev/null || true' EXIT
for run in $(seq "$runs"); do
  "$build/bench/startup_probe" "$root" 8 0 "$build/src/grovewheel" >>"$results" 2>/dev/null
  echo "run $run of $runs done" >&2
done

oggs=("$root"/data/common/sounds/*.ogg)
ogg_times=$(mktemp)
trap 'rm -f "$results" "$ogg_times"; kill "$xvfb_pid" 2>/dev/null || true' EXIT
# Seconds that decoding the given files one after another takes.
decode_seconds() {
  local start end file
  start=$(date +%s.%N)
  for file in "$@"; do
    oggdec -Q -o /dev/null "$file"
  done
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
for run in $(seq "$runs"); do
  for file in "${oggs[@]}"; do
    echo "$(basename "$file") $(decode_seconds "$file")" >>"$ogg_times"
  done
  echo "all $(decode_seconds "${oggs[@]}")" >>"$ogg_times"
done

printf '%-36s %8s\n' "median over $runs runs" "seconds"
for field in start-gameloop first-think first-frame; do
  value=$(awk -v f="$field" '{ for (i = 1; i < NF; i++) if ($i == f) print $(i + 1) }' "$results" | median)
  printf '%-36s %8.3f\n' "exec to $field" "$value"
done
for name in $(awk '{ print $1 }' "$ogg_times" | sort -u); do
  value=$(awk -v n="$name" '$1 == n { print $2 }' "$ogg_times" | median)
  printf '%-36s %8.3f\n' "oggdec $name" "$value"
done
value=$(awk '{ for (i = 1; i < NF; i++) if ($i == "syscr") print $(i + 1) }' "$results" | median)
printf '%-36s %8d\n' "read system calls to the first frame" "$value"
value=$(awk '{ for (i = 1; i < NF; i++) if ($i == "cpu-share") print $(i + 1) }' "$results" | median)
printf '%-36s %8.1f\n' "CPU share on the title, % of a core" "$value"
