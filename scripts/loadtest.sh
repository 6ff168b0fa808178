#!/usr/bin/env bash
# Runs the load test against quillmere_server on this machine: starts SERVERS server
# processes over one private PostgreSQL cluster in a fresh folder of /tmp, plays PLAYERS
# players for SECONDS seconds against them (spread over the servers), prints the figures
# and each server's resident memory, and stops everything again.
#   scripts/loadtest.sh [PLAYERS] [SECONDS] [BUILD_DIR] [SERVERS]
set -euo pipefail
players=${1:-500}
seconds=${2:-30}
build=${3:-build/default}
servers=${4:-1}
dir=$(mktemp -d /tmp/quillmere-load-XXXXXX)
chmod 711 "$dir"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$dir"
}
trap cleanup EXIT

wait_healthy() {
  for _ in $(seq 100); do
    if "$build/quillmere_loadtest" --health "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.2
  done
  echo "loadtest: the server at $1 did not come up; its log:" >&2
  cat "$2" >&2
  return 1
}

port=$((20000 + RANDOM % 20000))
"$build/quillmere_server" --listen "127.0.0.1:$port" --data "$dir/data" >"$dir/server-0.log" 2>&1 &
pids+=($!)
wait_healthy "http://127.0.0.1:$port" "$dir/server-0.log"
database=$(sed -n 's/^SERVER: the private cluster is reached by //p' "$dir/server-0.log" | head -1)
urls=("http://127.0.0.1:$port")
for n in $(seq 2 "$servers"); do
  more=$((port + n))
  "$build/quillmere_server" --listen "127.0.0.1:$more" --database "$database" >"$dir/server-$n.log" 2>&1 &
  pids+=($!)
  wait_healthy "http://127.0.0.1:$more" "$dir/server-$n.log"
  urls+=("http://127.0.0.1:$more")
done

status=0
"$build/quillmere_loadtest" "$(IFS=,; echo "${urls[*]}")" --players "$players" --seconds "$seconds" || status=$?
for pid in "${pids[@]}"; do
  echo "server $pid: $(( $(ps -o rss= -p "$pid") / 1024 )) MB resident"
done
exit $status
