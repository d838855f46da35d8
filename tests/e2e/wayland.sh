#!/usr/bin/env bash
# Plays Тарпен0 on a Wayland desktop: the game speaks Wayland to sway, headless, which floats
# every window as GNOME, KDE and weston do. The game shows its welcome window with its caption,
# a whole game is won by keyboard (wtype), and the game is closed through the compositor
# (swaymsg kill) again and again, each close ending it with exit status 0 within a second.
# sway refuses to run as root: run as root, the compositor and the game run as a user of their
# own.
#
#   wayland.sh EXECUTABLE
#
# TARPEN_E2E_TIMEOUT (seconds, default 20) bounds every other wait; TARPEN_E2E_CLOSES (default
# 20) is the number of closes.
set -euo pipefail
shopt -s inherit_errexit

if (($# != 1)); then
    echo "usage: $0 EXECUTABLE" >&2
    exit 2
fi
app=$(realpath -- "$1")
[[ -x $app ]] || {
    echo "not an executable: $app" >&2
    exit 2
}
for tool in sway swaymsg wtype jq setpriv; do
    command -v "$tool" >/dev/null || {
        # 77: CTest reports the case as skipped rather than failed.
        echo "SKIP: $tool is not installed (Debian: sway wtype jq util-linux)" >&2
        exit 77
    }
done
here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
timeout=${TARPEN_E2E_TIMEOUT:-20}
closes=${TARPEN_E2E_CLOSES:-20}
# A close ends the game within this many seconds.
close_bound=1

work=$(mktemp -d "${TMPDIR:-/tmp}/tarpen-wayland.XXXXXX")
sway_pid=
keyboard_pid=
app_pid=
app_log=$work/game.log

# A child that has exited but is not yet reaped still has a /proc entry: count it as gone.
running() { # PID
    local state=
    { read -r _ _ state _ <"/proc/$1/stat"; } 2>/dev/null || return 1
    [[ -n $state && $state != Z && $state != X ]]
}

stop_process() { # PID
    local pid=$1 deadline=$((SECONDS + 5))
    [[ -n $pid ]] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    while running "$pid" && ((SECONDS < deadline)); do sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Every window of the desktop, with its process.
describe_windows() {
    local listing
    listing=$(swaymsg -t get_tree |
        jq -r '[.. | objects | select(.pid?) | "\"\(.name)\" (pid \(.pid))"] | join(", ")')
    echo "${listing:-none}"
}

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $sway_pid ]] && running "$sway_pid" && [[ -n ${SWAYSOCK:-} ]]; then
        echo "  windows: $(describe_windows)" >&2
    fi
    if [[ -s $app_log ]]; then
        echo "  the game's output:" >&2
        sed 's/^/    /' "$app_log" >&2
    fi
    if [[ -s $work/sway.log ]]; then
        echo "  the end of sway's log:" >&2
        tail -n 20 "$work/sway.log" | sed 's/^/    /' >&2
    fi
    exit 1
}

cleanup() {
    stop_process "$app_pid"
    stop_process "$keyboard_pid"
    stop_process "$sway_pid"
    rm -rf -- "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- A user of the desktop's own ---------------------------------------------------------------

as_user=()
if [[ $(id -u) -eq 0 ]]; then
    # A user no account has, so that nothing of the machine's is in its way.
    uid=${TARPEN_E2E_UID:-62000}
    as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups --inh-caps=-all)
else
    uid=$(id -u)
fi
runtime=$work/runtime
home=$work/home
mkdir -p "$runtime" "$home"
chmod 700 "$runtime"
# The game runs from a copy that the user may read wherever the build tree is.
cp "$app" "$work/game"
cp "$here/../lsan.supp" "$work/lsan.supp"
chmod 755 "$work" "$work/game"
chmod 644 "$work/lsan.supp"
[[ $uid -eq $(id -u) ]] || chown "$uid:$uid" "$runtime" "$home"

# A command after this runs with the session's environment and nothing else; after the
# compositor has started, also as the desktop's user and on its display.
session=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime")

# --- The compositor ----------------------------------------------------------------------------

# Nothing but the compositor: no bar, no wallpaper, no X server, no message bar, one screen.
cat >"$work/sway.conf" <<'EOF'
swaynag_command -
xwayland disable
output HEADLESS-1 resolution 1024x768
for_window [title=".*"] floating enable
EOF
chmod 644 "$work/sway.conf"

# Headless, with no input device of the machine's and drawn on the processor.
"${session[@]}" "${as_user[@]}" env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
deadline=$((SECONDS + timeout))
until SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock") &&
    WAYLAND_DISPLAY=$(cd "$runtime" && compgen -G "wayland-*" | grep -v '\.lock$' | head -n 1) &&
    swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1; do
    running "$sway_pid" || fail "sway ended at its start"
    ((SECONDS < deadline)) || fail "sway did not take clients within ${timeout}s"
    sleep 0.1
done
export SWAYSOCK
session+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "${as_user[@]}")

# --- The keyboard ------------------------------------------------------------------------------
# The headless compositor has no keyboard of its own. One virtual keyboard is held for the whole
# run, so that the seat always has one: a seat that gains and loses its only keyboard with each
# wtype would make the game's keyboard come and go, and keys would get lost.
"${session[@]}" wtype -s $((timeout * 1000 * 100)) >"$work/keyboard.log" 2>&1 &
keyboard_pid=$!
deadline=$((SECONDS + timeout))
until swaymsg -t get_inputs | jq -e 'any(.[]; .type == "keyboard")' >/dev/null; do
    running "$keyboard_pid" || fail "wtype ended: $(cat "$work/keyboard.log")"
    ((SECONDS < deadline)) || fail "the virtual keyboard did not come within ${timeout}s"
    sleep 0.1
done

# --- The game ----------------------------------------------------------------------------------

welcome="Начало"
won="Поздравляем!!!"
lost="Конец..."
# The number of the right answer of each question, 1 to 4.
right_answers=(2 1 4 3 1 1 4 1 2 3)

# Sanitizers' options go with the game; their files are the copies in the work folder.
start_game() { # [ASAN_OPTIONS...]
    local asan=${ASAN_OPTIONS:-}
    (($#)) && asan=${asan:+$asan:}$1
    "${session[@]}" env QT_QPA_PLATFORM=wayland ${asan:+ASAN_OPTIONS=$asan} \
        ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
        LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0" "$work/game" \
        >"$app_log" 2>&1 &
    app_pid=$!
}

# The game's windows, as sway has them: lines "CAPTION|FOCUSED|TYPE".
game_windows() {
    swaymsg -t get_tree | jq -r --argjson pid "$app_pid" \
        '.. | objects | select(.pid? == $pid) | "\(.name)|\(.focused)|\(.type)"'
}

# Waits until CAPTION is the game's one window, floating and focused, so that keys go to it.
expect_only() { # CAPTION
    local deadline=$((SECONDS + timeout)) listing
    while true; do
        running "$app_pid" || fail "the game ended while \"$1\" was awaited"
        listing=$(game_windows)
        [[ $listing == "$1|true|floating_con" ]] && return
        ((SECONDS < deadline)) || fail "expected only \"$1\" on screen, floating and focused"
        sleep 0.1
    done
}

# Presses the answer with Tab to its button (Tab order is Command1 to Command4) and Return.
answer() { # QUESTION ANSWER
    local keys=() n
    for ((n = 1; n < $2; n++)); do keys+=(-k Tab); done
    expect_only "Вопрос№$1"
    "${session[@]}" wtype "${keys[@]}" -k Return
}

microseconds() {
    echo "${EPOCHREALTIME//[.,]/}"
}

# Closes the game's window through the compositor; the game must end with exit status 0 within
# BOUND seconds.
close_through_compositor() { # BOUND
    local started status=0
    swaymsg "[pid=$app_pid] kill" >/dev/null || fail "sway could not close the game's window"
    started=$(microseconds)
    while running "$app_pid"; do
        (($(microseconds) - started <= $1 * 1000000)) ||
            fail "the game still ran ${1}s after its window was closed"
        sleep 0.02
    done
    wait "$app_pid" || status=$?
    app_pid=
    ((status == 0)) || fail "the game ended with exit status $status, not 0"
}

# A whole game won by keyboard: Return on the welcome window's one button, Space on the second
# question's focused first button, Tab and Return elsewhere; the congratulations window leads
# back to the welcome window, which is then closed. The leak checker of a sanitizer build runs
# as that game ends, which may take longer than a second.
start_game
expect_only "$welcome"
"${session[@]}" wtype -k Return
for ((n = 1; n <= 10; n++)); do
    if ((n == 2)); then
        expect_only "Вопрос№2"
        "${session[@]}" wtype -k space
    else
        answer "$n" "${right_answers[n - 1]}"
    fi
done
expect_only "$won"
"${session[@]}" wtype -k Return
expect_only "$welcome"
close_through_compositor "$timeout"
echo "PASS a game won by keyboard, and closed"

# The closes, on the welcome window as it shows, on the first question with the welcome window
# hidden, and on the game-over window with two windows hidden; each within the bound, without
# the leak checker, whose time is not the game's.
for ((round = 1; round <= closes; round++)); do
    start_game detect_leaks=0
    expect_only "$welcome"
    if ((round % 3 != 1)); then
        "${session[@]}" wtype -k Return
        if ((round % 3 == 0)); then
            answer 1 1
            expect_only "$lost"
        else
            expect_only "Вопрос№1"
        fi
    fi
    close_through_compositor "$close_bound"
done
echo "PASS $closes closes through the compositor, each ending the game with exit status 0 within ${close_bound}s"
