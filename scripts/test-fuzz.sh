#!/usr/bin/env bash
# Builds the parser's fuzz target with Debian's clang (libFuzzer, AddressSanitizer, UBSan)
# into build-fuzz/ and runs it for FUZZ_SECONDS (60 by default), starting from the seed
# corpus in fuzz/corpus/parse. A finding fails the run; its input is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh fuzz
cmake -S . -B build-fuzz -DKERUNAMO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"
# New inputs go to the first directory, so the committed seeds stay as they are.
mkdir -p build-fuzz/corpus
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
./build-fuzz/parse_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=12000 -timeout=10 -dict=fuzz/parse.dict \
  -artifact_prefix=build-fuzz/ -print_final_stats=1 build-fuzz/corpus fuzz/corpus/parse
