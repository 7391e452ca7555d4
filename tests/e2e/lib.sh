# Shared helpers of the end-to-end tests: each test gets its own Xvfb, its own
# runtime folder, its own network namespace and a scratch copy of the stage
# folder when it needs to break files.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/screen.sh"
in_own_netns "$0" "$@"

STAGE_DIR=${1:?usage: test.sh STAGE_DIR}
STAGE_DIR=$(cd "$STAGE_DIR" && pwd)
# The tests' MIDI writer, beside the stage folder in the build tree unless ctest names it.
TEST_MIDI=${VELMORA_TEST_MIDI:-$STAGE_DIR/../tests/support/velmora_test_midi}
start_session e2e FAIL
# The name a copy of the program holds while it runs, as the system lists it.
INSTANCE_NAME=@velmora-$(id -u)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# A writable copy of the stage folder whose files a test may break.
scratch_stage() {
  local dir=$WORK/stage
  mkdir -p "$dir"
  ln -s "$STAGE_DIR/velmora" "$dir/velmora"
  cp -r "$STAGE_DIR/back" "$STAGE_DIR/sound" "$dir/"
  echo "$dir"
}

# start_program DIR: runs the program from DIR in the background; sets PROGRAM_PID.
start_program() {
  local dir=$1
  (cd "$dir" && exec ./velmora) >"$WORK/stdout" 2>"$WORK/stderr" &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

# Whether a process in this test's namespace holds the program's name.
instance_held() { awk -v n="$INSTANCE_NAME" '$NF == n { found = 1 } END { exit !found }' /proc/net/unix; }

wait_window() {
  timeout 10 xdotool search --sync --onlyvisible --pid "$1" >/dev/null && return 0
  # Whether the program ended or is only slow tells two faults apart.
  if ! ours "$1"; then
    wait_exit "$1" 1
    fail "no window for pid $1: it ended, status $EXIT_STATUS: $(cat "$WORK/stderr")"
  fi
  fail "no window for pid $1 within 10 s; it runs: $(ps -o stat=,time= -p "$1")"
}

# window_or_end PID: waits up to 10 s until the program shows its window or ends.
window_or_end() {
  local i
  for ((i = 0; i < 200; i++)); do
    ours "$1" || return 0
    xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
}

# wait_exit PID SECONDS: sets EXIT_STATUS, or fails when the process takes longer.
wait_exit() {
  local pid=$1 limit=$2 i
  for ((i = 0; i < limit * 20; i++)); do
    if ! ours "$pid"; then
      EXIT_STATUS=0
      wait "$pid" || EXIT_STATUS=$?
      return 0
    fi
    sleep 0.05
  done
  fail "pid $pid still running after ${limit}s"
}

# expect_exit PID SECONDS STATUS WHAT
expect_exit() {
  wait_exit "$1" "$2"
  [[ "$EXIT_STATUS" == "$3" ]] || fail "$4: exit status $EXIT_STATUS, expected $3: $(cat "$WORK/stderr")"
}

# expect_alive WHAT: the program still runs; where it ended, how it ended
# and what it said.
expect_alive() {
  ours "$PROGRAM_PID" && return 0
  wait_exit "$PROGRAM_PID" 1
  fail "$1: the program ended, status $EXIT_STATUS: $(cat "$WORK/stderr")"
}

# expect_running WHAT: the program is still at work: alive, its window shown.
expect_running() {
  expect_alive "$1"
  xdotool search --onlyvisible --pid "$PROGRAM_PID" >/dev/null || fail "$1: the window is gone"
}

# pixel PNG X Y: "R G B"
pixel() {
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]\n' info:
}

# white_count PNG X Y W H: the number of pure white pixels in a rectangle.
white_count() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque white -fill white -opaque white \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# same_text A B X Y W H: like same_region, but only the white text counts, not
# what lies under it.
same_text() {
  local d
  convert "$1" -crop "$5x$6+$3+$4" +repage -fill black +opaque white "$WORK/text-a.png"
  convert "$2" -crop "$5x$6+$3+$4" +repage -fill black +opaque white "$WORK/text-b.png"
  d=$(compare -metric AE "$WORK/text-a.png" "$WORK/text-b.png" null: 2>&1 || true)
  [[ "$d" == 0 ]]
}

# A click leaves the pointer off the commands, so that none stays lit.
click() { xdotool mousemove "$1" "$2" click 1 mousemove 320 40; }

# SKIP, with the pointer brought in from outside the window: the press then
# comes with a motion that tells SDL where it is, whatever the pointer did
# before the window came up.
click_skip() {
  xdotool mousemove 1 1
  sleep 0.05
  click 540 418
}

expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected '$2', got '$1'"; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The message box: the one top-level window that asks to be a dialog.
dialog_window() {
  local w
  for w in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# same_dimmed A B: the two shots match where the history's panel lets nothing
# through but its own text: what lies under the panel shows at a few levels
# at most, the text at full white.
same_dimmed() {
  local d
  d=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)
  [[ "$d" == 0 ]]
}

# wait_back WAITING NAME: the history is closed again, the screen as in the
# shot WAITING but for the marker's blink.
wait_back() {
  local i
  for ((i = 0; i < 50; i++)); do
    sleep 0.2
    same_beside_marker "$1" "$(shot "$2-$i")" 0 0 640 480 && return
  done
  fail "$2: the history did not close"
}

# The history with line 0 alone at its bottom, whatever line is current: the
# panel over another picture differs by a few levels only. Taken by
# history_start while line 0 waits.
HISTORY_AT_0=
history_start() {
  local waiting i s r g b
  waiting=$(wait_waiting line0)
  xdotool click 4
  for ((i = 0; i < 50; i++)); do
    sleep 0.2
    s=$(shot "history0-$i")
    read -r r g b <<<"$(pixel "$s" 320 100)"
    ((r + g + b < 100)) || continue
    [[ -n $HISTORY_AT_0 ]] && same_dimmed "$HISTORY_AT_0" "$s" && break
    HISTORY_AT_0=$s
  done
  ((i < 50)) || fail "the history did not open over line 0"
  xdotool click 5
  wait_back "$waiting" history0-closed
}

# line_shown_from NEAR WAITING: sets LINE_SHOWN to the line shown, NEAR or up
# to four past it, while it waits as in the shot WAITING. Opened and taken
# back NEAR lines, the history brings line 0 to its bottom only when NEAR is
# the line shown, else as many notches later as it is past.
LINE_SHOWN=
line_shown_from() {
  local near=$1 past i found=
  xdotool click 4
  ((near == 0)) || xdotool click --delay 5 --repeat "$near" 4
  for ((past = 0; past <= 4; past++)); do
    ((past == 0)) || xdotool click 4
    # Some 300 notches are drawn within a second or two, even on a loaded machine.
    for ((i = 0; i < (past == 0 ? 50 : 25); i++)); do
      sleep 0.2
      if same_dimmed "$HISTORY_AT_0" "$(shot "history-$near-$past-$i")"; then
        found=yes
        break
      fi
    done
    [[ -n $found ]] && break
  done
  [[ -n $found ]] || fail "the line shown is more than four past $near, or the history never reached line 0"
  xdotool click --delay 5 --repeat $((near + past + 2)) 5  # past the newest: closed
  wait_back "$2" "history-$near-closed"
  LINE_SHOWN=$((near + past))
}

# read_to FROM TO NAME: from line FROM waiting, reads on to line TO and sets
# READ_SHOT to a shot of it shown whole and waiting. A line is shown whole by
# one press and left by the next, but a press that comes late, after a short
# line has typed itself out, leaves that line instead, and every later press
# lands a line further on. So the presses in bulk stop a few lines short, the
# history tells where they landed, and the last lines go a press and a wait
# each. history_start first.
READ_SHOT=
read_to() {
  local from=$1 to=$2 name=$3 near at
  near=$((to - 3 > from ? to - 3 : from))
  ((near == from)) || xdotool key --delay 10 --repeat $((2 * (near - from))) space
  READ_SHOT=$(wait_waiting "$name-near")
  line_shown_from "$near" "$READ_SHOT"
  at=$LINE_SHOWN
  ((at <= to)) || fail "$name: the presses went past line $to, to $at"
  ((at == near)) || echo "$name: the presses in bulk landed $((at - near)) line(s) further on" >&2
  while ((at < to)); do
    xdotool key space
    at=$((at + 1))
    READ_SHOT=$(wait_waiting "$name-$at")
  done
}
