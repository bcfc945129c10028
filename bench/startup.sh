#!/usr/bin/env bash
# Start-up and memory of the real program on an X server (Xvfb), each beside an empty Qt
# window in the same run: the time from process start to the main window on screen, less
# the two seconds of splash, and the resident memory after the typical road (pn defaults
# from the menu, 「熱平衡状態」, the bias button, 「電圧印加状態」, the menus opened).
# Medians over ROUNDS (9). Needs xvfb, xdotool; run after `bash scripts/build.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-9}
program=./build/kerunamo
empty=./build/empty_window
export DISPLAY=:77
Xvfb :77 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Milliseconds from start to the window named $2 mapped on screen (in $ms); leaves the
# process running (in $pid).
start() {
  local t0 t1
  t0=$(now)
  "$1" >/dev/null 2>&1 &
  pid=$!
  # Polled every 5 ms: xdotool's own --sync waits half a second between looks.
  until xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do sleep 0.005; done
  t1=$(now)
  ms=$(((t1 - t0) / 1000000))
}

rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

road() {
  local w
  w=$(xdotool search --onlyvisible --name '^ケルナモ$' | head -1)
  click() { xdotool mousemove --window "$w" "$1" "$(($2 + 18))" click 1; sleep 0.3; }
  xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
  xdotool key --window "$w" alt+m; sleep 0.3; xdotool key e; sleep 0.3; xdotool key 1; sleep 0.3
  click 576 268   # 熱平衡状態
  click 550 194   # bias
  click 704 268   # 電圧印加状態
  xdotool key --window "$w" alt+h; sleep 0.3; xdotool key Escape; sleep 0.3
  sleep 1
}

declare -a program_ms empty_ms program_kib empty_kib
for _ in $(seq "$rounds"); do
  start "$empty" empty; empty_ms+=("$ms")
  sleep 0.5; empty_kib+=("$(rss "$pid")"); kill "$pid"; wait "$pid" 2>/dev/null || true
  start "$program" ケルナモ; program_ms+=("$((ms - 2000))")
  road; program_kib+=("$(rss "$pid")"); kill "$pid"; wait "$pid" 2>/dev/null || true
done
printf 'start-up to the window    empty %5d ms   program beyond the splash %5d ms\n' \
  "$(printf '%s\n' "${empty_ms[@]}" | median)" "$(printf '%s\n' "${program_ms[@]}" | median)"
printf 'resident memory           empty %5d KiB  program after the road    %5d KiB\n' \
  "$(printf '%s\n' "${empty_kib[@]}" | median)" "$(printf '%s\n' "${program_kib[@]}" | median)"
