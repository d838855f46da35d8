# Screen readers: a game played through AT-SPI alone, and what Orca says as the windows open.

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
    bus_started() {
        running "$session_bus_pid" || fail "dbus-run-session ended: $(cat "$work/$scenario.bus.log")"
        [[ -s $work/$scenario.bus && -s $work/$scenario.bus.pid ]]
    }
    wait_until "$timeout" bus_started || fail "no session bus within ${timeout}s"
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
    wait_until "$timeout" stopped "$session_bus_pid" || true
    stop_process "$session_bus_pid"
    session_bus_pid=
}

screen_reader() { # COMMAND ARGUMENT...
    TARPEN_PID=$app_pid /usr/bin/python3 "$e2e_dir/screen_reader.py" --timeout "$timeout" "$@" ||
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
    speech_server_listening() {
        running "$speech_server_pid" && [[ -S $work/speechd.sock ]]
    }
    wait_until "$timeout" speech_server_listening ||
        fail "speech-dispatcher took no client within ${timeout}s: $(cat "$work/speech.log" "$work/speech-log/"*.log 2>/dev/null)"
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
    await_end "$orca_pid" "$timeout" "Orca's end after TERM" status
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
    local line at last missing
    all_spoken() {
        [[ -n $orca_pid ]] && running "$orca_pid" || fail "Orca ended while \"$1\" was awaited"
        last=$heard
        missing=
        for line in "$@"; do
            at=$(spoken | tail -n +$((heard + 1)) | grep -n -m 1 -Fx -- "$line" | cut -d: -f1 || true)
            if [[ -z $at ]]; then
                missing=$line
                return 1
            fi
            ((heard + at > last)) && last=$((heard + at))
        done
    }
    wait_until $((3 * timeout)) all_spoken "$@" ||
        fail "Orca did not say \"$missing\"; it said: $(spoken | tail -n +$((heard + 1)) | sed 's/.*/"&"/' | paste -sd, -)"
    heard=$last
}

# Orca looks up the active window when it handles a press. Handled after the game has already
# answered the click, the press makes the new window the one Orca knows, and Orca then takes the
# window's own activation as old news and never speaks it. A player's click lasts long enough;
# xdotool's does not when the machine is busy, so the button goes up once Orca has the press.
click_past_orca() { # WINDOW_ID RECT
    local handled='^\^\^\^\^\^ PROCESS OBJECT EVENT mouse:button:1p' before
    before=$(grep -c -- "$handled" "$orca_log" || true)
    point_at "$1" "$2"
    xdotool mousedown 1
    press_handled() {
        (($(grep -c -- "$handled" "$orca_log" || true) > before))
    }
    wait_until $((3 * timeout)) press_handled ||
        fail "Orca did not handle the mouse press within $((3 * timeout))s"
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
