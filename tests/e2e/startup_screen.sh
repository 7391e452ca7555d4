#!/usr/bin/env bash
# The start-up screen: back01 under the tinted message window, white frames,
# the four commands in white, the title, and the first line typing.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_program "$STAGE_DIR"
wait_window "$PROGRAM_PID"
sleep 0.5
png=$(shot start)

# The tint keeps only the bits of RGB(32, 96, 255) of back01's own pixels.
read -r r g b < <(pixel "$STAGE_DIR/back/back01.jpg" 300 440)
read -r sr sg sb < <(pixel "$png" 300 440)
(( sr == (r & 32) && (sg & ~96) == 0 && sb >= b - 6 && sb <= b + 6 )) ||
  fail "panel pixel $sr $sg $sb is not back01's $r $g $b under the tint"
expect_eq "$(pixel "$png" 41 400)" "255 255 255" "text frame"
expect_eq "$(pixel "$png" 599 400)" "255 255 255" "command frame"
expect_eq "$(pixel "$png" 80 322)" "255 255 255" "name frame"
read -r r g b < <(pixel "$png" 500 400)
(( r <= 32 && g <= 96 )) || fail "the gap between the frames is not tinted"
for label in "504 360" "504 384" "504 408" "504 440"; do
  read -r x y <<<"$label"
  n=$(white_count "$png" "$x" "$y" 89 25)
  (( n > 40 )) || fail "command label at $x,$y shows no white text ($n pixels)"
done
n=$(white_count "$png" 48 360 425 105)
(( n > 20 )) || fail "line 0 is not typing ($n white pixels)"
# The title, through the window system, as bytes: xprop writes text in the
# locale's own way, and octal escapes in the C locale.
title=$(xprop -id "$(xdotool search --pid "$PROGRAM_PID" | head -n1)" -f _NET_WM_NAME 8x _NET_WM_NAME)
expected=$(printf '%s' 'Velmora～Tessaline～' | od -An -v -tx1 | xargs printf '0x%s, ')
expect_eq "$title" "_NET_WM_NAME(UTF8_STRING) = ${expected%, }" "title"
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "exit status after SIGTERM"
echo "startup screen ok"
