#!/bin/sh
# Makes the small woff2 file the local web-font stand-in serves: Debian's DejaVu Sans cut down
# to the printable ASCII letters, compressed with woff2_compress.
# Needs Debian's fonts-dejavu-core, woff2 and python3-fonttools.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/tests/fixtures/web-fonts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  --unicodes=U+0020-007E --layout-features='' --no-hinting --desubroutinize \
  --output-file="$work/DejaVuSans-latin.ttf"
woff2_compress "$work/DejaVuSans-latin.ttf" >/dev/null
mkdir -p "$out"
cp "$work/DejaVuSans-latin.woff2" "$out/DejaVuSans-latin.woff2"
echo "$out/DejaVuSans-latin.woff2"
