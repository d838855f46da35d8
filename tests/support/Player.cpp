#include "Player.h"

#include "FormButton.h"
#include "FormWindow.h"
#include "WindowSet.h"

#include <QTest>

using namespace tarpen;

namespace {

bool isQuestion(FormId window) {
    return window != FormId::Form0 && window != FormId::Form11 && window != GameOverWindow;
}

} // namespace

Player::Player(const WindowSet& windows, Press press)
    : windows(windows)
    , pressButton(std::move(press)) {}

FormId Player::press(FormId window, ControlId button) {
    const std::optional<Route> route = routeFor(window, button);
    if (!route)
        qFatal("%s %s has no handler", nameOf(window), nameOf(button));
    // A check that failed in a press of the test's own returned from that press alone: the game
    // is not where the test thinks it is, and playing on would press on a window never shown.
    if (QTest::currentTestFailed())
        qFatal("a check failed before %s %s was pressed; the game stops here", nameOf(window),
               nameOf(button));
    const FormWindow* shown = windows.instance(window);
    if (!shown || !shown->isVisible())
        qFatal("%s is not shown to press %s on", nameOf(window), nameOf(button));
    if (pressButton)
        pressButton(window, button);
    else
        QTest::mouseClick(shown->button(button), Qt::LeftButton);
    return route->target;
}

FormId Player::press(FormId window, HandlerShape shape) {
    const std::optional<ControlId> button = buttonFor(window, shape);
    if (!button)
        qFatal("%s has no button of that shape", nameOf(window));
    return press(window, *button);
}

void Player::playTo(FormId target, FormId from) {
    FormId at = from;
    while (at != target) {
        const bool fail = target == GameOverWindow && isQuestion(at);
        at = press(at, fail ? HandlerShape::Fail : HandlerShape::Advance);
    }
}

void Player::goHome(FormId from) {
    FormId at = from;
    if (isQuestion(at))
        at = press(at, HandlerShape::Fail);
    if (at != FormId::Form0)
        press(at, HandlerShape::Advance);
}
