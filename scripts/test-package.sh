#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it with the distribution's own
# tools: the desktop entry and the AppStream metadata validate, lintian finds no error, an
# install into a staging folder and the package hold exactly packaging/installed-files.txt,
# and on a clean Debian 12 root made by debootstrap the package installs with apt, answers
# `kerunamo --version`, starts, solves a junction with `kerunamo-lab`, and leaves nothing
# behind once purged.
#
# The clean root is kept as build-pkg/bookworm-minbase.tgz between runs; delete it to
# debootstrap anew.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
passed=0

pass() {
  passed=$((passed + 1))
  echo "ok: $*"
}
fail() {
  echo "FAIL: $*" >&2
  echo "package: $passed passed, 1 failed"
  exit 1
}
phase() { echo "== $* ($((SECONDS - started)) s)"; }

bash scripts/setup.sh package-check
# debootstrap and chroot need root.
if [ "$(id -u)" -ne 0 ]; then
  echo "test-package: run as root (debootstrap and chroot need it)" >&2
  exit 1
fi

build_dir=${BUILD_DIR:-build-pkg}
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
expected=packaging/installed-files.txt

phase "building the package"
BUILD_DIR=$build_dir bash scripts/package.sh | tee "$build_dir/package.out"
deb=$(tail -n 1 "$build_dir/package.out")
[ -f "$deb" ] || fail "package.sh made no package"
version=$(dpkg-deb -f "$deb" Version)

phase "staging install and validators"
stage=$build_dir/stage
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build_dir" >/dev/null
if diff -u <(LC_ALL=C sort "$expected") \
    <(cd "$stage" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort); then
  pass "the staged install holds exactly $expected"
else
  fail "the staged install differs from $expected (- expected, + installed)"
fi
if diff -u <(LC_ALL=C sort "$expected") \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | LC_ALL=C sort); then
  pass "the package holds exactly $expected"
else
  fail "the package differs from $expected (- expected, + packed)"
fi

desktop-file-validate "$stage"/usr/share/applications/*.desktop ||
  fail "desktop-file-validate"
pass "desktop-file-validate"
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"
pass "appstreamcli validate"

phase "lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"
pass "lintian reports no error"

# The Debian mirror this machine uses: the URI of a deb822 stanza for bookworm itself, or of
# a one-line entry for it.
debian_mirror() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
         { uri = ""; deb = 0; suite = 0
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^URIs:/) { split($i, f, /[ \t]+/); uri = f[2] }
             if ($i ~ /^Types:/ && $i ~ /[ \t]deb([ \t]|$)/) deb = 1
             if ($i ~ /^Suites:/ && $i ~ /[ \t]bookworm([ \t]|$)/) suite = 1
           }
           if (uri != "" && deb && suite) { print uri; exit } }' "$file"
  done
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" { for (i = 2; i < NF; i++) if ($i ~ /^[a-z]+:\/\// && $(i + 1) == "bookworm") { print $i; exit } }'
  echo http://deb.debian.org/debian
}
mirror=$(debian_mirror)
mirror=${mirror%%$'\n'*}

root=$build_dir/chroot
cache=$build_dir/bookworm-minbase.tgz
unmount_root() {
  if mountpoint -q "$root/proc" 2>/dev/null; then umount "$root/proc"; fi
}
remove_root() {
  unmount_root
  if findmnt -rn -o TARGET | grep "^$root/" >/dev/null; then
    echo "test-package: something is still mounted under $root; not removing it" >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}
trap unmount_root EXIT
remove_root

phase "clean Debian 12 root from $mirror"
if [ -f "$cache" ]; then
  mkdir -p "$root"
  tar -C "$root" -xzf "$cache"
else
  debootstrap_started=$SECONDS
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$build_dir/debootstrap.log" 2>&1 ||
    { tail -n 20 "$build_dir/debootstrap.log" >&2; fail "debootstrap"; }
  echo "debootstrap took $((SECONDS - debootstrap_started)) s"
  rm -f "$root"/var/cache/apt/archives/*.deb
  tar -C "$root" -czf "$cache.part" . && mv "$cache.part" "$cache"
fi
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
in_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

phase "installing the package there with apt"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq || fail "apt-get update in the clean root"
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
  >"$build_dir/chroot-install.log" 2>&1 ||
  { tail -n 30 "$build_dir/chroot-install.log" >&2; fail "apt-get install of the package"; }
rm -f "$root/tmp/$(basename "$deb")"
pass "the package installs with apt on a clean Debian 12 ($(grep -c '^Setting up' "$build_dir/chroot-install.log") packages)"

answer=$(in_root kerunamo --version) || fail "kerunamo --version exits with an error"
echo "$answer"
[ "$answer" = "kerunamo $version" ] || fail "kerunamo --version says \"$answer\", not \"kerunamo $version\""
in_root kerunamo --help >/dev/null || fail "kerunamo --help exits with an error"
pass "kerunamo --version and --help answer without a display"
lab=$(in_root kerunamo-lab profile --na 1e17 --nd 1e15) || fail "kerunamo-lab profile exits with an error"
[ "${lab%%$'\n'*}" = "# Vbi = 0.711858 V" ] || fail "kerunamo-lab profile begins \"${lab%%$'\n'*}\""
pass "kerunamo-lab solves a junction"

# The whole program, windows and all, on Qt's offscreen platform: still running after a few
# seconds means every library, plugin and font it loads at start-up is there.
status=0
in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp timeout 5 kerunamo \
  >"$build_dir/chroot-run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$build_dir/chroot-run.log" >&2; fail "kerunamo stopped (status $status) instead of running"; }
pass "kerunamo starts and keeps running"

phase "purging the package"
in_root dpkg-query -L kerunamo >"$build_dir/chroot-listed.txt"
in_root apt-get purge -y -qq kerunamo >"$build_dir/chroot-purge.log" 2>&1 ||
  { cat "$build_dir/chroot-purge.log" >&2; fail "apt-get purge"; }
left=()
while read -r path; do
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
    # A folder stays if it is not empty or another package owns it.
    [ -z "$(ls -A "$root$path")" ] && ! in_root dpkg-query -S "$path" </dev/null >/dev/null 2>&1 && left+=("$path/")
  else
    left+=("$path")
  fi
done <"$build_dir/chroot-listed.txt"
while read -r path; do
  left+=("${path#"$root"}")
done < <(find "$root" -path "$root/proc" -prune -o -iname '*kerunamo*' -print)
[ ${#left[@]} -eq 0 ] || fail "left behind after purge: ${left[*]}"
pass "purging removes every file of the package"

remove_root
trap - EXIT
phase "done"
echo "package: $passed passed, 0 failed"
