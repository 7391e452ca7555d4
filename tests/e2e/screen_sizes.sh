#!/usr/bin/env bash
# The picture on screens of other sizes: it fills the height (or the width)
# at 4:3, centred between black bars, sharp or pixel for pixel at whole
# factors; on screens smaller than the picture it is scaled down so every
# label stays in reach, and a press on the last pixel of EXIT's drawn image
# ends the program. Under a window manager the window still covers the
# screen and takes the keys. A change of mode while it runs is followed.
source "$(dirname "$0")/lib.sh"

# start_xvfb_at WIDTHxHEIGHT [DEPTH]
start_xvfb_at() { start_xvfb -screen 0 "$1x${2:-24}"; }

stop_xvfb() { kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; }

# Where picture edge P lands on a screen axis: OFFSET + P * PLACED / SOURCE.
edge() { echo $(( $1 + $2 * $3 / $4 )); }

# place W H: sets PX PY PW PH, the picture's place on a W x H screen.
place() {
  local w=$1 h=$2
  if (( w * 480 >= h * 640 )); then
    PH=$h; PW=$(( (2 * h * 640 + 480) / 960 ))
  else
    PW=$w; PH=$(( (2 * w * 480 + 640) / 1280 ))
  fi
  PX=$(( (w - PW) / 2 )); PY=$(( (h - PH) / 2 ))
}

check_size() {
  local size=$1 wm=${2:-} w h
  local tag=${wm:+-$wm}
  IFS=x read -r w h <<<"$size"
  place "$w" "$h"
  start_xvfb_at "$size"
  local wm_pid=
  if [[ -n "$wm" ]]; then
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    PIDS+=("$wm_pid")
    sleep 0.5
  fi
  start_program "$STAGE_DIR"
  wait_window "$PROGRAM_PID"
  local win
  win=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" | head -n1)
  sleep 0.12
  # A key reaches the window: the typing line is shown whole at once.
  local mx0 my0 mx1 my1
  mx0=$(edge "$PX" 48 "$PW" 640); mx1=$(edge "$PX" 473 "$PW" 640)
  my0=$(edge "$PY" 360 "$PH" 480); my1=$(edge "$PY" 465 "$PH" 480)
  xdotool key space
  sleep 0.1
  local a b
  a=$(shot "key-$size$tag")
  sleep 0.3
  b=$(shot "key-later-$size$tag")
  same_beside_marker "$a" "$b" "$mx0" "$my0" $(( mx1 - mx0 )) $(( my1 - my0 )) $(( (PW + 639) / 640 )) || fail "$size${wm:+ under $wm}: a key did not complete the line"

  local geometry
  geometry=$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{ww=$NF} /Height/{hh=$NF} END{print x, y, ww, hh}')
  expect_eq "$geometry" "0 0 $w $h" "$size${wm:+ under $wm}: the window does not cover the screen"
  local png=$a

  # Black bars, and EXIT's text where the scaled picture puts it.
  if (( PX > 0 )); then
    expect_eq "$(pixel "$png" 0 $(( h / 2 )))" "0 0 0" "$size: left bar"
    expect_eq "$(pixel "$png" $(( w - 1 )) $(( h / 2 )))" "0 0 0" "$size: right bar"
  fi
  if (( PY > 0 )); then
    expect_eq "$(pixel "$png" $(( w / 2 )) 0)" "0 0 0" "$size: top bar"
  fi
  local ex0 ey0 ex1 ey1
  ex0=$(edge "$PX" 504 "$PW" 640); ex1=$(edge "$PX" 593 "$PW" 640)
  ey0=$(edge "$PY" 440 "$PH" 480); ey1=$(edge "$PY" 465 "$PH" 480)
  local light
  light=$(convert "$png" -crop "$(( ex1 - ex0 ))x$(( ey1 - ey0 ))+$ex0+$ey0" +repage -colorspace gray \
    -threshold 70% -format '%[fx:int(mean*w*h+0.5)]' info:)
  (( light > 5 )) || fail "$size: no EXIT text where EXIT is drawn ($light light pixels)"

  # Pixel for pixel at a whole factor: every k x k block of the background is one colour.
  local k=$(( PW / 640 ))
  if (( PW % 640 == 0 && k > 1 )); then
    local cw=$(( 600 * k )) ch=$(( 300 * k ))
    convert "$png" -crop "${cw}x${ch}+$PX+$PY" +repage "$WORK/whole.png"
    convert "$WORK/whole.png" -sample "$(( 100 / k ))%" -sample "${cw}x${ch}!" "$WORK/blocks.png"
    d=$(compare -metric AE "$WORK/whole.png" "$WORK/blocks.png" null: 2>&1 || true)
    expect_eq "$d" 0 "$size: pixels at factor $k are not repeated exactly"
  fi

  # Just below EXIT is the window, not the label; its last pixel is EXIT.
  if (( ey1 < PY + PH )); then
    click $(( ex1 - 1 )) "$ey1"
    sleep 0.3
    ours "$PROGRAM_PID" || fail "$size: a press below EXIT ended the program"
  fi
  click $(( ex1 - 1 )) $(( ey1 - 1 ))
  expect_exit "$PROGRAM_PID" 5 0 "$size${wm:+ under $wm}: EXIT at its last pixel"
  [[ -z "$(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null)" ]] || fail "$size${wm:+ under $wm}: the window stayed"
  if [[ -n "$wm_pid" ]]; then kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; fi
  stop_xvfb
}

# add_mode NAME W H: a mode Xvfb's one output can be set to.
add_mode() {
  xrandr --newmode "$1" 60 "$2" $(($2 + 8)) $(($2 + 16)) $(($2 + 24)) "$3" $(($3 + 1)) $(($3 + 2)) $(($3 + 3))
  xrandr --addmode screen "$1"
}

# mode_change FROM TO [WM]: the screen's mode changed through RandR while the
# program runs (a laptop docked, a game that set its own mode): the window
# covers the new screen, the picture is fitted to it as at start, and EXIT
# is where it is drawn. Xvfb's largest screen is its size at start.
mode_change() {
  local from=$1 to=$2 wm=${3:-} w h big
  big=$( ((${from%x*} > ${to%x*})) && echo "$from" || echo "$to")
  start_xvfb_at "$big"
  if [[ -n "$wm" ]]; then
    openbox >/dev/null 2>&1 &
    PIDS+=($!)
    sleep 0.5
  fi
  local size
  for size in "$from" "$to"; do
    [[ $size == "$big" ]] || add_mode "m$size" "${size%x*}" "${size#*x}"
  done
  mode_of() { [[ $1 == "$big" ]] && echo "$big" || echo "m$1"; }
  xrandr --output screen --mode "$(mode_of "$from")"
  start_program "$STAGE_DIR"
  wait_window "$PROGRAM_PID"
  local win
  win=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" | head -n1)
  xrandr --output screen --mode "$(mode_of "$to")"
  IFS=x read -r w h <<<"$to"
  local i geometry
  for ((i = 0; i < 40; i++)); do
    geometry=$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{ww=$NF} /Height/{hh=$NF} END{print x, y, ww, hh}')
    [[ $geometry == "0 0 $w $h" ]] && break
    sleep 0.05
  done
  expect_eq "$geometry" "0 0 $w $h" "$from to $to${wm:+ under $wm}: the window does not cover the new screen"
  sleep 0.3
  place "$w" "$h"
  local png ex0 ey0 ex1 ey1 light
  png=$(shot "mode-$from-$to$wm")
  ex0=$(edge "$PX" 504 "$PW" 640); ex1=$(edge "$PX" 593 "$PW" 640)
  ey0=$(edge "$PY" 440 "$PH" 480); ey1=$(edge "$PY" 465 "$PH" 480)
  light=$(convert "$png" -crop "$(( ex1 - ex0 ))x$(( ey1 - ey0 ))+$ex0+$ey0" +repage -colorspace gray \
    -threshold 70% -format '%[fx:int(mean*w*h+0.5)]' info:)
  (( light > 5 )) || fail "$from to $to: no EXIT text where EXIT is drawn ($light light pixels)"
  if (( PX > 0 )); then
    expect_eq "$(pixel "$png" 0 $(( h / 2 )))" "0 0 0" "$from to $to: left bar"
    expect_eq "$(pixel "$png" $(( w - 1 )) $(( h / 2 )))" "0 0 0" "$from to $to: right bar"
  fi
  click $(( (ex0 + ex1) / 2 )) $(( (ey0 + ey1) / 2 ))
  expect_exit "$PROGRAM_PID" 5 0 "$from to $to${wm:+ under $wm}: EXIT"
  stop_xvfb
}

for size in 640x400 480x272 320x240 1366x768 1920x1080 1280x960; do
  check_size "$size"
done
if command -v openbox >/dev/null; then
  check_size 1366x768 openbox
else
  echo "screen sizes: openbox is not installed, the window manager case is not run" >&2
fi
# Screens of other depths. A deep-colour screen (30 bits) shows all that a
# 24-bit one does: the program runs there, with the picture's colours. One of
# 8 or 16 bits is refused in one line that names its depth.
depth_case() {
  start_xvfb_at 640x480 "$1"
  start_program "$STAGE_DIR"
  if (( $1 >= 24 )); then
    wait_window "$PROGRAM_PID"
    sleep 0.3
    local png r g b r0 g0 b0
    png=$(shot "depth-$1")
    read -r r0 g0 b0 < <(pixel "$STAGE_DIR/back/back01.jpg" 320 100)
    read -r r g b < <(pixel "$png" 320 100)
    (( r - r0 <= 2 && r0 - r <= 2 && g - g0 <= 2 && g0 - g <= 2 && b - b0 <= 2 && b0 - b <= 2 )) ||
      fail "depth $1: the background shows ($r $g $b), not ($r0 $g0 $b0)"
    xdotool mousemove 1 1 && sleep 0.05 && click 548 452  # EXIT, the pointer brought in from outside
    expect_exit "$PROGRAM_PID" 5 0 "depth $1: EXIT"
  else
    expect_exit "$PROGRAM_PID" 5 1 "depth $1"
    expect_eq "$(cat "$WORK/stderr")" \
      "velmora: cannot set the display mode 640 x 480 x 32: the screen shows $1-bit colour" "depth $1: stderr"
  fi
  stop_xvfb
}
for depth in 30 8 16; do depth_case "$depth"; done

mode_change 1920x1080 640x480
mode_change 800x600 1920x1080
if command -v openbox >/dev/null; then mode_change 1920x1080 800x600 openbox; fi
echo "screen sizes ok"
