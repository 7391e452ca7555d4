#!/usr/bin/env bash
# The music's cost through a real sound server, for the program and for the
# server together, beside a peer visual-novel engine (Debian's onscripter)
# playing the same MIDI piece through the same server: CPU while idle on a
# complete line with music, and while a line types with music.
# Starts its own PulseAudio server with a null sink and its own Xvfb; needs
# the packages pulseaudio, pulseaudio-utils and onscripter (installed when
# missing and run as root). Prints a table of medians.
# Usage: bench/sound_server.sh [ROUNDS=3]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}

need=()
command -v pulseaudio >/dev/null || need+=(pulseaudio)
command -v pactl >/dev/null || need+=(pulseaudio-utils)
[[ -x /usr/games/onscripter ]] || need+=(onscripter)
if ((${#need[@]})); then
  [[ $(id -u) == 0 ]] || { echo "sound_server: run as root: apt-get install ${need[*]}" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${need[@]}" >/dev/null
fi
[[ -x $root/build/stage/velmora ]] || "$root/scripts/build" >/dev/null
# After the install, which needs the network: run again, from the start, in a
# namespace of its own.
source "$root/tests/support/session.sh"
source "$root/bench/measure.sh"
in_own_netns "$0" "$@"
stage=$root/build/stage

start_session sound_server

start_xvfb

cat >"$WORK/server.pa" <<'EOF'
load-module module-null-sink sink_name=bench
set-default-sink bench
load-module module-native-protocol-unix
EOF
pulseaudio -n -F "$WORK/server.pa" --exit-idle-time=-1 --daemonize=no --use-pid-file=no \
  --log-target=file:"$WORK/server.log" >/dev/null 2>&1 &
SERVER=$!
PIDS+=("$SERVER")
for ((i = 0; i < 100; i++)); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null 2>&1 || fail "the sound server did not start"

# The peer's scene: the opening piece, a pause, then a long line typed at 50 ms
# a character (the program's own speed), then a wait for a click.
peer=$WORK/peer
mkdir "$peer"
cp "$stage/sound/nigiwau.mid" "$peer/bgm.mid"
ln -s /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$peer/default.ttf"
iconv -f UTF-8 -t SHIFT_JIS >"$peer/0.txt" <<'EOF'
*define
defaultspeed 50,50,50
game
*start
play "bgm.mid"
wait 4000
夏の朝、窓の外から祭りの準備をする声が聞こえてくる。港町の一日が、今日もゆっくりと始まろうとしていた。\
end
EOF

# CPU time in ns of every thread of a process.
cpu_ns() {
  local total=0 f
  for f in /proc/"$1"/task/*/schedstat; do total=$((total + $(cut -d' ' -f1 "$f" 2>/dev/null || echo 0))); done
  echo "$total"
}
# measure NAME PID SECONDS: appends the program's and the server's % of a core.
measure() {
  local name=$1 pid=$2 seconds=$3
  local p0 s0 p1 s1
  p0=$(cpu_ns "$pid")
  s0=$(cpu_ns "$SERVER")
  sleep "$seconds"
  p1=$(cpu_ns "$pid")
  s1=$(cpu_ns "$SERVER")
  record "$name" "$(calc "($p1 - $p0) / ($seconds * 1e7)")" "$(calc "($s1 - $s0) / ($seconds * 1e7)")"
}
# record NAME PROGRAM SERVER: one round's figures.
record() {
  echo "$2" >>"$WORK/$1.program"
  echo "$3" >>"$WORK/$1.server"
  calc "$2 + $3" >>"$WORK/$1.total"
}

for ((r = 0; r < rounds; r++)); do
  (cd "$stage" && SDL_AUDIODRIVER=pulseaudio exec ./velmora) 2>"$WORK/ours.err" &
  pid=$!
  PIDS+=("$pid")
  timeout 10 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null || fail "no window"
  sleep 1
  xdotool key space  # line 0 whole
  sleep 1
  measure ours.idle "$pid" 10
  # Lines 1 to 3 typed one after another, each started as the last completes.
  p0=$(cpu_ns "$pid")
  s0=$(cpu_ns "$SERVER")
  t0=$(date +%s%N)
  for index in 1 2 3; do
    xdotool key space
    sleep "$(typing_seconds "$index")"
  done
  elapsed=$(calc "($(date +%s%N) - $t0) / 1e9")
  record ours.typing "$(calc "($(cpu_ns "$pid") - $p0) / ($elapsed * 1e7)")" \
    "$(calc "($(cpu_ns "$SERVER") - $s0) / ($elapsed * 1e7)")"
  kill -TERM "$pid"
  wait "$pid" || fail "the program ended with status $?"

  (cd "$peer" && SDL_AUDIODRIVER=pulse SDL_SOUNDFONTS=/usr/share/sounds/sf2/default-GM.sf2 \
    exec /usr/games/onscripter -r .) >"$WORK/peer.out" 2>&1 &
  pid=$!
  PIDS+=("$pid")
  sleep 4.5  # its line starts typing at 4 s and takes 2.6 s
  measure peer.typing "$pid" 2
  sleep 3
  measure peer.idle "$pid" 10
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
done

echo "Machine: $(nproc) CPUs, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo); PulseAudio $(pulseaudio --version | cut -d' ' -f2), null sink; Xvfb 640x480x24"
echo "Command: bench/sound_server.sh $rounds (medians of $rounds rounds, each column on its own; % of one core)"
echo
echo "| | program | sound server | together |"
echo "|---|---|---|---|"
for what in idle typing; do
  for who in ours peer; do
    label="ours"
    [[ $who == peer ]] && label="onscripter"
    printf '| %s, %s with music | %.2f %% | %.2f %% | %.2f %% |\n' "$label" "$what" \
      "$(median <"$WORK/$who.$what.program")" "$(median <"$WORK/$who.$what.server")" "$(median <"$WORK/$who.$what.total")"
  done
done
