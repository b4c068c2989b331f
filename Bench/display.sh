# Sourced by the window benchmarks: `start_display NAME` keeps $DISPLAY when there is one, or else starts Xvfb
# on a free-looking display number, exports DISPLAY and leaves its process id in $xvfb_pid (the caller stops
# it). NAME prefixes the error when there is neither.
start_display() {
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
