#!/bin/sh
# Renders the preview sheets of the sprite set into docs/:
#   tools/sprite_gen/make_previews.sh BUILD_DIR
# sprite_gen composites with the stage's bitwise rule; ImageMagick lays out the sheets.
set -eu
build=${1:?usage: make_previews.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/sprite_gen/sprite_gen" --preview "$work"
for f in "$work"/pic*.ppm; do
  convert "$f" -resize 50% -background '#808080' -gravity south -extent 192x232 "${f%.ppm}.png"
done
# One row per character: Vedda, Nesra, Ilvi, Rusa, Quenna.
for c in Tu Ko Ma Ao Sa; do
  montage "$work"/pic${c}_0*.png -tile 7x1 -geometry 192x232+2+2 -background '#808080' "$work/row_$c.png"
done
convert "$work"/row_Tu.png "$work"/row_Ko.png "$work"/row_Ma.png "$work"/row_Ao.png "$work"/row_Sa.png \
  -background '#808080' -gravity west -append "$root/docs/sprites.png"
convert "$work/over_background.ppm" -resize 60% "$root/docs/sprites_over_background.png"
ls -l "$root/docs/sprites.png" "$root/docs/sprites_over_background.png"
