# Games as a player plays them: by mouse, by keyboard, and closed through the frame.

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

# A won game by keyboard alone with no window manager to hand the focus over: every window takes
# the keyboard focus by itself as it is shown. Each first show focuses Command1, and Tab goes
# through Command1 to Command4 in turn.
keyboard_game() {
    local id n tab tabs
    start_game
    id=$(expect_only "$welcome")
    press_keys "$id" space
    for ((n = 1; n <= 10; n++)); do
        id=$(expect_only "$(question_caption "$n")")
        tabs=()
        for ((tab = 1; tab < $(right_answer "$n"); tab++)); do tabs+=(Tab); done
        press_keys "$id" "${tabs[@]}" space
    done
    id=$(expect_only "$won")
    press_keys "$id" Return
    id=$(expect_only "$welcome")
    press_keys "$id" space
    expect_only "$(question_caption 1)" >/dev/null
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
    local id x y w h top
    start_game
    play_to 1
    answer 1 3
    id=$(expect_only "$lost")
    read -r x y w h <<<"$(geometry "$id")"
    read -r _ _ top _ <<<"$(frame_extents "$id")"
    ((top > 0)) || fail "\"$lost\" has no title bar"
    # The close button sits at the right end of the title bar, which is the top extent high.
    xdotool mousemove $((x + w - top / 2)) $((y - top / 2)) click 1
    expect_exit_zero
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
    # The picture view: 88,72 and 200 x 323 pixels at scale 1. Shown again, the window may reach
    # the screen before its picture: the picture is read once it is there.
    picture_drawn() {
        "$TARPEN_E2E_SCREENSHOT" $((x + $(scaled 88))) $((y + $(scaled 72))) "$(scaled 200)" \
            "$(scaled 323)" "$shot" || fail "could not take a screenshot of the welcome picture"
        read -r doubled pairs colours <<<"$("$TARPEN_E2E_DOUBLED_COLUMNS" "$shot")"
        ((colours > 16))
    }
    wait_until "$timeout" picture_drawn || fail "the welcome picture is not drawn ($colours colours)"
    # A picture of its own has a few equal neighbours; one enlarged pixel by pixel has them all.
    ((doubled * 10 <= pairs)) ||
        fail "the welcome picture is enlarged pixel by pixel: $doubled of $pairs column pairs are doubled"
}
