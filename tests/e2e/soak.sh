#!/usr/bin/env bash
# Key bursts through the whole story on the real program, music rendering
# through the disk driver: 2000 presses take the index to entry 500, where
# further advances are ignored. The program stays alive, ends each burst on the
# blank entries idle, and a burst after the first leaves resident memory
# within 1 MB of where it was.
source "$(dirname "$0")/lib.sh"
start_xvfb
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/a.raw

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$PROGRAM_PID/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$PROGRAM_PID/stat"; }
clock_ticks=$(getconf CLK_TCK)

# burst N: presses, then checks the end of the story is on the screen and
# the program at rest there.
burst() {
  local before after png n tries
  xdotool key --delay 1 --repeat 2000 space
  # The presses may still be queued when xdotool returns, the more so on a
  # loaded machine: wait for the blank end, up to 10 s.
  for ((tries = 0; tries < 20; tries++)); do
    sleep 0.5
    expect_alive "burst $1"
    png=$(shot "burst-$1")
    n=$(white_count "$png" 48 360 425 100)  # above the frame at row 463
    ((n == 0)) && break
  done
  xdotool search --onlyvisible --pid "$PROGRAM_PID" >/dev/null || fail "burst $1: the window is gone"
  ((n == 0)) || fail "burst $1: the message label still shows text ($n white pixels): the end was not reached"
  sleep 0.5
  before=$(cpu_ticks)
  sleep 1
  after=$(cpu_ticks)
  (((after - before) * 1000 / clock_ticks < 50)) ||
    fail "burst $1: $(((after - before) * 1000 / clock_ticks)) ms of CPU in 1 s at the end of the story"
}

start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
sleep 0.5
click 520 370  # SAVE at index 0, for the LOAD before each later burst
start_kb=$(rss_kb)
# The first pass loads what the story needs once (the instruments of every
# piece, glyphs, the allocator's pools): its growth is reported, not bounded.
burst 1
warm_kb=$(rss_kb)
for run in 2 3 4; do
  click 520 394  # LOAD: back to index 0
  sleep 0.3
  burst "$run"
done
end_kb=$(rss_kb)
echo "  resident: ${start_kb} kB at start, ${warm_kb} kB after the first pass, ${end_kb} kB after three more"
((end_kb - warm_kb < 1024)) || fail "resident memory grew by $((end_kb - warm_kb)) kB over three passes"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "SIGTERM after the bursts"
echo "soak ok"
