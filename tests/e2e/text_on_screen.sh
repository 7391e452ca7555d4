#!/usr/bin/env bash
# Text as a Japanese reader expects it, on the real program and font: the
# speaker name that is wider than its label at its own size shows whole (all
# six letters of "Quenna"), and the closing caption, set in by its blanks,
# stands whole on one line of the message label.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"

# ink_columns PNG X Y W H [SKIP]: one character per column of the rectangle,
# '#' where a pixel of it is bright in PNG and '.' elsewhere; column SKIP
# (relative to X) is left out.
ink_columns() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' -v w="$4" -v skip="${6:--1}" 'NR > 1 && ($4 > 96 || $5 > 96 || $6 > 96) { ink[$1] = 1 }
      END { for (x = 0; x < w; x++) if (x != skip) printf "%s", (x in ink) ? "#" : "."; print "" }'
}

# ink_rows PNG X Y W H: the first and last row, relative to Y, with a pixel
# whose red is high: text, as the message window's tint keeps red low.
ink_rows() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $4 > 128 { if (first == "") first = $2; last = $2 } END { print first, last }'
}

# Entry 236 is the first Quenna speaks.
history_start
read_to 0 236 quenna
quenna=$READ_SHOT
xdotool key space  # entry 237: nobody speaks, the same room
sleep 0.3
nobody=$(shot nobody)
# The name's letters are what differs; the name frame's column 119 lies under
# the label and is left out.
convert "$quenna" "$nobody" -compose difference -composite "$WORK/name-diff.png"
columns=$(ink_columns "$WORK/name-diff.png" 48 328 81 29 71)
letters=$(tr -s '.' ' ' <<<"$columns" | wc -w)
((letters == 6)) || fail "the name label shows $letters letters, not Quenna's six: $columns"

wait_waiting entry237 >/dev/null
read_to 237 311 closing
closing=$READ_SHOT
# The label's lines are 24 pixels apart from row 360; the bottom frame is at 463.
read -r top bottom <<<"$(ink_rows "$closing" 48 360 425 100)"
[[ -n "$top" ]] || fail "the closing caption is not on the screen"
((top >= 24 && bottom < 48)) || fail "the closing caption is not on the second line alone: rows $top to $bottom"
columns=$(ink_columns "$closing" 48 384 425 24)
left=$(($(sed 's/#.*//' <<<"$columns" | wc -c) - 1))
right=$(($(sed 's/#[^#]*$//' <<<"$columns" | wc -c)))
((left >= 200)) || fail "the closing caption is not set in by its blanks: it starts at x $((48 + left))"
((right - left >= 130)) || fail "the closing caption is cut: $((right - left)) pixels wide"

kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "exit"
echo "text on screen ok"
