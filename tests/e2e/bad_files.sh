#!/usr/bin/env bash
# Files that break during the story, against the real program. A background
# used at line index 10 (back02) that cannot be loaded ends the run with a
# report on stderr and in a message box, status 1; CMYK and grayscale JPEGs
# load and show. An opening piece that is missing or absurd leaves the program
# running, cheaply, and it still ends with status 0.
source "$(dirname "$0")/lib.sh"
start_xvfb
stage=$(scratch_stage)
good=$WORK/back02.jpg
cp "$stage/back/back02.jpg" "$good"
good_mid=$WORK/nigiwau.mid
cp "$stage/sound/nigiwau.mid" "$good_mid"

# A fatal back02: SKIP reaches index 10 about 0.8 s after the click (a skip
# tick every 80 ms); the report must come then, not at start and not later.
check_fatal_background() {
  local what=$1 reason=$2 clicked box="" appeared
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  click_skip
  clicked=$(now_ms)
  while (($(now_ms) - clicked < 4000)); do
    box=$(dialog_window) && break
    ours "$PROGRAM_PID" || break
    sleep 0.05
  done
  appeared=$(($(now_ms) - clicked))
  [[ -n "$box" ]] || fail "$what: no message box within 4 s of SKIP: $(cat "$WORK/stderr")"
  ((appeared >= 500 && appeared <= 2800)) ||
    fail "$what: the message box came ${appeared} ms after SKIP; index 10 is reached at about 800 ms"
  # The box stands alone: the game's window has been given back.
  xdotool search --onlyvisible --pid "$PROGRAM_PID" >/dev/null 2>&1 &&
    fail "$what: the game's window is still shown beside the message box"
  grep -qF 'velmora: cannot load the picture .\back\back02.jpg: ' "$WORK/stderr" ||
    fail "$what: the report does not name .\\back\\back02.jpg: $(cat "$WORK/stderr")"
  grep -qi -- "$reason" "$WORK/stderr" || fail "$what: the report does not say '$reason': $(cat "$WORK/stderr")"
  ours "$PROGRAM_PID" || fail "$what: the program ended before the box was dismissed"
  xdotool key --window "$box" Return
  wait_exit "$PROGRAM_PID" 2
  ((EXIT_STATUS == 1)) || fail "$what: exit status $EXIT_STATUS, expected 1 (above 128 is a signal): $(cat "$WORK/stderr")"
  dialog_window >/dev/null && fail "$what: a message box was left"
  xwininfo -root -children | grep -q Velmora && fail "$what: a window was left"
  echo "  $what: box after ${appeared} ms, status 1"
}

back=$stage/back/back02.jpg
rm "$back"; check_fatal_background missing "no such file"
: >"$back"; check_fatal_background empty "empty"
head -c 30000 "$good" >"$back"; check_fatal_background truncated "premature end"
head -c 20000 /dev/urandom >"$back"; check_fatal_background random "not a JPEG"
convert -size 64x64 xc:red "png:$back"; check_fatal_background "png renamed" "not a JPEG"
rm "$back"; mkdir "$back"; check_fatal_background directory "directory"
rmdir "$back"
# A header that claims 60000 x 60000.
python3 "$(dirname "$0")/jpeg_size.py" 60000 60000 "$good" "$back"
check_fatal_background "60000 x 60000 header" "60000 x 60000"

# CMYK and grayscale pictures show. Twenty key presses take the reader to line
# index 10 (each line is completed by one press, left by the next); back02
# stays up to index 14.
check_shows() {
  local what=$1 expected=$2 png d
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  xdotool key --delay 40 --repeat 21 space
  sleep 0.4
  png=$(shot "$what")
  expect_alive "$what"
  kill -TERM "$PROGRAM_PID"
  expect_exit "$PROGRAM_PID" 3 0 "$what: SIGTERM"
  convert "$png" -crop 640x320+0+0 +repage "$WORK/top-shown.png"
  convert "$expected" -crop 640x320+0+0 +repage "$WORK/top-expected.png"
  # Mean absolute difference over the picture area, 0..1: a wrong picture or
  # wrong colours give tenths, JPEG rounding thousandths.
  d=$(compare -metric MAE "$WORK/top-shown.png" "$WORK/top-expected.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
  awk -v d="$d" 'BEGIN { exit !(d + 0 < 0.02) }' || fail "$what: the picture area differs from the picture (MAE $d)"
  echo "  $what: shown (MAE $d)"
}

convert "$good" -colorspace Gray "$back"
[[ $(identify -format '%[colorspace]' "$back") == Gray ]] || fail "the grayscale fixture is not grayscale"
convert "$back" -type TrueColor "$WORK/gray-expected.png"
check_shows grayscale "$WORK/gray-expected.png"
png=$WORK/grayscale.png
for xy in "100 50" "320 160" "600 300"; do
  read -r r g b < <(pixel "$png" $xy)
  ((r == g && g == b)) || fail "grayscale: pixel $xy is $r $g $b, not gray"
done
convert "$good" -colorspace CMYK "$back"
[[ $(identify -format '%[colorspace]' "$back") == CMYK ]] || fail "the CMYK fixture is not CMYK"
check_shows cmyk "$good"
cp "$good" "$back"

# The opening piece, broken. Each file is written by the script.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/a.raw
head -c "$(($(stat -c %s "$good_mid") / 2))" "$good_mid" >"$WORK/truncated.mid"
"$TEST_MIDI" scale 0 "$WORK/tempo-zero.mid"
"$TEST_MIDI" scale 1 "$WORK/tempo-1us.mid"
"$TEST_MIDI" scale 16777215 "$WORK/tempo-max.mid"
# Ten thousand notes struck at once on every channel, held for a beat.
"$TEST_MIDI" spread 10000 "$WORK/10000-notes.mid"
head -c 5000 /dev/urandom >"$WORK/random.mid"

clock_ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

check_music_runs() {
  local what=$1 before after used
  rm -f "$WORK/a.raw"
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  sleep 0.3
  before=$(cpu_ticks "$PROGRAM_PID")
  sleep 3
  expect_running "$what"
  after=$(cpu_ticks "$PROGRAM_PID")
  [[ -s $WORK/a.raw ]] || fail "$what: the audio device wrote nothing"
  kill -TERM "$PROGRAM_PID"
  expect_exit "$PROGRAM_PID" 3 0 "$what: SIGTERM"
  used=$(((after - before) * 1000 / clock_ticks))
  ((used < 300)) || fail "$what: ${used} ms of CPU in 3 s (over 10 % of a core)"
  echo "  $what: ${used} ms CPU in 3 s, status 0"
}

mid=$stage/sound/nigiwau.mid
rm "$mid"; check_music_runs "missing piece"
: >"$mid"; check_music_runs "empty piece"
for name in truncated random tempo-zero tempo-1us tempo-max 10000-notes; do
  cp "$WORK/$name.mid" "$mid"
  check_music_runs "$name piece"
done
cp "$good_mid" "$mid"
echo "bad files ok"
