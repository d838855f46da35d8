/*
 * Wraps the real Qt run time so that each create, show and hide first goes through step, which
 * logs it and may refuse it. A refused step returns null or Status::Failed without reaching the
 * real run time. Windows that the real run time builds come back through build, where an
 * out-of-memory failure can be injected. Run-time errors are logged, then thrown, passed to the
 * real run time or ended with qFatal, as onError says.
 */
#include "TestRunTime.h"

#include "FormWindow.h"
#include "WindowDefinition.h"

#include <new>
#include <numeric>

using namespace tarpen;

void TestRunTime::failNext(Operation operation, FormId window) {
    // Only one injected failure is pending at a time; a second call replaces the first.
    failure = std::pair{operation, window};
}

std::unique_ptr<FormWindow> TestRunTime::build(const WindowDefinition& definition,
                                               FormEvents& events) {
    // The window is built before the check, so the thrown bad_alloc unwinds through a constructed
    // window and frees it. The target is reset first, so only one creation fails.
    auto window = std::make_unique<FormWindow>(definition, events);
    if (outOfMemoryIn == definition.id) {
        outOfMemoryIn.reset();
        throw std::bad_alloc();
    }
    return window;
}

int TestRunTime::creations() const {
    // Sums the per-window counters; only creations that passed step are counted.
    return std::accumulate(created.begin(), created.end(), 0);
}

bool TestRunTime::step(Operation operation, FormId window) {
    if (keepLog)
        log << QStringLiteral("%1 %2").arg(QLatin1String(nameOf(operation)),
                                           QLatin1String(nameOf(window)));
    if (steps) {
        std::fprintf(steps, "%s %s\n", nameOf(operation), nameOf(window));
        std::fflush(steps);
    }
    // The step is logged even when it fails. The pending failure is used up only on a match of
    // both operation and window; other steps leave it waiting.
    if (failure != std::pair{operation, window})
        return true;
    failure.reset();
    return false;
}

std::unique_ptr<FormWindow> TestRunTime::create(const WindowDefinition& definition,
                                                FormEvents& events) {
    if (!step(Operation::Create, definition.id))
        return nullptr;
    // Counted before the real creation, so a creation that then throws out of build still counts.
    ++created[indexOf(definition.id)];
    return real.create(definition, events);
}

Status TestRunTime::show(FormWindow& window) {
    if (!step(Operation::Show, window.id()))
        return Status::Failed;
    return real.show(window);
}

Status TestRunTime::hide(FormWindow& window) {
    if (!step(Operation::Hide, window.id()))
        return Status::Failed;
    return real.hide(window);
}

void TestRunTime::raiseError(FormId window, Operation operation) {
    if (keepLog)
        log << QStringLiteral("error %1 %2")
                   .arg(QLatin1String(nameOf(operation)), QLatin1String(nameOf(window)));
    // With Stop, neither branch runs and the qFatal below ends the process.
    if (onError == OnError::Throw)
        throw Raised{window, operation};
    if (onError == OnError::Real)
        real.raiseError(window, operation);
    // A box nobody can dismiss would hang the test; stop with the moment it happened instead.
    qFatal("unexpected run-time error: %s %s failed (%s)", nameOf(operation), nameOf(window),
           qPrintable(context));
}

void TestRunTime::endProgram() {
    if (keepLog)
        log << QStringLiteral("end");
    // Only counted and logged; the real run time's endProgram is not called, so the test process
    // keeps running.
    ++endCount;
}
