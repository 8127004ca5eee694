#!/usr/bin/env bash
# The machine check program in a real window on a virtual display: a key and a click injected
# with xdotool reach it, and a screenshot of the real window shows what it drew.
set -euo pipefail
program=$1

if [[ -z "${TAVOLIN_UNDER_XVFB:-}" ]]; then
  export TAVOLIN_UNDER_XVFB=1
  exec xvfb-run -a -s '-screen 0 1400x800x24 -nolisten tcp' "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
TAVOLIN_DISPLAY=window SDL_AUDIODRIVER=dummy "$program" >out.txt 2>err.txt &
pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name Tavolin | head -n 1)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The window shows the 640x350 screen stretched over its whole area.
at() { echo $(( $1 * WIDTH / 640 )) $(( $2 * HEIGHT / 350 )); }
grab() {
  import -window "$window" shot.png
  /usr/bin/convert shot.png -filter point -resize '640x350!' -depth 8 txt:screen.txt
}
pixel() { grep -m1 "^$1,$2:" screen.txt | grep -o '#[0-9A-F]\{6\}'; }
echoed() { awk -F'[,:]' '$1>=16 && $1<24 && $2>=112 && $2<126' screen.txt | grep -c '#FFFFFF' || true; }
fail() { echo "window test: $*"; cat err.txt; exit 1; }
# Waits until the window shows what a check asks for; the program draws at its own pace.
until_shown() {
  for _ in $(seq 60); do
    grab
    if "$@"; then return 0; fi
    sleep 0.5
  done
  return 1
}
bars_shown() { [[ "$(pixel 20 25)" == "#000000" && "$(pixel 60 25)" == "#0000AA" && "$(pixel 620 25)" == "#FFFFFF" ]]; }
mark_shown() { [[ "$(pixel 321 201)" == "#FF5555" ]]; }
key_shown() { (( $(echoed) > 5 )); }

until_shown bars_shown || fail "colour bars are $(pixel 20 25) $(pixel 60 25) $(pixel 620 25)"
xdotool key --window "$window" x
until_shown key_shown || fail "the key typed into the window was not echoed"
xdotool mousemove --window "$window" $(at 321 201) click 1
until_shown mark_shown || fail "no mark where the click was: $(pixel 321 201)"

xdotool key --window "$window" Escape
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 1 ]] || fail "exit code $status, expected 1 (one key before Esc)"
echo "window test passed"
