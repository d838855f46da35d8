# Windows that come back where the player left them.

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
    local last now
    last=$(geometry "$1")
    moved_and_still() {
        sleep 0.2
        now=$(geometry "$1")
        [[ $now == "$last" && $now != "$2" ]] && return 0
        last=$now
        return 1
    }
    wait_until "$timeout" moved_and_still "$1" "$2" ||
        fail "\"$(xdotool getwindowname "$1")\" was not $3 (it stayed at $now)"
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
    read -r left right top bottom <<<"$(frame_extents "$id")"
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
