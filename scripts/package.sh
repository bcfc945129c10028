#!/usr/bin/env bash
# Builds the Debian package of ケルナモ into build-pkg/ (or $BUILD_DIR) and prints its path
# on the last line: a Release build installed under /usr, with Debian's hardening flags.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package

build_dir=${BUILD_DIR:-build-pkg}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Only the program and the files installed beside it are built: installing must not wait for
# the tests and benchmarks (CMAKE_SKIP_INSTALL_ALL_DEPENDENCY).
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DKERUNAMO_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build_dir" --target kerunamo kerunamo-lab kerunamo_package_files -j "$(nproc)"

rm -f "$build_dir"/kerunamo_*.deb
(cd "$build_dir" && cpack -G DEB --config CPackConfig.cmake >cpack.log) || {
  cat "$build_dir/cpack.log" >&2
  exit 1
}
deb=$(find "$(cd "$build_dir" && pwd)" -maxdepth 1 -name 'kerunamo_*.deb')
[ -n "$deb" ] || { echo "package: cpack made no kerunamo_*.deb" >&2; exit 1; }
echo "$deb"
