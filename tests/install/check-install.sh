#!/usr/bin/env bash
# Installs the build with `cmake --install` into a DESTDIR, once under each of
# two prefixes, and checks what a package ships: the program, its menu entry
# naming the installed program, its icon and the udev rule, each under the
# prefix and nothing outside it. Then starts the installed program, as the
# menu entry names it, until its main window is on the display.
# Usage: check-install.sh CMAKE BUILD-FOLDER SOURCE-FOLDER (on an X display)
set -u
cmake=$1 build=$2 source=$3
stage=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

shipped=(
  "bin/tq62edit"
  "share/applications/tq62edit.desktop"
  "share/icons/hicolor/scalable/apps/tq62edit.svg"
  "lib/udev/rules.d/60-tq62.rules"
)
for prefix in /usr /opt/tq62; do
  dest=$stage/dest${prefix//\//_}
  DESTDIR=$dest "$cmake" --install "$build" --prefix "$prefix" > "$stage/install.log" 2>&1 ||
    { cat "$stage/install.log"; fail "cmake --install --prefix $prefix"; }
  for f in "${shipped[@]}"; do
    [ -f "$dest$prefix/$f" ] || fail "$prefix/$f is not installed"
  done
  [ -x "$dest$prefix/bin/tq62edit" ] || fail "$prefix/bin/tq62edit is not executable"
  cmp -s "$source/tools/60-tq62.rules" "$dest$prefix/lib/udev/rules.d/60-tq62.rules" ||
    fail "the installed udev rule differs from tools/60-tq62.rules"
  cmp -s "$source/tools/desktop/tq62edit.svg" "$dest$prefix/share/icons/hicolor/scalable/apps/tq62edit.svg" ||
    fail "the installed icon differs from tools/desktop/tq62edit.svg"
  outside=$(find "$dest" -type f ! -path "$dest$prefix/*")
  [ -z "$outside" ] || fail "installed outside $prefix: $outside"
  desktop=$dest$prefix/share/applications/tq62edit.desktop
  exec_line=$(grep '^Exec=' "$desktop")
  [ "$exec_line" = "Exec=$prefix/bin/tq62edit" ] || fail "under $prefix the menu entry says $exec_line"
  grep -q '@' "$desktop" && fail "the menu entry keeps a placeholder: $(grep '@' "$desktop")"
  grep -qx 'Icon=tq62edit' "$desktop" || fail "the menu entry names no icon tq62edit"
done

# The program as the last menu entry names it (under /opt/tq62, away from the
# build), in a home of its own; the one device address it may try is loopback.
exe=$dest${exec_line#Exec=}
mkdir -p "$stage/home" "$stage/config" "$stage/data" "$stage/run"
chmod 700 "$stage/run"
HOME=$stage/home XDG_CONFIG_HOME=$stage/config XDG_DATA_HOME=$stage/data XDG_RUNTIME_DIR=$stage/run \
  "$exe" --connect 127.0.0.1:9 > "$stage/run.log" 2>&1 &
pid=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name "TQ-62 DSP" 2>/dev/null | head -1)
if [ -z "$win" ] || ! kill -0 "$pid" 2>/dev/null; then
  cat "$stage/run.log"
  fail "the installed program showed no main window"
fi
echo "installed under /usr and /opt/tq62; $exe shows window $win"
