#!/usr/bin/env bash
# The X server from outside, one case per row. A window another client
# destroys (xdotool windowclose, XDestroyWindow), with or without a window
# manager, ends the program as closing it does: shut-down, status 0, nothing
# on stderr, and the next start runs. A server that stops answering holds
# shut-down only for a bounded time; a server that dies is a failure: one
# line of ours, status 1.
source "$(dirname "$0")/lib.sh"

# A server of the case's own, as some cases stop or kill it; sets XVFB_PID.
own_xvfb() { start_xvfb; }

destroy_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
x.XDestroyWindow(d, ctypes.c_ulong(int(sys.argv[1])))
x.XSync(d, 0)
PY
}

# destroyed HOW [WM]: the window destroyed while a line types; HOW is
# "xdotool" or "xlib".
destroyed() {
  own_xvfb
  if [[ -n ${2:-} ]]; then
    openbox >/dev/null 2>&1 &
    PIDS+=($!)
    sleep 0.5
  fi
  start_program "$STAGE_DIR"
  wait_window "$PROGRAM_PID"
  sleep 0.5
  local window started
  window=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" | head -n1)
  started=$(now_ms)
  if [[ $1 == xdotool ]]; then xdotool windowclose "$window"; else destroy_window "$window"; fi
  expect_exit "$PROGRAM_PID" 3 0 "window destroyed by $1${2:+ under $2}"
  local took=$(($(now_ms) - started))
  [[ ! -s $WORK/stderr ]] || fail "window destroyed by $1${2:+ under $2}: stderr: $(cat "$WORK/stderr")"
  # Nothing of it is left to hold the lock.
  start_program "$STAGE_DIR"
  wait_window "$PROGRAM_PID"
  kill -TERM "$PROGRAM_PID"
  expect_exit "$PROGRAM_PID" 3 0 "the start after the window was destroyed by $1"
  ROW="ended through shut-down in ${took} ms, status 0, stderr empty; the next start ran"
}
case_destroyed_xdotool() { destroyed xdotool; }
case_destroyed_xlib() { destroyed xlib; }
case_destroyed_openbox() { destroyed xdotool openbox; }

# The server stopped (SIGSTOP) and the program told to end: giving the window
# back cannot be answered, and the program ends anyway.
case_server_stopped() {
  own_xvfb
  start_program "$STAGE_DIR"
  wait_window "$PROGRAM_PID"
  sleep 0.5
  kill -STOP "$XVFB_PID"
  local started
  started=$(now_ms)
  kill -TERM "$PROGRAM_PID"
  wait_exit "$PROGRAM_PID" 8
  local took=$(($(now_ms) - started))
  kill -CONT "$XVFB_PID"
  ((EXIT_STATUS == 1)) || fail "server stopped: status $EXIT_STATUS: $(cat "$WORK/stderr")"
  [[ $(cat "$WORK/stderr") == "velmora: the display did not answer while the window was given back" ]] ||
    fail "server stopped: stderr: $(cat "$WORK/stderr")"
  ROW="ended without the server in ${took} ms, one line, status 1"
}

case_server_killed() {
  own_xvfb
  local display=$DISPLAY
  start_program "$STAGE_DIR"
  wait_window "$PROGRAM_PID"
  xdotool mousemove 1 1 && sleep 0.05 && click 540 418  # SKIP: music and drawing under way
  sleep 0.5
  local started
  started=$(now_ms)
  kill -KILL "$XVFB_PID"
  expect_exit "$PROGRAM_PID" 3 1 "server killed"
  local took=$(($(now_ms) - started))
  [[ $(cat "$WORK/stderr") == "velmora: lost the connection to the X server $display" ]] ||
    fail "server killed: stderr: $(cat "$WORK/stderr")"
  ROW="ended in ${took} ms, one line, status 1"
}

cases=(destroyed_xdotool destroyed_xlib destroyed_openbox server_stopped server_killed)
command -v openbox >/dev/null || { cases=("${cases[@]/destroyed_openbox/}"); echo "  openbox is not installed: its case is not run"; }
for c in ${cases[@]}; do
  : >"$WORK/stderr"
  "case_$c"
  printf '  %-20s %s\n' "$c" "$ROW"
done
echo "x errors ok"
