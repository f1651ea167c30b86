#!/usr/bin/env bash
# The preview server against Debian's nginx serving the same game folder, both on
# loopback under the same wrk load. Prints requests/s and latency of each and the
# ratios. A benchmark, not a test: nothing here passes or fails on a number.
#
# Settings (environment): DURATION (10s), CONNECTIONS (32), THREADS (wrk, 2),
# WORKERS (server threads and nginx worker processes, 4), ROUNDS (3), KORVEL_BENCH_BUILD.
# --short: one round of a second without the warm-up, the program built in the regular build
# folder (KORVEL_BUILD, build) as it is configured, where only this program is left to compile:
# it shows the benchmark runs, its figures mean nothing.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
here="$repo/bench/preview_server"
build=${KORVEL_BENCH_BUILD:-$repo/build-bench}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-32}
threads=${THREADS:-2}
workers=${WORKERS:-4}
rounds=${ROUNDS:-3}
short=false

say() { echo "preview_server bench: $*" >&2; }
for arg in "$@"; do
  case "$arg" in
    --short) short=true; build=${KORVEL_BUILD:-$repo/build}; duration=1s; rounds=1 ;;
    *) say "unknown argument $arg"; exit 2 ;;
  esac
done

nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
for tool in cmake ninja wrk python3 "$nginx_bin"; do
  command -v "$tool" >/dev/null || { say "$tool is missing (apt-get install wrk nginx-light cmake ninja-build)"; exit 1; }
done

# Release build of the bench binary; adds bench/ to the project itself while the
# top-level CMakeLists.txt does not.
extra=()
if ! grep -q 'add_subdirectory(bench)' "$repo/CMakeLists.txt"; then
  extra=(-DCMAKE_PROJECT_INCLUDE="$here/add_bench.cmake")
fi
say "building in $build"
if $short; then
  [ -f "$build/CMakeCache.txt" ] || { say "no build at $build: run scripts/build first"; exit 1; }
  cmake -S "$repo" -B "$build" "${extra[@]}" >/dev/null
else
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_GUI=OFF "${extra[@]}" >/dev/null
fi
cmake --build "$build" --target korvel-preview-bench >/dev/null
bench_bin=$(find "$build" -name korvel-preview-bench -type f -perm -u+x | head -n1)

work=$(mktemp -d /tmp/korvel-preview-bench-XXXXXX)
ours_pid=""
nginx_pid=""
cleanup() {
  exec 3>&- 2>/dev/null || true
  [ -n "$ours_pid" ] && kill "$ours_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A small game folder: a page, scripts, a stylesheet, images and audio.
game="$work/game"
mkdir -p "$game/assets/images" "$game/assets/audio" "$game/scenes"
cat >"$game/index.html" <<'HTML'
<!doctype html>
<html lang="en">
<head><meta charset="utf-8"><title>Bench Game</title><link rel="stylesheet" href="style.css"></head>
<body><div id="game"><div id="app"><div id="scene-container"></div></div><div id="fade-overlay"></div></div>
<script src="runtime.js"></script><script src="main.js"></script></body>
</html>
HTML
python3 - "$game" <<'PY'
import os, sys
game = sys.argv[1]
def text(path, line, size):
    with open(os.path.join(game, path), "w") as out:
        n = 0
        while n < size:
            chunk = line.format(n) + "\n"
            out.write(chunk)
            n += len(chunk)
def blob(path, size):
    with open(os.path.join(game, path), "wb") as out:
        out.write(os.urandom(size))
text("main.js", "window.scenes['scene{0}'] = {{ onEnter() {{ log('enter {0}'); }} }};", 40 * 1024)
text("runtime.js", "function helper{0}(a, b) {{ return a * {0} + b; }}", 120 * 1024)
text("style.css", ".kv-style-{0} {{ color: #{0:06x}; transition: opacity 0.3s; }}", 6 * 1024)
text("scenes/intro.js", "\tthis.step{0} = () => Store.set('step', {0});", 8 * 1024)
blob("assets/images/background.png", 256 * 1024)
blob("assets/images/icon.png", 4 * 1024)
blob("assets/audio/theme.ogg", 512 * 1024)
PY
# nginx's workers may run as another user; let them read the folder.
chmod -R a+rX "$work"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
wait_for_port() {
  for _ in $(seq 1 200); do
    (exec 9<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.05
  done
  say "nothing listens on port $1"
  return 1
}

# Ours: serves until its standard input closes.
mkfifo "$work/ours.in"
"$bench_bin" "$game" "$workers" <"$work/ours.in" >"$work/ours.port" &
ours_pid=$!
exec 3>"$work/ours.in"
for _ in $(seq 1 200); do [ -s "$work/ours.port" ] && break; sleep 0.05; done
ours_port=$(head -n1 "$work/ours.port")
wait_for_port "$ours_port"

# nginx as a user process with its own configuration and temporary folders.
nginx_port=$(free_port)
mkdir -p "$work/nginx/logs"
cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes $workers;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log warn;
events { worker_connections 1024; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log off;
  sendfile on;
  keepalive_requests 100000;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    root $game;
    index index.html;
  }
}
CONF
"$nginx_bin" -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/logs/error.log" &
nginx_pid=$!
wait_for_port "$nginx_port"

# Milliseconds from wrk's "512.00us", "1.20ms" or "1.01s".
to_ms() {
  awk -v v="$1" 'BEGIN {
    if (v ~ /us$/) { sub(/us$/, "", v); printf "%.3f", v / 1000 }
    else if (v ~ /ms$/) { sub(/ms$/, "", v); printf "%.3f", v }
    else if (v ~ /m$/) { sub(/m$/, "", v); printf "%.3f", v * 60000 }
    else { sub(/s$/, "", v); printf "%.3f", v * 1000 }
  }'
}

# CPU time (user + system, clock ticks) of a process and its children so far.
cpu_ticks() {
  local total=0 pid
  for pid in "$1" $(pgrep -P "$1" || true); do
    [ -r "/proc/$pid/stat" ] || continue
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
  done
  echo "$total"
}

# Runs wrk on a port against the server process `pid`; prints "requests/s avg_ms
# p50_ms p99_ms cpu_us_per_request".
load() {
  local port=$1 pid=$2 out before after
  $short || wrk -t"$threads" -c"$connections" -d1s -s "$here/rotate_paths.lua" "http://127.0.0.1:$port" >/dev/null
  before=$(cpu_ticks "$pid")
  out=$(wrk -t"$threads" -c"$connections" -d"$duration" --latency -s "$here/rotate_paths.lua" "http://127.0.0.1:$port")
  after=$(cpu_ticks "$pid")
  if grep -q 'Non-2xx' <<<"$out"; then say "port $port: $(grep 'Non-2xx' <<<"$out")"; fi
  if grep -q 'Socket errors' <<<"$out"; then say "port $port: $(grep 'Socket errors' <<<"$out")"; fi
  local rps avg p50 p99
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  avg=$(awk '$1 == "Latency" {print $2; exit}' <<<"$out")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  local requests cpu
  requests=$(awk '/requests in/ {print $1}' <<<"$out")
  cpu=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v n="$requests" 'BEGIN { printf "%.2f", (n > 0 ? t * 1e6 / hz / n : 0) }')
  echo "$rps $(to_ms "$avg") $(to_ms "$p50") $(to_ms "$p99") $cpu"
}

say "load: $connections connections, $threads wrk threads, $duration, $workers server workers each"
# Interleaved, ours first, then nginx, ROUNDS times; the medians are reported.
: >"$work/ours.runs"
: >"$work/nginx.runs"
for _ in $(seq 1 "$rounds"); do
  load "$ours_port" "$ours_pid" >>"$work/ours.runs"
  load "$nginx_port" "$nginx_pid" >>"$work/nginx.runs"
done
median_of() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }
for who in ours nginx; do
  printf -v "${who}_rps" '%s' "$(median_of "$work/$who.runs" 1)"
  printf -v "${who}_avg" '%s' "$(median_of "$work/$who.runs" 2)"
  printf -v "${who}_p50" '%s' "$(median_of "$work/$who.runs" 3)"
  printf -v "${who}_p99" '%s' "$(median_of "$work/$who.runs" 4)"
  printf -v "${who}_cpu" '%s' "$(median_of "$work/$who.runs" 5)"
done

printf '%-16s %12s %10s %10s %10s %14s\n' "server" "requests/s" "avg ms" "p50 ms" "p99 ms" "cpu us/req"
printf '%-16s %12s %10s %10s %10s %14s\n' "korvel preview" "$ours_rps" "$ours_avg" "$ours_p50" "$ours_p99" "$ours_cpu"
printf '%-16s %12s %10s %10s %10s %14s\n' "nginx" "$nginx_rps" "$nginx_avg" "$nginx_p50" "$nginx_p99" "$nginx_cpu"
awk -v a="$ours_rps" -v b="$nginx_rps" -v la="$ours_p50" -v lb="$nginx_p50" -v qa="$ours_p99" -v qb="$nginx_p99" \
    -v ca="$ours_cpu" -v cb="$nginx_cpu" -v w="$workers" 'BEGIN {
  printf "ratio korvel/nginx (%s workers): requests/s %.2f, cpu per request %.2f, p50 latency %.2f, p99 latency %.2f\n", w, a / b, (cb > 0 ? ca / cb : 0), (lb > 0 ? la / lb : 0), (qb > 0 ? qa / qb : 0)
}'
