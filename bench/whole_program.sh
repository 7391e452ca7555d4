#!/usr/bin/env bash
# Whole-program figures of the real program under Xvfb, from the trace build
# (VELMORA_TRACE: "velmora-trace" lines on stderr) and /proc: time to the first
# frame, CPU idle and while typing, with and without music, peak memory and the
# longest handler over a full skip run, and the typewriter's timing on entry
# 311. Prints a table of medians; WHOLE_PROGRAM.md keeps the last one.
# Usage: bench/whole_program.sh [START_RUNS=10] [OTHER_RUNS=5]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/support/session.sh"
source "$root/bench/measure.sh"
in_own_netns "$0" "$@"
build=$root/build-trace
start_runs=${1:-10}
runs=${2:-5}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_TRACE=ON -DVELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
stage=$build/stage

start_session whole_program
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/audio.raw

start_xvfb

hide_soundfonts=0
if [[ $(id -u) == 0 ]] && unshare -m sh -c 'mount -t tmpfs none /usr/share/sounds' 2>/dev/null; then
  hide_soundfonts=1
fi

# launch MUSIC: starts the program; MUSIC 0 hides the SoundFonts. Sets PID and
# START_NS (the clock just before the exec).
launch() {
  local trace=$WORK/trace
  rm -f "$WORK/audio.raw"
  if [[ $1 == 0 ]]; then
    (cd "$stage" && START_NS=$(date +%s%N) && echo "$START_NS" >"$WORK/start" &&
      exec unshare -m sh -c 'mount -t tmpfs none /usr/share/sounds && exec ./velmora') 2>"$trace" &
  else
    (cd "$stage" && date +%s%N >"$WORK/start" && exec ./velmora) 2>"$trace" &
  fi
  PID=$!
  PIDS+=("$PID")
  local i
  for ((i = 0; i < 200; i++)); do
    grep -q '^velmora-trace first-present' "$trace" 2>/dev/null && break
    sleep 0.02
  done
  grep -q '^velmora-trace first-present' "$trace" || fail "no first frame: $(head -5 "$trace")"
  START_NS=$(cat "$WORK/start")
}
finish() {
  kill -TERM "$PID"
  wait "$PID" || fail "exit status $? after SIGTERM"
}
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) * 1000 / hz}' "/proc/$PID/stat"; }
# The last caption the message label (label 1) was given.
last_caption() { grep -a '^velmora-trace caption 1 ' "$WORK/trace" | tail -n1 | cut -d' ' -f4- || true; }

declare -A figures

# 1. Process start to first frame.
for music in 1 0; do
  [[ $music == 0 && $hide_soundfonts == 0 ]] && continue
  : >"$WORK/values"
  for ((r = 0; r < start_runs; r++)); do
    launch "$music"
    first=$(awk '$2 == "first-present" {print $3; exit}' "$WORK/trace")
    calc "$(((first - START_NS) / 1000)) / 1000" >>"$WORK/values"
    sleep 0.3
    finish
  done
  figures[first$music]=$(median <"$WORK/values")
done

# 2. CPU while lines type one after another (a key starts each line as the
# last completes), then idle for 10 s on a complete line.
for music in 1 0; do
  [[ $music == 0 && $hide_soundfonts == 0 ]] && continue
  : >"$WORK/typing"
  : >"$WORK/idle"
  for ((r = 0; r < runs; r++)); do
    launch "$music"
    sleep 1
    xdotool key space  # line 0 shown whole
    sleep 0.2
    before=$(cpu_ms)
    t0=$(date +%s%N)
    for index in 1 2 3 4 5 6; do
      xdotool key space
      sleep "$(typing_seconds "$index")"
    done
    after=$(cpu_ms)
    elapsed_ms=$((($(date +%s%N) - t0) / 1000000))
    calc "100 * ($after - $before) / $elapsed_ms" >>"$WORK/typing"
    sleep 1
    before=$(cpu_ms)
    sleep 10
    after=$(cpu_ms)
    calc "100 * ($after - $before) / 10000" >>"$WORK/idle"
    finish
  done
  figures[typing$music]=$(median <"$WORK/typing")
  figures[idle$music]=$(median <"$WORK/idle")
done

# 3. A full skip run with music, then entry 311 typed and 10 s idle past the
# end of the music (index 296 stops it): peak memory, the longest handler, the
# typewriter's 76 ticks, CPU while 311 types and idle without music.
line310=$(scenario_line 310)
line311=$(scenario_line 311)
for f in hwm handler load tick76 advance76 typing311 idle296; do : >"$WORK/$f"; done
for ((r = 0; r < runs; r++)); do
  launch 1
  sleep 0.5
  # timMsg ticks every 50 ms, timMsgSkip every 80 ms: the trace says which timer is which.
  typewriter=$(awk '$2 == "timer" && $4 == 50 {print $3; exit}' "$WORK/trace")
  skip=$(awk '$2 == "timer" && $4 == 80 {print $3; exit}' "$WORK/trace")
  [[ -n $typewriter && -n $skip ]] || fail "the trace names no typewriter or skip timer"
  xdotool mousemove 540 418 click 1  # SKIP
  for ((i = 0; i < 1200; i++)); do
    (($(grep -ac "^velmora-trace tick $skip " "$WORK/trace" || true) < 308)) || break
    sleep 0.05
  done
  ((i < 1200)) || fail "skip did not reach line 308 within 60 s"
  xdotool click 1  # STOP
  sleep 0.3
  # One key at a time, each after the line has typed whole, up to line 310.
  for ((k = 0; k < 12; k++)); do
    [[ $(last_caption) == "$line310" ]] && break
    xdotool key space
    sleep 1.2
  done
  [[ $(last_caption) == "$line310" ]] || fail "did not reach line 310"
  sleep 0.3
  before=$(cpu_ms)
  pressed=$(date +%s%N)
  xdotool key space  # line 311 starts typing
  sleep 3.8
  after=$(cpu_ms)
  calc "100 * ($after - $before) / 3800" >>"$WORK/typing311"
  sleep 0.5
  [[ $(last_caption) == "$line311" ]] || fail "line 311 did not type whole in 4.3 s"
  before=$(cpu_ms)
  sleep 10
  after=$(cpu_ms)
  calc "100 * ($after - $before) / 10000" >>"$WORK/idle296"
  awk '/^VmHWM:/ {print $2 / 1024}' "/proc/$PID/status" >>"$WORK/hwm"
  finish
  awk '$2 == "handler" && $3 != "load" {if ($4 > m) m = $4} END {print m / 1000}' "$WORK/trace" >>"$WORK/handler"
  awk '$2 == "handler" && $3 == "load" {print $4 / 1000}' "$WORK/trace" >>"$WORK/load"
  # The ticks of timMsg from the one that blanks the label for 311 to the one
  # that shows it whole.
  python3 - "$WORK/trace" "$line311" "$pressed" "$typewriter" >>"$WORK/tick76" <<'PY'
import sys
trace, line, pressed, typewriter = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
ticks = []  # (realtime ns, caption set by the tick)
current = None
for raw in open(trace, encoding="utf-8", errors="replace"):
    f = raw.rstrip("\n").split(" ", 3)
    if f[0] != "velmora-trace":
        continue
    if f[1] == "tick":
        current = [int(f[3]), None] if f[2] == typewriter else None
        if current:
            ticks.append(current)
    elif f[1] == "caption" and f[2] == "1" and current is not None:
        current[1] = f[3] if len(f) > 3 else ""
last = max(i for i, t in enumerate(ticks) if t[1] == line)
first = max(i for i in range(last + 1) if ticks[i][1] == "" and ticks[i][0] > pressed)
n = last - first + 1
print(f"{n} {(ticks[last][0] - ticks[first][0]) / 1e6:.1f} {(ticks[last][0] - pressed) / 1e6:.1f}")
PY
done

cpu_model=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
tick_n=$(awk '{print $1}' "$WORK/tick76" | sort -u | tr '\n' ' ')
span=$(awk '{print $2}' "$WORK/tick76" | median)
advance=$(awk '{print $3}' "$WORK/tick76" | median)
row() { printf '| %s | %s | %s |\n' "$1" "$2" "$3"; }
fmt() { [[ -n ${1:-} ]] && printf "%.${2}f" "$1" || echo "not measured (needs root and unshare)"; }
echo "Machine: $(nproc) CPUs, $cpu_model; $(uname -sr); Xvfb 640x480x24, SDL disk audio driver"
echo "Command: bench/whole_program.sh $start_runs $runs (medians of $start_runs start-ups, $runs runs of the rest)"
echo
echo "| figure | median | target |"
echo "|---|---|---|"
row "start to first frame, with music (ms)" "$(fmt "${figures[first1]}" 1)" "< 70"
row "start to first frame, no SoundFont (ms)" "$(fmt "${figures[first0]:-}" 1)" "< 70"
row "CPU idle 10 s on a complete line, music playing (% of a core)" "$(fmt "${figures[idle1]}" 2)" "< 1.5"
row "CPU idle 10 s, no SoundFont (%)" "$(fmt "${figures[idle0]:-}" 2)" "< 0.5"
row "CPU idle 10 s past index 296, music stopped (%)" "$(fmt "$(median <"$WORK/idle296")" 2)" "< 0.5"
row "CPU while lines 1-6 type, music playing (%)" "$(fmt "${figures[typing1]}" 2)" "< 1.5"
row "CPU while lines 1-6 type, no SoundFont (%)" "$(fmt "${figures[typing0]:-}" 2)" "< 1.5"
row "CPU while line 311 types, music stopped (%)" "$(fmt "$(median <"$WORK/typing311")" 2)" "< 1.5"
row "peak RSS (VmHWM) over a full skip run with music (MB)" "$(fmt "$(median <"$WORK/hwm")" 1)" "< 80"
row "longest handler in a full skip run (ms), start-up excluded" "$(fmt "$(sort -g "$WORK/handler" | tail -n1)" 2)" "< 20"
row "start-up handler (load) (ms)" "$(fmt "$(median <"$WORK/load")" 2)" "-"
row "entry 311: ticks from blank to whole (count)" "$tick_n" "76"
row "entry 311: first to last of those ticks (ms)" "$(fmt "$span" 1)" "3750 (75 intervals)"
row "entry 311: key press to the whole line (ms)" "$(fmt "$advance" 1)" "3800 +- 50"
