#pragma once

#include "FormsRunTime.h"

#include <QString>
#include <functional>

// Set in builds with AddressSanitizer, whose leak checker then runs when the game ends.
#if defined(__SANITIZE_ADDRESS__)
#define TARPEN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARPEN_ADDRESS_SANITIZER 1
#endif
#endif

class QWidget;

namespace tarpen {

// Exit code of a program ended by the run-time error.
inline constexpr int RunTimeErrorExitCode = 1;

// Builds one window from its definition; throws std::bad_alloc when memory runs out.
using WindowBuilder =
    std::function<std::unique_ptr<FormWindow>(const WindowDefinition&, FormEvents&)>;

// The forms run time on Qt Widgets.
class QtFormsRunTime final : public FormsRunTime {
public:
    QtFormsRunTime();
    // Builds windows with `builder`, so that a test can make a creation run out of memory.
    explicit QtFormsRunTime(WindowBuilder builder);

    std::unique_ptr<FormWindow> create(const WindowDefinition& definition,
                                       FormEvents& events) override;
    Status show(FormWindow& window) override;
    Status hide(FormWindow& window) override;
    [[noreturn]] void raiseError(FormId window, Operation operation) override;
    // Ends the process at once, with exit status 0, skipping the toolkit's teardown.
    [[noreturn]] void endProgram() override;

private:
    WindowBuilder builder;
};

// Whether the display really carries the window: it is visible, has a native window, and its
// client area has a size the screen can show, at least one device pixel and no larger than the
// X protocol allows.
bool isOnScreen(const QWidget& window);

// What the run-time error says, on stderr and in its message box.
QString runTimeErrorText(FormId window, Operation operation);

} // namespace tarpen
