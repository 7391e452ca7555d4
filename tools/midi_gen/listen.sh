#!/bin/sh
# Composes the music into a scratch folder, checks the files, and renders each piece with
# FluidSynth so it can be heard, measured (sox stat) and looked at (spectrogram).
# usage: tools/midi_gen/listen.sh <path to midi_gen> [scratch folder]
set -eu
generator=$1
out=${2:-/tmp/velmora_music}
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
mkdir -p "$out"
"$generator" "$out"
"$generator" --check "$out"/*.mid
for piece in nigiwau siny018 5x_days tako tk_free2; do
  fluidsynth -ni -F "$out/$piece.wav" -r 44100 "$soundfont" "$out/$piece.mid" >/dev/null 2>&1
  echo "== $piece"
  sox "$out/$piece.wav" -n stat 2>&1 | grep -E 'Length|Maximum amp|Minimum amp|RMS +amp'
  sox "$out/$piece.wav" -n remix 1 spectrogram -x 1000 -y 300 -t "$piece" -o "$out/$piece.png"
done
