#!/usr/bin/env bash
# Copies the editor's interface font (Arimo, from @fontsource/arimo) into public/fonts/Arimo,
# with its licence beside it: the Latin and extended Latin subsets, regular and bold, as
# woff2, the files editor/shell/styles/editor.css names. Run it after updating the package.
set -euo pipefail
cd "$(dirname "$0")/.."
source=node_modules/@fontsource/arimo
target=public/fonts/Arimo
mkdir -p "$target"
for subset in latin latin-ext; do
  for weight in 400 700; do
    cp "$source/files/arimo-$subset-$weight-normal.woff2" "$target/"
  done
done
cp "$source/LICENSE" "$target/OFL.txt"
echo "interface font written to $target"
