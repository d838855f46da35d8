#pragma once

#include "FormsRunTime.h"
#include "Identifiers.h"

#include <QList>
#include <QString>
#include <optional>

namespace tarpen {
class WindowSet;
}

// Window events that go nowhere, for windows built without a game around them.
class NoEvents final : public tarpen::FormEvents {
public:
    void click(tarpen::FormId, tarpen::ControlId) override {}
    void closedByPlayer(tarpen::FormId) override {}
};

// The windows that are visible now, in window order.
QList<tarpen::FormId> visibleWindows(const tarpen::WindowSet& windows);

// The window a button shows, as the navigation table has it.
tarpen::FormId targetOf(tarpen::FormId window, tarpen::ControlId button);

std::optional<tarpen::FormId> formNamed(const QString& name);
std::optional<tarpen::ControlId> controlNamed(const QString& name);
std::optional<tarpen::Operation> operationNamed(const QString& name);

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1 where there is none.
long long processStatusKb(const char* field);

// VmRSS of this process in bytes, after handing freed heap back to the system where the C
// library can, so that the figure follows what is still allocated.
long long residentBytes();

// The offscreen platform warns at every raise(); thousands of those would bury a real message.
void silenceRaiseWarnings();
