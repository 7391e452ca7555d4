#!/usr/bin/env bash
# SAVE, read on past a background change, LOAD: the screen shows the saved
# place again, picture, speaker and line.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"

# Each line is completed by one press and left by the next: eleven presses
# leave line index 5 shown whole.
xdotool key --delay 40 --repeat 11 space
sleep 0.3
saved=$(shot saved)
click 520 370  # SAVE
sleep 0.2
n=$(white_count "$(shot saved-note)" 504 360 89 25)
click 540 418  # SKIP: back02 comes at index 10, back00 at 15, back01 again at 23
sleep 1.0
click 540 418  # STOP, at about index 14: back02 or back00 shows
sleep 0.3
later=$(shot later)
same_region "$saved" "$later" 0 0 640 320 && fail "the picture did not change after the save: the test shows nothing"
click 520 394  # LOAD
# The line starts typing again; a press at once shows it whole.
xdotool key space
sleep 1.3  # the SAVED note is long gone; let any redraw settle
loaded=$(shot loaded)
expect_alive "save and load"
same_region "$saved" "$loaded" 0 0 640 320 || fail "after LOAD the picture area is not the saved place's"
same_beside_marker "$saved" "$loaded" 48 360 425 105 || fail "after LOAD the line is not the saved one"
same_text "$saved" "$loaded" 48 328 81 29 || fail "after LOAD the speaker is not the saved one"
same_beside_marker "$saved" "$loaded" 0 0 640 480 || fail "after LOAD the screen differs from the saved place's"
plain=$(white_count "$saved" 504 360 89 25)
((n > plain + 20)) || fail "SAVE did not read SAVED after the click ($n white pixels, $plain before)"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "SIGTERM"
echo "save and load ok"
