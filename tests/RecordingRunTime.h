#pragma once

#include "FormsRunTime.h"
#include "QtFormsRunTime.h"

#include <QStringList>
#include <optional>

// The real run time, with every step written to a log and any one step made to fail. The
// run-time error throws instead of ending the process, so a test can see what happened.
class RecordingRunTime final : public tarpen::FormsRunTime {
public:
    struct Raised {
        tarpen::FormId window;
        tarpen::Operation operation;
    };

    // The next `operation` on `window` fails.
    void failNext(tarpen::Operation operation, tarpen::FormId window);

    std::unique_ptr<tarpen::FormWindow> create(const tarpen::WindowDefinition& definition,
                                               tarpen::FormEvents& events) override;
    tarpen::Status show(tarpen::FormWindow& window) override;
    tarpen::Status hide(tarpen::FormWindow& window) override;
    [[noreturn]] void raiseError(tarpen::FormId window, tarpen::Operation operation,
                                 tarpen::Status status) override;
    void endProgram() override;

    // "create Form12", "show Form12", "hide Form1", "error show Form3", "end".
    QStringList log;

private:
    bool failing(tarpen::Operation operation, tarpen::FormId window);

    tarpen::QtFormsRunTime real;
    std::optional<std::pair<tarpen::Operation, tarpen::FormId>> failure;
};
