#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless, the browser tests included.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The browser version: built, served on a free port and driven in headless chromium.
bash scripts/test-web.sh
