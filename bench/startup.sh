#!/usr/bin/env bash
# Start-up and memory of the real program on an X server (Xvfb), each beside an empty Qt
# window in the same run: the time from process start to the main window on screen, less
# the two seconds of splash, and the resident memory after the typical road (pn defaults
# from the menu, 「熱平衡状態」, the bias button, 「電圧印加状態」, the menus opened).
# Medians over ROUNDS (9). No window manager runs, so that the programs' windows are the
# root's children, as first_frame expects. Installs what it needs and builds first.
# SHOT=file.png keeps a picture of the screen where the road ends (ImageMagick's import),
# to see that the road really happened.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh bench
bash scripts/build.sh
rounds=${ROUNDS:-9}
program=./build/kerunamo
empty=./build/empty_window
export DISPLAY=:77
# The road's keys and the title waited for are the Japanese window's.
export LANG=ja_JP.UTF-8
Xvfb :77 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Starts $1 and sets $ms to the milliseconds from process start to the first frame of its
# window titled $2, watched through the X server's damage reports; leaves the process
# running (its id in $pid).
start() {
  local result
  result=$(./build/first_frame "$2" "$1" 2>/dev/null)
  pid=${result%% *}
  ms=${result#* }
}

rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

road() {
  local w
  # Matched by comparing names: xdotool's pattern does not match the Japanese title where the
  # machine has no Japanese locale installed.
  w=""
  for c in $(xdotool search --onlyvisible --name .); do
    if [ "$(xdotool getwindowname "$c")" = ケルナモ ]; then w=$c; fi
  done
  # Without a window manager nobody activates the window: it is given the keyboard focus
  # by hand, or it would take no keys.
  click() { xdotool mousemove --window "$w" "$1" "$(($2 + 18))" click 1; sleep 0.3; }
  key() { xdotool key "$1"; sleep 0.3; }
  xdotool windowfocus "$w"; sleep 0.3
  key alt+m; key e; key 1   # デフォルトパラメータ → ｐｎ接合ダイオードの解析用
  click 576 268             # 熱平衡状態
  click 550 194             # the bias button
  click 704 268             # 電圧印加状態
  key alt+h; key Escape     # the help menu opened and closed
  sleep 1
  if [ -n "${SHOT:-}" ]; then import -window root "$SHOT"; fi
}

declare -a program_ms empty_ms program_kib empty_kib
for _ in $(seq "$rounds"); do
  start "$empty" empty; empty_ms+=("$ms")
  sleep 0.5; empty_kib+=("$(rss "$pid")"); kill "$pid"; wait "$pid" 2>/dev/null || true
  start "$program" ケルナモ; program_ms+=("$(awk -v m="$ms" 'BEGIN {printf "%.1f", m - 2000}')")
  road; program_kib+=("$(rss "$pid")"); kill "$pid"; wait "$pid" 2>/dev/null || true
done
printf 'start-up to the first frame  empty %6.1f ms   program beyond the splash %6.1f ms\n' \
  "$(printf '%s\n' "${empty_ms[@]}" | median)" "$(printf '%s\n' "${program_ms[@]}" | median)"
printf 'resident memory              empty %6d KiB  program after the road    %6d KiB\n' \
  "$(printf '%s\n' "${empty_kib[@]}" | median)" "$(printf '%s\n' "${program_kib[@]}" | median)"
