#!/usr/bin/env bash
# Runs a command on a private Xvfb display (and, with --wm, under openbox), so
# window tests meet a real X server: transparency, window flags, focus and
# stacking as a user's desktop has them. Each call gets its own display, of
# the size UNDER_X_SCREEN gives (WIDTHxHEIGHTxDEPTH; 1600x1200x24 without it).
# The command finds the server's and the manager's pids in UNDER_X_PIDS, to
# tell when the display has nothing left to do (tests/support/IdleTime.h).
# Nothing here waits for a set time: a loaded machine only makes it slower.
set -u
wm=0
if [ "${1:-}" = "--wm" ]; then wm=1; shift; fi
# Listing the cases needs no display.
for a in "$@"; do
  case "$a" in --gtest_list_tests) QT_QPA_PLATFORM=offscreen exec "$@" ;; esac
done
# The server picks a free display itself and writes its number once it
# listens; it closes the pipe unwritten when it cannot start.
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 9 -screen 0 "${UNDER_X_SCREEN:-1600x1200x24}" -nolisten tcp -noreset 9>"$fifo" >/dev/null 2>&1 &
xpid=$!
read -r num < "$fifo"
rm -f "$fifo"
if [ -z "${num:-}" ]; then
  echo "under-x: Xvfb did not start" >&2
  kill "$xpid" 2>/dev/null
  exit 1
fi
export DISPLAY=":$num" QT_QPA_PLATFORM=xcb UNDER_X_PIDS="$xpid"
unset WAYLAND_DISPLAY
wpid=""
if [ $wm -eq 1 ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wpid=$!
  UNDER_X_PIDS="$xpid $wpid"
  # The manager owns the screen once it has set its check window: from then
  # on a window that maps is its to manage and to focus.
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wpid" 2>/dev/null; then
      echo "under-x: openbox did not start" >&2
      kill "$xpid" 2>/dev/null
      exit 1
    fi
    sleep 0.05
  done
fi
"$@"
rc=$?
[ -n "$wpid" ] && kill "$wpid" 2>/dev/null
kill "$xpid" 2>/dev/null
wait 2>/dev/null
exit $rc
