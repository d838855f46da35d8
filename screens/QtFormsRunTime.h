#pragma once

#include "FormsRunTime.h"

#include <QString>

namespace tarpen {

// Exit code of a program ended by the run-time error.
inline constexpr int RunTimeErrorExitCode = 1;

// The forms run time on Qt Widgets.
class QtFormsRunTime final : public FormsRunTime {
public:
    std::unique_ptr<FormWindow> create(const WindowDefinition& definition,
                                       FormEvents& events) override;
    Status show(FormWindow& window) override;
    Status hide(FormWindow& window) override;
    [[noreturn]] void raiseError(FormId window, Operation operation, Status status) override;
    void endProgram() override;
};

// What the run-time error says, on stderr and in its message box.
QString runTimeErrorText(FormId window, Operation operation);

} // namespace tarpen
