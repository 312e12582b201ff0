# Helpers of the front-end scripts (window, terminal, sixel), sourced after
# e2e_lib.sh: waiting for a condition with a bound, checks that count
# failures, and a virtual X server of the script's own.

# Scripts may define these: `gave_up` says whether to stop waiting at once
# (the program ended, say); `show_state` shows what was seen when a wait fails.
gave_up() { return 1; }
show_state() { :; }

# wait_for WHAT SECONDS COMMAND...: runs the command until it succeeds, at
# most SECONDS long.
wait_for() {
  local what=$1 limit=$2
  shift 2
  local deadline=$((SECONDS + limit))
  until "$@" >"$work/last_check" 2>&1; do
    if gave_up "$@" || [ "$SECONDS" -ge "$deadline" ]; then
      echo "FAIL: $what (waited $((SECONDS + limit - deadline))s)"
      cat "$work/last_check"
      show_state
      return 1
    fi
    sleep 0.2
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

# start_x_server: Xvfb on a display it picks itself, DISPLAY set to it.
# stop_x_server ends it; the script's exit trap calls that.
xvfb_pid=""
start_x_server() {
  command -v Xvfb >/dev/null || skip "Xvfb is not installed"
  command -v xdotool >/dev/null || skip "xdotool is not installed"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for "the virtual X server" 60 test -s "$work/display" || { cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  wait_for "the virtual X server's display" 60 xdotool getdisplaygeometry || exit 1
}
stop_x_server() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

checker=$(python_with "PIL, numpy")
