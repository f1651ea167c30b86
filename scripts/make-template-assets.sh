#!/usr/bin/env bash
# Makes the generated files of the project templates from their sources, with Debian's
# tools: the card pictures and the templates' pictures from the SVG drawings under
# "project templates/art/" (rsvg-convert, cwebp), and the templates' web fonts from OFL
# fonts that Debian ships (woff2_compress) or that come as woff2 with an npm package
# (Mulish, from @fontsource/mulish), stored under the family names the templates' text
# styles use. Run make-project-templates.mjs afterwards to repack the zips.
#   apt-get install librsvg2-bin webp woff2 fonts-cabinsketch fonts-kaushanscript fonts-anonymous-pro
set -euo pipefail
cd "$(dirname "$0")/../project templates"
art=art
narrative=basic_narrative
template=basic_template

for card in blank basic_narrative basic_template; do
  rsvg-convert -w 480 -h 270 "$art/cards/$card.svg" -o "$card.png"
done

mkdir -p "$template/assets/images/ui" "$template/assets/characters/Pibbo/Images"
rsvg-convert -w 512 -h 512 "$art/basic_template/icon_512.svg" -o "$template/assets/images/icon_512.png"
for box in name_box narrative_box option_box; do
  rsvg-convert "$art/basic_template/$box.svg" -o "$template/assets/images/ui/$box.png"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for pose in idle draw; do
  rsvg-convert -w 384 -h 480 "$art/basic_template/pibo_$pose.svg" -o "$work/pibo_$pose.png"
  cwebp -quiet -q 90 -alpha_q 100 "$work/pibo_$pose.png" -o "$template/assets/characters/Pibbo/Images/pibo_$pose.webp"
done

# font <source file> <destination folder> <family file name>
font() {
  local source=$1 folder=$2 family=$3 extension=${1##*.}
  mkdir -p "$folder"
  cp "$source" "$work/$family.$extension"
  woff2_compress "$work/$family.$extension" >/dev/null
  mv "$work/$family.woff2" "$folder/$family.woff2"
}
font /usr/share/fonts/truetype/cabinsketch/CabinSketch-Regular.ttf "$narrative/assets/fonts/Bungee Shade" BungeeShade-400
font /usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf "$narrative/assets/fonts/Shojumaru" Shojumaru-400
font "/usr/share/fonts/truetype/anonymous-pro/Anonymous Pro.ttf" "$template/assets/fonts/Nova Mono" NovaMono-400
# Basic Narrative's base style: Mulish's Latin woff2 as packaged, with its licence beside it.
mulish=../node_modules/@fontsource/mulish
mkdir -p "$narrative/assets/fonts/Mulish"
cp "$mulish/files/mulish-latin-400-normal.woff2" "$narrative/assets/fonts/Mulish/Mulish-400.woff2"
cp "$mulish/LICENSE" "$narrative/assets/fonts/Mulish/OFL.txt"
echo "template assets written"
