#!/usr/bin/env bash
# Sets up, builds and starts ケルナモ.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "kerunamo: no display available (set DISPLAY, or run under Xvfb)" >&2
  exit 1
fi
exec ./build/kerunamo
