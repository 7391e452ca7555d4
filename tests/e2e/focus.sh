#!/usr/bin/env bash
# No press of the reader's is lost to the focus: not one read in the same
# moment as the focus arriving, nor, under a window manager, the press that
# brings the focus back from another window (SDL drops a press that comes
# within 10 ms of the focus unless told otherwise).
source "$(dirname "$0")/lib.sh"
start_xvfb

program_window() { xdotool search --onlyvisible --pid "$PROGRAM_PID" | head -n1; }

# message_still WHAT: the message window shows the same text over 0.4 s, so
# skip mode is not running (it shows a new line every 80 ms).
message_still() {
  local a b
  a=$(shot "$1-a")
  sleep 0.4
  b=$(shot "$1-b")
  same_beside_marker "$a" "$b" 48 360 425 105
}

# The focus goes and comes back while the program is stopped, so it reads the
# focus and the press on EXIT together.
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
win=$(program_window)
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
kill -STOP "$PROGRAM_PID"
xdotool windowfocus "$root"
xdotool windowfocus "$win"
click 540 450
kill -CONT "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "EXIT pressed as the focus arrives"
echo "  no window manager: the press read with the focus ends the program"

# Under openbox another window takes the focus while skip runs; the one press
# on STOP that takes it back stops skip, and the one press on EXIT after the
# focus went again ends the program.
openbox >/dev/null 2>&1 &
PIDS+=($!)
sleep 0.5
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
win=$(program_window)
click_skip
# elsewhere: another window comes up and takes the focus.
elsewhere() {
  local i
  xmessage -center "elsewhere" &
  PIDS+=($!)
  for ((i = 0; i < 100; i++)); do
    [[ $(xdotool getwindowfocus 2>/dev/null) != "$win" ]] && return 0
    sleep 0.05
  done
  fail "the other window never took the focus"
}
elsewhere
sleep 0.2
message_still running && fail "skip is not running before STOP"
click 540 418
sleep 0.1
message_still stopped || fail "one press on STOP with the focus elsewhere left skip running"
elsewhere
click 540 450
expect_exit "$PROGRAM_PID" 3 0 "one press on EXIT with the focus elsewhere"
echo "  openbox: STOP and EXIT each work at the first press after another window took the focus"
echo "focus ok"
