#!/usr/bin/env bash
# The native host's benchmarks, one ratio per line: the preview server against nginx
# (one worker each, then the default worker threads) and file bytes through the
# desktop bridge. A combined benchmark command may call this script and take its
# lines as they are. Not a test: nothing passes or fails on a number.
#
# Settings (environment): DURATION (5s), CONNECTIONS (64), THREADS (wrk, 4),
# ROUNDS (3), BRIDGE_RUNS (5), KORVEL_BUILD (build, as scripts/build makes it).
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${KORVEL_BUILD:-$repo/build}
export DURATION=${DURATION:-5s} CONNECTIONS=${CONNECTIONS:-64} THREADS=${THREADS:-4} ROUNDS=${ROUNDS:-3}

say() { echo "native bench: $*" >&2; }
say "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"

# The preview server's lines, from its own benchmark's ratio line.
server_ratios() {
  local workers=$1 label=$2 line
  line=$(WORKERS=$workers "$repo/bench/preview_server/run.sh" 2>/dev/null | grep '^ratio korvel/nginx' || true)
  if [ -z "$line" ]; then
    say "the preview server benchmark gave no ratio ($label)"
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
if [ -x "$build/src/korvel" ] || [ -d "$build" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_PROJECT_INCLUDE="$repo/bench/preview_server/add_bench.cmake" >/dev/null
  if cmake --build "$build" --target korvel-bridge-bench >/dev/null 2>&1; then
    runner=()
    [ -n "${DISPLAY:-}" ] || runner=(xvfb-run -a -s '-screen 0 1600x1000x24' dbus-run-session --)
    "${runner[@]}" "$build/korvel-bridge-bench" "${BRIDGE_RUNS:-5}" 2>/dev/null | grep '^bridge' || say "the bridge benchmark failed"
  else
    say "no korvel-bridge-bench (a build without the GTK shell?)"
  fi
else
  say "no build at $build: run scripts/build first"
fi
