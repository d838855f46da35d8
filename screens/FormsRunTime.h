#pragma once

#include "Identifiers.h"

#include <memory>

namespace tarpen {

class FormWindow;
struct WindowDefinition;

enum class Operation { Create, Show, Hide };

enum class Status { Ok, Failed };

const char* nameOf(Operation operation);

// What a window reports to whoever runs the game: a button click, and the player closing the
// window through its frame.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void click(FormId window, ControlId button) = 0;
    virtual void closedByPlayer(FormId window) = 0;
};

// The services the start-up and the click handlers need from the toolkit. The game reaches
// them only through this interface, so a test can record or fail any step.
class FormsRunTime {
public:
    virtual ~FormsRunTime() = default;

    // Builds the window, hidden; returns null when it cannot be built.
    virtual std::unique_ptr<FormWindow> create(const WindowDefinition& definition,
                                               FormEvents& events) = 0;
    // Makes the window visible, in front and active, without waiting for it.
    virtual Status show(FormWindow& window) = 0;
    // Turns the window's visibility off; it keeps its texts, focus, position and size.
    virtual Status hide(FormWindow& window) = 0;
    // The run-time error: reports the failed operation and ends the program. Never returns.
    [[noreturn]] virtual void raiseError(FormId window, Operation operation) = 0;
    // Ends the program normally.
    virtual void endProgram() = 0;
};

} // namespace tarpen
