# Helpers of the front-end scripts (window, terminal, sixel), sourced after
# e2e_lib.sh: waiting for a condition with a bound, checks that count
# failures, and a virtual X server of the script's own.

# Scripts may define these: `gave_up` says whether to stop waiting at once
# (the program ended, say); `show_state` shows what was seen when a wait fails.
gave_up() { return 1; }
show_state() { :; }

# now_ms: milliseconds on bash's own clock. seconds_ms SECONDS: SECONDS
# ("2", "0.5") in milliseconds. A budget of a second or two is measured with
# these: whole seconds would make it anything from 0 to 1 s longer or shorter.
now_ms() {
  local time=${EPOCHREALTIME//[!0-9]/}
  echo $((10#$time / 1000))
}
seconds_ms() {
  local whole=${1%%.*} fraction=""
  [[ $1 == *.* ]] && fraction=${1#*.}
  fraction="${fraction}000"
  echo $((10#${whole:-0} * 1000 + 10#${fraction:0:3}))
}

# wait_for WHAT SECONDS COMMAND...: runs the command until it succeeds, at
# most SECONDS long (a fraction allowed).
wait_for() {
  local what=$1 limit started deadline
  limit=$(seconds_ms "$2")
  shift 2
  started=$(now_ms)
  deadline=$((started + limit))
  until "$@" >"$work/last_check" 2>&1; do
    if gave_up "$@" || [ "$(now_ms)" -ge "$deadline" ]; then
      echo "FAIL: $what (waited $(($(now_ms) - started)) ms)"
      cat "$work/last_check"
      show_state
      return 1
    fi
    sleep 0.1
  done
}

# check NAME COMMAND...: one line of the report for the program under test.
check() {
  local name=$1
  shift
  if "$@"; then
    echo "ok: $(basename "$program"): $name"
  else
    echo "FAIL: $(basename "$program"): $name"
    failures=$((failures + 1))
  fi
}

# stop_by_id PID...: ends each process the script started (a terminal, an X
# client or server, tmux), by its id: TERM, then KILL after 5 s; waits for
# nothing else, so that a process left over can never hold the script up.
process_alive() { [ -e "/proc/$1" ] && ! grep -qE '^[0-9]+ \(.*\) Z' "/proc/$1/stat" 2>/dev/null; }
stop_by_id() {
  local pid tries
  for pid in "$@"; do
    [ -n "$pid" ] || continue
    if process_alive "$pid"; then
      kill "$pid" 2>/dev/null
      for ((tries = 0; tries < 50; tries++)); do
        process_alive "$pid" || break
        sleep 0.1
      done
      process_alive "$pid" && kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null  # a child of the script is reaped; any other returns at once
  done
}

# start_x_server: Xvfb on a display it picks itself, DISPLAY set to it, of
# x_screen_size pixels (1600x1200 unless the script sets it).
# stop_x_server ends it; the script's exit trap calls that.
xvfb_pid=""
start_x_server() {
  command -v Xvfb >/dev/null || skip "Xvfb is not installed"
  command -v xdotool >/dev/null || skip "xdotool is not installed"
  Xvfb -displayfd 3 -screen 0 "${x_screen_size:-1600x1200}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for "the virtual X server" 60 test -s "$work/display" || { cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  wait_for "the virtual X server's display" 60 xdotool getdisplaygeometry || exit 1
}
stop_x_server() {
  stop_by_id "$xvfb_pid"
  xvfb_pid=""
}

checker=$(python_with "PIL, numpy")

# use_screenshots PID_VARIABLE: for a script that reads the screen from
# screenshots under Xvfb. Skips (77) without ImageMagick's import or Python
# with PIL and numpy; on every way out stops the process whose id the named
# variable holds (when it holds one), those in `also_stop` (other X clients
# the script started) and the X server, and removes the scratch folder.
also_stop=()
use_screenshots() {
  command -v import >/dev/null || skip "ImageMagick's import is not installed"
  [ -n "$checker" ] || skip "no Python with PIL and numpy"
  screenshot_pid_variable=$1
  printf -v "$1" '%s' ""
  trap stop_screenshot_run EXIT
  trap 'exit 1' INT TERM HUP
}
stop_screenshot_run() {
  stop_by_id "${!screenshot_pid_variable}" "${also_stop[@]}"
  stop_x_server
  rm -rf "$work"
}

# use_private_tmux NAME: a tmux server of the script's own (`tm` runs tmux on
# it), stopped by its id with the scratch folder on every way out.
tm() { tmux -L "$tmux_socket" -f /dev/null "$@"; }
use_private_tmux() {
  command -v tmux >/dev/null || skip "tmux is not installed"
  tmux_socket="tarvex-$1-$$"
  trap stop_private_tmux EXIT
  trap 'exit 1' INT TERM HUP
}
stop_private_tmux() {
  local server
  server=$(timeout 10 tmux -L "$tmux_socket" display -p '#{pid}' 2>/dev/null)
  timeout 10 tmux -L "$tmux_socket" kill-server 2>/dev/null
  stop_by_id "$server"
  rm -rf "$work"
}
