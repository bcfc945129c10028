#!/usr/bin/env bash
# Sets up, builds the browser version, serves it on a free local port and runs the browser
# tests against it in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web
bash scripts/web-build.sh
npm ci --prefix web --no-audit --no-fund

log=$(mktemp)
node web/serve.mjs 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT

# The server prints its address once it listens.
url=
for _ in $(seq 100); do
  url=$(grep -m1 -o 'http://127\.0\.0\.1:[0-9]*/' "$log" || true)
  [ -n "$url" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "test-web: the server did not start" >&2
  cat "$log" >&2
  exit 1
fi

KERUNAMO_URL=$url node --test web/tests/
