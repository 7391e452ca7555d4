#!/usr/bin/env bash
# Faults of the machine around the program: no SoundFont, no audio device,
# signals in the middle of skip mode with music playing, and a SIGKILL.
source "$(dirname "$0")/lib.sh"
start_xvfb
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/a.raw

# rms FILE FROM: the RMS of the float stereo 44.1 kHz samples from a time on.
rms() {
  sox -t raw -r 44100 -e float -b 32 -c 2 "$1" -n trim "$2" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
}

# start_hidden_soundfonts: the program in a mount namespace of its own where
# /usr/share/sounds is an empty tmpfs. unshare execs, so the pid is the program's.
start_hidden_soundfonts() {
  (cd "$STAGE_DIR" && exec unshare -m sh -c 'mount -t tmpfs none /usr/share/sounds && exec ./velmora') \
    >"$WORK/stdout" 2>"$WORK/stderr" &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

# expect_one_line WHAT PATTERN: stderr is exactly one line, and it matches.
expect_one_line() {
  local lines
  lines=$(wc -l <"$WORK/stderr")
  ((lines == 1)) || fail "$1: $lines lines on stderr, expected one: $(cat "$WORK/stderr")"
  grep -q -- "$2" "$WORK/stderr" || fail "$1: stderr does not say '$2': $(cat "$WORK/stderr")"
}

# No SoundFont.
if [[ $(id -u) != 0 ]] || ! unshare -m sh -c 'mount -t tmpfs none /usr/share/sounds' 2>/dev/null; then
  echo "  no SoundFont: skipped (needs root and mount namespaces)"
else
  rm -f "$WORK/a.raw"
  start_hidden_soundfonts
  wait_window "$PROGRAM_PID"
  sleep 2
  expect_running "no SoundFont"
  kill -TERM "$PROGRAM_PID"
  expect_exit "$PROGRAM_PID" 3 0 "no SoundFont: SIGTERM"
  expect_one_line "no SoundFont" "velmora: no SoundFont found (looked for /usr/share/sounds/.*); the music stays silent"
  # Silent: with nothing to play the audio device is never opened.
  [[ ! -s $WORK/a.raw ]] || fail "no SoundFont: the audio device was opened"
  echo "  no SoundFont: one line, silent, status 0"
fi

# No audio device: a driver that does not exist, and ALSA without a sound card.
drivers=(no-such-driver)
if [[ -e /dev/snd ]]; then
  echo "  ALSA without a sound card: skipped (this machine has /dev/snd)"
else
  drivers+=(alsa)
fi
for driver in "${drivers[@]}"; do
  SDL_AUDIODRIVER=$driver start_program "$STAGE_DIR"
  wait_window "$PROGRAM_PID"
  sleep 1.5
  expect_running "audio driver $driver"
  kill -TERM "$PROGRAM_PID"
  expect_exit "$PROGRAM_PID" 3 0 "audio driver $driver: SIGTERM"
  expect_one_line "audio driver $driver" "velmora: no audio device (.*); the music stays silent"
  echo "  audio driver $driver: one line, status 0"
done

# SIGTERM and SIGINT in skip mode with the opening piece sounding: shut-down
# runs (status 0, the music stops, the window goes).
for sig in TERM INT; do
  rm -f "$WORK/a.raw"
  start_program "$STAGE_DIR"
  wait_window "$PROGRAM_PID"
  sleep 0.5
  click 540 418  # SKIP
  sleep 1.5      # about index 18, past the change to back00 at 15
  png=$(shot "skip-$sig")
  expect_running "SIG$sig in skip mode"
  kill -"$sig" "$PROGRAM_PID"
  expect_exit "$PROGRAM_PID" 3 0 "SIG$sig in skip mode"
  level=$(rms "$WORK/a.raw" 0.5)
  awk -v l="$level" 'BEGIN { exit !(l > 0.002) }' || fail "SIG$sig in skip mode: the music was not playing (RMS $level)"
  read -r r0 g0 b0 < <(pixel "$STAGE_DIR/back/back00.jpg" 320 100)
  read -r r g b < <(pixel "$png" 320 100)
  ((r == r0 && g == g0 && b == b0)) || fail "SIG$sig in skip mode: skip did not reach back00 ($r $g $b, want $r0 $g0 $b0)"
  xwininfo -root -children | grep -q Velmora && fail "SIG$sig in skip mode: a window was left"
  echo "  SIG$sig in skip mode: status 0"
done

# SIGKILL in skip mode with music: nothing is left to block the next start.
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
click 540 418
sleep 1
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
started=$(date +%s%N)
start_program "$STAGE_DIR"
timeout 3 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" >/dev/null ||
  fail "after SIGKILL: no window within 3 s: $(cat "$WORK/stderr")"
took=$((($(date +%s%N) - started) / 1000000))
sleep 0.5
expect_running "after SIGKILL"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "after SIGKILL: SIGTERM"
echo "  after SIGKILL: window in ${took} ms, status 0"
echo "faults ok"
