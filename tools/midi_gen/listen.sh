#!/bin/sh
# Composes the music into a scratch folder, checks the files, and renders each piece
# through the program's own sequencer (its SoundFont, reverb and level) so it can be
# heard, measured (sox stats) and looked at (spectrogram).
# usage: tools/midi_gen/listen.sh <build folder> [scratch folder]
set -eu
build=$1
out=${2:-/tmp/velmora_music}
mkdir -p "$out"
"$build/tools/midi_gen/midi_gen" "$out"
"$build/tools/midi_gen/midi_gen" --check "$out"/*.mid
for piece in nigiwau siny018 5x_days tako tk_free2; do
  "$build/tests/unit/music_pieces/render_piece" "$out/$piece.mid"
  sox "$out/$piece.wav" -n stats 2>&1 | grep -E 'RMS lev|Pk lev'
  sox "$out/$piece.wav" -n remix 1,2 spectrogram -x 1600 -y 400 -t "$piece" -o "$out/$piece.png"
done
