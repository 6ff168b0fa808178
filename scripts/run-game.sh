#!/usr/bin/env bash
# Starts the game in a window, or explains how to run it headless when there is no display.
set -u
exe=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: run headless instead, e.g. $exe --headless --frames 600 --screenshot out.png (see --help)."
  exit 0
fi
exec "$exe" "$@"
