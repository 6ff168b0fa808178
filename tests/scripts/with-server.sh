#!/usr/bin/env bash
# Runs a command against a quillmere_server on this machine: starts the server on a free
# port over a private PostgreSQL cluster in a fresh folder, puts its address in place of
# every @URL@ of the command, runs it, stops the server, and fails unless the command
# passed and the server logged each call of the game's login.
#   tests/scripts/with-server.sh SERVER_EXECUTABLE COMMAND...
set -euo pipefail
server=$1
shift
if ! bash "$(dirname "$0")/../../scripts/postgres-check.sh"; then
  echo "with-server: SKIPPED, PostgreSQL cannot run here"
  exit 0
fi
dir=$(mktemp -d /tmp/quillmere-script-XXXXXX)
chmod 711 "$dir"
port=$((40000 + RANDOM % 20000))
"$server" --listen "127.0.0.1:$port" --data "$dir/data" >"$dir/server.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$dir"' EXIT
# A first start makes the cluster (initdb), which takes longer on a busy machine.
for _ in $(seq 600); do
  grep -q "SERVER: listening" "$dir/server.log" && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.2
done
if ! grep -q "SERVER: listening" "$dir/server.log"; then
  echo "with-server: the server did not start; its log:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
url="http://127.0.0.1:$port"
args=()
for arg in "$@"; do args+=("${arg//@URL@/$url}"); done
status=0
"${args[@]}" || status=$?
for call in loginWithDeviceId listCharacters getPlayerData getInventory; do
  if ! grep -q "CALL $call account .*: ok" "$dir/server.log"; then
    echo "with-server: the server answered no $call" >&2
    status=1
  fi
done
[ $status -eq 0 ] || { echo "with-server: the server's log:" >&2; cat "$dir/server.log" >&2; }
exit $status
