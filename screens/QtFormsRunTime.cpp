#include "QtFormsRunTime.h"

#include "FormWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace tarpen {

namespace {

constexpr const char* ProgramName = "Тарпен0";

} // namespace

std::unique_ptr<FormWindow> QtFormsRunTime::create(const WindowDefinition& definition,
                                                   FormEvents& events) {
    auto window = std::make_unique<FormWindow>(definition, events);
    if (!window->isComplete())
        return nullptr;
    return window;
}

Status QtFormsRunTime::show(FormWindow& window) {
    window.showInFront();
    return window.isVisible() ? Status::Ok : Status::Failed;
}

Status QtFormsRunTime::hide(FormWindow& window) {
    window.hideKeepingPlace();
    return window.isVisible() ? Status::Failed : Status::Ok;
}

QString runTimeErrorText(FormId window, Operation operation) {
    return QStringLiteral("Ошибка выполнения: операция %1 над окном %2 не выполнена.")
        .arg(QLatin1String(nameOf(operation)), QLatin1String(nameOf(window)));
}

void QtFormsRunTime::raiseError(FormId window, Operation operation, Status) {
    std::fprintf(stderr, "%s: run-time error: %s %s failed\n", ProgramName, nameOf(operation),
                 nameOf(window));
    std::fflush(stderr);
    QMessageBox::critical(nullptr, QString::fromUtf8(ProgramName),
                          runTimeErrorText(window, operation));
    std::exit(RunTimeErrorExitCode);
}

void QtFormsRunTime::endProgram() {
    QCoreApplication::exit(0);
}

} // namespace tarpen
