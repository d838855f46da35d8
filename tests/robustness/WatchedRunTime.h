#pragma once

#include "FormsRunTime.h"
#include "QtFormsRunTime.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdio>
#include <optional>

namespace tarpen {
class WindowSet;
}

#if defined(__SANITIZE_ADDRESS__)
#define TARPEN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARPEN_ADDRESS_SANITIZER 1
#endif
#endif

// The real run time, watched: it counts the windows it builds, can write each step to a stream
// as it happens, and can fail one step. A run-time error either takes the real path (message,
// box, exit) or, where none is expected, stops the process with what was going on.
class WatchedRunTime final : public tarpen::FormsRunTime {
public:
    enum class OnError { Real, Stop };

    explicit WatchedRunTime(OnError onError)
        : onError(onError) {}

    // The next `operation` on `window` fails without being done.
    void failNext(tarpen::Operation operation, tarpen::FormId window);
    // Each step, "create Form4", "show Form4", "hide Form3", one a line, flushed at once.
    void writeStepsTo(std::FILE* stream) { steps = stream; }
    // Named in the report of an unexpected run-time error.
    void setContext(const QString& text) { context = text; }

    int creationsOf(tarpen::FormId window) const { return created[tarpen::indexOf(window)]; }
    int creations() const;
    int ends() const { return endCount; }

    std::unique_ptr<tarpen::FormWindow> create(const tarpen::WindowDefinition& definition,
                                               tarpen::FormEvents& events) override;
    tarpen::Status show(tarpen::FormWindow& window) override;
    tarpen::Status hide(tarpen::FormWindow& window) override;
    [[noreturn]] void raiseError(tarpen::FormId window, tarpen::Operation operation,
                                 tarpen::Status status) override;
    void endProgram() override;

private:
    bool step(tarpen::Operation operation, tarpen::FormId window);

    tarpen::QtFormsRunTime real;
    OnError onError;
    std::FILE* steps = nullptr;
    QString context;
    std::optional<std::pair<tarpen::Operation, tarpen::FormId>> failure;
    std::array<int, tarpen::FormCount> created{};
    int endCount = 0;
};

// The windows that are visible now, in window order.
QList<tarpen::FormId> visibleWindows(const tarpen::WindowSet& windows);

// The button that advances from `window`: the right answer, or the way back to the welcome.
tarpen::ControlId advancingButton(tarpen::FormId window);

// The window a button shows, as the navigation table has it.
tarpen::FormId targetOf(tarpen::FormId window, tarpen::ControlId button);

std::optional<tarpen::FormId> formNamed(const QString& name);
std::optional<tarpen::ControlId> controlNamed(const QString& name);
std::optional<tarpen::Operation> operationNamed(const QString& name);

// VmRSS of this process in bytes, after handing freed heap back to the system where the C
// library can, so that the figure follows what is still allocated.
long long residentBytes();

// The offscreen platform warns at every raise(); thousands of those would bury a real message.
void silenceRaiseWarnings();
