/*
 * Forwards create, show and hide to a real Qt run time, first logging each as "operation window".
 * failNext arms one pending failure, and the matching call uses it up by returning null or
 * Status::Failed instead of forwarding. raiseError logs the error and throws Raised rather than
 * ending the program.
 */
#include "RecordingRunTime.h"

#include "FormWindow.h"
#include "WindowDefinition.h"

using namespace tarpen;

namespace {

QString entry(Operation operation, FormId window) {
    return QStringLiteral("%1 %2").arg(QLatin1String(nameOf(operation)),
                                       QLatin1String(nameOf(window)));
}

} // namespace

void RecordingRunTime::failNext(Operation operation, FormId window) {
    // A second call replaces any failure that is still pending.
    failure = std::pair{operation, window};
}

bool RecordingRunTime::failing(Operation operation, FormId window) {
    // Only an exact operation-and-window match fails, and the failure is cleared on use, so the
    // next identical call goes through.
    if (failure != std::pair{operation, window})
        return false;
    failure.reset();
    return true;
}

std::unique_ptr<FormWindow> RecordingRunTime::create(const WindowDefinition& definition,
                                                     FormEvents& events) {
    // Logged before the failure check, so a failed step still shows in the log.
    log << entry(Operation::Create, definition.id);
    if (failing(Operation::Create, definition.id))
        return nullptr;
    return real.create(definition, events);
}

Status RecordingRunTime::show(FormWindow& window) {
    log << entry(Operation::Show, window.id());
    if (failing(Operation::Show, window.id()))
        return Status::Failed;
    return real.show(window);
}

Status RecordingRunTime::hide(FormWindow& window) {
    log << entry(Operation::Hide, window.id());
    if (failing(Operation::Hide, window.id()))
        return Status::Failed;
    return real.hide(window);
}

void RecordingRunTime::raiseError(FormId window, Operation operation, Status) {
    log << QStringLiteral("error ") + entry(operation, window);
    throw Raised{window, operation};
}

void RecordingRunTime::endProgram() {
    log << QStringLiteral("end");
}
