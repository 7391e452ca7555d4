#!/usr/bin/env bash
# The layer check on a small tree of its own: every spelling of an upward include
# that the compiler accepts must fail it, and the includes the layers allow must pass.
set -euo pipefail
repo=${1:?usage: layer_check_catches.sh REPO}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/src/app" "$tree/src/stage" "$tree/src/platform/media"
cp "$repo/scripts/layers.txt" "$tree/scripts/"
touch "$tree/src/app/frm_main.h" "$tree/src/platform/media/fluid_sequencer.h" "$tree/src/platform/host.h" \
  "$tree/src/stage/stage.h"

upward=(
  '#include "app/frm_main.h"'
  '#include "../app/frm_main.h"'
  '# include "app/frm_main.h"'
  $'#include\t"app/frm_main.h"'
  $'#\tinclude "app/frm_main.h"'
  '#include "stage/../app/frm_main.h"'
  '#include "platform/media/fluid_sequencer.h"'
  '#include "../platform/media/fluid_sequencer.h"'
  '#include <SDL2/SDL.h>'
  '#include <fluidsynth.h>'
)
failed=0
for include in "${upward[@]}"; do
  printf '%s\n' "$include" >"$tree/src/stage/stage.cpp"
  if bash "$repo/scripts/check_layers" "$tree" >/dev/null 2>&1; then
    echo "missed: $include" >&2
    failed=1
  fi
done

printf '#include "platform/host.h"\n#include "stage.h"\n#include "stage/stage.h"\n#include <vector>\n' \
  >"$tree/src/stage/stage.cpp"
printf '#include "platform/media/fluid_sequencer.h"\n#include "stage/stage.h"\n' >"$tree/src/app/main.cpp"
if ! bash "$repo/scripts/check_layers" "$tree"; then
  echo "refused includes the layers allow" >&2
  failed=1
fi
exit "$failed"
