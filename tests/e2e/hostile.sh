#!/usr/bin/env bash
# The program in a hostile world, one row per case: closed standard streams,
# a second copy, a hang-up, stop signals and SIGKILL under the fatal-error box, a stderr
# whose reader is gone, MIDI denser than can be played, memory that runs out
# while a picture loads and at start-up, and a DISPLAY that names screen 1.
# Each row prints its figures: time to the end, CPU, exit status.
source "$(dirname "$0")/lib.sh"
start_xvfb
stage=$(scratch_stage)
good_back02=$WORK/back02.jpg
good_back01=$WORK/back01.jpg
good_mid=$WORK/nigiwau.mid
cp "$stage/back/back02.jpg" "$good_back02"
cp "$stage/back/back01.jpg" "$good_back01"
cp "$stage/sound/nigiwau.mid" "$good_mid"

# CPU time used so far by a process, in milliseconds.
cpu_ms() {
  local fields
  read -r -a fields <"/proc/$1/stat"
  echo $(((fields[13] + fields[14]) * 1000 / $(getconf CLK_TCK)))
}

# run_in DIR COMMAND...: the program started by a shell command line (for
# redirections and limits), exec'd so that the pid is the program's.
run_in() {
  local dir=$1
  shift
  (cd "$dir" && exec bash -c "$*") &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

# stop_and_expect SIGNAL STATUS WHAT: the signal, then the status within 3 s.
stop_and_expect() {
  local started
  started=$(now_ms)
  kill -"$1" "$PROGRAM_PID"
  expect_exit "$PROGRAM_PID" 3 "$2" "$3: SIG$1"
  STOP_MS=$(($(now_ms) - started))
}

wait_dialog() {
  local i
  for ((i = 0; i < 160; i++)); do
    dialog_window >/dev/null && return 0
    sleep 0.05
  done
  fail "$1: no message box: $(cat "$WORK/stderr"); $(ps -o pid,ppid,stat,wchan:20,args --pid "$PROGRAM_PID" --ppid "$PROGRAM_PID" 2>&1); $(xwininfo -root -children | grep -c Velmora) windows"
}

lines_of() { wc -l <"$1"; }

# The box runs in a process forked from the program; the next case starts
# once nothing holds the program's name, which the box never does.
lock_free() {
  local i
  for ((i = 0; i < 40; i++)); do
    instance_held || return 0
    sleep 0.05
  done
  fail "$1: the name is still held: $(ps -o pid,args --ppid "$PROGRAM_PID" 2>/dev/null)"
}

# --- the cases ---

# stdin and stderr closed, with an audio driver that fails and so writes a
# line to stderr: the line must not land in the X connection.
case_closed_stdin_stderr() {
  run_in "$stage" "SDL_AUDIODRIVER=none-such exec ./velmora <&- 2>&- >'$WORK/stdout'"
  wait_window "$PROGRAM_PID"
  sleep 1
  stop_and_expect TERM 0 "stdin and stderr closed"
  # The lock went with it: the next start shows its window.
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  stop_and_expect TERM 0 "the start after it"
  ROW="window shown, SIGTERM ended it in ${STOP_MS} ms, status 0; the next start ran"
}

case_closed_stdin_stdout() {
  run_in "$stage" "SDL_AUDIODRIVER=none-such exec ./velmora <&- >&- 2>'$WORK/stderr'"
  wait_window "$PROGRAM_PID"
  sleep 1
  stop_and_expect TERM 0 "stdin and stdout closed"
  (($(lines_of "$WORK/stderr") == 1)) || fail "stdin and stdout closed: stderr: $(cat "$WORK/stderr")"
  grep -q '^velmora: no audio device' "$WORK/stderr" || fail "stdin and stdout closed: $(cat "$WORK/stderr")"
  ROW="window shown, the one audio line on stderr, status 0 in ${STOP_MS} ms"
}

case_second_copy() {
  start_program "$stage"
  local first=$PROGRAM_PID
  wait_window "$first"
  run_in "$stage" "exec ./velmora 2>'$WORK/second.err'"
  local started
  started=$(now_ms)
  expect_exit "$PROGRAM_PID" 2 0 "second copy"
  local took=$(($(now_ms) - started))
  [[ $(cat "$WORK/second.err") == "velmora: another copy is running (process $first); this one ends" ]] ||
    fail "second copy: stderr: $(cat "$WORK/second.err")"
  PROGRAM_PID=$first
  stop_and_expect TERM 0 "the first copy"
  ROW="ended in ${took} ms, status 0, one line naming process $first"
}

case_hang_up() {
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  click_skip  # music playing: shut-down has work to do
  sleep 0.3
  stop_and_expect HUP 0 "hang-up"
  [[ ! -s $WORK/stderr ]] || fail "hang-up: stderr: $(cat "$WORK/stderr")"
  ROW="through shut-down in ${STOP_MS} ms, status 0"
}

# back02 is broken and loads at index 10, about 0.8 s into SKIP.
box_then() {
  local sig=$1
  head -c 100 "$good_back02" >"$stage/back/back02.jpg"
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  click_skip
  wait_dialog "box, SIG$sig"
  grep -qF 'velmora: cannot load the picture .\back\back02.jpg' "$WORK/stderr" ||
    fail "box, SIG$sig: no report before the signal: $(cat "$WORK/stderr")"
  stop_and_expect "$sig" 1 "the fatal-error box"
  cp "$good_back02" "$stage/back/back02.jpg"
  local i
  for ((i = 0; i < 20; i++)); do dialog_window >/dev/null || break; sleep 0.05; done
  dialog_window >/dev/null && fail "box, SIG$sig: the box was left"
  lock_free "box, SIG$sig"
  ROW="status 1 in ${STOP_MS} ms, the report on stderr"
}
# SIGKILL while the box shows: the box, a process of its own, stays, and the
# next start runs all the same.
case_box_kill() {
  head -c 100 "$good_back02" >"$stage/back/back02.jpg"
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  click_skip
  wait_dialog "box, SIGKILL"
  local box_pid
  box_pid=$(pgrep -P "$PROGRAM_PID" | head -n1)
  [[ -n $box_pid ]] && PIDS+=("$box_pid")
  kill -KILL "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null || true
  cp "$good_back02" "$stage/back/back02.jpg"
  lock_free "box, SIGKILL"
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  stop_and_expect TERM 0 "the start after a killed program's box"
  [[ -n $box_pid ]] && kill "$box_pid" 2>/dev/null
  ROW="the next start runs while the box stays"
}
case_box_term() { box_then TERM; }
case_box_int() { box_then INT; }
case_box_hup() { box_then HUP; }

# stderr a pipe whose reader has gone: the report cannot be written, and the
# box still comes, the status still 1.
case_stderr_closed_pipe() {
  head -c 100 "$good_back02" >"$stage/back/back02.jpg"
  python3 - "$stage" "$WORK/pid" <<'PY' &
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
child = subprocess.Popen(["./velmora"], cwd=sys.argv[1], stderr=write, stdout=subprocess.DEVNULL)
os.close(write)
open(sys.argv[2], "w").write(str(child.pid))
sys.exit(child.wait() if child.wait() >= 0 else 128 - child.wait())
PY
  local runner=$!
  PIDS+=("$runner")
  local i
  for ((i = 0; i < 100; i++)); do [[ -s $WORK/pid ]] && break; sleep 0.05; done
  PROGRAM_PID=$(cat "$WORK/pid")
  PIDS+=("$PROGRAM_PID")
  wait_window "$PROGRAM_PID"
  click_skip
  wait_dialog "stderr a closed pipe"
  xdotool key --window "$(dialog_window)" Return
  wait_exit "$runner" 3
  ((EXIT_STATUS == 1)) || fail "stderr a closed pipe: status $EXIT_STATUS, expected 1 (141 is SIGPIPE)"
  cp "$good_back02" "$stage/back/back02.jpg"
  rm -f "$WORK/pid"
  lock_free "stderr a closed pipe"
  ROW="the box shown, status 1 after it"
}

# notes_at_once FILE COUNT: COUNT notes struck and released at tick 0.
notes_at_once() { "$TEST_MIDI" stacked "$2" "$1"; }

# dense MIDI as the opening piece: the program must stay cheap and quick to
# type; the figure is the CPU used over 4 s of a line typing out.
dense_case() {
  local notes=$1 what="${1} notes at once"
  notes_at_once "$stage/sound/nigiwau.mid" "$notes"
  start_program "$stage"
  wait_window "$PROGRAM_PID"
  local before after
  before=$(cpu_ms "$PROGRAM_PID")
  sleep 4
  after=$(cpu_ms "$PROGRAM_PID")
  local used=$((after - before))
  ((used < 800)) || fail "$what: ${used} ms of CPU in 4 s"
  stop_and_expect TERM 0 "$what"
  cp "$good_mid" "$stage/sound/nigiwau.mid"
  ROW="${used} ms of CPU in 4 s, status 0 in ${STOP_MS} ms"
}
case_dense_500000() { dense_case 500000; }
case_dense_2000000() { dense_case 2000000; }
case_dense_5000() { dense_case 5000; }

make_big_cmyk() {
  [[ -s $WORK/cmyk.jpg ]] || convert -size 4096x4096 gradient:cyan-magenta -colorspace CMYK -quality 80 "$WORK/cmyk.jpg"
}

# memory_picture LIMIT_KB: with the address space cut down, the 4096 x 4096
# CMYK background either loads or is the named fatal error of its file;
# never an escaped exception, a core or a hang.
memory_picture() {
  make_big_cmyk
  cp "$WORK/cmyk.jpg" "$stage/back/back01.jpg"
  local started
  started=$(now_ms)
  run_in "$stage" "ulimit -c 0; ulimit -v $1; exec ./velmora 2>'$WORK/stderr'"
  window_or_end "$PROGRAM_PID"
  local took=$(($(now_ms) - started))
  if ours "$PROGRAM_PID"; then
    wait_window "$PROGRAM_PID"
    stop_and_expect TERM 0 "memory for a picture, $1 kB"
    ROW="loaded and shown in ${took} ms, status 0"
  else
    expect_exit "$PROGRAM_PID" 1 1 "memory for a picture, $1 kB"
    grep -qF 'velmora: cannot load the picture .\back\back01.jpg: not enough memory' "$WORK/stderr" ||
      fail "memory for a picture, $1 kB: $(cat "$WORK/stderr")"
    ROW="status 1 in ${took} ms, the file named"
  fi
  cp "$good_back01" "$stage/back/back01.jpg"
  [[ $1 -gt 200000 || $ROW == status* ]] || fail "memory for a picture, $1 kB: it loaded; the case needs a lower limit"
}
case_memory_picture_200000() { memory_picture 200000; }
case_memory_picture_260000() { memory_picture 260000; }

# memory_startup LIMIT_KB [SAYS]: the program runs, with at most one line on
# stderr, which says the music is silent for want of memory; SAYS asks for it.
memory_startup() {
  run_in "$stage" "ulimit -c 0; ulimit -v $1; exec ./velmora 2>'$WORK/stderr'"
  wait_window "$PROGRAM_PID"
  sleep 2
  expect_alive "memory at start-up, $1 kB"
  stop_and_expect TERM 0 "memory at start-up, $1 kB"
  (($(lines_of "$WORK/stderr") <= 1)) || fail "memory at start-up, $1 kB: stderr: $(cat "$WORK/stderr")"
  if [[ -s $WORK/stderr || -n ${2:-} ]]; then
    grep -q '^velmora: .*not enough memory.*; the music stays silent$' "$WORK/stderr" ||
      fail "memory at start-up, $1 kB: $(cat "$WORK/stderr")"
    ROW="ran silent, said in one line, status 0 in ${STOP_MS} ms"
  else
    ROW="ran with its music, status 0 in ${STOP_MS} ms"
  fi
}
case_memory_startup_160000() { memory_startup 160000; }
case_memory_startup_120000() { memory_startup 120000 says; }

case_display_screen_one() {
  local first=$DISPLAY n
  start_xvfb -screen 0 640x480x24 -screen 1 640x480x24
  n=${DISPLAY#:}
  export DISPLAY=$first
  run_in "$stage" "DISPLAY=:$n.1 exec ./velmora 2>'$WORK/stderr'"
  DISPLAY=:$n.0 timeout 10 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" >/dev/null ||
    fail "DISPLAY :$n.1: no window on screen 0"
  stop_and_expect TERM 0 "DISPLAY :$n.1"
  [[ $(cat "$WORK/stderr") == "velmora: DISPLAY :$n.1 names screen 1; the window opens on screen 0" ]] ||
    fail "DISPLAY :$n.1: stderr: $(cat "$WORK/stderr")"
  ROW="on screen 0, said in one line, status 0"
}

cases=(
  closed_stdin_stderr closed_stdin_stdout second_copy hang_up
  box_term box_int box_hup box_kill stderr_closed_pipe
  dense_500000 dense_2000000 dense_5000
  memory_picture_200000 memory_picture_260000 memory_startup_160000 memory_startup_120000 display_screen_one
)
# HOSTILE_CASES="a b" runs only those rows.
read -r -a cases <<<"${HOSTILE_CASES:-${cases[*]}}"
for c in "${cases[@]}"; do
  ROW=""
  : >"$WORK/stderr"
  "case_$c"
  printf '  %-22s %s\n' "$c" "$ROW"
done
echo "hostile world ok"
