/*
 * Helpers shared by the tests. They list the visible windows, look up a button's target in the
 * navigation table, and turn names back into identifiers by comparing each candidate's nameOf
 * text. They also read resident memory from /proc and drop one repeated platform warning from Qt's
 * message stream.
 */
#include "GameHelpers.h"

#include "FormWindow.h"
#include "NavigationTable.h"
#include "WindowSet.h"

#include <QFile>
#include <QtGlobal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace tarpen;

QList<FormId> visibleWindows(const WindowSet& windows) {
    QList<FormId> visible;
    // Windows are checked in formAt order, so the list comes out in window order; an index whose
    // instance is null is skipped.
    for (std::size_t index = 0; index < FormCount; ++index) {
        const FormWindow* window = windows.instance(formAt(index));
        if (window && window->isVisible())
            visible << formAt(index);
    }
    return visible;
}

FormId targetOf(FormId window, ControlId button) {
    const std::optional<Route> route = routeFor(window, button);
    // A button with no route means the test itself is set up wrongly, so the process stops instead
    // of returning an invented window.
    if (!route)
        qFatal("%s %s has no handler", nameOf(window), nameOf(button));
    return route->target;
}

std::optional<FormId> formNamed(const QString& name) {
    for (std::size_t index = 0; index < FormCount; ++index) {
        // The match is exact and case-sensitive and the first hit wins; an unknown name gives
        // nullopt.
        if (name == QLatin1String(nameOf(formAt(index))))
            return formAt(index);
    }
    return std::nullopt;
}

std::optional<ControlId> controlNamed(const QString& name) {
    using enum ControlId;
    // Only these seven controls are searched, so the name of any other ControlId gives nullopt.
    for (const ControlId id : {Command1, Command2, Command3, Command4, Label1, Label2, Image1}) {
        if (name == QLatin1String(nameOf(id)))
            return id;
    }
    return std::nullopt;
}

std::optional<Operation> operationNamed(const QString& name) {
    using enum Operation;
    for (const Operation operation : {Create, Show, Hide}) {
        if (name == QLatin1String(nameOf(operation)))
            return operation;
    }
    return std::nullopt;
}

long long processStatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon keeps a field from matching a longer field that begins with the same letters. For
    // "VmRSS:   123456 kB", the text after the prefix trims to "123456 kB" and the first
    // blank-separated piece gives 123456.
    const QByteArray prefix = QByteArray(field) + ':';
    // Files under /proc tell no size: read to the end rather than asking for it.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

long long residentBytes() {
#if defined(__GLIBC__)
    // Freed heap is handed back first; without glibc the figure may still include memory that is
    // already freed.
    malloc_trim(0);
#endif
    const long long kb = processStatusKb("VmRSS");
    // The -1 for a missing field passes through unscaled, so callers can tell it from a real zero.
    return kb < 0 ? -1 : kb * 1024;
}

namespace {

// Holds the handler that was installed before; dropRaiseWarning forwards everything else to it.
QtMessageHandler previousHandler = nullptr;

void dropRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only a warning with exactly this text is dropped; every other message and type is passed on
    // unchanged.
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support raise()"))
        return;
    previousHandler(type, context, message);
}

} // namespace

void silenceRaiseWarnings() {
    previousHandler = qInstallMessageHandler(dropRaiseWarning);
}
