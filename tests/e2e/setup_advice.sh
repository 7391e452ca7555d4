#!/usr/bin/env bash
# scripts/setup against stand-ins for dpkg-query, id, sudo, apt-get and
# fc-cache: it installs what is missing as root or through a sudo that needs
# no password, then brings the font cache up to date; otherwise it names the
# packages, says how to install them as root and ends with status 1, without
# trying apt-get at all. There is no terminal here, as in a launcher or a CI job.
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# A bin folder with only what setup may use, and stand-ins that log to $CALLS.
make_bin() {
  local bin=$1 with_sudo=$2 tool
  mkdir -p "$bin"
  for tool in bash env grep cat true; do ln -s "$(type -P "$tool")" "$bin/$tool"; done
  cat >"$bin/dpkg-query" <<'SH'
#!/bin/bash
for pkg in $MISSING; do [[ $pkg == "${!#}" ]] && exit 1; done
echo 'install ok installed'
SH
  cat >"$bin/id" <<'SH'
#!/bin/bash
[[ $1 == -u ]] && echo "$FAKE_UID" || echo reader
SH
  cat >"$bin/apt-get" <<'SH'
#!/bin/bash
echo "${VIA_SUDO:+sudo }apt-get $* (front end: ${DEBIAN_FRONTEND:-none})" >>"$CALLS"
SH
  cat >"$bin/fc-cache" <<'SH'
#!/bin/bash
echo "${VIA_SUDO:+sudo }fc-cache $*" >>"$CALLS"
SH
  if [[ $with_sudo == yes ]]; then
    cat >"$bin/sudo" <<'SH'
#!/bin/bash
# SUDO_NEEDS_PASSWORD=1: as sudo is for a user with a password and no terminal.
if [[ -n $SUDO_NEEDS_PASSWORD ]]; then echo "sudo: a password is required" >&2; exit 1; fi
[[ $1 == -n ]] && shift
VIA_SUDO=1 exec "$@"
SH
  fi
  chmod +x "$bin"/dpkg-query "$bin"/id "$bin"/apt-get "$bin"/fc-cache
  [[ $with_sudo == yes ]] && chmod +x "$bin"/sudo
  true
}
make_bin "$WORK/bin-sudo" yes
make_bin "$WORK/bin-plain" no

# case: what  command  uid  bin  sudo-needs-password  missing  status  calls  said
cases=(
  "root installs|test|0|plain||sox|0|apt-get update -q (front end: noninteractive);apt-get install -y --no-install-recommends -q -o Dpkg::Use-Pty=0 sox (front end: noninteractive);fc-cache -s|installing 1 Debian packages: sox"
  "sudo without a password installs|test|1000|sudo||xvfb sox|0|sudo apt-get update -q (front end: noninteractive);sudo apt-get install -y --no-install-recommends -q -o Dpkg::Use-Pty=0 xvfb sox (front end: noninteractive);sudo fc-cache -s|installing 2 Debian packages: xvfb sox"
  "no sudo advises|test|1000|plain||sox|1||Run as root: apt-get update && apt-get install -y --no-install-recommends sox && fc-cache -s"
  "sudo with a password and no terminal advises|run|1000|sudo|1|cmake|1||sudo needs a password and there is no terminal"
  "nothing missing does nothing|test|1000|plain|||0||"
  "a test package is not wanted to run|run|1000|plain||sox|0||"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what command uid bin password missing status calls said <<<"$entry"
  export CALLS=$WORK/calls
  : >"$CALLS"
  got=0
  env -i PATH="$WORK/bin-$bin" FAKE_UID="$uid" MISSING="$missing" CALLS="$CALLS" SUDO_NEEDS_PASSWORD="$password" \
    bash "$root/scripts/setup" "$command" </dev/null >"$WORK/out" 2>&1 || got=$?
  out=$(cat "$WORK/out")
  expect_eq "$got" "$status" "$what: status ($out)"
  expect_eq "$(paste -sd ';' "$CALLS")" "$calls" "$what: apt-get calls"
  if [[ -n $said ]]; then
    grep -qF -- "$said" <<<"$out" || fail "$what: does not say '$said': $out"
  else
    expect_eq "$out" "" "$what: output"
  fi
  if ((status == 1)); then
    grep -qF "then run scripts/$command again" <<<"$out" || fail "$what: does not say what to run after: $out"
    # The advice works as it stands: pasted as root with no terminal, it
    # installs without a question and brings the font cache up to date.
    advice=$(sed -n 's/^Run as root: //p' <<<"$out")
    : >"$CALLS"
    env -i PATH="$WORK/bin-plain" CALLS="$CALLS" bash -c "$advice" </dev/null >/dev/null 2>&1 ||
      fail "$what: the advised command failed: $advice"
    expect_eq "$(paste -sd ';' "$CALLS")" \
      "apt-get update (front end: none);apt-get install -y --no-install-recommends $missing (front end: none);fc-cache -s" \
      "$what: what the advised command runs"
  fi
done
echo "setup advice ok"
