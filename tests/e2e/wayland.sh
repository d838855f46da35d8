# The game on a Wayland desktop: it speaks Wayland to sway, headless, which floats every window
# as GNOME, KDE and weston do; wtype is the keyboard and swaymsg closes windows as the player
# would. The cases whose window manager is sway play here, and play.sh starts no X server for
# them. sway refuses to run as root: run as root, the compositor and the game run as a user of
# their own.

# A close ends the game within this many seconds.
wayland_close_bound=1
sway_pid=
keyboard_pid=

# Starts sway with a configuration of its own and a keyboard held for the whole run; a command
# in the array wayland_session then runs as the desktop's user, on its display, with nothing of
# this run's environment.
sway_start() {
    local tool uid as_user=() runtime=$work/runtime home=$work/home
    for tool in sway swaymsg wtype jq setpriv; do
        command -v "$tool" >/dev/null ||
            fail "$tool is not installed: sudo apt-get install sway wtype jq util-linux (or scripts/install-packages --tests)"
    done
    if [[ $(id -u) -eq 0 ]]; then
        # A user no account has, apart from those threads_refused limits.
        uid=65000
        as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups --inh-caps=-all)
    else
        uid=$(id -u)
    fi
    mkdir -p "$runtime" "$home"
    chmod 700 "$runtime"
    # The game runs from a copy that the user may read wherever the build tree is, and so do the
    # leak checker's suppressions.
    cp "$app" "$work/game"
    cp "$e2e_dir/../lsan.supp" "$work/lsan.supp"
    chmod 755 "$work" "$work/game"
    chmod 644 "$work/lsan.supp"
    [[ $uid -eq $(id -u) ]] || chown "$uid:$uid" "$runtime" "$home"

    # Nothing but the compositor: no bar, no wallpaper, no X server, no message bar, one screen.
    cat >"$work/sway.conf" <<'EOF'
swaynag_command -
xwayland disable
output HEADLESS-1 resolution 1024x768
for_window [title=".*"] floating enable
EOF
    chmod 644 "$work/sway.conf"
    failure_detail=sway_describe
    # Headless, with no input device of the machine's, drawn on the processor.
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" "${as_user[@]}" \
        env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    sway_pid=$!
    sway_ready() {
        running "$sway_pid" || fail "sway ended as it started"
        SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock") &&
            WAYLAND_DISPLAY=$(cd "$runtime" && compgen -G "wayland-*" | grep -v '\.lock$' | head -n 1) &&
            swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1
    }
    wait_until "$timeout" sway_ready || fail "sway took no client within ${timeout}s"
    export SWAYSOCK
    wayland_session=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime"
        WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "${as_user[@]}")

    # The headless compositor has no keyboard of its own. One virtual keyboard is held for the
    # whole run, so that the seat always has one: a seat that gained and lost its only keyboard
    # with each wtype would make the game's keyboard come and go, and keys would get lost.
    "${wayland_session[@]}" wtype -s $((timeout * 1000 * 100)) >"$work/keyboard.log" 2>&1 &
    keyboard_pid=$!
    has_keyboard() {
        running "$keyboard_pid" || fail "wtype ended: $(cat "$work/keyboard.log")"
        swaymsg -t get_inputs | jq -e 'any(.[]; .type == "keyboard")' >/dev/null
    }
    wait_until "$timeout" has_keyboard || fail "sway had no keyboard within ${timeout}s"
}

sway_stop() {
    stop_game
    stop_process "$keyboard_pid"
    stop_process "$sway_pid"
}

# What a failure's report adds: every window sway has, and the end of its log.
sway_describe() {
    echo "  windows on sway: $(swaymsg -t get_tree | jq -r '[.. | objects | select(.pid?) |
        "\"\(.name)\" (pid \(.pid), \(.type))"] | join(", ")')"
    echo "  the end of sway's log:"
    tail -n 10 "$work/sway.log" | sed 's/^/    /'
}

# The sanitizers' options go with the game; the leak checker's suppressions are the copy.
wayland_start_game() { # [ASAN_OPTION]
    local asan=${ASAN_OPTIONS:-}
    (($#)) && asan=${asan:+$asan:}$1
    app_log=$work/$scenario.log
    "${wayland_session[@]}" env QT_QPA_PLATFORM=wayland ${asan:+ASAN_OPTIONS=$asan} \
        ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
        LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0" "$work/game" \
        >"$app_log" 2>&1 &
    app_pid=$!
}

# Waits until CAPTION is the game's one window, floating and focused, so that keys go to it.
wayland_expect_only() { # CAPTION
    only_one() {
        running "$app_pid" || fail "the game ended while \"$1\" was awaited"
        [[ $(swaymsg -t get_tree | jq -r --argjson pid "$app_pid" \
            '.. | objects | select(.pid? == $pid) | "\(.name)|\(.focused)|\(.type)"') == \
            "$1|true|floating_con" ]]
    }
    wait_until "$timeout" only_one "$1" || fail "expected only \"$1\" on sway, floating and focused"
}

wayland_keys() { # KEY...
    local keys=() key
    for key in "$@"; do keys+=(-k "$key"); done
    "${wayland_session[@]}" wtype "${keys[@]}" || fail "wtype could not type $*"
}

# Tab to the answer's button (Tab order is Command1 to Command4), then Return.
wayland_answer() { # QUESTION BUTTON
    local keys=() n
    for ((n = 1; n < $2; n++)); do keys+=(Tab); done
    wayland_expect_only "$(question_caption "$1")"
    wayland_keys "${keys[@]}" Return
}

microseconds() {
    echo "${EPOCHREALTIME//[.,]/}"
}

# Closes the game's window through the compositor, as its frame's close button does; the game
# must end with exit status 0 within SECONDS.
wayland_close_within() { # SECONDS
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

# The welcome window with its caption, then a whole game won by keyboard: Space on the welcome
# window's one button and on the second question's focused first button, Tab and Return
# elsewhere; the congratulations window leads back to the welcome window, which is closed. In a
# sanitizer build the leak checker runs as the game ends, which may take more than a second.
wayland_game() {
    local n
    trap sway_stop EXIT
    sway_start
    wayland_start_game
    wayland_expect_only "$welcome"
    wayland_keys space
    for ((n = 1; n <= 10; n++)); do
        if ((n == 2)); then
            wayland_expect_only "$(question_caption 2)"
            wayland_keys space
        else
            wayland_answer "$n" "$(right_answer "$n")"
        fi
    done
    wayland_expect_only "$won"
    wayland_keys Return
    wayland_expect_only "$welcome"
    wayland_close_within "$timeout"
}

# Twenty closes through the compositor: on the welcome window as it shows, on the first question
# with the welcome window hidden, and on the game-over window with two windows hidden. Each ends
# the game with exit status 0 within the bound, without the leak checker, whose time is not the
# game's.
wayland_closes() {
    local round
    trap sway_stop EXIT
    sway_start
    for ((round = 1; round <= ${TARPEN_E2E_CLOSES:-20}; round++)); do
        wayland_start_game detect_leaks=0
        wayland_expect_only "$welcome"
        case $((round % 3)) in
        2)
            wayland_keys Return
            wayland_expect_only "$(question_caption 1)"
            ;;
        0)
            wayland_keys Return
            wayland_answer 1 1
            wayland_expect_only "$lost"
            ;;
        esac
        wayland_close_within "$wayland_close_bound"
    done
}
