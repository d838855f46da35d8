# What every end-to-end scenario shares: the game's windows as the player sees them, the scale it
# is played at, and the player's hands (xdotool) and eyes (xwininfo, xprop). Sourced by play.sh.
#
# Expects: app (the game's executable), work (a folder of the run's own), timeout (seconds that
# bound every wait), scale_setting (a number for QT_SCALE_FACTOR, or dpi=N for the resolution the
# desktop announces through Xft.dpi) and scenario (its name, for failures).

source "$e2e_dir/../../scripts/lib/virtual-desktop.sh"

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

# --- Scale --------------------------------------------------------------------------------------
# Only the game runs scaled; the screenshot tool keeps the screen's own pixels.

scale=1
xft_dpi=
case $scale_setting in
dpi=*)
    xft_dpi=${scale_setting#dpi=}
    # In full: at six digits 312 pixels at 194 dpi would round to 630, where the toolkit makes 631.
    scale=$(awk -v d="$xft_dpi" 'BEGIN {printf "%.17g", d / 96}')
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

# --- Failures ----------------------------------------------------------------------------------

app_pid=
app_log=

# Every top-level window on the screen, the game's and any other, one a line: what a click that
# missed may have landed on.
describe_screen() {
    local id name class
    [[ -n ${DISPLAY:-} ]] || return 0
    for id in $(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*: ("[^)]*) .*$/\1/p'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        name=$(xdotool getwindowname "$id" 2>/dev/null || true)
        # xprop writes the bytes of a class outside Latin-1 as octal escapes.
        class=$(printf '%b' "$(xprop -id "$id" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS([A-Z_]*) = //p')")
        echo "\"$name\" (class $class) at $(geometry "$id" | awk '{print $1 "," $2, $3 "x" $4}')"
    done
}

# A command that a scenario may name to add what it alone knows to a failure's report.
failure_detail=
fail() {
    echo "FAIL [$scenario]: $*" >&2
    echo "  windows on the screen:" >&2
    describe_screen | sed 's/^/    /' >&2
    [[ -z $app_pid ]] || running "$app_pid" || echo "  the game is no longer running" >&2
    [[ -z $failure_detail ]] || "$failure_detail" >&2 || true
    if [[ -s $app_log ]]; then
        echo "  the game's output:" >&2
        sed 's/^/    /' "$app_log" >&2
    fi
    exit 1
}

# Waits until PID has ended, then sets the variable named STATUS to its exit status; fails
# saying what was awaited if it has not within SECONDS.
await_end() { # PID SECONDS WHAT STATUS
    wait_until "$2" stopped "$1" || fail "$3 had not happened ${2}s later"
    local code=0
    wait "$1" || code=$?
    printf -v "$4" '%s' "$code"
}

# --- The game ----------------------------------------------------------------------------------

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

# Waits until CAPTION is the one and only window of the game on screen; prints its id.
# A moment with two windows is normal: the next window is shown before the last one is hidden.
expect_only() { # CAPTION
    local shown
    only_shown() {
        running "$app_pid" || fail "the game ended while \"$1\" was awaited"
        shown=$(visible_windows)
        [[ $(grep -c . <<<"$shown") -eq 1 && ${shown#* } == "$1" ]]
    }
    wait_until "$timeout" only_shown "$1" || fail "expected only \"$1\" on screen"
    echo "${shown%% *}"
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

# The window that has the keyboard focus. With a window manager it hands the focus over and says
# so (_NET_ACTIVE_WINDOW); without one, the focus is what the program itself took.
focused_window() {
    if [[ -n $desktop_wm_pid ]]; then
        xdotool getactivewindow 2>/dev/null || true
    else
        xdotool getwindowfocus 2>/dev/null || true
    fi
}

has_focus() { # WINDOW_ID
    [[ $(focused_window) == "$1" ]]
}

# Keys go to the focused window, so wait until the window has the keyboard focus.
press_keys() { # WINDOW_ID KEY...
    local id=$1
    shift
    wait_until "$timeout" has_focus "$id" ||
        fail "\"$(xdotool getwindowname "$id")\" never got the keyboard focus"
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

# The frame the window manager drew around the window: "LEFT RIGHT TOP BOTTOM".
frame_extents() { # WINDOW_ID
    local extents
    if [[ -z $desktop_wm_pid ]]; then
        echo 0 0 0 0
        return
    fi
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/^.* = //p' | tr -d ,)
    [[ -n $extents ]] || fail "\"$(xdotool getwindowname "$1")\" has no frame extents"
    echo "$extents"
}

# Leaves in OUT a screenshot of the screen's rectangle once two taken in a row agree: the window
# manager and the game have finished drawing it.
settled_screenshot() { # X Y WIDTH HEIGHT OUT
    local previous="$work/previous-shot.png"
    "$TARPEN_E2E_SCREENSHOT" "$1" "$2" "$3" "$4" "$previous" || fail "could not take a screenshot"
    unchanged_screenshot() {
        "$TARPEN_E2E_SCREENSHOT" "$1" "$2" "$3" "$4" "$5" || fail "could not take a screenshot"
        cmp -s "$5" "$previous" && return 0
        mv "$5" "$previous"
        return 1
    }
    wait_until "$timeout" unchanged_screenshot "$@" ||
        fail "the screen at $1,$2 ($3x$4) was still changing after ${timeout}s"
}

# A screenshot of the window with its frame, as the player sees it, when screenshots are asked for.
snap() { # WINDOW_ID NAME
    [[ -n ${TARPEN_E2E_SCREENSHOT:-} && -n ${TARPEN_E2E_SCREENSHOTS:-} ]] || return 0
    local x y w h left right top bottom
    read -r x y w h <<<"$(geometry "$1")"
    read -r left right top bottom <<<"$(frame_extents "$1")"
    mkdir -p "$TARPEN_E2E_SCREENSHOTS"
    settled_screenshot $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) \
        "$TARPEN_E2E_SCREENSHOTS/$2.png"
}

# The game, whose window has just been closed, ends with exit status 0.
expect_exit_zero() {
    local status
    await_end "$app_pid" "$timeout" "the game's end after its window was closed" status
    app_pid=
    ((status == 0)) || fail "the game ended with exit status $status, not 0"
}
