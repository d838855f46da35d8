#pragma once

#include "Identifiers.h"

#include <optional>
#include <span>

namespace tarpen {

// The two shapes of a click handler.
enum class HandlerShape {
    Advance, // show the target, then hide the button's own window
    Fail,    // hide the button's own window, then show the game-over window
};

struct Route {
    FormId window;
    ControlId button;
    HandlerShape shape;
    FormId target; // the window shown: the advance target, or Form12 for a fail
};

inline constexpr FormId GameOverWindow = FormId::Form12;

// One row for each of the 43 command buttons.
std::span<const Route> navigationTable();

std::optional<Route> routeFor(FormId window, ControlId button);

// The first button of `window`, in tab order, whose handler has `shape`: the right answer or the
// way back for Advance, a wrong answer for Fail.
std::optional<ControlId> buttonFor(FormId window, HandlerShape shape);

} // namespace tarpen
