#!/usr/bin/env bash
# The real program on screens of several sizes under Xvfb, music playing (SDL's
# disk audio driver): time to the first frame, the program's and the X
# server's CPU while lines type, and the program's CPU idle on a complete line.
# The first frame is timed by the trace build's own line; the CPU is that of
# the build players run, without the trace's writes at every typed character.
# The builds to measure can be given as VELMORA_TRACE_BUILD and
# VELMORA_RELEASE_BUILD (build folders).
# Prints a table of medians, one column per screen.
# Usage: bench/screen.sh [START_RUNS=10] [OTHER_RUNS=5] [SIZE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/support/session.sh"
source "$root/bench/measure.sh"
in_own_netns "$0" "$@"
build=${VELMORA_TRACE_BUILD:-$root/build-trace}
release=${VELMORA_RELEASE_BUILD:-$root/build-release}
start_runs=${1:-10}
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(640x480 1366x768 1920x1080)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_TRACE=ON -DVELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DVELMORA_TRACE=OFF -DVELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$release" -j"$(nproc)" >/dev/null
stage=$build/stage

start_session screen
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/audio.raw

# Starts the program; sets PID and START_NS (the clock just before the exec).
launch() {
  local trace=$WORK/trace
  rm -f "$WORK/audio.raw"
  (cd "$stage" && date +%s%N >"$WORK/start" && exec ./velmora) 2>"$trace" &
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
# Starts the build players run; sets PID once its window is on the screen.
launch_release() {
  rm -f "$WORK/audio.raw"
  (cd "$release/stage" && exec ./velmora) 2>"$WORK/release.err" &
  PID=$!
  PIDS+=("$PID")
  timeout 10 xdotool search --sync --onlyvisible --pid "$PID" >/dev/null || fail "no window: $(head -5 "$WORK/release.err")"
}
finish() {
  kill -TERM "$PID"
  wait "$PID" || fail "exit status $? after SIGTERM"
}
# CPU time in ms of all the threads of a process, from the scheduler's own
# nanosecond count: the 10 ms ticks of /proc/PID/stat are too coarse for the
# X server's few milliseconds.
cpu_ms() { cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {printf "%.3f\n", ns / 1e6}'; }

declare -A figures
for size in "${sizes[@]}"; do
  start_xvfb -screen 0 "${size}x24"
  XVFB=$XVFB_PID
  : >"$WORK/first"
  for ((r = 0; r < start_runs; r++)); do
    launch
    first=$(awk '$2 == "first-present" {print $3; exit}' "$WORK/trace")
    calc "$(((first - START_NS) / 1000)) / 1000" >>"$WORK/first"
    sleep 0.3
    finish
  done
  figures[first$size]=$(median <"$WORK/first")

  # Lines 1-12 typed one after another (a key starts each as the last
  # completes), then 10 s idle on a complete line.
  : >"$WORK/typing"
  : >"$WORK/xtyping"
  : >"$WORK/idle"
  for ((r = 0; r < runs; r++)); do
    launch_release
    sleep 1
    xdotool key space  # line 0 shown whole
    sleep 0.2
    before=$(cpu_ms "$PID")
    xbefore=$(cpu_ms "$XVFB")
    # One xdotool for the twelve keys: one connected client, as a keyboard
    # is, not twelve whose connections would cost the X server more than
    # the keys themselves.
    keys=()
    for index in $(seq 1 12); do
      keys+=(key space sleep "$(typing_seconds "$index")")
    done
    t0=$(date +%s%N)
    xdotool "${keys[@]}"
    after=$(cpu_ms "$PID")
    xafter=$(cpu_ms "$XVFB")
    elapsed_ms=$((($(date +%s%N) - t0) / 1000000))
    calc "100 * ($after - $before) / $elapsed_ms" >>"$WORK/typing"
    calc "100 * ($xafter - $xbefore) / $elapsed_ms" >>"$WORK/xtyping"
    sleep 1
    before=$(cpu_ms "$PID")
    sleep 10
    after=$(cpu_ms "$PID")
    calc "100 * ($after - $before) / 10000" >>"$WORK/idle"
    finish
  done
  figures[typing$size]=$(median <"$WORK/typing")
  figures[xtyping$size]=$(median <"$WORK/xtyping")
  figures[idle$size]=$(median <"$WORK/idle")
  kill "$XVFB"
  wait "$XVFB" 2>/dev/null || true
done

cpu_model=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
echo "Machine: $(nproc) CPUs, $cpu_model; $(uname -sr); Xvfb at depth 24, SDL disk audio driver, music playing"
echo "First frame from the trace build, CPU from the release build"
echo "Command: bench/screen.sh $start_runs $runs ${sizes[*]} (medians of $start_runs start-ups, $runs runs of the rest)"
echo
header="| figure |"
rule="|---|"
for size in "${sizes[@]}"; do header+=" $size |"; rule+="---|"; done
echo "$header target |"
echo "$rule---|"
row() {
  local line="| $1 |" size
  for size in "${sizes[@]}"; do line+=" $(printf "%.${3}f" "${figures[$2$size]}") |"; done
  echo "$line $4 |"
}
row "start to first frame (ms)" first 1 "< 70"
row "program CPU while lines 1-12 type (% of a core)" typing 2 "< 1.5"
row "X server CPU while lines 1-12 type (% of a core)" xtyping 2 "< 0.3"
row "program CPU idle 10 s on a complete line (%)" idle 2 "< 1.5"
