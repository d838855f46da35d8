/*
 * Holds the quiz's fixed routing table, one row per command button saying whether a click advances
 * to a target window or fails to the game-over window, and answers lookups over it by a linear
 * scan in table order.
 */
#include "NavigationTable.h"

#include <array>

namespace tarpen {

namespace {

using enum FormId;
using enum ControlId;

constexpr Route advance(FormId window, ControlId button, FormId target) {
    return {window, button, HandlerShape::Advance, target};
}

// A fail row has no target of its own: it always leads to GameOverWindow.
constexpr Route fail(FormId window, ControlId button) {
    return {window, button, HandlerShape::Fail, GameOverWindow};
}

// On each question window one button is the right answer and advances; the other three fail.
// clang-format off
constexpr std::array<Route, 43> routes{
    advance(Form0, Command1, Form1),

    fail(Form1, Command1),           advance(Form1, Command2, Form2),  fail(Form1, Command3),            fail(Form1, Command4),
    advance(Form2, Command1, Form3), fail(Form2, Command2),            fail(Form2, Command3),            fail(Form2, Command4),
    fail(Form3, Command1),           fail(Form3, Command2),            fail(Form3, Command3),            advance(Form3, Command4, Form4),
    fail(Form4, Command1),           fail(Form4, Command2),            advance(Form4, Command3, Form5),  fail(Form4, Command4),
    advance(Form5, Command1, Form6), fail(Form5, Command2),            fail(Form5, Command3),            fail(Form5, Command4),
    advance(Form6, Command1, Form7), fail(Form6, Command2),            fail(Form6, Command3),            fail(Form6, Command4),
    fail(Form7, Command1),           fail(Form7, Command2),            fail(Form7, Command3),            advance(Form7, Command4, Form8),
    advance(Form8, Command1, Form9), fail(Form8, Command2),            fail(Form8, Command3),            fail(Form8, Command4),
    fail(Form9, Command1),           advance(Form9, Command2, Form10), fail(Form9, Command3),            fail(Form9, Command4),
    fail(Form10, Command1),          fail(Form10, Command2),           advance(Form10, Command3, Form11), fail(Form10, Command4),

    advance(Form11, Command1, Form0),
    advance(Form12, Command1, Form0),
};
// clang-format on

} // namespace

// A view of the static array, valid for the whole run.
std::span<const Route> navigationTable() {
    return routes;
}

// The first matching row wins; a button without a row, such as Command2 on Form0, yields nullopt.
std::optional<Route> routeFor(FormId window, ControlId button) {
    for (const Route& route : routes) {
        if (route.window == window && route.button == button)
            return route;
    }
    return std::nullopt;
}

// Returns the window's first row of that shape as listed, which here is the lowest-numbered
// command: for Form3, Fail gives Command1 and Advance gives Command4; Form11 has no Fail row, so
// nullopt.
std::optional<ControlId> buttonFor(FormId window, HandlerShape shape) {
    for (const Route& route : routes) {
        if (route.window == window && route.shape == shape)
            return route.button;
    }
    return std::nullopt;
}

} // namespace tarpen
