/*
 * Switches the game between windows: a click looks up its route, then windows are shown and hidden
 * through the run time, each built on first use by reference and kept in places. Any step the run
 * time reports as failed goes to raiseError with the window and the operation.
 */
#include "WindowSet.h"

#include "FormWindow.h"
#include "NavigationTable.h"
#include "WindowDefinition.h"

namespace tarpen {

WindowSet::WindowSet(FormsRunTime& runTime)
    : runTime(runTime) {}

WindowSet::~WindowSet() = default;

void WindowSet::start() {
    show(FormId::Form0);
}

void WindowSet::click(FormId window, ControlId button) {
    const std::optional<Route> route = routeFor(window, button);
    if (!route)
        return;
    switch (route->shape) {
    case HandlerShape::Advance:
        // The next window appears before this one goes, so the player never sees a gap.
        show(route->target);
        hide(window);
        break;
    // The current window goes first, leaving a moment with no window visible; prepareToolkit keeps
    // the toolkit from quitting then.
    case HandlerShape::Fail:
        hide(window);
        show(route->target);
        break;
    }
}

void WindowSet::closedByPlayer(FormId) {
    runTime.endProgram();
}

FormWindow& WindowSet::reference(FormId id) {
    std::unique_ptr<FormWindow>& place = places[indexOf(id)];
    // With QtFormsRunTime a failed creation ends the process inside raiseError, so the dereference
    // below is reached only with a window.
    if (!place) {
        place = runTime.create(definitionOf(id), *this);
        if (!place)
            runTime.raiseError(id, Operation::Create);
    }
    return *place;
}

void WindowSet::show(FormId id) {
    if (runTime.show(reference(id)) != Status::Ok)
        runTime.raiseError(id, Operation::Show);
}

void WindowSet::hide(FormId id) {
    if (runTime.hide(reference(id)) != Status::Ok)
        runTime.raiseError(id, Operation::Hide);
}

} // namespace tarpen
