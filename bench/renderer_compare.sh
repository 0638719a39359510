#!/usr/bin/env bash
# Runs the engine's sprite benchmark and its two comparison programs
# interleaved (engine, bare, sdl2 for each sprite count, round after round),
# then prints the median figures per program and count and the engine's
# frame-rate ratios to the other two.
#
#   bench/renderer_compare.sh <build dir> [rounds] [frames]
#
# Needs an X display in DISPLAY (an Xvfb will do). Software GL, a 3.2 core
# context and no vsync, as in the GL tests.
#
# The rasteriser allocates a vertex buffer of a megabyte or more per draw.
# Left alone, glibc serves it either from the heap or from fresh mmapped
# pages each time, depending on what the process happened to free earlier,
# and the page faults of the second case can halve a program's frame rate.
# The thresholds are pinned for all three programs so that the figures
# compare their own work.
set -euo pipefail
build=${1:?usage: renderer_compare.sh <build dir> [rounds] [frames]}
rounds=${2:-5}
frames=${3:-300}
: "${DISPLAY:?set DISPLAY to an X server, for instance an Xvfb}"
export MESA_GL_VERSION_OVERRIDE=3.2 LIBGL_ALWAYS_SOFTWARE=1 vblank_mode=0
export MALLOC_MMAP_THRESHOLD_=16777216 MALLOC_TRIM_THRESHOLD_=268435456

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for round in $(seq "$rounds"); do
  for sprites in 1000 8192 30000; do
    for program in renderer_engine_sprites renderer_peer_bare_gl renderer_peer_sdl2; do
      # Mesa announces the vblank_mode override on standard error each start.
      "$build/bench/$program" "$sprites" "$frames" >>"$results" 2> >(grep -v '^ATTENTION: default value of option vblank_mode' >&2)
    done
  done
  echo "round $round of $rounds done" >&2
done

# Median of each column per (program, sprites), then the ratios.
sort -k1,1 -k2,2n -k3,3n "$results" | awk '
  { key = $1 " " $2; n[key]++; fps[key, n[key]] = $3; cpu[key, n[key]] = $4; main[key, n[key]] = $5 }
  function median(arr, key, count,   i, j, t, v) {
    for (i = 1; i <= count; i++) v[i] = arr[key, i]
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return (count % 2) ? v[(count + 1) / 2] : (v[count / 2] + v[count / 2 + 1]) / 2
  }
  END {
    printf "%-8s %7s %9s %16s %16s\n", "program", "sprites", "fps", "cpu ms/frame", "thread ms/frame"
    split("engine bare sdl2", programs, " ")
    split("1000 8192 30000", counts, " ")
    for (c = 1; c <= 3; c++) for (p = 1; p <= 3; p++) {
      key = programs[p] " " counts[c]
      m[key] = median(fps, key, n[key])
      printf "%-8s %7s %9.1f %16.3f %16.3f\n", programs[p], counts[c], m[key], median(cpu, key, n[key]), median(main, key, n[key])
    }
    print ""
    printf "%7s %14s %14s\n", "sprites", "engine/bare", "engine/sdl2"
    for (c = 1; c <= 3; c++) {
      e = m["engine " counts[c]]
      printf "%7s %14.2f %14.2f\n", counts[c], e / m["bare " counts[c]], e / m["sdl2 " counts[c]]
    }
  }'
