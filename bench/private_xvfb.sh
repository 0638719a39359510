# Sourced by the benchmark scripts: starts a private Xvfb with a black root
# (-br) of the given size, exports DISPLAY and stops the server on exit.
#
#   start_private_xvfb 800x480x24
start_private_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -noreset -br -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  # Set before the display number is read, so that a read that fails still
  # stops the server.
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  local number
  read -r -t 30 number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
}
