#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs all tests: first the
# optimised build, then the engine and game tests and the runs of the built
# game again under AddressSanitizer and UndefinedBehaviorSanitizer (not the data
# generator, which holds no code of the sanitized build). Exits with CTest's
# status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$jobs"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAWFORGE_SANITIZE=ON -DPAWFORGE_BUILD_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"

# A private X server for the tests that open a window; the others run with no
# display at all, so a message box fails at once instead of waiting for a click.
# The server goes with the script however it ends, even when its display
# number never comes. -noreset: an X server resets when its last client
# leaves and refuses a client that connects in that instant, and the tests'
# windows come and go all the time.
display_fifo=$(mktemp -u)
mkfifo "$display_fifo"
Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$display_fifo" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_fifo"' EXIT
read -r -t 30 display_number <"$display_fifo"
rm -f "$display_fifo"

export PAWFORGE_TEST_DISPLAY=":$display_number"
# Every GL test and game run draws with Mesa's software renderer. Its
# llvmpipe driver starts a thread per core for each context, and CTest runs
# as many tests at once as there are cores: two threads each keep the
# machine from drowning in them.
export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS=2
unset DISPLAY WAYLAND_DISPLAY
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Every test declares its time limit, so a test that hangs fails after it
# instead of holding up the run.
status=0
ctest --test-dir build/release --output-on-failure -j "$jobs" || status=$?
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -LE generator || status=$?
exit "$status"
