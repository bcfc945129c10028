#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, if any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libbenchmark-dev libeigen3-dev
  fonts-mona fonts-ipafont-gothic fonts-dejavu-core qt6-translations-l10n
  xvfb xauth
)

# Optional groups, any number of them: what the browser build and its tests need ("web"),
# what the WebAssembly build of the tests needs ("wasm"), what the parser's fuzz target
# needs ("fuzz": Clang and libFuzzer's runtime), what the start-up benchmark needs ("bench"),
# and what the Debian package and its checks need ("package", "package-check").
for group in "$@"; do
  case "$group" in
    fuzz)
      packages+=(clang libclang-rt-14-dev)
      ;;
    # bench/startup.sh: keys and clicks for the road, and the X damage reports by which it
    # sees a window's first frame.
    bench)
      packages+=(xdotool libx11-dev libxdamage-dev)
      ;;
    # The Debian package: CPack's generator finds the binaries with file and their
    # dependencies with dpkg-shlibdeps (dpkg-dev, which also gives the build flags); its
    # checks validate it and install it into a fresh Debian 12 root.
    package)
      packages+=(dpkg-dev file)
      ;;
    package-check)
      packages+=(dpkg-dev file desktop-file-utils appstream lintian debootstrap)
      ;;
    web)
      # (webp: cwebp makes the page's splash picture; zopfli the gzip copies the server sends;
      # esbuild minifies the scripts and the style)
      packages+=(chromium fonts-mona fonts-dejavu-core fonts-ipafont-gothic fonttools python3-fonttools python3-brotli webp zopfli esbuild)
      ;&  # and all that wasm needs
    wasm)
      # emscripten's JavaScript optimizer needs acorn; GoogleTest is built from its sources.
      packages+=(emscripten node-acorn googletest)
      # A Node.js from another source (with its own npm inside) conflicts with Debian's npm
      # package, so node and npm count as present when their commands are.
      command -v node >/dev/null 2>&1 || packages+=(nodejs)
      command -v npm >/dev/null 2>&1 || packages+=(npm)
      ;;
    *)
      echo "setup: unknown group: $group (known: bench, fuzz, package, package-check, web, wasm)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
# Another apt or dpkg at work (an unattended upgrade, a second setup) holds the locks: wait for
# it rather than fail.
lock_wait=(-o DPkg::Lock::Timeout=900)
for attempt in 1 2 3 4 5 6; do
  "${sudo[@]}" apt-get "${lock_wait[@]}" update -qq && break
  [ "$attempt" -eq 6 ] && exit 1
  echo "setup: apt-get update failed (a lock held?); trying again in 30 s" >&2
  sleep 30
done
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
