#!/usr/bin/env bash
# Builds the pure code (model/, render/, info/) and pure_tests with Debian's emscripten into
# build-wasm/ and runs the tests under node: the same tests, the same results as native.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh wasm
# emscripten's JavaScript optimizer finds Debian's acorn here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-wasm -DKERUNAMO_PURE_ONLY=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-wasm -j "$(nproc)" --target pure_tests
# The loader of emscripten 3.1.6 would fetch the .wasm file through node's built-in fetch,
# which takes a path for an invalid URL: without fetch it reads the file.
node --no-experimental-fetch build-wasm/pure_tests.js --gtest_brief=1
