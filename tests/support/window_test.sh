# The common part of the window tests, sourced by each: a virtual display, the program in its
# window, what the window shows, and the program's end.
#   under_xvfb "$0" "$@"        run the test again under its own virtual display (first line)
#   in_fresh_folder             work in a new folder, removed at the end with the program
#   start_in_window PROGRAM...  start it in a window (work folder: the current one), wait for
#                               the window, focus it; sets pid, window, WIDTH, HEIGHT
#   at X Y                      window coordinates of a screen pixel (640 x 350 stretched)
#   grab; pixel X Y             the window's picture now; the colour of a screen pixel in it
#   until_shown CHECK...        grabs until CHECK holds (30 s at most)
#   finish_with CODE            waits for the program's end and checks its exit code
#   fail WHY                    ends the test with the program's standard error
#   child_film FRAMEASM CHILD   film.glb in the current folder: a blue frame whose run-and-branch
#                               object (41 x 41 pixels from (300, 150)) runs the test child
#                               (EXEC_CHILD 75 report), and OK.FRM, green, for its exit code 75

under_xvfb() {
  if [[ -z "${TAVOLIN_UNDER_XVFB:-}" ]]; then
    export TAVOLIN_UNDER_XVFB=1
    exec xvfb-run -a -s '-screen 0 1400x800x24 -nolisten tcp' "$@"
  fi
}

pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null' EXIT

in_fresh_folder() {
  work=$(mktemp -d)
  trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
  cd "$work"
}

start_in_window() {
  TAVOLIN_DISPLAY=window SDL_AUDIODRIVER=dummy "$@" >out.txt 2>err.txt &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name Tavolin | head -n 1)
  [[ -n "$window" ]] || fail "no window"
  xdotool windowfocus --sync "$window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

at() { echo $(( $1 * WIDTH / 640 )) $(( $2 * HEIGHT / 350 )); }

grab() {
  import -window "$window" shot.png
  /usr/bin/convert shot.png -filter point -resize '640x350!' -depth 8 txt:screen.txt
}

pixel() { grep -m1 "^$1,$2:" screen.txt | grep -o '#[0-9A-F]\{6\}'; }

fail() {
  echo "window test: $*"
  cat err.txt 2>/dev/null
  exit 1
}

until_shown() {
  for _ in $(seq 60); do
    grab
    if "$@"; then return 0; fi
    sleep 0.5
  done
  return 1
}

finish_with() {
  local status=0
  timeout 30 tail --pid="$pid" -f /dev/null || true
  wait "$pid" || status=$?
  pid=
  [[ $status -eq $1 ]] || fail "exit code $status, expected $1"
}

child_film() {
  ln "$2" exec_child 2>/dev/null || cp "$2" exec_child
  printf '%s\n' 'background 1' 'run-branch 1.0 300 150 40 "EXEC_CHILD 75 report" 75 "OK.FRM"' >a.txt
  echo "background 2" >ok.txt
  "$1" a.txt A.FRM
  "$1" ok.txt OK.FRM
  "$1" --film film.glb A.FRM
}
