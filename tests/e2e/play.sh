#!/usr/bin/env bash
# Plays Тарпен0 the way a player does: a private X server, openbox for frames and placement, and
# xdotool for the mouse and keyboard. After every step it checks which of the game's windows is on
# screen. Each scenario starts the program afresh.
#
#   play.sh EXECUTABLE [SCENARIO...]      no SCENARIO: all of them
#
# TARPEN_E2E_WM picks the window manager (openbox, the default, fluxbox, icewm or metacity) and
# TARPEN_E2E_SCALE the game's scale factor: a number for QT_SCALE_FACTOR (default 1), or dpi=N for
# the screen resolution the desktop announces through Xft.dpi.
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
window_manager=${TARPEN_E2E_WM:-openbox}
scale_setting=${TARPEN_E2E_SCALE:-1}

all_scenarios=(lost_game won_game place_kept close_on_welcome close_on_game_over quiet_game
    screen_reader_game screen_reader_speech sharp_welcome_picture descriptors_closed descriptors_full
    descriptors_broken_pipe threads_refused scale_factor_unusable scale_factor_unshowable)

# --- The windows, as the player sees them ------------------------------------------------------
# Rectangles are x,y,w,h in the windows' own pixels, at scale 1.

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

# --- Scale --------------------------------------------------------------------------------------
# Only the game runs scaled; the screenshot tool keeps the screen's own pixels.

scale=1
xft_dpi=
case $scale_setting in
dpi=*)
    xft_dpi=${scale_setting#dpi=}
    scale=$(awk -v d="$xft_dpi" 'BEGIN {print d / 96}')
    ;;
*) scale=$scale_setting ;;
esac
awk -v s="$scale" 'BEGIN {exit !(s + 0 > 0)}' || {
    echo "TARPEN_E2E_SCALE: not a scale factor or dpi=N: $scale_setting" >&2
    exit 2
}

# A length of the windows' own pixels in device pixels.
scaled() { # LENGTH
    awk -v l="$1" -v s="$scale" 'BEGIN {printf "%d", l * s + 0.5}'
}

# The tools read the screen in its own pixels, whatever resolution the desktop announces.
export QT_ENABLE_HIGHDPI_SCALING=0

game_environment() { # COMMAND...
    if [[ -n $xft_dpi ]]; then
        exec env -u QT_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING "$@"
    else
        QT_SCALE_FACTOR=$scale exec env -u QT_ENABLE_HIGHDPI_SCALING "$@"
    fi
}

# The desktop tells its resolution to its programs as X resources, as xrdb would.
announce_resolution() {
    [[ -n $xft_dpi ]] || return 0
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$xft_dpi"
}

# --- The game ----------------------------------------------------------------------------------

app_pid=
app_log=
scenario=

# A command that a scenario may name to add what it alone knows to a failure's report.
failure_detail=
fail() {
    echo "FAIL [$scenario]: $*" >&2
    if [[ -n $app_pid ]]; then
        echo "  windows on screen: $(describe_visible)" >&2
        running "$app_pid" || echo "  the game is no longer running" >&2
    fi
    [[ -z $failure_detail ]] || "$failure_detail" >&2 || true
    if [[ -s $app_log ]]; then
        echo "  the game's output:" >&2
        sed 's/^/    /' "$app_log" >&2
    fi
    exit 1
}

start_game() {
    app_log="$work/$scenario.log"
    game_environment "$app" >"$app_log" 2>&1 9>&- &
    app_pid=$!
}

stop_game() {
    stop_process "$app_pid"
    app_pid=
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

# Puts the pointer on the middle of RECT in the window.
point_at() { # WINDOW_ID RECT
    local x y w h
    IFS=, read -r x y w h <<<"$2"
    xdotool mousemove --window "$1" "$(scaled $((x + w / 2)))" "$(scaled $((y + h / 2)))"
}

click() { # WINDOW_ID RECT
    point_at "$1" "$2"
    xdotool click 1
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

# --- Windows that come back as they were left ---------------------------------------------------

# Drags with the primary button held, in small steps as a hand does.
drag() { # FROM_X FROM_Y TO_X TO_Y
    local step
    xdotool mousemove "$1" "$2" mousedown 1
    for step in 1 2 3 4; do
        sleep 0.05
        xdotool mousemove $(($1 + ($3 - $1) * step / 4)) $(($2 + ($4 - $2) * step / 4))
    done
    sleep 0.05
    xdotool mouseup 1
}

# Waits until the window stops moving and differs from BEFORE; prints where it settled.
settled_away_from() { # WINDOW_ID BEFORE WHAT
    local deadline=$((SECONDS + timeout)) last now
    last=$(geometry "$1")
    while true; do
        sleep 0.2
        now=$(geometry "$1")
        [[ $now == "$last" && $now != "$2" ]] && break
        ((SECONDS < deadline)) || fail "\"$(xdotool getwindowname "$1")\" was not $3 (it stayed at $now)"
        last=$now
    done
    echo "$now"
}

# Whether two client areas "X Y WIDTH HEIGHT" agree: exactly at scale 1, elsewhere within one
# device pixel, which the toolkit's rounding to its own pixels may cost.
same_place() { # PLACE PLACE
    local a b
    read -r -a a <<<"$1"
    read -r -a b <<<"$2"
    awk -v s="$scale" -v a="${a[*]}" -v b="${b[*]}" 'BEGIN {
        n = split(a, p, " "); split(b, q, " "); slack = (s == 1) ? 0 : 1
        for (i = 1; i <= n; i++) { d = p[i] - q[i]; if (d > slack || d < -slack) exit 1 }
    }'
}

# The client area of a window shown for the first time is its size at scale 1 times the scale,
# rounded, and not trimmed by the window manager to a step of its own.
expect_first_size() { # WINDOW_ID WIDTH HEIGHT
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    [[ "$w $h" == "$(scaled "$2") $(scaled "$3")" ]] ||
        fail "\"$(xdotool getwindowname "$1")\" is $w x $h, not $(scaled "$2") x $(scaled "$3")"
}

# A hidden window comes back where the player left it, round after round: the welcome window
# untouched, the first question dragged by its title bar and resized by its frame's corner before
# each game is lost. What came back the first time comes back every time: nothing creeps.
place_kept() {
    local id x y w h left right top bottom welcome_place moved_place first_back now round
    local rounds=${TARPEN_E2E_ROUNDS:-4} mismatches=()
    start_game
    id=$(expect_only "$welcome")
    expect_first_size "$id" 386 432
    welcome_place=$(geometry "$id")
    click "$id" "$start_button"

    id=$(expect_only "$(question_caption 1)")
    expect_first_size "$id" 374 353
    read -r x y w h <<<"$(geometry "$id")"
    IFS=', ' read -r left right top bottom <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/^.*= //')"
    ((top > 0)) || fail "\"$(question_caption 1)\" has no title bar"
    # Near the top left, where the window manager would not put it by itself, at odd pixels, and
    # with room to grow on every screen size played.
    drag $((x + w / 2)) $((y - top / 2)) $((61 + w / 2)) $((41 + top / 2))
    now=$(settled_away_from "$id" "$x $y $w $h" "moved by its title bar")
    read -r x y w h <<<"$now"
    drag $((x + w + right - 1)) $((y + h + bottom - 1)) $((x + w + right - 1 + 27)) $((y + h + bottom - 1 + 25))
    moved_place=$(settled_away_from "$id" "$now" "resized by its frame")
    first_back=

    for ((round = 1; round <= rounds; round++)); do
        id=$(expect_only "$(question_caption 1)")
        click "$id" "$(question_button 1 1)"
        id=$(expect_only "$lost")
        ((round > 1)) || expect_first_size "$id" 312 370
        click "$id" "$lost_restart"

        id=$(expect_only "$welcome")
        now=$(geometry "$id")
        [[ $now == "$welcome_place" ]] ||
            mismatches+=("round $round: \"$welcome\" was at $welcome_place, came back at $now")
        click "$id" "$start_button"

        id=$(expect_only "$(question_caption 1)")
        now=$(geometry "$id")
        same_place "$now" "$moved_place" ||
            mismatches+=("round $round: \"$(question_caption 1)\" was left at $moved_place, came back at $now")
        [[ -z $first_back || $now == "$first_back" ]] ||
            mismatches+=("round $round: \"$(question_caption 1)\" came back at $now, the first time at $first_back")
        first_back=${first_back:-$now}
    done
    ((${#mismatches[@]} == 0)) || fail "$(printf '%s; ' "${mismatches[@]}")(x y width height of the client area)"
}

# The welcome picture, shown again after a lost game, is drawn, and at a scale above 1 it is
# enlarged smoothly: neighbouring columns read back from the screen are not copies of each other.
sharp_welcome_picture() {
    local id x y w h shot doubled pairs colours
    [[ -n ${TARPEN_E2E_SCREENSHOT:-} && -n ${TARPEN_E2E_DOUBLED_COLUMNS:-} ]] ||
        fail "TARPEN_E2E_SCREENSHOT and TARPEN_E2E_DOUBLED_COLUMNS must name the e2e tools"
    start_game
    play_to 1
    answer 1 1
    id=$(expect_only "$lost")
    click "$id" "$lost_restart"
    id=$(expect_only "$welcome")
    read -r x y w h <<<"$(geometry "$id")"
    shot="$work/welcome-picture.png"
    # The picture view: 88,72 and 200 x 323 pixels at scale 1.
    "$TARPEN_E2E_SCREENSHOT" $((x + $(scaled 88))) $((y + $(scaled 72))) "$(scaled 200)" "$(scaled 323)" \
        "$shot" || fail "could not take a screenshot of the welcome picture"
    read -r doubled pairs colours <<<"$("$TARPEN_E2E_DOUBLED_COLUMNS" "$shot")"
    ((colours > 16)) || fail "the welcome picture is not drawn ($colours colours)"
    # A picture of its own has a few equal neighbours; one enlarged pixel by pixel has them all.
    ((doubled * 10 <= pairs)) ||
        fail "the welcome picture is enlarged pixel by pixel: $doubled of $pairs column pairs are doubled"
}

# --- Screen readers ---------------------------------------------------------------------------

# A session bus of the scenario's own, started as a desktop login does, on which the
# accessibility bus starts when asked for; accessibility is switched on as a screen reader does.
session_bus_pid=
session_bus_holder=
start_session_bus() {
    local tool
    for tool in dbus-run-session dbus-send /usr/bin/python3; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (Debian: dbus-bin python3)"
    done
    dbus-run-session -- bash -c 'echo $$ >"$1.pid"; echo "$DBUS_SESSION_BUS_ADDRESS" >"$1"; exec sleep 86400' \
        _ "$work/$scenario.bus" >"$work/$scenario.bus.log" 2>&1 9>&- &
    session_bus_pid=$!
    local deadline=$((SECONDS + timeout))
    until [[ -s $work/$scenario.bus && -s $work/$scenario.bus.pid ]]; do
        running "$session_bus_pid" && ((SECONDS < deadline)) || fail "no session bus within ${timeout}s"
        sleep 0.1
    done
    session_bus_holder=$(<"$work/$scenario.bus.pid")
    DBUS_SESSION_BUS_ADDRESS=$(<"$work/$scenario.bus")
    export DBUS_SESSION_BUS_ADDRESS
    # Only on the session's own bus: without one, the library would start a bus of its own.
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (Debian: python3-pyatspi at-spi2-core)"
    timeout "$timeout" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
        >/dev/null || fail "the accessibility bus did not start"
}

# Ending the process that holds the session makes dbus-run-session end the bus.
stop_session_bus() {
    [[ -n $session_bus_pid ]] || return 0
    kill -TERM "$session_bus_holder" 2>/dev/null || true
    local deadline=$((SECONDS + 5))
    while running "$session_bus_pid" && ((SECONDS < deadline)); do sleep 0.1; done
    stop_process "$session_bus_pid"
    session_bus_pid=
}

screen_reader() { # COMMAND ARGUMENT...
    TARPEN_PID=$app_pid /usr/bin/python3 "$here/screen_reader.py" --timeout "$timeout" "$@" ||
        fail "the screen reader could not $1 ${*:2}"
}

# The window is exposed as a window (a dialog or a frame) named by its caption.
expect_window_role() { # CAPTION
    local role name
    IFS=$'\t' read -r role name <<<"$(screen_reader window "$1")"
    [[ $role == dialog || $role == frame || $role == window ]] ||
        fail "\"$1\" is a \"$role\" to screen readers, not a window"
    [[ $name == "$1" ]] || fail "\"$1\" is named \"$name\" to screen readers"
}

# Name of the button in place NUMBER (1 to 4, Command1 to Command4) as a screen reader reads it.
read_button() { # CAPTION NUMBER
    screen_reader read "$1" | awk -F'\t' -v n="$2" '$1 == "button" && ++seen == n {print $2}'
}

# A game played with a screen reader alone: each window is found by its caption as a window, the
# first question is read, and every button is pressed through its Press action: a won game, then
# a wrong answer and a restart. The player's view is checked after every press.
screen_reader_game() {
    local n caption reading expected
    start_session_bus
    trap 'stop_game; stop_session_bus' EXIT
    start_game
    expect_only "$welcome" >/dev/null
    expect_window_role "$welcome"
    screen_reader press "$welcome" "Начать игру!"

    expect_only "$(question_caption 1)" >/dev/null
    reading=$(screen_reader read "$(question_caption 1)")
    expected=$(printf 'label\t%s\nbutton\t%s\nbutton\t%s\nbutton\t%s\nbutton\t%s' \
        "Сколько дней в високосном году?" 365 366 300 369)
    [[ $reading == "$expected" ]] || fail "a screen reader reads \"$(question_caption 1)\" as: $reading"
    for ((n = 1; n <= 10; n++)); do
        caption=$(question_caption "$n")
        expect_only "$caption" >/dev/null
        expect_window_role "$caption"
        screen_reader press "$caption" "$(read_button "$caption" "$(right_answer "$n")")"
    done
    expect_only "$won" >/dev/null
    expect_window_role "$won"
    screen_reader press "$won" "Начать заново"
    expect_only "$welcome" >/dev/null
    screen_reader press "$welcome" "Начать игру!"
    expect_only "$(question_caption 1)" >/dev/null
    screen_reader press "$(question_caption 1)" 365
    expect_only "$lost" >/dev/null
    expect_window_role "$lost"
    screen_reader press "$lost" "Начать заново"
    expect_only "$welcome" >/dev/null
}

# --- Orca -------------------------------------------------------------------------------------

# A speech server of the scenario's own, as Orca's speech-dispatcher would start by itself: but
# with no sound device the only module Debian installs without its recommends (dummy) cannot
# start, and the server refuses to run. Its module here is the generic one, writing each
# utterance to a file instead of a synthesizer, in UTF-8 whatever language Orca asks for; sound
# goes to libao's null driver.
speech_server_pid=
start_speech_server() {
    local config="$work/speech" home="$work/speech-home"
    mkdir -p "$config/modules" "$home" "$work/speech-log"
    echo "default_driver=null" >"$home/.libao"
    cat >"$config/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
CONF
    cat >"$config/modules/record.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\\\$DATA\\' >>'$work/spoken.txt'"
GenericDefaultCharset "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "ru" "MALE1" "ru"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ru" "ru" "utf-8"
CONF
    HOME=$home speech-dispatcher --run-single --timeout 0 --config-dir "$config" \
        --communication-method unix_socket --socket-path "$work/speechd.sock" \
        --log-dir "$work/speech-log" --pid-file "$work/speechd.pid" >"$work/speech.log" 2>&1 9>&- &
    speech_server_pid=$!
    local deadline=$((SECONDS + timeout))
    until [[ -S $work/speechd.sock ]]; do
        running "$speech_server_pid" && ((SECONDS < deadline)) ||
            fail "speech-dispatcher took no client within ${timeout}s: $(cat "$work/speech.log" "$work/speech-log/"*.log 2>/dev/null)"
        sleep 0.1
    done
}

# Orca, with a home of its own, on the session's bus, speaking through the server above, and
# writing what it speaks to its debug log.
orca_pid=
orca_log=
start_orca() {
    local home="$work/orca-home"
    orca_log="$work/orca-debug.log"
    mkdir -p "$home/config" "$home/cache" "$home/data/orca"
    # Orca writes its debug log through a buffer of 8 KB: a line spoken would reach the file
    # only much later, or never if Orca is killed. Its customizations make it write each line.
    cat >"$home/data/orca/orca-customizations.py" <<'PYTHON'
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
PYTHON
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
        GSETTINGS_BACKEND=memory SPEECHD_ADDRESS="unix_socket:$work/speechd.sock" \
        orca --debug-file "$orca_log" >"$work/orca.log" 2>&1 9>&- &
    orca_pid=$!
    expect_spoken "Screen reader on."
    grep -q 'SPEECH: Using speech server factory: speechdispatcherfactory' "$orca_log" ||
        fail "Orca has no speech: $(grep -m 1 'SPEECH: Not available' "$orca_log")"
}

# Orca ends at TERM, saying goodbye and closing its log.
stop_orca() {
    [[ -n $orca_pid ]] || return 0
    local status
    kill -TERM "$orca_pid" 2>/dev/null || true
    wait_bounded "$orca_pid" "$timeout" "Orca's end after TERM" status
    orca_pid=
}

# What Orca has spoken so far, one utterance a line, from its debug log. Orca joins an empty
# piece of a window's text with two blanks; a listener hears one.
spoken() {
    [[ -e $orca_log ]] || return 0
    sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\? \?\({.*}\|None\)$/\1/p" "$orca_log" | tr -s ' '
}

# Waits until Orca has spoken every LINE given, in any order, after the utterances already
# heard: on a busy machine the focus may be spoken before the window it is in. Orca is slow to
# start and to speak beside other work, so the wait is three times the others.
heard=0
expect_spoken() { # LINE...
    local deadline=$((SECONDS + 3 * timeout)) line at last missing
    while true; do
        [[ -n $orca_pid ]] && running "$orca_pid" || fail "Orca ended while \"$1\" was awaited"
        last=$heard
        missing=
        for line in "$@"; do
            at=$(spoken | tail -n +$((heard + 1)) | grep -n -m 1 -Fx -- "$line" | cut -d: -f1 || true)
            if [[ -z $at ]]; then
                missing=$line
                break
            fi
            ((heard + at > last)) && last=$((heard + at))
        done
        if [[ -z $missing ]]; then
            heard=$last
            return
        fi
        ((SECONDS < deadline)) || fail "Orca did not say \"$missing\"; it said: $(spoken | tail -n +$((heard + 1)) | sed 's/.*/"&"/' | paste -sd, -)"
        sleep 0.1
    done
}

# Orca looks up the active window when it handles a press. Handled after the game has already
# answered the click, the press makes the new window the one Orca knows, and Orca then takes the
# window's own activation as old news and never speaks it. A player's click lasts long enough;
# xdotool's does not when the machine is busy, so the button goes up once Orca has the press.
click_past_orca() { # WINDOW_ID RECT
    local handled='^\^\^\^\^\^ PROCESS OBJECT EVENT mouse:button:1p' before
    local deadline=$((SECONDS + 3 * timeout))
    before=$(grep -c -- "$handled" "$orca_log" || true)
    point_at "$1" "$2"
    xdotool mousedown 1
    until (($(grep -c -- "$handled" "$orca_log" || true) > before)); do
        ((SECONDS < deadline)) || fail "Orca did not handle the mouse press within $((3 * timeout))s"
        sleep 0.1
    done
    xdotool mouseup 1
}

# Orca speaks each window as it opens: the welcome window as a dialog, its text and its focused
# button; the first question as a dialog with the question, then its focused answer; and, asked
# for the title bar (Insert+KP_Enter, the desktop layout's command), the caption. (Orca takes
# the command's keys from the game; on a busy machine the toolkit may stop waiting for Orca's
# answer and hand KP_Enter to the button as well, so what the game does next is not checked.)
screen_reader_speech() {
    local tool id
    for tool in orca speech-dispatcher; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (Debian: orca speech-dispatcher)"
    done
    # Orca runs once per user: started beside another it refuses to run, and with --replace it
    # would kill the other. So one scenario at a time among this machine's runs. The lock is on
    # descriptor 9, which the programs started here do not inherit.
    exec 9>"${TMPDIR:-/tmp}/tarpen-orca.lock"
    flock -w $((timeout * 5)) 9 || fail "another run's Orca held the lock for $((timeout * 5))s"
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP [$scenario]: an Orca of this user runs already, and Orca runs once per user" >&2
        exit 77
    fi
    start_session_bus
    trap 'stop_game; stop_process "$orca_pid"; stop_process "$speech_server_pid"; stop_session_bus' EXIT
    start_speech_server
    start_orca

    start_game
    id=$(expect_only "$welcome")
    expect_spoken "Начало dialog Добро пожаловать в игру!!!" "Начать игру! push button."
    click_past_orca "$id" "$start_button"
    id=$(expect_only "$(question_caption 1)")
    expect_spoken "Вопрос№1 dialog Сколько дней в високосном году?" "365 push button."
    press_keys "$id" Insert+KP_Enter
    expect_spoken "Вопрос№1"
    # Spoken, not only logged: the speech server was given the question.
    grep -qF "Сколько дней в високосном году?" "$work/spoken.txt" ||
        fail "the speech server was not given the question; it was given: $(paste -sd'|' "$work/spoken.txt")"
    stop_orca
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
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec strace -f -q -o "$trace" \
        -e trace=execve,execveat,open,openat,openat2,creat,socket,connect,bind,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate,symlink,symlinkat,link,linkat \
        "$app") >"$app_log" 2>&1 &
    tracer=$!
    trace_end() {
        echo "  the end of the game's trace:"
        tail -n 12 "$trace" 2>/dev/null | cut -c1-200 | sed 's/^/    /'
    }
    failure_detail=trace_end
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

# Room for the largest window, frame included, at the scale played.
DESKTOP_SCREEN="$(scaled 1024)x$(scaled 768)"
desktop_start "$work" "$window_manager"
announce_resolution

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
