#!/usr/bin/env bash
# Tight memory and fonts that cannot draw. Under an address-space limit
# (ulimit -v) every run either plays, its commands drawn in glyphs as without
# a limit, or ends by itself with velmora: lines only and status 1, never by a
# signal; below the floor it ends at once with the one line that names the
# limit. A face whose character map is missing, or does not load though the
# font index promises it (as when memory runs out while the face opens), is
# one line and status 1, never a screen of missing-glyph boxes.
#
# A finer sweep than ctest's: TIGHT_MEMORY_SWEEP="FROM_KB STEP_KB TO_KB RUNS".
source "$(dirname "$0")/lib.sh"
start_xvfb
floor_kb=98304

# run_limited LIMIT_KB|none [VAR=VALUE...]: the program started under the limit.
run_limited() {
  local limit=$1
  shift
  (
    cd "$STAGE_DIR"
    ulimit -c 0
    [[ $limit == none ]] || ulimit -v "$limit"
    exec env "$@" ./velmora
  ) >"$WORK/stdout" 2>"$WORK/stderr" &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

# The commands as drawn without a limit: the region a run's are held to.
commands_region=(500 358 100 110)
run_limited none
wait_window "$PROGRAM_PID"
sleep 2.5
reference=$(shot reference)
kill -TERM "$PROGRAM_PID"
expect_exit "$PROGRAM_PID" 3 0 "without a limit"

# outcome LIMIT_KB WHAT [VAR=VALUE...]: sets OUTCOME to "played" or "ended";
# fails on anything else.
outcome() {
  local limit=$1 what=$2
  shift 2
  run_limited "$limit" "$@"
  window_or_end "$PROGRAM_PID"
  if ours "$PROGRAM_PID"; then
    sleep 2.5
    if ours "$PROGRAM_PID"; then
      local now
      now=$(shot "at-$limit")
      same_text "$reference" "$now" "${commands_region[@]}" ||
        fail "$what: the commands are not drawn as without a limit (see $now): $(cat "$WORK/stderr")"
      kill -TERM "$PROGRAM_PID"
      expect_exit "$PROGRAM_PID" 3 0 "$what: SIGTERM"
      OUTCOME=played
      return
    fi
  fi
  wait_exit "$PROGRAM_PID" 10
  ((EXIT_STATUS == 1)) || fail "$what: status $EXIT_STATUS: $(cat "$WORK/stderr")"
  [[ -s $WORK/stderr ]] || fail "$what: status 1 with nothing said"
  if grep -qv '^velmora: ' "$WORK/stderr"; then fail "$what: a line not ours: $(cat "$WORK/stderr")"; fi
  OUTCOME=ended
}

sweep_row() {
  local limit=$1 runs=$2 r played=0 ended=0
  for ((r = 0; r < runs; r++)); do
    outcome "$limit" "ulimit -v $limit, run $r"
    if ((limit < floor_kb)); then
      expect_eq "$OUTCOME $(cat "$WORK/stderr")" \
        "ended velmora: the address space is limited to $limit kB (ulimit -v); the program needs $floor_kb kB at least" \
        "ulimit -v $limit, run $r"
    fi
    [[ $OUTCOME == played ]] && played=$((played + 1)) || ended=$((ended + 1))
  done
  echo "  ulimit -v $limit: $played played, $ended ended with status 1"
}

if [[ -n ${TIGHT_MEMORY_SWEEP:-} ]]; then
  read -r from step to runs <<<"$TIGHT_MEMORY_SWEEP"
  for ((limit = from; limit <= to; limit += step)); do sweep_row "$limit" "$runs"; done
else
  for limit in 65536 81920 $((floor_kb - 1)) $floor_kb 102400 114688 131072 163840 204800; do sweep_row "$limit" 1; done
fi

# Faces that cannot draw, each the only one a font configuration of its own knows.
ipa=$(fc-match -f '%{file}' IPAPGothic)
[[ $(fc-match -f '%{family}' IPAPGothic) == *IPAPGothic* ]] || {
  echo "IPAPGothic is not installed"
  exit 77
}
# drop_character_map FILE: renames the cmap table in the font's directory of tables.
drop_character_map() {
  python3 - "$1" <<'PY'
import struct, sys
with open(sys.argv[1], "r+b") as f:
    head = f.read(12)
    (tables,) = struct.unpack(">H", head[4:6])
    for i in range(tables):
        f.seek(12 + 16 * i)
        if f.read(4) == b"cmap":
            f.seek(12 + 16 * i)
            f.write(b"xmap")
PY
}
# font_config DIR: a configuration that knows the fonts of DIR only.
font_config() {
  cat >"$1/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$1</dir><cachedir>$1/cache</cachedir></fontconfig>
EOF
}
face_case() {
  local dir=$WORK/fonts-$1 what=$2
  mkdir -p "$dir"
  cp "$ipa" "$dir/face.ttf"
  font_config "$dir"
  if [[ $1 == promised ]]; then
    # The index made from the whole face; the face then loses its map in place.
    FONTCONFIG_FILE=$dir/fonts.conf fc-cache "$dir" >/dev/null 2>&1 || true
    drop_character_map "$dir/face.ttf"
    [[ -n $(FONTCONFIG_FILE=$dir/fonts.conf fc-match -f '%{charset}' IPAPGothic) ]] ||
      fail "$what: the font index does not promise the characters"
  else
    drop_character_map "$dir/face.ttf"
  fi
  run_limited none "FONTCONFIG_FILE=$dir/fonts.conf"
  # A fatal error once the window is up: its box, then status 1.
  local box="" i
  for ((i = 0; i < 200; i++)); do
    ours "$PROGRAM_PID" || break
    box=$(dialog_window) && break
    sleep 0.05
  done
  [[ -n $box ]] && xdotool key --window "$box" Return
  expect_exit "$PROGRAM_PID" 3 1 "$what"
  expect_eq "$(cat "$WORK/stderr")" \
    "velmora: cannot load the font $dir/face.ttf: its character map is missing or did not load" "$what"
  echo "  $what: ${box:+its box, }one line, status 1"
}
face_case missing "a face without a character map"
face_case promised "a character map the font index promises that does not load"
echo "tight memory ok"
