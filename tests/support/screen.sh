# What the end-to-end tests and scripts/test-windows share about what the
# screen shows: shots of it, comparisons of shots, and the wait for a line
# typed out whole. Needs session.sh's WORK and fail.

# shot NAME: the whole screen, as $WORK/NAME.png; prints the file's name.
shot() { import -window root "$WORK/$1.png"; echo "$WORK/$1.png"; }

# same_region A B X Y W H: succeeds when two shots are equal in a rectangle.
same_region() {
  local d
  convert "$1" -crop "$5x$6+$3+$4" +repage "$WORK/region-a.png"
  convert "$2" -crop "$5x$6+$3+$4" +repage "$WORK/region-b.png"
  d=$(compare -metric AE "$WORK/region-a.png" "$WORK/region-b.png" null: 2>&1 || true)
  [[ "$d" == 0 ]]
}

# same_beside_marker A B X Y W H [SCALE]: like same_region, but a difference
# confined to one box no bigger than the click-wait marker (12 x 9 pixels of
# the picture, times SCALE, at least 1) and white in one of the shots is the
# marker's blink, not a change.
same_beside_marker() {
  same_region "$1" "$2" "$3" "$4" "$5" "$6" && return 0
  local scale=${7:-1} box bw bh bx by
  # The black border makes black what the box is trimmed against: a
  # difference that reaches every corner would otherwise trim to nothing.
  box=$(convert "$1" "$2" -crop "$5x$6+$3+$4" +repage -compose difference -composite -threshold 0 \
    -bordercolor black -border 1 -format '%@' info:)
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  bw=${BASH_REMATCH[1]} bh=${BASH_REMATCH[2]} bx=$(($3 + BASH_REMATCH[3] - 1)) by=$(($4 + BASH_REMATCH[4] - 1))
  ((bw > 0 && bh > 0)) || return 1
  ((bw <= 12 * scale + 2 && bh <= 9 * scale + 2)) || return 1
  # Near white: a scaled picture blends the marker's edges.
  local shot n
  for shot in "$1" "$2"; do
    n=$(convert "$shot" -crop "${bw}x${bh}+$bx+$by" +repage -fuzz 25% -fill black +opaque white -fill white -opaque white \
      -format '%[fx:int(mean*w*h+0.5)]' info:)
    ((n * 3 >= bw * bh)) && return 0
  done
  return 1
}

# wait_waiting NAME: a shot of the program waiting on a complete line, known
# by the click-wait marker's blink: the screen turns back into one seen
# before, which typing, only ever adding ink, never does. Up to 20 s.
wait_waiting() {
  local seen=" " previous= s sig i
  for ((i = 0; i < 100; i++)); do
    s=$(shot "$1-$i")
    sig=$(identify -format '%#' "$s")
    if [[ $sig != "$previous" && $seen == *" $sig "* ]]; then
      echo "$s"
      return
    fi
    seen+="$sig " previous=$sig
    sleep 0.1
  done
  fail "$1: the program never came to wait on a complete line"
}
