# The process and its surroundings: what the game touches, and how it starts and ends with odd
# descriptors, limits, scale factors and arguments.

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
    game_traced() {
        app_pid=$(pgrep -P "$tracer" | head -n 1) && [[ -n $app_pid ]]
    }
    wait_until "$timeout" game_traced || fail "the game did not start under strace"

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
    await_end "$tracer" "$timeout" "the end of everything the game started, after its window was closed" status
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
    local id
    id=$(expect_only "$welcome")
    click "$id" "$start_button"
    answer 1 1
    id=$(expect_only "$lost")
    click "$id" "$lost_restart"
    id=$(expect_only "$welcome")
    press_keys "$id" alt+F4
    expect_exit_zero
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
    mkfifo "$work/pipe"
    # Opened for reading and writing, the fifo has a reader while its writing end is opened;
    # once that reader is closed, nobody reads the pipe and every write to it fails.
    exec 4<>"$work/pipe" 3>"$work/pipe" 4<&-
    "$app" </dev/null >&3 2>&3 3>&- &
    app_pid=$!
    exec 3>&-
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
        await_end "$app_pid" "$timeout" "the run-time error at QT_SCALE_FACTOR=$factor" status
        app_pid=
        ((status == 1)) || fail "QT_SCALE_FACTOR=$factor: exit status $status, not 1"
        grep -qx 'Тарпен0: run-time error: show Form0 failed' "$app_log" ||
            fail "QT_SCALE_FACTOR=$factor: no run-time error line"
    done
}

# The game reads no command line: started with the toolkit's own options, or with any other
# argument, it shows the same welcome window, pixel for pixel, as started without them. Played
# without a window manager, so that nothing but the program places and draws the window.
arguments_ignored() {
    local index differing=()
    local -a argument_sets=("" "-platform offscreen" "-style fusion" "-reverse" "--help"
        "-qwindowgeometry 10x10")
    # Nothing of the machine's own session may reach the program.
    unset QT_QPA_PLATFORM QT_STYLE_OVERRIDE QT_SCALE_FACTOR
    for index in "${!argument_sets[@]}"; do
        welcome_screenshot "${argument_sets[$index]}" "$work/arguments-$index.png"
        ((index == 0)) || cmp -s "$work/arguments-0.png" "$work/arguments-$index.png" ||
            differing+=("'${argument_sets[$index]}'")
    done
    ((${#differing[@]} == 0)) ||
        fail "started with ${differing[*]}, the welcome window differs from the one started without arguments"
}

# Starts the game with ARGUMENTS and leaves in OUT a screenshot of its welcome window's client
# area once it is painted: two screenshots in a row agree, and they hold more than a blank window
# (the cover picture alone makes the file tens of kilobytes; a blank one is about one).
welcome_screenshot() { # ARGUMENTS OUT
    local -a arguments
    local id x y w h
    read -r -a arguments <<<"$1"
    app_log="$work/$scenario.log"
    "$app" "${arguments[@]}" >"$app_log" 2>&1 &
    app_pid=$!
    id=$(expect_only "$welcome")
    read -r x y w h <<<"$(geometry "$id")"
    welcome_painted() {
        settled_screenshot "$x" "$y" "$w" "$h" "$2"
        (($(stat -c %s "$2") > 10000))
    }
    wait_until "$timeout" welcome_painted "$@" ||
        fail "started with '$1', the welcome window (${w}x$h at $x,$y) was not painted within ${timeout}s"
    stop_game
}
