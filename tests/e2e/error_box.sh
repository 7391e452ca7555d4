#!/usr/bin/env bash
# The fatal error's box on small screens: its message is broken into lines
# so that the box lies whole on the screen, every word inside it, at 640 x 480
# and at 320 x 240; stderr still has the report as one line.
source "$(dirname "$0")/lib.sh"
stage=$(scratch_stage)
# Four bytes before the quantization table's marker: the decoder's
# 109-character complaint, wider than a 640-pixel screen in the box's font.
python3 - "$stage/back/back02.jpg" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
at = data.index(b"\xff\xdb")
open(sys.argv[1], "wb").write(data[:at] + b"\x00\x01\x02\x03" + data[at:])
PY
expected='velmora: cannot load the picture .\back\back02.jpg: Corrupt JPEG data: 4 extraneous bytes before marker 0xdb'

box_on() {
  local w=$1 h=$2
  start_xvfb -screen 0 "${w}x${h}x24"
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  # SKIP, where the picture scaled to the screen puts it, the pointer brought in from outside.
  xdotool mousemove 1 1
  sleep 0.05
  click $((540 * w / 640)) $((418 * h / 480))
  local box="" i
  for ((i = 0; i < 100; i++)); do
    box=$(dialog_window) && break
    sleep 0.05
  done
  [[ -n $box ]] || fail "${w}x$h: no message box: $(cat "$WORK/stderr")"
  sleep 0.3  # placed and drawn
  local x y bw bh
  read -r x y bw bh < <(xwininfo -id "$box" |
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF} END{print x, y, w, h}')
  ((x >= 0 && y >= 0 && x + bw <= w && y + bh <= h)) ||
    fail "${w}x$h: the box (${bw}x$bh at $x,$y) does not lie on the screen"
  expect_eq "$(cat "$WORK/stderr")" "$expected" "${w}x$h: stderr"
  xdotool key --window "$box" Return
  expect_exit "$PROGRAM_PID" 3 1 "${w}x$h: after the box"
  kill "$XVFB_PID"
  echo "  ${w}x$h: a box of ${bw}x$bh at $x,$y; one line on stderr, status 1"
}

box_on 640 480
box_on 320 240
echo "error box ok"
