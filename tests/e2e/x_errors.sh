#!/usr/bin/env bash
# An X error does not end the program: with its window destroyed by another
# client, every later request on it fails, and the program says so on stderr
# (a few lines, not one per tick) and still ends through shut-down with
# status 0.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
window=$(xdotool search --pid "$PROGRAM_PID" | head -n1)
python3 - "$window" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
x.XDestroyWindow(d, ctypes.c_ulong(int(sys.argv[1])))
x.XSync(d, 0)
PY
# The typewriter draws a character every 50 ms into the window that is gone.
sleep 1
kill -0 "$PROGRAM_PID" 2>/dev/null || { wait "$PROGRAM_PID" || true; fail "the program ended on an X error: $(cat "$WORK/stderr")"; }
grep -qE '^velmora: X error Bad(Window|Drawable) .* going on$' "$WORK/stderr" || fail "no X error reported: $(cat "$WORK/stderr")"
told=$(grep -c '^velmora: X error' "$WORK/stderr")
((told <= 5)) || fail "$told X errors reported one by one"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "exit status after SIGTERM with the window gone"
echo "x errors ok"
