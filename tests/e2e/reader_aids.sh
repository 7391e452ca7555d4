#!/usr/bin/env bash
# What the reader sees beside the story: the wait marker blinks after a
# complete line and goes at the next advance; SAVE lights under the pointer
# and shows pressed while held; the wheel opens the history over the picture
# and, closed again, leaves the screen as it was.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
xdotool mousemove 300 100
sleep 0.2
xdotool key space  # line 0 whole: the program waits
sleep 0.1

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# colour_count PNG X Y W H COLOUR: pixels of exactly that colour in a rectangle.
colour_count() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque "$6" -fill white -opaque "$6" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The marker: two looks of the waiting screen, a few dozen pixels apart.
first=$(shot wait-0)
changes=0 other=
prev=$first
started=$(now_ms)
for i in $(seq 1 24); do
  sleep 0.1
  s=$(shot "wait-$i")
  d=$(differing "$prev" "$s")
  if ((d > 0)); then
    changes=$((changes + 1))
    ((d < 200)) || fail "the waiting screen changed by $d pixels: more than a marker"
    [[ $(differing "$first" "$s") == 0 ]] || other=$s
  fi
  prev=$s
  [[ -n $other ]] && ((changes >= 2)) && break
done
took=$(($(now_ms) - started))
[[ -n $other ]] || fail "nothing blinks while the program waits"
# Shots come too slowly on a loaded machine to time the blink; it must at
# least come and go.
((changes >= 2)) || fail "the marker changed $changes times in $took ms"
# It lies right of the text's start, inside the text frame.
where=$(convert "$first" "$other" -compose difference -composite -threshold 0 -format '%@' info:)
[[ $where =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no marker area: $where"
x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]} w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]}
((x > 48 && x + w <= 499 && y >= 360 && y + h <= 463 && w <= 16 && h <= 12)) ||
  fail "the marker is at ${w}x${h}+${x}+${y}, not after the text inside its frame"

# At the next advance it goes: while the next line types nothing blinks there.
xdotool key space
sleep 0.05
typing=$(shot typing)
(($(white_count "$typing" "$x" "$y" "$w" "$h") == 0)) || fail "the marker stayed at the next advance"
sleep 3  # typed whole again
waiting=$(shot waiting-again)

# SAVE under the pointer: its white turns warm; pressed, deeper; left, as before.
plain=$(shot plain)
xdotool mousemove 520 372
sleep 0.3
hover=$(shot hover)
(($(white_count "$hover" 504 360 89 25) == 0)) || fail "SAVE stayed white under the pointer"
(($(colour_count "$hover" 504 360 89 25 'rgb(255,224,160)') > 20)) || fail "SAVE is not lit warm under the pointer"
(($(white_count "$plain" 504 360 89 25) > 20)) || fail "SAVE was not white before"
xdotool mousedown 1
sleep 0.3
pressed=$(shot pressed)
same_region "$hover" "$pressed" 504 360 89 25 && fail "a press on SAVE looks the same as hovering"
same_region "$plain" "$pressed" 504 384 89 80 || fail "another command changed while SAVE was pressed"
xdotool mousemove 300 100
sleep 0.2
xdotool mouseup 1  # released off SAVE: no click
sleep 0.3
left=$(shot left)
same_region "$plain" "$left" 504 360 89 25 || fail "SAVE did not look as before once the pointer left"

# The history: the wheel away from the reader opens it over the whole picture.
sleep 1.2
before=$(shot before-history)
xdotool click 4
sleep 0.3
open=$(shot history)
read -r r0 g0 b0 <<<"$(pixel "$before" 320 100)"
read -r r1 g1 b1 <<<"$(pixel "$open" 320 100)"
((r1 + g1 + b1 < (r0 + g0 + b0) / 3)) || fail "the history did not darken the picture ($r0 $g0 $b0 -> $r1 $g1 $b1)"
(($(white_count "$open" 40 200 460 260) > 300)) || fail "the history shows no lines"
xdotool click 4 click 4
sleep 0.3
back=$(shot history-back)
same_region "$open" "$back" 0 0 640 480 && fail "the wheel did not move the history"
xdotool click 5 click 5 click 5  # past the newest: closed
# Closed, the screen is what it was: at one of the marker's two looks.
same=
for i in $(seq 1 20); do
  sleep 0.1
  after=$(shot "after-$i")
  if [[ $(differing "$before" "$after") == 0 ]]; then same=yes; break; fi
done
[[ -n $same ]] || fail "once closed the history left the screen changed ($(differing "$before" "$after") pixels)"

# A key closes it without advancing: the line on screen stays.
xdotool click 4
sleep 0.2
xdotool key space
same=
for i in $(seq 1 20); do
  sleep 0.1
  after=$(shot "after-key-$i")
  if [[ $(differing "$before" "$after") == 0 ]]; then same=yes; break; fi
done
[[ -n $same ]] || fail "a key on the history advanced or left something behind"

expect_alive "the reader's aids"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "SIGTERM"
echo "reader aids ok"
