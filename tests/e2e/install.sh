#!/usr/bin/env bash
# The desktop install: `cmake --install` lays out the program, its pictures and
# music, the launcher, the desktop entry and the icon; the installed tree still
# runs after it has been moved, started through its launcher from anywhere.
source "$(dirname "$0")/lib.sh"
BUILD_DIR=$(dirname "$STAGE_DIR")

cmake --install "$BUILD_DIR" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }
# Moved after installing: the launcher must find everything from its own place.
mv "$WORK/prefix" "$WORK/moved"
PREFIX=$(cd "$WORK/moved" && pwd -P)

for file in bin/velmora libexec/velmora/velmora share/applications/velmora.desktop \
            share/metainfo/velmora.metainfo.xml share/icons/hicolor/scalable/apps/velmora.svg; do
  [[ -f "$PREFIX/$file" ]] || fail "not installed: $file"
done
[[ -x "$PREFIX/bin/velmora" && -x "$PREFIX/libexec/velmora/velmora" ]] || fail "launcher or program not executable"

# The data folder holds exactly what the stage holds, byte for byte.
for dir in back:13 sound:5; do
  name=${dir%:*} count=${dir#*:}
  staged=$(cd "$STAGE_DIR/$name" && ls)
  expect_eq "$(cd "$PREFIX/share/velmora/$name" && ls)" "$staged" "installed $name/"
  expect_eq "$(wc -w <<<"$staged")" "$count" "files in the stage's $name/"
  for file in $staged; do
    cmp -s "$STAGE_DIR/$name/$file" "$PREFIX/share/velmora/$name/$file" || fail "$name/$file differs from the stage's"
  done
done

# Each icon is a readable PNG of its size, with transparent corners and an opaque middle.
for size in 48 128 256; do
  png=$PREFIX/share/icons/hicolor/${size}x${size}/apps/velmora.png
  [[ -f "$png" ]] || fail "no ${size} px icon"
  expect_eq "$(identify -format '%m %w %h %[channels]' "$png")" "PNG $size $size srgba" "${size} px icon"
  half=$((size / 2))
  expect_eq "$(convert "$png" -format "%[fx:int(255*p{0,0}.a)] %[fx:int(255*p{$half,$half}.a)]" info:)" \
    "0 255" "${size} px icon's corner and middle alpha"
done

sh -n "$PREFIX/bin/velmora" || fail "the launcher is not valid sh"
# Both validators come with scripts/setup; any warning of theirs is a failure.
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup test installs it)"
done
report=$(desktop-file-validate "$PREFIX/share/applications/velmora.desktop" 2>&1) && [[ -z "$report" ]] ||
  fail "desktop entry: $report"
report=$(appstreamcli validate --no-net --strict "$PREFIX/share/metainfo/velmora.metainfo.xml" 2>&1) ||
  fail "AppStream metadata: $report"

# exec_of ENTRY: the program the entry's Exec line starts, unquoted as a
# desktop would: the string value's escapes, then the argument's quoting.
exec_of() {
  local value
  value=$(sed -n 's/^Exec=//p' "$1")
  value=${value//\\\\/\\}
  value=${value//%%/%}
  eval "set -- $value"
  [[ $# -eq 1 ]] || fail "Exec line of $1 has $# words: $value"
  echo "$1"
}
# The entry names the launcher where it was installed, not by the PATH, and
# survives a prefix with a desktop entry's reserved characters in it.
expect_eq "$(exec_of "$PREFIX/share/applications/velmora.desktop")" "$WORK/prefix/bin/velmora" "desktop entry's program"
odd="$WORK/odd 'prefix' \$HOME \"100%\" \`x\`"
cmake --install "$BUILD_DIR" --prefix "$odd" >"$WORK/install-odd.log" 2>&1 ||
  { cat "$WORK/install-odd.log" >&2; fail "cmake --install into an odd prefix failed"; }
expect_eq "$(exec_of "$odd/share/applications/velmora.desktop")" "$odd/bin/velmora" "desktop entry's program under $odd"
report=$(desktop-file-validate "$odd/share/applications/velmora.desktop" 2>&1) && [[ -z "$report" ]] ||
  fail "desktop entry under $odd: $report"

# start_installed LAUNCHER: runs it from / in the background; sets PROGRAM_PID.
start_installed() {
  (cd / && exec "$1") >"$WORK/stdout" 2>"$WORK/stderr" &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

start_xvfb
mkdir "$WORK/links"
ln -s ../moved/bin/velmora "$WORK/links/velmora"
for launcher in "$PREFIX/bin/velmora" "$WORK/links/velmora"; do
  start_installed "$launcher"
  wait_window "$PROGRAM_PID"
  # The launcher hands over its own process: the window's pid is the program's.
  expect_eq "$(readlink "/proc/$PROGRAM_PID/exe")" "$PREFIX/libexec/velmora/velmora" "program run by $launcher"
  expect_eq "$(readlink "/proc/$PROGRAM_PID/cwd")" "$PREFIX/share/velmora" "working folder of $launcher"
  sleep 0.5
  png=$(shot installed)
  expect_eq "$(pixel "$png" 41 400)" "255 255 255" "text frame on the start screen by $launcher"
  kill -TERM "$PROGRAM_PID"
  expect_exit "$PROGRAM_PID" 3 0 "exit status after SIGTERM by $launcher"
done
echo "install ok"
