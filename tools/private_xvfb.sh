# Sourced: start_private_xvfb WORKDIR [WIDTHxHEIGHT] starts an X server of
# its own, with one screen of that size (1280x800 when none is given), on a
# display number it picks itself (-displayfd), so runs side by side never
# collide; it sets xvfb_pid and exports DISPLAY. On failure it returns 1 with
# the reason in xvfb_error. The caller kills "$xvfb_pid" when done.
start_private_xvfb() {
  local work="$1" size="${2:-1280x800}"
  xvfb_error=""
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      xvfb_error="Xvfb did not start: $(cat "$work/xvfb.log")"
      return 1
    fi
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    xvfb_error="Xvfb did not report its display"
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# Sourced: private_xvfb_for_this_script PREFIX makes a temporary folder
# ($work, named after PREFIX) and starts an X server as above; both go when
# the calling script exits (its EXIT trap, end_private_xvfb; a script with
# more to stop first sets a trap of its own that ends with it). On failure
# it returns 1 with the reason in xvfb_error.
private_xvfb_for_this_script() {
  xvfb_pid=""
  work="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")" || {
    xvfb_error="cannot make a temporary folder"
    return 1
  }
  trap end_private_xvfb EXIT
  start_private_xvfb "$work"
}
end_private_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
