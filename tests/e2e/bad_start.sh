#!/usr/bin/env bash
# Start-up failures: a first background that cannot be loaded, and no display.
source "$(dirname "$0")/lib.sh"
start_xvfb
stage=$(scratch_stage)
good=$WORK/back01.jpg
cp "$stage/back/back01.jpg" "$good"

check_fails() {
  local what=$1 reason=$2
  start_program "$stage"
  expect_exit "$PROGRAM_PID" 1 1 "$what"
  grep -q 'back01.jpg' "$WORK/stderr" || fail "$what: the report does not name the file: $(cat "$WORK/stderr")"
  grep -qi "$reason" "$WORK/stderr" || fail "$what: the report does not say '$reason': $(cat "$WORK/stderr")"
  xdotool search --onlyvisible --pid "$PROGRAM_PID" >/dev/null 2>&1 && fail "$what: a window was left"
  return 0
}

rm "$stage/back/back01.jpg"; check_fails missing "."
: >"$stage/back/back01.jpg"; check_fails empty "."
head -c 3000 "$good" >"$stage/back/back01.jpg"; check_fails truncated "."
head -c 20000 /dev/urandom >"$stage/back/back01.jpg"; check_fails random "."
convert -size 8x8 xc:red "png:$stage/back/back01.jpg"; check_fails png "."
rm "$stage/back/back01.jpg"; mkdir "$stage/back/back01.jpg"; check_fails directory "."
rmdir "$stage/back/back01.jpg"
# A header that claims 60000 x 60000.
python3 "$(dirname "$0")/jpeg_size.py" 60000 60000 "$good" "$stage/back/back01.jpg"
check_fails huge "."

cp "$good" "$stage/back/back01.jpg"
(unset DISPLAY; cd "$stage" && ./velmora) >"$WORK/stdout" 2>"$WORK/stderr" && fail "no display: exit 0"
grep -q 'cannot take the screen' "$WORK/stderr" || fail "no display: $(cat "$WORK/stderr")"
echo "bad start ok"
