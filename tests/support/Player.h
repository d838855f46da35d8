#pragma once

#include "Identifiers.h"
#include "NavigationTable.h"

#include <functional>

namespace tarpen {
class WindowSet;
}

// Plays the game through its buttons, choosing them from the navigation table: the one way every
// test, robustness run and benchmark plays.
class Player {
public:
    // How a button is pressed; a mouse click on it unless told otherwise.
    using Press = std::function<void(tarpen::FormId window, tarpen::ControlId button)>;

    explicit Player(const tarpen::WindowSet& windows, Press press = {});
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Presses `button` of the visible `window`; returns the window that its handler shows.
    tarpen::FormId press(tarpen::FormId window, tarpen::ControlId button);
    // Presses the first button of `window` with that handler shape.
    tarpen::FormId press(tarpen::FormId window, tarpen::HandlerShape shape);

    // From the visible window `from` along right answers until `target` shows; the game-over
    // window is reached through a wrong answer to the first question on the way.
    void playTo(tarpen::FormId target, tarpen::FormId from = tarpen::FormId::Form0);

    // From the visible window `from` back to the welcome window: a question is answered wrongly,
    // then the end window's button starts again.
    void goHome(tarpen::FormId from);

private:
    const tarpen::WindowSet& windows;
    Press pressButton;
};
