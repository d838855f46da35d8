#include "QtFormsRunTime.h"

#include "FormWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(TARPEN_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace tarpen {

namespace {

constexpr const char* ProgramName = "Тарпен0";
// The largest window side the X protocol can carry, in device pixels.
constexpr double LargestWindowSide = 32767;

std::unique_ptr<FormWindow> buildFormWindow(const WindowDefinition& definition,
                                            FormEvents& events) {
    return std::make_unique<FormWindow>(definition, events);
}

} // namespace

QtFormsRunTime::QtFormsRunTime()
    : builder(buildFormWindow) {}

QtFormsRunTime::QtFormsRunTime(WindowBuilder builder)
    : builder(std::move(builder)) {}

bool isOnScreen(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    if (!window.isVisible() || !native || !native->handle() || !native->isVisible())
        return false;
    const double ratio = native->devicePixelRatio();
    const double width = window.width() * ratio;
    const double height = window.height() * ratio;
    return std::isfinite(ratio) && width >= 1 && height >= 1 && width <= LargestWindowSide &&
           height <= LargestWindowSide;
}

std::unique_ptr<FormWindow> QtFormsRunTime::create(const WindowDefinition& definition,
                                                   FormEvents& events) {
    try {
        std::unique_ptr<FormWindow> window = builder(definition, events);
        if (!window || !window->isComplete())
            return nullptr;
        return window;
    } catch (const std::bad_alloc&) {
        // A window that cannot be built for lack of memory fails its creation like any other.
        return nullptr;
    }
}

Status QtFormsRunTime::show(FormWindow& window) {
    window.showInFront();
    return isOnScreen(window) ? Status::Ok : Status::Failed;
}

Status QtFormsRunTime::hide(FormWindow& window) {
    window.hideKeepingPlace();
    const QWindow* native = window.windowHandle();
    const bool hidden = !window.isVisible() && !(native && native->isVisible());
    return hidden ? Status::Ok : Status::Failed;
}

QString runTimeErrorText(FormId window, Operation operation) {
    return QStringLiteral("Ошибка выполнения: операция %1 над окном %2 не выполнена.")
        .arg(QLatin1String(nameOf(operation)), QLatin1String(nameOf(window)));
}

void QtFormsRunTime::raiseError(FormId window, Operation operation) {
    std::fprintf(stderr, "%s: run-time error: %s %s failed\n", ProgramName, nameOf(operation),
                 nameOf(window));
    std::fflush(stderr);
    // The message goes where it can still be shown: not when memory has run out, nor on a
    // display that could not carry the game's own window either, where nobody could close it.
    try {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ProgramName),
                        runTimeErrorText(window, operation), QMessageBox::Ok);
        // Modal from the start, so that no window of the game takes a click behind it.
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        if (isOnScreen(box))
            box.exec();
    } catch (...) {
    }
    std::exit(RunTimeErrorExitCode);
}

void QtFormsRunTime::endProgram() {
    // Once the player has closed the window the game has nothing left to do, so the process ends
    // here, without the toolkit's teardown: there Qt's Wayland plugin stops its event threads,
    // and may wait forever for one blocked in reading the display behind a read that was
    // prepared for the other and never made.
#if defined(TARPEN_ADDRESS_SANITIZER)
    // Every window is still reachable; a block the game lost on the way is a leak, and fails
    // the process as the check at exit would have.
    __lsan_do_leak_check();
#endif
    std::_Exit(0);
}

} // namespace tarpen
