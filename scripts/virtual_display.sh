#!/usr/bin/env bash
# Runs the program on a virtual X server, saves a screenshot of its window once the first
# figure is on screen, and closes it. Usage: virtual_display.sh PROGRAM SCREENSHOT.png
set -euo pipefail

program="$1"
screenshot="$2"

display_number=99
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
export DISPLAY=":${display_number}"

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done

QT_QPA_PLATFORM=xcb "$program" &
program_pid=$!

# The window is mapped before its first figure is drawn; give the figure a moment.
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vornalis$' | head -n 1)
# Without a window manager nothing maximises the window: fill the screen as one would.
xdotool windowmove "$window" 0 0 windowsize "$window" 1280 1024
sleep 1
import -window root "$screenshot"

kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=""
echo "Window $window, screenshot: $screenshot"
exit "$status"
