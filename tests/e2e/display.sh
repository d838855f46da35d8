# Shell functions for a private X server, to be sourced by the scripts that run the real program.

# start_xvfb WORK TIMEOUT: starts Xvfb with a free display number, waiting at most TIMEOUT
# seconds until it accepts clients; sets xvfb_pid and exports DISPLAY. Its log is WORK/xvfb.log.
start_xvfb() {
    local work=$1 timeout=$2
    # -displayfd lets the server take a free display number and tells it once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + timeout))
    until [[ -s $work/display ]]; do
        if ((SECONDS >= deadline)) || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "Xvfb did not start within ${timeout}s:" >&2
            cat "$work/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
}
