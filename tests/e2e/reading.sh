#!/usr/bin/env bash
# Reading: a key completes the typed line at once and the next starts blank;
# presses on the name, SAVE and LOAD change nothing; SKIP reads STOP and the
# background changes as the scenario runs.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
sleep 0.12
xdotool key space
sleep 0.05
a=$(shot completed)
sleep 0.3
b=$(shot still)
same_beside_marker "$a" "$b" 48 360 425 105 || fail "a completed line kept changing"
(( $(white_count "$a" 48 360 425 105) > 100 )) || fail "the line was not shown whole"

for xy in "60 335" "520 394" "520 370"; do click $xy; done  # lbeName, LOAD (nothing saved yet), SAVE
sleep 0.2
c=$(shot after-labels)
same_beside_marker "$b" "$c" 48 360 425 105 || fail "a press on the name, SAVE or LOAD changed the line"

xdotool key space
sleep 0.06
d=$(shot next)
(( $(white_count "$d" 48 360 425 105) < $(white_count "$a" 48 360 425 105) )) || fail "the next line did not start afresh"

click 540 418  # SKIP
sleep 0.1
e=$(shot skipping)
same_text "$b" "$e" 504 408 89 25 && fail "SKIP did not turn into STOP"
# Index 10 brings the street and 15 the darkness; 23 is back in the room.
changed=
for i in 1 2 3 4 5 6 7 8; do
  sleep 0.2
  f=$(shot "skipped-$i")
  if ! same_region "$b" "$f" 0 0 640 300; then changed=yes; break; fi
done
expect_alive "while skipping"
[[ -n "$changed" ]] || fail "the background did not change while skipping"
click 540 418  # STOP
sleep 0.1
g=$(shot stopped)
same_text "$b" "$g" 504 408 89 25 || fail "STOP did not turn back into SKIP"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "exit"
echo "reading ok"
