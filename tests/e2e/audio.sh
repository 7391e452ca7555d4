#!/usr/bin/env bash
# The music through SDL's disk audio driver: the opening piece sounds within
# 2 s of start, and a short opening piece is heard again after it ends.
source "$(dirname "$0")/lib.sh"
[[ -e /usr/share/sounds/sf2/FluidR3_GM.sf2 || -e /usr/share/sounds/sf2/default-GM.sf2 ]] || {
  echo "no SoundFont installed"; exit 77; }
start_xvfb
stage=$(scratch_stage)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/audio.raw

# rms FILE FROM TO: the RMS of the float stereo 44.1 kHz samples between two times.
rms() {
  sox -t raw -r 44100 -e float -b 32 -c 2 "$1" -n trim "$2" "=$3" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
}

start_program "$stage"
wait_window "$PROGRAM_PID"
sleep 2.5
level=$(rms "$WORK/audio.raw" 0 2)
awk -v l="$level" 'BEGIN { exit !(l > 0.002) }' || fail "silent in the first 2 s (RMS $level)"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "exit"

# A 1.5 s opening piece: one chord held for three beats at 120 per minute.
"$TEST_MIDI" chord "$stage/sound/nigiwau.mid"
rm -f "$WORK/audio.raw"
start_program "$stage"
wait_window "$PROGRAM_PID"
sleep 4.5
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "exit"
# Sound, then the gap until the watcher's next tick, then the piece again.
first=$(rms "$WORK/audio.raw" 0.1 1.3)
again=$(rms "$WORK/audio.raw" 2.7 4.0)
awk -v a="$first" -v b="$again" 'BEGIN { exit !(a > 0.002 && b > 0.002) }' ||
  fail "the short piece was not heard again (RMS $first, then $again)"
echo "audio ok"
