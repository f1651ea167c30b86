#!/usr/bin/env bash
# The native host's benchmarks, one ratio per line: the preview server against nginx
# (one worker each, then the default worker threads) and file bytes through the
# desktop bridge. A combined benchmark command may call this script and take its
# lines as they are. Not a test: nothing passes or fails on a number.
#
# Settings (environment): DURATION (5s), CONNECTIONS (64), THREADS (wrk, 4),
# ROUNDS (3), BRIDGE_RUNS (5), KORVEL_BUILD (build, as scripts/build makes it).
# --short: one round of a second and one bridge run, the preview server built in the
# regular build folder beside the host: it shows the benchmarks run, its figures mean nothing.
# Ends with a non-zero status when a part could not measure; the bridge of a build without
# the desktop host (KORVEL_GUI off) is skipped, saying so.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${KORVEL_BUILD:-$repo/build}
export DURATION=${DURATION:-5s} CONNECTIONS=${CONNECTIONS:-64} THREADS=${THREADS:-4} ROUNDS=${ROUNDS:-3}
bridge_runs=${BRIDGE_RUNS:-5}
server_args=()
for arg in "$@"; do
  case "$arg" in
    --short) export DURATION=1s ROUNDS=1; bridge_runs=1; server_args=(--short) ;;
    *) echo "native bench: unknown argument $arg" >&2; exit 2 ;;
  esac
done

say() { echo "native bench: $*" >&2; }
say "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The preview server's lines, from its own benchmark's ratio line.
server_ratios() {
  local workers=$1 label=$2 line
  line=$(WORKERS=$workers "$repo/bench/preview_server/run.sh" "${server_args[@]}" 2>"$work/server.err" | grep '^ratio korvel/nginx' || true)
  if [ -z "$line" ]; then
    cat "$work/server.err" >&2
    say "the preview server benchmark gave no ratio ($label)"
    failed=1
    return
  fi
  awk -v label="$label" '{
    for (i = 1; i <= NF; i++) {
      if ($i == "requests/s") rps = $(i + 1)
      if ($i == "request") cpu = $(i + 1)
    }
    gsub(",", "", rps); gsub(",", "", cpu)
    printf "preview server requests/s, korvel/nginx, %s: %s (goal >= 1.0)\n", label, rps
    printf "preview server cpu per request, korvel/nginx, %s: %s (goal <= 1.0)\n", label, cpu
  }' <<<"$line"
}
server_ratios 1 "one worker each"
server_ratios "$(nproc | awk '{ n = $1; print (n < 2 ? 2 : (n > 4 ? 4 : n)) }')" "default workers"

# The bridge: built in the regular build with the benchmarks added, run on the
# display there is or on a virtual one.
if [ ! -f "$build/CMakeCache.txt" ]; then
  say "no build at $build: run scripts/build first"
  failed=1
elif grep -qx 'KORVEL_GUI:BOOL=OFF' "$build/CMakeCache.txt"; then
  say "the bridge: skipped, $build is built without the desktop host (KORVEL_GUI off)"
else
  cmake -S "$repo" -B "$build" -DCMAKE_PROJECT_INCLUDE="$repo/bench/preview_server/add_bench.cmake" >/dev/null
  if cmake --build "$build" --target korvel-bridge-bench >"$work/bridge-build.log" 2>&1; then
    runner=()
    [ -n "${DISPLAY:-}" ] || runner=(xvfb-run -a -s '-screen 0 1600x1000x24' dbus-run-session --)
    if ! "${runner[@]}" "$build/korvel-bridge-bench" "$bridge_runs" 2>"$work/bridge.err" | grep '^bridge'; then
      tail -n 20 "$work/bridge.err" >&2
      say "the bridge benchmark failed"
      failed=1
    fi
  else
    tail -n 20 "$work/bridge-build.log" >&2
    say "could not build korvel-bridge-bench"
    failed=1
  fi
fi
exit "$failed"
