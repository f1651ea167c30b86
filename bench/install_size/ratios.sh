#!/usr/bin/env bash
# The size of what `cmake --install` puts down against the program as built: the
# shipped `korvel` is stripped, its debugging data in a separate file.
# Needs scripts/build first. Prints one ratio line on standard output, the sizes on
# standard error. Its short mode (--short) is the same single measurement.
#   bench/install_size/ratios.sh [--short] [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build
for arg in "$@"; do
  case "$arg" in
    --short) ;;
    -*) echo "install_size: unknown argument $arg" >&2; exit 2 ;;
    *) build=$arg ;;
  esac
done
[ -x "$build/src/korvel" ] || { echo "install_size: no $build/src/korvel; run scripts/build first" >&2; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
built=$(stat -c %s "$build/src/korvel")
installed=$(stat -c %s "$prefix/bin/korvel")
debug=$(stat -c %s "$prefix/bin/.debug/korvel.debug" 2>/dev/null || echo 0)
printf 'built korvel      %10d bytes\ninstalled korvel  %10d bytes\nits debugging file %9d bytes\n' \
  "$built" "$installed" "$debug" >&2
awk -v a="$installed" -v b="$built" 'BEGIN { printf "installed korvel / built korvel: %.3f (goal 0.250)\n", a / b }'
