// Instruction counts of the toolkit's set-up and of each window's show, for callgrind:
//
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
//            --toggle-collect=start_thread tarpen-bench-instructions
//
// Collection is on only from a button's click (or the start) until the window shown has been
// painted and flushed, and each such span is dumped on its own, named "first FormN" when the
// window was created by it and "again FormN" when it was only shown again. The toggle here only
// covers this thread: --toggle-collect=start_thread counts any thread the toolkit starts as
// well. Meant for the offscreen platform, where no display server makes the counts vary.
#include "FormButton.h"
#include "FormWindow.h"
#include "NavigationTable.h"
#include "Player.h"
#include "Probe.h"
#include "ProcessEnvironment.h"
#include "QtFormsRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <valgrind/callgrind.h>

using namespace tarpen;
using namespace tarpen::bench;

namespace {

template <typename Action> void measure(const QByteArray& name, Action&& action) {
    CALLGRIND_TOGGLE_COLLECT;
    action();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name.constData());
}

// Measures from `action` until `target` has been painted and flushed.
template <typename Action>
void measureShow(const WindowSet& windows, FormId target, Action&& action) {
    const bool first = windows.instance(target) == nullptr;
    const QByteArray name = QByteArray(first ? "first " : "again ") + nameOf(target);
    FirstPaint next([&windows, target] { return windows.instance(target); });
    measure(name, [&] {
        action();
        next.wait();
    });
    if (next.flushedAt() == 0) {
        std::fprintf(stderr, "%s never appeared\n", nameOf(target));
        std::exit(1);
    }
}

} // namespace

int main(int, char* argv[]) {
    CALLGRIND_START_INSTRUMENTATION;
    prepareProcess();
    int toolkitArgc = 1;
    CALLGRIND_TOGGLE_COLLECT;
    QApplication application(toolkitArgc, argv);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("application");
    measure("toolkit", [] { prepareToolkit(); });

    QtFormsRunTime runTime;
    WindowSet windows(runTime);
    Player player(windows, [&windows](FormId window, ControlId button) {
        measureShow(windows, routeFor(window, button)->target,
                    [&] { windows.instance(window)->button(button)->click(); });
    });
    measureShow(windows, FormId::Form0, [&windows] { windows.start(); });
    // The first round creates every window; the second shows each one again.
    for (int round = 0; round < 2; ++round) {
        player.playTo(FormId::Form11);
        player.goHome(FormId::Form11);
        player.playTo(GameOverWindow);
        player.goHome(GameOverWindow);
    }
    return 0;
}
