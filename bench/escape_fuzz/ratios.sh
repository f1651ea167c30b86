#!/usr/bin/env bash
# The escape fuzz for bench/run.mjs: korvel-escape-fuzz, built in the regular build folder
# with the benchmarks added, over the file scope and the preview server. Its counts go to
# standard error, the escapes it found to standard output as one line; it fails when it found
# any (each is named on standard error). --short: 500 rounds each instead of 20,000.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KORVEL_BUILD:-build}
rounds=20000
for arg in "$@"; do
  case "$arg" in
    --short) rounds=500 ;;
    *) echo "escape_fuzz: unknown argument $arg" >&2; exit 2 ;;
  esac
done
[ -f "$build/CMakeCache.txt" ] || { echo "escape_fuzz: no build at $build; run scripts/build first" >&2; exit 1; }
cmake -S . -B "$build" -DCMAKE_PROJECT_INCLUDE="$PWD/bench/preview_server/add_bench.cmake" >/dev/null
cmake --build "$build" --target korvel-escape-fuzz >/dev/null
status=0
counts=$("$build/korvel-escape-fuzz" "$rounds") || status=$?
echo "$counts" >&2
escapes=$(awk '/ escapes$/ { n += $(NF - 1) } END { print n + 0 }' <<<"$counts")
echo "escape fuzz: escapes in $rounds generated paths and $rounds request targets: $escapes (goal 0)"
exit "$status"
