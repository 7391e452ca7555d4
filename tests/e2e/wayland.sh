#!/usr/bin/env bash
# The program on Wayland itself, under weston. A compositor with no seat (the
# headless backend), where SDL would crash while starting its driver: one line
# and status 1, or the X display when there is one. On weston's X11 backend,
# inside Xvfb: the window full screen over weston's panel, the picture the
# same as on X11, keys that advance the text, EXIT, and nothing on stderr.
source "$(dirname "$0")/lib.sh"
command -v weston >/dev/null || { echo "weston is not installed (scripts/setup test installs it)"; exit 77; }

# start_weston SOCKET ARGS...: a compositor of the test's own; it is up once
# its socket is there and its shell has started.
start_weston() {
  local socket=$1 i
  shift
  weston --socket="$socket" --idle-time=0 "$@" >"$WORK/weston-$socket.log" 2>&1 &
  PIDS+=($!)
  for ((i = 0; i < 200; i++)); do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && grep -q 'launching.*desktop-shell' "$WORK/weston-$socket.log" && return 0
    sleep 0.05
  done
  fail "weston $* did not start: $(tail -5 "$WORK/weston-$socket.log")"
}

# run_on_wayland SOCKET [ENV...]: the program on weston, asked for by name.
run_on_wayland() {
  local socket=$1
  shift
  (cd "$STAGE_DIR" && exec env "$@" WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland ./velmora) \
    >"$WORK/stdout" 2>"$WORK/stderr" &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

# --- no seat ---
start_xvfb
start_weston headless --backend=headless-backend.so
run_on_wayland headless -u DISPLAY
expect_exit "$PROGRAM_PID" 5 1 "a seatless compositor and no X display"
expect_eq "$(cat "$WORK/stderr")" \
  "velmora: cannot take the screen: the Wayland compositor offers no seat (no keyboard, no pointer), and DISPLAY names no X display" \
  "a seatless compositor and no X display"
run_on_wayland headless
wait_window "$PROGRAM_PID"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "a seatless compositor beside an X display, SIGTERM"
[[ ! -s $WORK/stderr ]] || fail "on X11 beside a seatless compositor, stderr: $(cat "$WORK/stderr")"

# --- the picture on weston's X11 backend ---
# The reference: the same screen size on X11.
start_xvfb -screen 0 1024x768x24
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
x11=$(wait_waiting x11)
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "the reference on X11"

start_weston nested --backend=x11-backend.so --use-pixman --width=1024 --height=768
weston_window=$(sed -n 's/.*x11 output .*, window id \([0-9]*\)$/\1/p' "$WORK/weston-nested.log" | head -n1)
[[ -n $weston_window ]] || fail "weston names no window of its own on the X screen: $(tail -5 "$WORK/weston-nested.log")"
# Weston draws its pointer into the picture: kept in the top-left corner,
# which the comparisons leave out.
xdotool mousemove 0 0
sleep 0.5
before=$(shot weston-alone)
run_on_wayland nested -u DISPLAY
# Full screen, over the panel: the X screen shows what X11 showed.
shown=""
for ((i = 0; i < 100; i++)); do
  ours "$PROGRAM_PID" || fail "the program ended on weston: $(cat "$WORK/stderr")"
  now=$(shot wayland)
  if same_beside_marker "$x11" "$now" 40 0 984 768 2; then shown=yes; break; fi
  sleep 0.1
done
[[ -n $shown ]] || fail "the screen under weston never showed the picture as X11 does ($now, $x11)"
same_region "$before" "$now" 40 0 984 32 && fail "weston's panel still shows above the picture"

# A key advances the text; EXIT ends the program through shut-down.
# Weston reads the X keyboard where its window has the focus.
xdotool windowfocus "$weston_window"
xdotool key space
changed=""
for ((i = 0; i < 30; i++)); do
  sleep 0.1
  after=$(shot wayland-key)
  same_beside_marker "$now" "$after" 77 576 680 168 2 || { changed=yes; break; }
done
[[ -n $changed ]] || fail "a key under weston did not advance the text"
xdotool mousemove 864 720 click 1
expect_exit "$PROGRAM_PID" 5 0 "EXIT under weston"
[[ ! -s $WORK/stderr ]] || fail "on weston, stderr: $(cat "$WORK/stderr")"
echo "wayland ok: seatless ends in one line or takes X11; full screen on weston, a key and EXIT work"
