#pragma once

#include "FormsRunTime.h"
#include "QtFormsRunTime.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdio>
#include <optional>

// The real run time, watched: it keeps a log of its steps or writes them to a stream as they
// happen, counts the windows it builds, and can fail any one step. A run-time error either
// throws Raised, so that a test sees where the handler stopped; or takes the real path (message
// box, exit); or, where none is expected, stops the process with what was going on.
class TestRunTime final : public tarpen::FormsRunTime {
public:
    enum class OnError { Throw, Real, Stop };
    enum class Log { Kept, None };

    struct Raised {
        tarpen::FormId window;
        tarpen::Operation operation;
    };

    explicit TestRunTime(OnError onError = OnError::Throw, Log log = Log::Kept)
        : onError(onError)
        , keepLog(log == Log::Kept) {}

    // The next `operation` on `window` fails without being done.
    void failNext(tarpen::Operation operation, tarpen::FormId window);
    // The next creation of `window` runs out of memory inside the real run time, right after
    // the window is built: the built window is freed as the failure unwinds.
    void runOutOfMemoryIn(tarpen::FormId window) { outOfMemoryIn = window; }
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
    [[noreturn]] void raiseError(tarpen::FormId window, tarpen::Operation operation) override;
    void endProgram() override;

    // "create Form12", "show Form12", "hide Form1", "error show Form3", "end".
    QStringList log;

private:
    bool step(tarpen::Operation operation, tarpen::FormId window);

    std::unique_ptr<tarpen::FormWindow> build(const tarpen::WindowDefinition& definition,
                                              tarpen::FormEvents& events);

    std::optional<tarpen::FormId> outOfMemoryIn;
    tarpen::QtFormsRunTime real{
        [this](const tarpen::WindowDefinition& definition, tarpen::FormEvents& events) {
            return build(definition, events);
        }};
    OnError onError;
    bool keepLog;
    std::FILE* steps = nullptr;
    QString context;
    std::optional<std::pair<tarpen::Operation, tarpen::FormId>> failure;
    std::array<int, tarpen::FormCount> created{};
    int endCount = 0;
};
