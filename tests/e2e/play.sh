#!/usr/bin/env bash
# Plays Тарпен0 the way a player does: a private X server, openbox for frames and placement, and
# xdotool for the mouse and keyboard. After every step it checks which of the game's windows is on
# screen. Each scenario starts the program afresh.
#
#   play.sh EXECUTABLE [SCENARIO...]      no SCENARIO: all of them
#
# TARPEN_E2E_TIMEOUT (seconds, default 20) bounds every wait. With TARPEN_E2E_SCREENSHOT (the
# e2e_screenshot tool) and TARPEN_E2E_SCREENSHOTS (a folder) set, the games leave a screenshot of
# each window there.
set -euo pipefail
shopt -s inherit_errexit

if (($# < 1)); then
    echo "usage: $0 EXECUTABLE [SCENARIO...]" >&2
    exit 2
fi
app=$(realpath -- "$1")
shift
[[ -x $app ]] || {
    echo "not an executable: $app" >&2
    exit 2
}
for tool in Xvfb openbox xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || {
        # 77: CTest reports the case as skipped rather than failed.
        echo "SKIP: $tool is not installed (Debian: xvfb openbox xdotool x11-utils)" >&2
        exit 77
    }
done
here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
timeout=${TARPEN_E2E_TIMEOUT:-20}

all_scenarios=(lost_game won_game place_kept close_on_welcome close_on_game_over quiet_game
    screen_reader_press descriptors_closed descriptors_full descriptors_broken_pipe threads_refused
    scale_factor_unusable scale_factor_unshowable)

# --- The windows, as the player sees them ------------------------------------------------------
# Rectangles are x,y,w,h in client pixels.

welcome="Начало"
start_button=296,392,89,33
won="Поздравляем!!!"
won_restart=248,336,105,33
lost="Конец..."
lost_restart=192,344,113,25

# caption|Command1|Command2|Command3|Command4|number of the right answer
questions=(
    "Вопрос№1|32,240,105,41|184,240,105,41|32,304,105,41|184,304,105,41|2"
    "Вопрос№2|8,192,105,41|144,192,105,41|8,248,105,41|144,248,105,41|1"
    "Вопрос№3|24,304,97,49|176,304,97,49|24,368,97,49|176,368,97,49|4"
    "Вопрос№4|8,96,105,41|136,96,97,41|8,160,105,41|136,160,97,41|3"
    "Вопрос№5|24,168,97,41|152,168,105,41|24,224,97,41|152,224,105,41|1"
    "Вопрос№6|24,288,121,41|160,288,105,41|24,352,121,41|160,352,105,41|1"
    "Вопрос№7|40,272,105,41|168,272,105,41|40,344,105,41|168,344,105,41|4"
    "Вопрос№8|40,176,105,41|160,176,105,41|40,248,105,41|160,248,105,41|1"
    "Вопрос№9|40,200,113,41|168,200,113,41|40,280,113,41|168,280,113,41|2"
    "Вопрос№10|8,200,137,41|168,200,129,41|8,280,137,41|168,280,129,41|3"
)

question_caption() { # NUMBER
    local caption rest
    IFS='|' read -r caption rest <<<"${questions[$1 - 1]}"
    echo "$caption"
}

question_button() { # NUMBER BUTTON
    local fields
    IFS='|' read -r -a fields <<<"${questions[$1 - 1]}"
    echo "${fields[$2]}"
}

right_answer() { # NUMBER
    local fields
    IFS='|' read -r -a fields <<<"${questions[$1 - 1]}"
    echo "${fields[5]}"
}

# --- The X server and the window manager -------------------------------------------------------

source "$here/../../scripts/lib/virtual-desktop.sh"
DESKTOP_TIMEOUT=$timeout
work=$(mktemp -d "${TMPDIR:-/tmp}/tarpen-e2e.XXXXXX")
scenario_pid=

cleanup() {
    stop_process "$scenario_pid"
    desktop_stop
    rm -rf -- "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- The game ----------------------------------------------------------------------------------

app_pid=
app_log=
scenario=

fail() {
    echo "FAIL [$scenario]: $*" >&2
    if [[ -n $app_pid ]]; then
        echo "  windows on screen: $(describe_visible)" >&2
        running "$app_pid" || echo "  the game is no longer running" >&2
    fi
    if [[ -s $app_log ]]; then
        echo "  the game's output:" >&2
        sed 's/^/    /' "$app_log" >&2
    fi
    exit 1
}

start_game() {
    app_log="$work/$scenario.log"
    "$app" >"$app_log" 2>&1 &
    app_pid=$!
}

# Processes a scenario started beside the game, such as its D-Bus session, go with it.
companions=()

stop_game() {
    stop_process "$app_pid"
    app_pid=
    local pid
    for pid in "${companions[@]}"; do stop_process "$pid"; done
    companions=()
}

# Lines "ID CAPTION" for each mapped top-level window of the game.
visible_windows() {
    local id caption
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
        caption=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        echo "$id $caption"
    done
}

describe_visible() {
    local listing
    listing=$(visible_windows | cut -d' ' -f2- | sed 's/.*/"&"/' | paste -sd, -)
    echo "${listing:-none}"
}

# Waits until CAPTION is the one and only window of the game on screen; prints its id.
# A moment with two windows is normal: the next window is shown before the last one is hidden.
expect_only() { # CAPTION
    local deadline=$((SECONDS + timeout)) listing
    while true; do
        running "$app_pid" || fail "the game ended while \"$1\" was awaited"
        listing=$(visible_windows)
        if [[ $(grep -c . <<<"$listing") -eq 1 && ${listing#* } == "$1" ]]; then
            echo "${listing%% *}"
            return
        fi
        ((SECONDS < deadline)) || fail "expected only \"$1\" on screen"
        sleep 0.1
    done
}

click() { # WINDOW_ID RECT
    local x y w h
    IFS=, read -r x y w h <<<"$2"
    xdotool mousemove --window "$1" $((x + w / 2)) $((y + h / 2)) click 1
}

# Keys go to the focused window, so wait until the window manager has given it the focus.
press_keys() { # WINDOW_ID KEY...
    local id=$1 deadline=$((SECONDS + timeout))
    shift
    until [[ $(xdotool getactivewindow 2>/dev/null || true) == "$id" ]]; do
        ((SECONDS < deadline)) || fail "\"$(xdotool getwindowname "$id")\" never got the keyboard focus"
        sleep 0.1
    done
    xdotool key "$@"
}

answer() { # QUESTION BUTTON
    local id
    id=$(expect_only "$(question_caption "$1")")
    click "$id" "$(question_button "$1" "$2")"
}

# From the welcome window to the question given, answering every question before it right.
play_to() { # QUESTION
    local id n
    id=$(expect_only "$welcome")
    click "$id" "$start_button"
    for ((n = 1; n < $1; n++)); do
        answer "$n" "$(right_answer "$n")"
    done
    expect_only "$(question_caption "$1")" >/dev/null
}

# Client area on screen: "X Y WIDTH HEIGHT".
geometry() { # WINDOW_ID
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
                             /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# A screenshot of the window with its frame, as the player sees it, when screenshots are asked for.
snap() { # WINDOW_ID NAME
    [[ -n ${TARPEN_E2E_SCREENSHOT:-} && -n ${TARPEN_E2E_SCREENSHOTS:-} ]] || return 0
    local x y w h left right top bottom
    read -r x y w h <<<"$(geometry "$1")"
    IFS=', ' read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/^.*= //')"
    mkdir -p "$TARPEN_E2E_SCREENSHOTS"
    # The window manager may still be drawing the frame or the focus: let it settle.
    sleep 0.3
    "$TARPEN_E2E_SCREENSHOT" $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) \
        "$TARPEN_E2E_SCREENSHOTS/$2.png" || fail "could not take a screenshot of $2"
}

expect_exit_zero() {
    local deadline=$((SECONDS + timeout)) status=0
    while running "$app_pid"; do
        if ((SECONDS >= deadline)); then
            local left
            left=$(describe_visible)
            stop_game
            app_pid=
            fail "the game still runs after its window was closed (windows on screen: $left)"
        fi
        sleep 0.1
    done
    wait "$app_pid" || status=$?
    app_pid=
    ((status == 0)) || fail "the game ended with exit status $status, not 0"
}

# --- Scenarios ---------------------------------------------------------------------------------

# A wrong answer at once, a restart, and a second game that is lost on the last question.
lost_game() {
    local id n
    start_game
    id=$(expect_only "$welcome")
    click "$id" "$start_button"
    answer 1 1
    id=$(expect_only "$lost")
    snap "$id" form12
    click "$id" "$lost_restart"
    id=$(expect_only "$welcome")
    click "$id" "$start_button"
    expect_only "$(question_caption 1)" >/dev/null

    for ((n = 1; n < 10; n++)); do
        answer "$n" "$(right_answer "$n")"
    done
    answer 10 4
    id=$(expect_only "$lost")
    click "$id" "$lost_restart"
    expect_only "$welcome" >/dev/null
}

# All ten right. Question 2 is answered with Space on the button focused at first show (its right
# answer is Command1), question 3 with Tab to Command4 and Enter; the rest by mouse.
won_game() {
    local id n
    start_game
    id=$(expect_only "$welcome")
    snap "$id" form0
    click "$id" "$start_button"
    id=$(expect_only "$(question_caption 1)")
    snap "$id" form1
    click "$id" "$(question_button 1 "$(right_answer 1)")"
    id=$(expect_only "$(question_caption 2)")
    snap "$id" form2
    press_keys "$id" space
    id=$(expect_only "$(question_caption 3)")
    snap "$id" form3
    press_keys "$id" Tab Tab Tab Return
    for ((n = 4; n <= 10; n++)); do
        id=$(expect_only "$(question_caption "$n")")
        snap "$id" "form$n"
        click "$id" "$(question_button "$n" "$(right_answer "$n")")"
    done
    id=$(expect_only "$won")
    snap "$id" form11
    # The button's bottom row lies outside the client area; its centre is still inside.
    click "$id" "$won_restart"
    id=$(expect_only "$welcome")
    click "$id" "$start_button"
    expect_only "$(question_caption 1)" >/dev/null
}

# A hidden window comes back where the player left it: the welcome window untouched, the first
# question moved and resized by the player before the game was lost.
place_kept() {
    local id x y w h welcome_place moved_place now mismatches=()
    start_game
    id=$(expect_only "$welcome")
    welcome_place=$(geometry "$id")
    click "$id" "$start_button"

    id=$(expect_only "$(question_caption 1)")
    read -r x y w h <<<"$(geometry "$id")"
    # Somewhere the window manager would not put it by itself.
    x=$((x == 150 ? 170 : 150))
    y=$((y == 120 ? 140 : 120))
    w=$((w + 26))
    h=$((h + 27))
    xdotool windowmove "$id" "$x" "$y" windowsize "$id" "$w" "$h"
    local deadline=$((SECONDS + timeout))
    until [[ $(geometry "$id") == "$x $y $w $h" ]]; do
        ((SECONDS < deadline)) || fail "could not move and resize \"$(question_caption 1)\" to $x $y $w $h (it is at $(geometry "$id"))"
        sleep 0.1
    done
    moved_place="$x $y $w $h"

    click "$id" "$(question_button 1 1)"
    id=$(expect_only "$lost")
    click "$id" "$lost_restart"

    id=$(expect_only "$welcome")
    now=$(geometry "$id")
    [[ $now == "$welcome_place" ]] ||
        mismatches+=("\"$welcome\" was at $welcome_place, came back at $now")
    click "$id" "$start_button"

    id=$(expect_only "$(question_caption 1)")
    now=$(geometry "$id")
    [[ $now == "$moved_place" ]] ||
        mismatches+=("\"$(question_caption 1)\" was left at $moved_place, came back at $now")

    ((${#mismatches[@]} == 0)) || fail "$(printf '%s; ' "${mismatches[@]}")(x y width height of the client area)"
}

# Closing through the frame ends the game: Alt+F4 on the first window, and the title bar's close
# button on the game-over window while the welcome window and a question window are hidden.
close_on_welcome() {
    local id
    start_game
    id=$(expect_only "$welcome")
    press_keys "$id" alt+F4
    expect_exit_zero
}

close_on_game_over() {
    local id x y w h extents top
    start_game
    play_to 1
    answer 1 3
    id=$(expect_only "$lost")
    read -r x y w h <<<"$(geometry "$id")"
    # _NET_FRAME_EXTENTS is "left, right, top, bottom"; the close button sits at the right end of
    # the title bar, which is the top extent high.
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/^.*= //')
    IFS=', ' read -r _ _ top _ <<<"$extents"
    ((top > 0)) || fail "\"$lost\" has no title bar (frame extents: $extents)"
    xdotool mousemove $((x + w - top / 2)) $((y - top / 2)) click 1
    expect_exit_zero
}

# Waits up to SECONDS for PID to end, then fails saying what was awaited; its exit status
# goes to the variable named STATUS.
wait_bounded() { # PID SECONDS WHAT STATUS
    local deadline=$((SECONDS + $2))
    while running "$1"; do
        ((SECONDS < deadline)) || fail "$3 had not happened ${2}s later"
        sleep 0.1
    done
    local code=0
    wait "$1" || code=$?
    printf -v "$4" '%s' "$code"
}

# A listing of everything under the folders given, with sizes and times, to tell any change.
listing() { # FOLDER...
    find "$@" -printf '%p %y %s %T@\n' | sort
}

# A lost and a won game in a session without a bus, on a machine with the D-Bus launcher: the
# program starts no other program, writes no file, binds no socket and opens no network socket
# (its only connection is the display's), reads no file of the player's, leaves its home, its
# temporary folder and its runtime folder as they were, and nothing it started outlives it.
quiet_game() {
    local home="$work/home" tmp="$work/tmp" folder="$work/folder" trace="$work/trace" tracer id
    local status
    command -v strace >/dev/null || fail "strace is not installed (Debian: strace)"
    # Without the launcher a session without a bus proves nothing.
    command -v dbus-launch >/dev/null || fail "dbus-launch is not installed (Debian: dbus-x11)"
    mkdir -p "$home" "$tmp" "$folder"
    echo "private" >"$home/notes.txt"
    echo "private" >"$folder/notes.txt"
    local before
    before=$(listing "$home" "$tmp" "$XDG_RUNTIME_DIR")
    app_log="$work/$scenario.log"
    # LeakSanitizer cannot run under a tracer; the other runs look for leaks.
    (cd "$folder" && HOME=$home TMPDIR=$tmp \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec strace -f -qq -o "$trace" \
        -e trace=execve,execveat,open,openat,openat2,creat,socket,connect,bind,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate,symlink,symlinkat,link,linkat \
        "$app") >"$app_log" 2>&1 &
    tracer=$!
    # The windows carry the game's own process id: strace's child.
    local deadline=$((SECONDS + timeout))
    until app_pid=$(pgrep -P "$tracer" | head -n 1) && [[ -n $app_pid ]]; do
        ((SECONDS < deadline)) || fail "the game did not start under strace"
        sleep 0.1
    done

    play_to 1
    answer 1 4
    id=$(expect_only "$lost")
    click "$id" "$lost_restart"
    play_to 10
    answer 10 "$(right_answer 10)"
    id=$(expect_only "$won")
    click "$id" "$won_restart"
    id=$(expect_only "$welcome")
    press_keys "$id" alt+F4
    # strace ends with the last process it follows: a bus daemon started for the game would
    # keep it running.
    wait_bounded "$tracer" 5 "the end of everything the game started, after its window was closed" status
    app_pid=
    ((status == 0)) || fail "the game ended with exit status $status, not 0"

    local started written network bound private
    started=$(grep -E '(execve|execveat)\(' "$trace" | tail -n +2 || true)
    # Files opened or made for writing; /dev/null is no file.
    written=$(grep -E '(open|openat|openat2)\(.*O_(WRONLY|RDWR|CREAT|TRUNC)|(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|truncate|symlink|symlinkat|link|linkat)\(' "$trace" |
        grep -E '= [0-9]+$' | grep -v '"/dev/null"' || true)
    network=$(grep -E 'socket\(AF_INET|socket\(AF_INET6|connect\(.*sa_family=AF_INET' "$trace" || true)
    bound=$(grep -E 'bind\(' "$trace" || true)
    private=$(grep -F -e "\"$home" -e "\"$folder" "$trace" | grep -E '= [0-9]+$' || true)
    [[ -z $started ]] || fail "programs started: $started"
    [[ -z $written ]] || fail "files written: $written"
    [[ -z $network ]] || fail "network sockets: $network"
    [[ -z $bound ]] || fail "sockets bound: $bound"
    [[ -z $private ]] || fail "the player's files read: $private"
    local after
    after=$(listing "$home" "$tmp" "$XDG_RUNTIME_DIR")
    [[ $after == "$before" ]] || fail "home, temporary or runtime folder changed: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | paste -sd' ' -)"
}

# With a session bus and the accessibility registry, a screen reader finds the welcome window's
# button by its name and presses it through its action: the first question appears.
screen_reader_press() {
    local id
    command -v dbus-run-session >/dev/null || fail "dbus-run-session is not installed (Debian: dbus-bin)"
    [[ -x /usr/libexec/at-spi-bus-launcher ]] || fail "the accessibility registry is not installed (Debian: at-spi2-core)"
    # Debian's own Python, which has Debian's pyatspi, whatever else is first on the PATH.
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is not installed (Debian: python3-pyatspi)"
    app_log="$work/$scenario.log"
    # The session, the game and the screen reader end together with this scenario's process group.
    dbus-run-session -- bash -c '
        set -e
        # A screen reader is running: the accessibility bus says so to every toolkit.
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
            variant:boolean:true >/dev/null
        "$1" &
        echo $! >"$2"
        wait' _ "$app" "$work/app.pid" >"$app_log" 2>&1 &
    companions+=($!)
    local deadline=$((SECONDS + timeout))
    until [[ -s $work/app.pid ]]; do
        ((SECONDS < deadline)) || fail "the game did not start in its D-Bus session"
        sleep 0.1
    done
    app_pid=$(<"$work/app.pid")
    expect_only "$welcome" >/dev/null
    # The screen reader runs in the game's session: its bus address comes from the game.
    local address
    address=$(tr '\0' '\n' <"/proc/$app_pid/environ" | sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p')
    [[ -n $address ]] || fail "the game's session has no bus address"
    DBUS_SESSION_BUS_ADDRESS=$address timeout "$timeout" /usr/bin/python3 "$here/screen_reader.py" press \
        "Тарпен0" "Начать игру!" --timeout "$timeout" >>"$app_log" 2>&1 ||
        fail "the screen reader could not press \"Начать игру!\""
    expect_only "$(question_caption 1)" >/dev/null
}

# A short game: the first question lost, the welcome window again, and the frame closed.
short_game() {
    local id status
    id=$(expect_only "$welcome")
    click "$id" "$start_button"
    answer 1 1
    id=$(expect_only "$lost")
    click "$id" "$lost_restart"
    id=$(expect_only "$welcome")
    press_keys "$id" alt+F4
    wait_bounded "$app_pid" "$timeout" "the game's end after its window was closed" status
    app_pid=
    ((status == 0)) || fail "the game ended with exit status $status, not 0"
}

# Launchers start programs with odd standard descriptors; the game plays the same. The toolkit's
# log is on, as a user looking into a desktop's trouble may have it, so that there is something
# to write.
export_toolkit_log() {
    export QT_LOGGING_RULES='qt.*=true'
}

# With stderr alone closed the display connection would take descriptor 2 and the log with it.
descriptors_closed() {
    export_toolkit_log
    app_log=
    "$app" </dev/null >/dev/null 2>&- &
    app_pid=$!
    short_game
    "$app" <&- >&- 2>&- &
    app_pid=$!
    short_game
}

descriptors_full() {
    export_toolkit_log
    app_log=
    "$app" </dev/full >/dev/full 2>/dev/full &
    app_pid=$!
    short_game
}

# Output and errors go into a pipe whose reader is gone: a write fails and must not end the game.
descriptors_broken_pipe() {
    export_toolkit_log
    app_log=
    # ":" reads nothing and ends at once.
    { "$app" </dev/null >&3 2>&3 3>&- & } 3> >(:)
    app_pid=$!
    sleep 0.5
    short_game
}

# A process limit lets the game start with the threads the toolkit needs for the display and
# refuses any more: the whole game, every picture, plays all the same.
threads_refused() {
    local uid threads id n
    command -v setpriv >/dev/null || fail "setpriv is not installed (Debian: util-linux)"
    if [[ $(id -u) -ne 0 ]]; then
        echo "SKIP [$scenario]: only root can run the game as a user of its own" >&2
        exit 77
    fi
    # A user of this display's own, so that no other process counts against its limit.
    uid=$((61000 + ${DISPLAY#:} % 4000))
    local copy="$work/threads-game"
    mkdir -p "$copy/runtime" "$copy/home"
    cp "$app" "$copy/game"
    chmod 755 "$work" "$copy" "$copy/game"
    chown "$uid:$uid" "$copy/runtime" "$copy/home"
    chmod 700 "$copy/runtime"
    as_user() { # [LIMIT]
        app_log="$work/$scenario.log"
        HOME=$copy/home XDG_RUNTIME_DIR=$copy/runtime \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            setpriv --reuid="$uid" --regid="$uid" --clear-groups --inh-caps=-all \
            bash -c '[[ -z $1 ]] || ulimit -u "$1"; exec "$2"' _ "$1" "$copy/game" >"$app_log" 2>&1 &
        app_pid=$!
    }
    # First the threads the game has once its window is up ...
    as_user ""
    expect_only "$welcome" >/dev/null
    threads=$(awk '/^Threads:/ {print $2}' "/proc/$app_pid/status")
    stop_game
    # ... then no thread more than those.
    as_user "$threads"
    id=$(expect_only "$welcome")
    click "$id" "$start_button"
    for ((n = 1; n <= 10; n++)); do
        answer "$n" "$(right_answer "$n")"
    done
    id=$(expect_only "$won")
    click "$id" "$won_restart"
    expect_only "$welcome" >/dev/null
    local now
    now=$(awk '/^Threads:/ {print $2}' "/proc/$app_pid/status")
    ((now <= threads)) || fail "the game has $now threads, more than the $threads it was allowed"
    local limit
    limit=$(awk '/^Max processes/ {print $3}' "/proc/$app_pid/limits")
    [[ $limit == "$threads" ]] || fail "the game ran with a limit of $limit processes, not $threads"
}

# A scale factor that cannot scale anything is ignored: the welcome window shows at its size.
scale_factor_unusable() {
    local factor id size
    for factor in 0 nan inf -2; do
        app_log="$work/$scenario-$factor.log"
        QT_SCALE_FACTOR=$factor "$app" >"$app_log" 2>&1 &
        app_pid=$!
        id=$(expect_only "$welcome")
        read -r _ _ size <<<"$(geometry "$id" | awk '{print $1, $2, $3 "x" $4}')"
        [[ $size == 386x432 ]] || fail "with QT_SCALE_FACTOR=$factor the welcome window is $size, not 386x432"
        stop_game
    done
}

# A factor that leaves a window no size the screen can show is a show the display did not carry
# out: the run-time error ends the game at once, with its line on stderr.
scale_factor_unshowable() {
    local factor status
    for factor in 0.0001 100000; do
        app_log="$work/$scenario-$factor.log"
        QT_SCALE_FACTOR=$factor "$app" >"$app_log" 2>&1 &
        app_pid=$!
        wait_bounded "$app_pid" "$timeout" "the run-time error at QT_SCALE_FACTOR=$factor" status
        app_pid=
        ((status == 1)) || fail "QT_SCALE_FACTOR=$factor: exit status $status, not 1"
        grep -qx 'Тарпен0: run-time error: show Form0 failed' "$app_log" ||
            fail "QT_SCALE_FACTOR=$factor: no run-time error line"
    done
}

# --- Main --------------------------------------------------------------------------------------

chosen=("$@")
((${#chosen[@]})) || chosen=("${all_scenarios[@]}")
for name in "${chosen[@]}"; do
    [[ " ${all_scenarios[*]} " == *" $name "* ]] || {
        echo "unknown scenario: $name (known: ${all_scenarios[*]})" >&2
        exit 2
    }
done

desktop_start "$work" openbox

passed=0
failed=0
skipped=0
for scenario in "${chosen[@]}"; do
    # A subshell of its own: a failure ends only this scenario, and stops the game it started.
    # In the background, so that a signal to this script is handled at once, not after it.
    (
        trap stop_game EXIT
        "$scenario"
    ) &
    scenario_pid=$!
    status=0
    wait "$scenario_pid" || status=$?
    scenario_pid=
    if ((status == 0)); then
        echo "PASS $scenario"
        passed=$((passed + 1))
    elif ((status == 77)); then
        echo "SKIP $scenario"
        skipped=$((skipped + 1))
    else
        echo "FAIL $scenario"
        failed=$((failed + 1))
    fi
done

echo "$passed passed, $failed failed, $skipped skipped"
((failed == 0)) || exit 1
# 77: CTest reports a run that could only skip as skipped.
((passed > 0 || skipped == 0)) || exit 77
