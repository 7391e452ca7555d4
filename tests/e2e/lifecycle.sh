#!/usr/bin/env bash
# A second instance ends at once, whatever its environment; EXIT, a close
# request, SIGTERM and SIGINT all end the program through shut-down with
# status 0, and no file is left.
source "$(dirname "$0")/lib.sh"
start_xvfb

start_program "$STAGE_DIR"
first=$PROGRAM_PID
wait_window "$first"
start_program "$STAGE_DIR"
expect_exit "$PROGRAM_PID" 2 0 "second instance"
# One copy per user, whatever the environment of the second says: another
# runtime folder, none, another temporary folder.
mkdir -m 700 "$WORK/run2" "$WORK/tmp2"
for env in "XDG_RUNTIME_DIR=$WORK/run2" "-u XDG_RUNTIME_DIR" "-u XDG_RUNTIME_DIR TMPDIR=$WORK/tmp2"; do
  # shellcheck disable=SC2086 # the case is a list of env's arguments
  (cd "$STAGE_DIR" && exec env $env ./velmora) >"$WORK/stdout" 2>"$WORK/stderr" &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
  expect_exit "$PROGRAM_PID" 2 0 "second instance with env $env"
  expect_eq "$(cat "$WORK/stderr")" "velmora: another copy is running (process $first); this one ends" \
    "second instance with env $env"
done
ours "$first" || fail "the first instance died"
click 540 450  # EXIT
expect_exit "$first" 3 0 "EXIT"
# The program keeps no files, not even while it runs.
for dir in "$XDG_RUNTIME_DIR" "$WORK/run2" "$WORK/tmp2"; do
  [[ -z $(ls -A "$dir") ]] || fail "files left in $dir: $(ls -A "$dir")"
done
instance_held && fail "the name is still held after EXIT"

for sig in TERM INT; do
  start_program "$STAGE_DIR"
  wait_window "$PROGRAM_PID"
  click 540 418  # SKIP: signals must work in skip mode too
  sleep 0.3
  kill -"$sig" "$PROGRAM_PID"
  expect_exit "$PROGRAM_PID" 3 0 "SIG$sig"
done

start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
# The window system's close request: WM_DELETE_WINDOW, as a window manager sends it.
window=$(xdotool search --pid "$PROGRAM_PID" | head -n1)
python3 - "$window" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = x.XOpenDisplay(None)
win = int(sys.argv[1])
atom = lambda n: x.XInternAtom(ctypes.c_void_p(d), n, 0)
class Ev(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]
ev = Ev(type=33, send_event=1, display=d, window=win, message_type=atom(b"WM_PROTOCOLS"), format=32)
ev.l[0] = atom(b"WM_DELETE_WINDOW")
x.XSendEvent(ctypes.c_void_p(d), ctypes.c_ulong(win), 0, 0, ctypes.byref(ev))
x.XFlush(ctypes.c_void_p(d))
PY
expect_exit "$PROGRAM_PID" 3 0 "close request"

# SIGKILL leaves nothing held: the next start works at once.
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "start after SIGKILL"
echo "lifecycle ok"
