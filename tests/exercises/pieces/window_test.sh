#!/usr/bin/env bash
# QUZ4 in a real window on a virtual display: set-up 1 solved with drags injected by xdotool, the
# moved pieces seen in a screenshot of the window, and exit code 75 at the end.
set -euo pipefail
program=$1
pcxwrite=$2

source "$(dirname "$0")/../../support/window_test.sh"
under_xvfb "$0" "$@"

in_fresh_folder

# A picture of W x H pixels of one colour (a hex digit), with rectangles "x1 y1 x2 y2 colour".
picture() {
  local name=$1 width=$2 height=$3 colour=$4
  shift 4
  awk -v w="$width" -v h="$height" -v c="$colour" -v rects="$*" 'BEGIN {
    n = split(rects, r, " ")
    for (y = 0; y < h; y++) {
      line = ""
      for (x = 0; x < w; x++) {
        p = c
        for (i = 1; i + 4 <= n; i += 5)
          if (x >= r[i] && x <= r[i + 2] && y >= r[i + 1] && y <= r[i + 3]) p = r[i + 4]
        line = line p
      }
      print line
    }
  }' >"$name.txt"
  "$pcxwrite" "$name.txt" "$name.pcx" >/dev/null
}
# Set-up 1 on dark blue: its three pieces (94 x 66) in light blue at their start corners.
picture k1 640 350 1 "537 79 630 144 9 397 247 490 312 9 401 62 494 127 9"
picture pm 40 30 f
picture okey 40 30 a
picture nokey 40 30 c

start_in_window "$program"

built() { [[ "$(pixel 245 15)" == "#FFFFFF" && "$(pixel 100 200)" == "#0000AA" && "$(pixel 580 110)" == "#5555FF" ]]; }
# A piece dropped on the dark blue shows light blue XOR dark blue: dark grey.
moved() { [[ "$(pixel 320 190)" == "#555555" && "$(pixel 320 280)" == "#555555" && "$(pixel 580 110)" == "#AAAAAA" ]]; }

# Takes the piece under (x1, y1) with a left click and drops it at (x2, y2) with a right one.
drag() {
  xdotool mousemove --window "$window" $(at "$1" "$2")
  sleep 0.3
  xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 0.3
  xdotool mousemove --window "$window" $(at "$3" "$4")
  sleep 0.3
  xdotool mousedown 3; sleep 0.3; xdotool mouseup 3; sleep 0.3
}

until_shown built || fail "set-up 1 not shown: $(pixel 245 15) $(pixel 100 200) $(pixel 580 110)"
drag 537 79 280 160
drag 397 247 280 250
xdotool mousemove --window "$window" $(at 100 200)
until_shown moved || fail "pieces not moved: $(pixel 320 190) $(pixel 320 280) $(pixel 580 110)"

# Both buttons: the check, the success picture and the end.
xdotool mousedown 3; sleep 0.1; xdotool mousedown 1
finish_with 75
xdotool mouseup 1 mouseup 3 2>/dev/null || true
echo "window test passed"
