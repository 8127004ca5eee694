#!/usr/bin/env bash
# tavolin in a real window on a virtual display: a two-frame film walked with keys injected by
# xdotool, the window's picture showing each frame's background, and the show ended with '-'.
set -euo pipefail
program=$1
frameasm=$2

if [[ -z "${TAVOLIN_UNDER_XVFB:-}" ]]; then
  export TAVOLIN_UNDER_XVFB=1
  exec xvfb-run -a -s '-screen 0 1400x800x24 -nolisten tcp' "$0" "$@"
fi

work=$(mktemp -d)
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
echo "background 1" >a.txt
echo "background 2" >b.txt
"$frameasm" a.txt A.FRM
"$frameasm" b.txt B.FRM
"$frameasm" --film film.glb A.FRM B.FRM

TAVOLIN_DISPLAY=window SDL_AUDIODRIVER=dummy "$program" film >out.txt 2>err.txt &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name Tavolin | head -n 1)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"

fail() { echo "window test: $*"; cat err.txt; exit 1; }
# The colour in the middle of the frame window.
middle() {
  import -window "$window" shot.png
  /usr/bin/convert shot.png -filter point -resize '640x350!' -depth 8 txt:- | grep -m1 '^320,175:' | grep -o '#[0-9A-F]\{6\}'
}
sleep 1
[[ "$(middle)" == "#0000AA" ]] || fail "the first frame is $(middle), not blue"
xdotool key --window "$window" Next
sleep 1
[[ "$(middle)" == "#00AA00" ]] || fail "the second frame is $(middle), not green"
xdotool key --window "$window" minus
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 0 ]] || fail "exit code $status"
grep -q "Belmarix Tavolin v1.30" out.txt || fail "no banner"
echo "window test passed"
