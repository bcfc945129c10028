#!/usr/bin/env bash
# Sets up, builds and serves the browser version of ケルナモ on http://127.0.0.1:8080/
# (another port as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web
bash scripts/web-build.sh
exec node web/serve.mjs "${1:-8080}"
