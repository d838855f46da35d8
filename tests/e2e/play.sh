#!/usr/bin/env bash
# Plays Тарпен0 the way a player does: a private X server with a window manager for frames and
# placement, and xdotool for the mouse and keyboard. Each run starts one scenario on a display of
# its own; the game is started afresh by the scenario.
#
#   play.sh EXECUTABLE SCENARIO
#
# A scenario is a function of one of the theme files beside this script (game.sh, places.sh,
# accessibility.sh, environment.sh, wayland.sh); scenarios.list names the cases that CTest runs.
# TARPEN_E2E_WM picks the window manager (openbox, the default, fluxbox, icewm, metacity or none,
# or sway, a Wayland desktop of the scenario's own)
# and TARPEN_E2E_SCALE the game's scale factor: a number for QT_SCALE_FACTOR (default 1), or dpi=N
# for the screen resolution the desktop announces through Xft.dpi. TARPEN_E2E_TIMEOUT (seconds,
# default 20) bounds every wait. With TARPEN_E2E_SCREENSHOT (the e2e_screenshot tool) and
# TARPEN_E2E_SCREENSHOTS (a folder) set, the games leave a screenshot of each window there.
# Exits 0 when the scenario passed, 77 when it could only be skipped, 1 when it failed.
set -euo pipefail
shopt -s inherit_errexit

if (($# != 2)); then
    echo "usage: $0 EXECUTABLE SCENARIO" >&2
    exit 2
fi
app=$(realpath -- "$1")
scenario=$2
[[ -x $app ]] || {
    echo "not an executable: $app" >&2
    exit 2
}
for tool in xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed: sudo apt-get install xdotool x11-utils (or scripts/install-packages --tests)" >&2
        exit 1
    }
done
e2e_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
timeout=${TARPEN_E2E_TIMEOUT:-20}
scale_setting=${TARPEN_E2E_SCALE:-1}
work=$(mktemp -d "${TMPDIR:-/tmp}/tarpen-e2e.XXXXXX")

source "$e2e_dir/lib.sh"
for theme in game places accessibility environment wayland; do
    source "$e2e_dir/$theme.sh"
done
declare -F "$scenario" >/dev/null || {
    echo "unknown scenario: $scenario" >&2
    exit 2
}

scenario_pid=
cleanup() {
    stop_process "$scenario_pid"
    desktop_stop
    rm -rf -- "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [[ ${TARPEN_E2E_WM:-} == sway ]]; then
    # A Wayland desktop, which the scenario starts (wayland.sh): no X server at all.
    unset DISPLAY
else
    DESKTOP_TIMEOUT=$timeout
    # Room for the largest window, frame included, at the scale played.
    DESKTOP_SCREEN="$(scaled 1024)x$(scaled 768)"
    desktop_start "$work" "${TARPEN_E2E_WM:-openbox}"
    announce_resolution
fi

# A subshell of its own, so that the game it started is stopped however it ends; in the
# background, so that a signal to this script is handled at once, not after it.
(
    trap stop_game EXIT
    "$scenario"
) &
scenario_pid=$!
status=0
wait "$scenario_pid" || status=$?
scenario_pid=
case $status in
0) echo "PASS $scenario" ;;
77) echo "SKIP $scenario" ;;
*) echo "FAIL $scenario" ;;
esac
exit "$status"
