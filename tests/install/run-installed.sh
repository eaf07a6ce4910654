#!/bin/sh
# Installs the build into a scratch prefix and plays a script with the installed game, from a
# folder that is neither the source tree nor the build.
set -eu
build="$1"
script="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for f in bin/quorvel share/quorvel/resources/Config/LevelCatalogue.txt \
         share/applications/quorvel.desktop share/icons/hicolor/256x256/apps/quorvel.png; do
  [ -e "$scratch/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
cp "$script" "$scratch/installed.play"
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
"$scratch/prefix/bin/quorvel" play ../installed.play
