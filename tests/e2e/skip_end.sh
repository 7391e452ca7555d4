#!/usr/bin/env bash
# Skip ended by STOP or by a key leaves on screen the line whose stage is up:
# saved there and loaded again after reading on, that line and its stage look
# the same, where before the line was one behind its stage and never shown.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
sleep 0.2
xdotool key space  # line 0 whole

# differing PNG PNG: how many pixels of the picture differ, a blinking
# click-wait marker (a few dozen pixels) aside.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

round=0
for end in stop key stop key; do
  round=$((round + 1))
  click 540 418  # SKIP
  sleep "0.$((3 + round * 2))"
  if [[ $end == stop ]]; then click 540 418; else xdotool key Return; fi
  sleep 0.4
  stopped=$(shot "stopped-$round")
  click 520 370  # SAVE
  sleep 1.5      # the SAVED note goes
  xdotool key --delay 60 space space space  # reads on: the next line, whole, the one after
  sleep 0.3
  click 520 394  # LOAD
  xdotool key space  # the loaded line whole
  sleep 0.4
  loaded=$(shot "loaded-$round")
  d=$(differing "$stopped" "$loaded")
  ((d < 300)) || fail "round $round (ended by $end): the line on screen when skip ended is not the saved one, or not under its own stage ($d pixels differ)"
done

expect_alive "the end of skip"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "SIGTERM"
echo "skip end ok"
