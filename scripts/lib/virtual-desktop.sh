# A private X server with a window manager, for the end-to-end tests and the benchmarks. Source
# it, then call desktop_start; desktop_stop (or the caller's EXIT trap) ends both.
#
#   desktop_start WORK [WINDOW_MANAGER]   openbox (the default), fluxbox, icewm, metacity or none
#
# WORK is a folder of the caller's own; the server's and the window manager's logs, settings and
# the session's runtime folder go there. Exports DISPLAY and a clean session: no Wayland, no
# session manager, no session bus and no accessibility bus of the machine that runs the tests.
# DESKTOP_SCREEN sets the screen's size (default 1024x768). Every wait is bounded by
# DESKTOP_TIMEOUT seconds (default 20); a failure to start says why and exits 1.

desktop_lib=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
desktop_xvfb_pid=
desktop_wm_pid=

# Runs COMMAND every tenth of a second until it succeeds; fails once SECONDS have passed without.
wait_until() { # SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# A child that has exited but is not yet reaped still has a /proc entry: count it as gone.
running() { # PID
    local state
    state=$(sed -n 's/^.*) \([A-Za-z]\).*$/\1/p' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z && $state != X ]]
}

stopped() { # PID
    ! running "$1"
}

stop_process() { # PID
    local pid=$1
    [[ -n $pid ]] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    wait_until 5 stopped "$pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

desktop_fail() { # MESSAGE [LOG]
    echo "$1" >&2
    [[ -s ${2:-} ]] && sed 's/^/  /' "$2" >&2
    exit 1
}

desktop_start() { # WORK [WINDOW_MANAGER]
    local work=$1 wm=${2:-openbox} timeout=${DESKTOP_TIMEOUT:-20}
    command -v Xvfb >/dev/null || desktop_fail "Xvfb is not installed: sudo apt-get install xvfb"
    command -v xprop >/dev/null || desktop_fail "xprop is not installed: sudo apt-get install x11-utils"
    local wm_program=
    case $wm in
    none) ;;
    # Each comes in the Debian package of its own name.
    openbox | fluxbox | icewm | metacity)
        wm_program=$(command -v "$wm") ||
            desktop_fail "$wm is not installed: sudo apt-get install $wm (or scripts/install-packages --tests)"
        ;;
    *) desktop_fail "unknown window manager: $wm (openbox, fluxbox, icewm, metacity or none)" ;;
    esac

    # -displayfd: the server takes a free display number and tells it once it accepts clients.
    # Servers that start at the same moment can both settle on one number; so one start at a
    # time, among the desktops of this machine's runs. Many may be waiting on a busy machine: the
    # lock is waited for longer than a start.
    local lock
    exec {lock}>"${TMPDIR:-/tmp}/tarpen-virtual-desktop.lock"
    flock -w $((5 * timeout)) "$lock" ||
        desktop_fail "other virtual desktops held the start-up lock for $((5 * timeout))s"
    # -noreset: a server that resets as its last client leaves refuses the next one for a moment.
    Xvfb -displayfd 3 -screen 0 "${DESKTOP_SCREEN:-1024x768}x24" -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 {lock}>&- &
    desktop_xvfb_pid=$!
    display_told() {
        running "$desktop_xvfb_pid" || desktop_fail "Xvfb ended as it started:" "$work/xvfb.log"
        [[ -s $work/display ]]
    }
    wait_until "$timeout" display_told || desktop_fail "Xvfb took no display within ${timeout}s:" "$work/xvfb.log"
    exec {lock}>&-
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    takes_clients() {
        running "$desktop_xvfb_pid" || desktop_fail "Xvfb on $DISPLAY ended:" "$work/xvfb.log"
        xprop -root >/dev/null 2>&1
    }
    wait_until "$timeout" takes_clients || desktop_fail "Xvfb on $DISPLAY took no client within ${timeout}s:" "$work/xvfb.log"
    unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    export QT_QPA_PLATFORM=xcb
    # A runtime folder of the session's own, as a desktop login makes one; it holds no bus.
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    [[ -n $wm_program ]] || return 0

    # The window manager starts from settings of the test's own, in a home of its own, and finds
    # no program to run: nothing else installed on the machine can open a window over the game
    # (fluxbox's wallpaper setter, openbox's call to KDE's splash screen).
    local home=$work/wm-home
    mkdir -p "$home/config" "$home/cache" "$home/data" "$work/wm-bin"
    local -a hermetic=(HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
        XDG_DATA_HOME="$home/data" PATH="$work/wm-bin")
    case $wm in
    openbox)
        env "${hermetic[@]}" "$wm_program" --sm-disable --config-file "$desktop_lib/openbox-rc.xml" \
            >"$work/wm.log" 2>&1 &
        ;;
    fluxbox)
        cp -r "$desktop_lib/fluxbox" "$home/.fluxbox"
        env "${hermetic[@]}" "$wm_program" -rc "$home/.fluxbox/init" >"$work/wm.log" 2>&1 &
        ;;
    icewm)
        mkdir -p "$home/icewm"
        env "${hermetic[@]}" ICEWM_PRIVCFG="$home/icewm" \
            "$wm_program" --config="$desktop_lib/icewm-preferences" >"$work/wm.log" 2>&1 &
        ;;
    metacity)
        # Its settings come from GSettings: kept in memory, so that it needs no session bus and
        # writes nothing. Without a compositor it draws straight to the screen.
        env "${hermetic[@]}" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
            "$wm_program" --sm-disable --compositor=none >"$work/wm.log" 2>&1 &
        ;;
    esac
    desktop_wm_pid=$!
    wm_ready() {
        running "$desktop_wm_pid" || desktop_fail "$wm ended as it started:" "$work/wm.log"
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    wait_until "$timeout" wm_ready || desktop_fail "$wm did not start within ${timeout}s:" "$work/wm.log"
}

desktop_stop() {
    desktop_stop_window_manager
    stop_process "$desktop_xvfb_pid"
    desktop_xvfb_pid=
}

# Ends the window manager alone; the server goes on.
desktop_stop_window_manager() {
    stop_process "$desktop_wm_pid"
    desktop_wm_pid=
}
