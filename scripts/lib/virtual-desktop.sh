# A private X server with a window manager, for the end-to-end tests and the benchmarks. Source
# it, then call desktop_start; desktop_stop (or the caller's EXIT trap) ends both.
#
#   desktop_start WORK [WINDOW_MANAGER]   openbox (the default), fluxbox, icewm, metacity or none
#
# WORK is a folder of the caller's own; the server's and the window manager's logs, settings and
# the session's runtime folder go there. Exports DISPLAY and a clean session: no Wayland, no
# session manager, no session bus and no accessibility bus of the machine that runs the tests.
# DESKTOP_SCREEN sets the screen's size (default 1024x768). Every wait is bounded by
# DESKTOP_TIMEOUT seconds (default 20); a failure to start says why and
# exits 1.

desktop_lib=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
desktop_xvfb_pid=
desktop_wm_pid=

# A child that has exited but is not yet reaped still has a /proc entry: count it as gone.
running() { # PID
    local state
    state=$(sed -n 's/^.*) \([A-Za-z]\).*$/\1/p' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z && $state != X ]]
}

stop_process() { # PID
    local pid=$1
    [[ -n $pid ]] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    local deadline=$((SECONDS + 5))
    while running "$pid" && ((SECONDS < deadline)); do sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

desktop_fail() { # MESSAGE LOG
    echo "$1" >&2
    [[ -s $2 ]] && sed 's/^/  /' "$2" >&2
    exit 1
}

desktop_start() { # WORK [WINDOW_MANAGER]
    local work=$1 wm=${2:-openbox} timeout=${DESKTOP_TIMEOUT:-20}
    command -v Xvfb >/dev/null || desktop_fail "Xvfb is not installed (Debian: xvfb)"
    command -v xprop >/dev/null || desktop_fail "xprop is not installed (Debian: x11-utils)"
    # -displayfd: the server takes a free display number and tells it once it accepts clients.
    # Servers that start at the same moment can both settle on one number; so one start at a
    # time, among the desktops of this machine's runs.
    local lock
    exec {lock}>"${TMPDIR:-/tmp}/tarpen-virtual-desktop.lock"
    flock -w "$timeout" "$lock" || desktop_fail "another virtual desktop held the start-up lock for ${timeout}s"
    # -noreset: a server that resets as its last client leaves refuses the next one for a moment.
    Xvfb -displayfd 3 -screen 0 "${DESKTOP_SCREEN:-1024x768}x24" -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 {lock}>&- &
    desktop_xvfb_pid=$!
    local deadline=$((SECONDS + timeout))
    until [[ -s $work/display ]]; do
        running "$desktop_xvfb_pid" && ((SECONDS < deadline)) ||
            desktop_fail "Xvfb did not start within ${timeout}s:" "$work/xvfb.log"
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    until xprop -root >/dev/null 2>&1; do
        running "$desktop_xvfb_pid" && ((SECONDS < deadline)) ||
            desktop_fail "Xvfb on $DISPLAY takes no client:" "$work/xvfb.log"
        sleep 0.1
    done
    exec {lock}>&-
    unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    export QT_QPA_PLATFORM=xcb
    # A runtime folder of the session's own, as a desktop login makes one; it holds no bus.
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"

    # The window manager's own settings live in the work folder, never in the caller's home.
    local home=$work/wm-home
    mkdir -p "$home"
    case $wm in
    none) return 0 ;;
    openbox)
        HOME=$home XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config \
            openbox --sm-disable --config-file "$desktop_lib/openbox-rc.xml" \
            >"$work/wm.log" 2>&1 &
        ;;
    fluxbox | icewm)
        HOME=$home "$wm" >"$work/wm.log" 2>&1 &
        ;;
    metacity)
        # Its settings come from GSettings: kept in memory, so that it needs no session bus and
        # writes nothing. Without a compositor it draws straight to the screen.
        mkdir -p "$home/config" "$home/cache" "$home/data"
        HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
            XDG_DATA_HOME=$home/data GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
            metacity --sm-disable --compositor=none >"$work/wm.log" 2>&1 &
        ;;
    *) desktop_fail "unknown window manager: $wm (openbox, fluxbox, icewm, metacity or none)" ;;
    esac
    desktop_wm_pid=$!
    deadline=$((SECONDS + timeout))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        running "$desktop_wm_pid" && ((SECONDS < deadline)) ||
            desktop_fail "$wm did not start within ${timeout}s:" "$work/wm.log"
        sleep 0.1
    done
}

desktop_stop() {
    stop_process "$desktop_wm_pid"
    desktop_wm_pid=
    stop_process "$desktop_xvfb_pid"
    desktop_xvfb_pid=
}

# Ends the window manager alone; the server goes on.
desktop_stop_window_manager() {
    stop_process "$desktop_wm_pid"
    desktop_wm_pid=
}
