#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the game after 30 s of title and 30 s of a
# round (Return pressed after the title's 30 s), beside a bare SDL2 window
# with a GL 3.2 context drawing one instanced sprite (renderer_peer_bare_gl),
# both on one private Xvfb in the same run; then the game's excess over the
# bare window against the bytes of decoded sound and sheet pixels it holds.
#
#   bench/memory_bench.sh <build dir> [runs] [title seconds] [round seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:?usage: memory_bench.sh <build dir> [runs] [title s] [round s]}" && pwd)
runs=${2:-3}
title=${3:-30}
round=${4:-30}
. "$here/private_xvfb.sh"
start_private_xvfb 800x480x24
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

game=() bare=()
for run in $(seq "$runs"); do
  line=$("$build/bench/startup_probe" "$root" "$((title + round))" "$title" "$build/src/grovewheel" 2>/dev/null)
  game+=("$(awk '{ for (i = 1; i < NF; i++) if ($i == "vmhwm-kb") print $(i + 1) }' <<<"$line")")
  bare+=("$(MESA_GL_VERSION_OVERRIDE=3.2 /usr/bin/time -f %M "$build/bench/renderer_peer_bare_gl" 1 600 2>&1 >/dev/null |
    grep -v ATTENTION | tail -1)")
  echo "run $run of $runs done" >&2
done

# Decoded sound: 16-bit samples (a WAV file's data chunk holds its samples at
# its own width); sheets: 4 bytes a pixel.
wav_sample_bytes() {
  python3 -c 'import sys, wave
with wave.open(sys.argv[1]) as w: print(w.getnframes() * w.getnchannels() * 2)' "$1"
}
data_bytes=0
for file in "$root"/data/common/sounds/*.ogg; do
  data_bytes=$((data_bytes + $(oggdec -Q -R -o - "$file" | wc -c)))
done
for file in "$root"/data/common/sounds/*.wav; do
  data_bytes=$((data_bytes + $(wav_sample_bytes "$file")))
done
for file in "$root"/data/common/sheets/*.png; do
  data_bytes=$((data_bytes + $(identify -format '%w*%h*4' "$file")))
done

game_kb=$(printf '%s\n' "${game[@]}" | median)
bare_kb=$(printf '%s\n' "${bare[@]}" | median)
excess=$(((game_kb - bare_kb) * 1024))
printf 'VmHWM game %.1f MB, bare window %.1f MB (medians of %d)\n' "$(bc -l <<<"$game_kb*1024/1000000")" \
  "$(bc -l <<<"$bare_kb*1024/1000000")" "$runs"
printf 'excess %.1f MB over %.1f MB of decoded data: %.2fx\n' "$(bc -l <<<"$excess/1000000")" \
  "$(bc -l <<<"$data_bytes/1000000")" "$(bc -l <<<"$excess/$data_bytes")"
