# Sourced by the window benchmarks: uses $DISPLAY, or starts Xvfb on a free-looking display and sets
# xvfb_pid (the caller kills it on exit). $1 names the calling script in messages.
use_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    if ! command -v Xvfb >/dev/null; then
        echo "$1: no display and no Xvfb; install xvfb or run under X" >&2
        exit 1
    fi
    local display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
}
