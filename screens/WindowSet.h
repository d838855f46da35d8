#pragma once

#include "FormsRunTime.h"
#include "Identifiers.h"

#include <array>
#include <memory>

namespace tarpen {

// The thirteen shared instances and the 43 click handlers. Each window is created the first
// time something refers to it and lives until the program ends; which window is visible is the
// whole state of a game.
class WindowSet final : public FormEvents {
public:
    explicit WindowSet(FormsRunTime& runTime);
    ~WindowSet() override;

    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // The program's start: creates the welcome window and shows it.
    void start();

    // The click handler of every button: the shape and target come from the navigation table.
    void click(FormId window, ControlId button) override;
    void closedByPlayer(FormId window) override;

    // The shared instance, or null while the window has not been created.
    FormWindow* instance(FormId id) const { return places[indexOf(id)].get(); }

private:
    // The creation step that comes before every window operation.
    FormWindow& reference(FormId id);
    void show(FormId id);
    void hide(FormId id);

    FormsRunTime& runTime;
    std::array<std::unique_ptr<FormWindow>, FormCount> places;
};

} // namespace tarpen
