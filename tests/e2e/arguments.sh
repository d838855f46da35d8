#!/usr/bin/env bash
# The game reads no command line: started with the toolkit's own options, or with any other
# argument, it shows the same welcome window, pixel for pixel, as started without them. Runs
# under a private X server without a window manager, so that nothing but the program places and
# draws the window.
#
#   arguments.sh EXECUTABLE SCREENSHOT_TOOL
#
# TARPEN_E2E_TIMEOUT (seconds, default 20) bounds every wait.
set -euo pipefail
shopt -s inherit_errexit

if (($# != 2)); then
    echo "usage: $0 EXECUTABLE SCREENSHOT_TOOL" >&2
    exit 2
fi
app=$(realpath -- "$1")
screenshot=$(realpath -- "$2")
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || {
        # 77: CTest reports the case as skipped rather than failed.
        echo "SKIP: $tool is not installed (Debian: xvfb xdotool x11-utils)" >&2
        exit 77
    }
done
timeout=${TARPEN_E2E_TIMEOUT:-20}
source "$(dirname -- "${BASH_SOURCE[0]}")/../../scripts/lib/virtual-desktop.sh"
DESKTOP_TIMEOUT=$timeout

# Each line is one start of the program; the first starts it without arguments.
argument_sets=(
    ""
    "-platform offscreen"
    "-style fusion"
    "-reverse"
    "--help"
    "-qwindowgeometry 10x10"
)

work=$(mktemp -d "${TMPDIR:-/tmp}/tarpen-arguments.XXXXXX")
app_pid=

cleanup() {
    stop_process "$app_pid"
    desktop_stop
    rm -rf -- "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

desktop_start "$work" none
# Nothing of the machine's own session may reach the program.
unset QT_QPA_PLATFORM QT_STYLE_OVERRIDE QT_SCALE_FACTOR

# Starts the program with the arguments of one set and leaves the screenshot of its welcome
# window's client area in OUT once two screenshots in a row agree, so that painting is over.
welcome_screenshot() { # ARGUMENTS OUT
    local -a arguments
    read -r -a arguments <<<"$1"
    local out=$2
    "$app" "${arguments[@]}" >"$work/app.log" 2>&1 &
    app_pid=$!

    local window= deadline=$((SECONDS + timeout))
    until [[ -n $window ]]; do
        if ((SECONDS >= deadline)) || ! kill -0 "$app_pid" 2>/dev/null; then
            echo "no visible window of the program within ${timeout}s, started with '$1':" >&2
            cat "$work/app.log" >&2
            return 1
        fi
        sleep 0.1
        window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1 || true)
    done

    local x y w h
    read -r x y w h < <(xwininfo -id "$window" | awk '
        /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
    # Painted means: two screenshots in a row agree, and they hold more than a blank window
    # (the cover picture alone makes the file tens of kilobytes; a blank one is about one).
    local previous=$work/previous.png
    "$screenshot" "$x" "$y" "$w" "$h" "$previous"
    while true; do
        sleep 0.3
        "$screenshot" "$x" "$y" "$w" "$h" "$out"
        if cmp -s "$out" "$previous" && (($(stat -c %s "$out") > 10000)); then
            break
        fi
        if ((SECONDS >= deadline)); then
            echo "the welcome window, started with '$1', a window of ${w}x$h at $x,$y, was not" \
                "painted within ${timeout}s" >&2
            return 1
        fi
        mv "$out" "$previous"
    done

    stop_process "$app_pid"
    app_pid=
    echo "started with '$1': a window of ${w}x$h at $x,$y"
}

welcome_screenshot "" "$work/plain.png"
failed=0
for index in "${!argument_sets[@]}"; do
    ((index > 0)) || continue
    set=${argument_sets[$index]}
    welcome_screenshot "$set" "$work/with-$index.png" || {
        failed=1
        # A program that never showed its window is still running.
        stop_process "$app_pid"
        app_pid=
        continue
    }
    if ! cmp -s "$work/plain.png" "$work/with-$index.png"; then
        echo "started with '$set', the welcome window differs from the one started without it" >&2
        failed=1
    fi
done
exit $failed
