#!/usr/bin/env bash
# Runs the engine's sprite benchmark and its comparison programs interleaved
# (engine, bare two-pass with the engine's programs, bare two-pass, bare
# single-pass, sdl2 for each sprite count, round after round), then prints
# the median figures per program and count, the engine's frame-rate ratios
# to the others and the ratios that split the difference. A last pass runs each program once
# more under the gl_call_counter preload for the GL calls and bytes uploaded
# per frame (SDL2 looks its GL entry points up inside its own library, where
# the counter cannot see them).
#
#   bench/renderer_compare.sh <build dir> [rounds] [frames]
#
# Runs on a private Xvfb of its own. Software GL, a 3.2 core context and no
# vsync, as in the GL tests; nothing else is set, so that the comparison
# programs meet the allocator as it comes, while the engine's program keeps
# freed heap memory resident first thing, as the game does. For two cores:
#
#   taskset -c 0,1 env LP_NUM_THREADS=2 bench/renderer_compare.sh build/release
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: renderer_compare.sh <build dir> [rounds] [frames]}
rounds=${2:-5}
frames=${3:-300}
. "$here/private_xvfb.sh"
start_private_xvfb 800x480x24
export MESA_GL_VERSION_OVERRIDE=3.2 LIBGL_ALWAYS_SOFTWARE=1 vblank_mode=0
counts="1 1000 8192 30000"
programs="renderer_engine_sprites renderer_peer_bare_gl_engine_programs renderer_peer_bare_gl renderer_peer_bare_gl_single_pass renderer_peer_sdl2"

# Mesa announces the vblank_mode override on standard error each start.
quiet_mesa() { grep -v '^ATTENTION: default value of option vblank_mode' >&2 || true; }

results=$(mktemp)
calls=$(mktemp)
trap 'rm -f "$results" "$calls"; kill "$xvfb_pid" 2>/dev/null || true' EXIT
for round in $(seq "$rounds"); do
  for sprites in $counts; do
    for program in $programs; do
      "$build/bench/$program" "$sprites" "$frames" >>"$results" 2> >(quiet_mesa)
    done
  done
  echo "round $round of $rounds done" >&2
done
for sprites in $counts; do
  for program in $programs; do
    case $program in
      renderer_engine_sprites) name=engine ;;
      renderer_peer_bare_gl_engine_programs) name=barep ;;
      renderer_peer_bare_gl) name=bare ;;
      renderer_peer_bare_gl_single_pass) name=bare1 ;;
      renderer_peer_sdl2) name=sdl2 ;;
    esac
    LD_PRELOAD="$build/bench/libgl_call_counter.so" "$build/bench/$program" "$sprites" "$frames" 2>&1 >/dev/null |
      awk -v key="$name $sprites" '$1 == "gl-calls-per-frame" { print key, $2, $4 }' >>"$calls"
  done
done

# Median of each column per (program, sprites), then the ratios.
sort -k1,1 -k2,2n -k3,3n "$results" | awk -v calls_file="$calls" -v count_list="$counts" '
  BEGIN {
    while ((getline line < calls_file) > 0) { split(line, f, " "); gl_calls[f[1] " " f[2]] = f[3]; gl_bytes[f[1] " " f[2]] = f[4] }
  }
  { key = $1 " " $2; n[key]++; fps[key, n[key]] = $3; cpu[key, n[key]] = $4; main[key, n[key]] = $5; faults[key, n[key]] = $6 }
  function median(arr, key, count,   i, j, t, v) {
    for (i = 1; i <= count; i++) v[i] = arr[key, i]
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return (count % 2) ? v[(count + 1) / 2] : (v[count / 2] + v[count / 2 + 1]) / 2
  }
  END {
    printf "%-8s %7s %9s %13s %16s %14s %10s %12s\n", "program", "sprites", "fps", "cpu ms/frame", "thread ms/frame",
      "faults/frame", "GL calls", "bytes up"
    np = split("engine barep bare bare1 sdl2", programs, " ")
    nc = split(count_list, counts, " ")
    for (c = 1; c <= nc; c++) for (p = 1; p <= np; p++) {
      key = programs[p] " " counts[c]
      m[key] = median(fps, key, n[key])
      printf "%-8s %7s %9.1f %13.3f %16.3f %14.2f %10s %12s\n", programs[p], counts[c], m[key], median(cpu, key, n[key]),
        median(main, key, n[key]), median(faults, key, n[key]), (key in gl_calls) ? gl_calls[key] : "n/a",
        (key in gl_bytes) ? gl_bytes[key] : "n/a"
    }
    print ""
    # What the engine adds around its programs (engine/barep), what the
    # programs and sampling of the engine cost over plain ones (barep/bare),
    # what the second enlargement pass costs (bare/bare1).
    printf "%7s %12s %12s %12s %12s %12s %12s %12s\n", "sprites", "engine/barep", "engine/bare", "engine/bare1",
      "engine/sdl2", "barep/bare", "bare/bare1", "bare1/sdl2"
    for (c = 1; c <= nc; c++) {
      e = m["engine " counts[c]]; p = m["barep " counts[c]]; b = m["bare " counts[c]]; b1 = m["bare1 " counts[c]]
      s = m["sdl2 " counts[c]]
      printf "%7s %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f\n", counts[c], e / p, e / b, e / b1, e / s, p / b,
        b / b1, b1 / s
    }
  }'
