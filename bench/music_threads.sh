#!/usr/bin/env bash
# The program's CPU with music, thread by thread: the real program under its
# own Xvfb, SDL's disk audio driver (or AUDIODRIVER), idle on a complete line
# under the opening piece and while lines 1-6 type. Each thread's run time and
# the times it was put on a CPU come from /proc/PID/task/*/schedstat; the
# table gives medians over RUNS runs, as % of one core and wake-ups a second.
# It runs in a network namespace of its own, so that a copy of the program
# running elsewhere on the machine does not hold its one-copy name.
# Usage: bench/music_threads.sh [RUNS=3] [STAGE=build/stage] [AUDIODRIVER=disk]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/support/session.sh"
source "$root/bench/measure.sh"
in_own_netns "$0" "$@"
runs=${1:-3}
stage=$(cd "${2:-$root/build/stage}" && pwd)
driver=${3:-disk}
[[ -x $stage/velmora ]] || { echo "music_threads: no program in $stage (scripts/build)" >&2; exit 1; }

start_session music_threads
export SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=$WORK/audio.raw
start_xvfb

# One line per thread: its id, its name, nanoseconds on a CPU, times put on one.
snapshot() {
  local task
  for task in /proc/"$PID"/task/*; do
    printf '%s %s %s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm")" "$(awk '{print $1, $3}' "$task/schedstat")"
  done | sort
}
# The threads' use between two snapshots, named by role rather than by id.
usage() {
  join "$1" "$2" | awk -v s="$3" -v main="$PID" '{
    name = ($1 == main) ? "main (window, events, commands)" : $2
    if (name == "velmora-synth") name = "velmora-synth (the synthesizer owner)"
    cpu[name] += ($6 - $3) / 1e9 / s * 100; wakes[name] += ($7 - $4) / s; total += ($6 - $3) / 1e9 / s * 100
  } END { for (n in cpu) printf "%s\t%.3f\t%.1f\n", n, cpu[n], wakes[n]; printf "whole program\t%.3f\t-\n", total }'
}

: >"$WORK/idle"
: >"$WORK/typing"
for ((r = 0; r < runs; r++)); do
  (cd "$stage" && exec ./velmora) 2>"$WORK/err" &
  PID=$!
  PIDS+=("$PID")
  sleep 1.5
  kill -0 "$PID" 2>/dev/null || fail "the program ended: $(head -3 "$WORK/err")"
  xdotool key space # line 0 shown whole
  sleep 1
  snapshot >"$WORK/a"
  t0=$(date +%s%N)
  for index in 1 2 3 4 5 6; do
    xdotool key space
    sleep "$(typing_seconds "$index")"
  done
  snapshot >"$WORK/b"
  usage "$WORK/a" "$WORK/b" "$(awk "BEGIN { print ($(date +%s%N) - $t0) / 1e9 }")" >>"$WORK/typing"
  sleep 1
  snapshot >"$WORK/a"
  sleep 10
  snapshot >"$WORK/b"
  usage "$WORK/a" "$WORK/b" 10 >>"$WORK/idle"
  kill -TERM "$PID"
  wait "$PID" || fail "exit status $? after SIGTERM"
done

table() {
  python3 - "$1" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, cpu, wakes = line.rstrip("\n").split("\t")
    rows.setdefault(name, ([], []))
    rows[name][0].append(float(cpu))
    if wakes != "-":
        rows[name][1].append(float(wakes))
for name, (cpu, wakes) in sorted(rows.items(), key=lambda kv: (kv[0] == "whole program", -statistics.median(kv[1][0]))):
    w = f"{statistics.median(wakes):.1f}" if wakes else "-"
    print(f"| {name} | {statistics.median(cpu):.3f} | {w} |")
PY
}
echo "Machine: $(nproc) CPUs, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo); load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Command: bench/music_threads.sh $runs (medians of $runs runs; SDL audio driver $driver)"
for what in idle typing; do
  echo
  [[ $what == idle ]] && echo "Idle 10 s on a complete line, the opening piece playing:" ||
    echo "Lines 1-6 typing one after another, the opening piece playing:"
  echo
  echo "| thread | % of a core | wake-ups a second |"
  echo "|---|---|---|"
  table "$WORK/$what"
done
