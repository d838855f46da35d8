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

# --- Screens that change while windows are hidden ----------------------------------------------

need_xrandr() {
    command -v xrandr >/dev/null || fail "xrandr is not installed (Debian: x11-xserver-utils)"
}

work_area_is() { # WIDTH HEIGHT
    [[ $(xprop -root _NET_WORKAREA) == *"= 0, 0, $1, $2"* ]]
}

# Switches the screen to a mode of WIDTH x HEIGHT added for it, as when a laptop leaves its big
# monitor, and waits until the window manager has made that the desktop's work area.
switch_screen() { # WIDTH HEIGHT
    local output mode="tarpen-$1x$2"
    need_xrandr
    output=$(xrandr | awk '$2 == "connected" {print $1; exit}')
    [[ -n $output ]] || fail "xrandr shows no output in use: $(xrandr 2>&1 | paste -sd' ' -)"
    # Xvfb takes any timings.
    xrandr --newmode "$mode" 25.175 "$1" $(($1 + 1)) $(($1 + 2)) $(($1 + 3)) \
        "$2" $(($2 + 1)) $(($2 + 2)) $(($2 + 3)) &&
        xrandr --addmode "$output" "$mode" && xrandr --output "$output" --mode "$mode" ||
        fail "the screen could not be switched to $1x$2"
    wait_until "$timeout" work_area_is "$1" "$2" ||
        fail "the work area did not become $1x$2: $(xprop -root _NET_WORKAREA)"
}

# Splits the screen into monitors of the given widths, side by side and as high as the screen,
# named monitor1, monitor2 and so on. The first takes the screen's output, whose own monitor
# would otherwise cover the whole screen.
split_screen() { # WIDTH...
    local width n=0 at=0 output height
    need_xrandr
    read -r output height <<<"$(xrandr | awk '$2 == "connected" {split($3, size, /[x+]/); print $1, size[2]; exit}')"
    [[ -n $output ]] || fail "xrandr shows no output in use: $(xrandr 2>&1 | paste -sd' ' -)"
    for width in "$@"; do
        n=$((n + 1))
        # Sizes in millimetres are required; any will do.
        xrandr --setmonitor "monitor$n" "$width/100x$height/100+$at+0" "$output" >/dev/null ||
            fail "xrandr could not add a monitor of $width x $height at $at,0"
        output=none
        at=$((at + width))
    done
}

# Drags the welcome window by its title bar until its client area is at X,Y, and starts a game
# there. Prints the welcome window's "WIDTH HEIGHT" and its frame's "LEFT RIGHT TOP BOTTOM".
start_with_welcome_at() { # X Y
    local id x y w h left right top bottom now
    id=$(expect_only "$welcome")
    read -r x y w h <<<"$(geometry "$id")"
    read -r left right top bottom <<<"$(frame_extents "$id")"
    ((top > 0)) || fail "\"$welcome\" has no title bar"
    drag $((x + w / 2)) $((y - top / 2)) $(($1 + w / 2)) $(($2 - top / 2))
    now=$(settled_away_from "$id" "$x $y $w $h" "moved by its title bar")
    [[ $now == "$1 $2 $w $h" ]] || fail "\"$welcome\" was dragged to $now, not to $1 $2"
    click "$id" "$start_button"
    echo "$w $h $left $right $top $bottom"
}

# Loses the game on the first question and starts again, by keys: the window manager may have
# moved the question when the screens changed. The first answer, focused at first show, is wrong.
lose_and_start_again() {
    local id
    id=$(expect_only "$(question_caption 1)")
    press_keys "$id" Return
    id=$(expect_only "$lost")
    press_keys "$id" Return
}

# Checks that WINDOW_ID is wholly inside the rectangle X Y WIDTH HEIGHT, frame included, with its
# client area at POSITION ("X Y"): moved no further than that needs, but for the toolkit's
# rounding of the frame to its own pixels at a scale other than 1.
expect_moved_onto() { # WINDOW_ID X Y WIDTH HEIGHT POSITION
    local x y w h left right top bottom
    read -r x y w h <<<"$(geometry "$1")"
    read -r left right top bottom <<<"$(frame_extents "$1")"
    ((x - left >= $2 && y - top >= $3 && x + w + right <= $2 + $4 && y + h + bottom <= $3 + $5)) ||
        fail "\"$(xdotool getwindowname "$1")\" came back at $x $y $w $h with frame extents $left $right $top $bottom, not all on the screen at $2 $3 $4 $5"
    same_place "$x $y" "$6" ||
        fail "\"$(xdotool getwindowname "$1")\" came back at $x $y, not moved the least distance onto the screen, to $6"
}

# The screen shrinks from 1024x768 to 640x480 while the welcome window is hidden far to the right
# and below: shown again, it is moved up and left just enough that all of it, frame included, is
# on the smaller screen, its frame touching the right and bottom edges.
screen_shrunk() {
    local id place w h left right top bottom small_w small_h
    start_game
    place=$(start_with_welcome_at "$(scaled 600)" "$(scaled 300)")
    read -r w h left right top bottom <<<"$place"
    expect_only "$(question_caption 1)" >/dev/null
    small_w=$(scaled 640)
    small_h=$(scaled 480)
    switch_screen "$small_w" "$small_h"
    lose_and_start_again
    id=$(expect_only "$welcome")
    expect_moved_onto "$id" 0 0 "$small_w" "$small_h" "$((small_w - right - w)) $((small_h - bottom - h))"
    # Still the game it was: the welcome window starts a new one.
    click "$id" "$start_button"
    expect_only "$(question_caption 1)" >/dev/null
}

# Of two monitors side by side, the one that held the hidden welcome window is removed: shown
# again, the window is moved left just enough that all of it is on the monitor that is left.
monitor_removed() {
    local id place w h left right top bottom half
    half=$(scaled 512)
    split_screen "$half" "$half"
    start_game
    place=$(start_with_welcome_at "$(scaled 600)" "$(scaled 300)")
    read -r w h left right top bottom <<<"$place"
    expect_only "$(question_caption 1)" >/dev/null
    xrandr --delmonitor monitor2 || fail "xrandr could not remove the second monitor"
    lose_and_start_again
    id=$(expect_only "$welcome")
    expect_moved_onto "$id" 0 0 "$half" "$(scaled 768)" "$((half - right - w)) $(scaled 300)"
}
