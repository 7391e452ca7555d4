# What the end-to-end tests and the bench scripts share about a session of
# their own: a scratch folder with its own runtime folder, every process they
# start killed at exit, one way to fail, and an X server of their own.
# Source it, then call start_session NAME [PREFIX]: NAME names the scratch
# folder, PREFIX (NAME by default) starts every failure line. E2E_KEEP set
# keeps the scratch folder.

# in_own_netns "$0" "$@": runs the calling script again, from the start, in a
# network namespace of its own unless it already is in one, so the copies of
# the program it starts meet no other's (own_netns says why). Call it first.
in_own_netns() {
  if [[ -z ${VELMORA_OWN_NETNS:-} ]]; then
    export VELMORA_OWN_NETNS=1
    exec "$(dirname "${BASH_SOURCE[0]}")/own_netns" bash "$@"
  fi
}

start_session() {
  SESSION_NAME=$1
  FAIL_PREFIX=${2:-$1}
  WORK=$(mktemp -d "/tmp/velmora-$SESSION_NAME.XXXXXX")
  export XDG_RUNTIME_DIR=$WORK/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  PIDS=()
  OWN_NETNS=$(readlink /proc/$$/ns/net)
  trap end_session EXIT
}

# ours PID: the process runs, and is this session's. A process that ended
# gives its number back, and the system soon hands it to another (pid_max may
# be 32768): in a network namespace of its own (in_own_netns), only a process
# that lives there is one of the session's.
ours() { [[ $(readlink "/proc/$1/ns/net" 2>/dev/null) == "$OWN_NETNS" ]]; }

end_session() {
  local pid
  # The shell says "Killed" of each job as it notices, wherever it is then:
  # all of it is kept off stderr.
  {
    for pid in "${PIDS[@]}"; do
      if ours "$pid"; then kill -KILL "$pid" || true; fi
    done
    for pid in "${PIDS[@]}"; do wait "$pid" || true; done
  } 2>/dev/null
  if [[ -n "${E2E_KEEP:-}" ]]; then echo "kept $WORK" >&2; else rm -rf "$WORK"; fi
}

fail() {
  echo "$FAIL_PREFIX: $*" >&2
  exit 1
}

# start_xvfb [SCREENS...]: an X server of the session's own, by default with
# one 640 x 480 screen; sets DISPLAY and XVFB_PID. Its number is chosen here,
# not by -displayfd: in a network namespace of its own (the end-to-end tests
# run in one) a server no longer meets the others' abstract sockets, which is
# how -displayfd passes over a number in use, and it would take one whose lock
# file another server holds, and die. Given the number, a server that finds
# the lock held ends at once, and the next number is tried.
start_xvfb() {
  local screens=("$@") n tries fifo shown
  ((${#screens[@]})) || screens=(-screen 0 640x480x24)
  for ((tries = 0, n = 20 + RANDOM % 2000; tries < 40; tries++, n++)); do
    fifo=$(mktemp -u "$WORK/displayfd.XXXXXX")
    mkfifo "$fifo"
    Xvfb ":$n" -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
    XVFB_PID=$!
    if read -r -t 10 shown <"$fifo"; then
      rm "$fifo"
      PIDS+=("$XVFB_PID")
      export DISPLAY=:$shown
      return 0
    fi
    rm "$fifo"
    kill "$XVFB_PID" 2>/dev/null || true
    { wait "$XVFB_PID"; } 2>/dev/null || true
  done
  fail "Xvfb did not start"
}
