// Plays the game as app/main.cpp starts it and times every button press, from the click to the
// next window's first paint on the display. A window's first show also creates it; at 96 dpi its
// picture is painted from the copy the build scaled, neither decoded nor scaled here. Every later
// show maps the window again and repaints it.
//
//   tarpen-bench-play ROUNDS
//
// A round is a won game followed by a lost one; the lost game fails at a different question each
// round. One line per press:
//   press from=Form3 to=Form4 kind=first|again click=MS exposed=MS painted=MS flushed=MS
// and once the first round has created and shown all thirteen windows:
//   memory windows=13 anon=KB shmem=KB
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

using namespace tarpen;
using namespace tarpen::bench;

namespace {

// A player needs far longer than this between two clicks; it lets the window manager settle.
constexpr int PauseMs = 15;

double msBetween(qint64 from, qint64 to) {
    return to == 0 ? -1.0 : double(to - from) / 1e6;
}

// Presses a button of the visible window and waits until the window it shows is painted.
void timedPress(const WindowSet& windows, FormId window, ControlId button) {
    const FormId target = routeFor(window, button)->target;
    const bool first = windows.instance(target) == nullptr;

    FirstPaint next([&windows, target] { return windows.instance(target); });
    const qint64 pressedAt = nowNs();
    windows.instance(window)->button(button)->click();
    const qint64 clickedAt = nowNs();
    if (next.wait() == 0) {
        std::fprintf(stderr, "%s never appeared after %s\n", nameOf(target), nameOf(window));
        std::exit(1);
    }
    std::printf("press from=%s to=%s kind=%s click=%.3f exposed=%.3f painted=%.3f flushed=%.3f\n",
                nameOf(window), nameOf(target), first ? "first" : "again",
                msBetween(pressedAt, clickedAt), msBetween(pressedAt, next.exposedAt()),
                msBetween(pressedAt, next.paintedAt()), msBetween(pressedAt, next.flushedAt()));
    std::fflush(stdout);
    idle(PauseMs);
}

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
    prepareProcess();
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    prepareToolkit();

    QtFormsRunTime runTime;
    WindowSet windows(runTime);
    FirstPaint welcome([&windows] { return windows.instance(FormId::Form0); });
    windows.start();
    if (welcome.wait() == 0) {
        std::fprintf(stderr, "the welcome window never appeared\n");
        return 1;
    }
    idle(PauseMs);

    Player player(windows, [&windows](FormId window, ControlId button) {
        timedPress(windows, window, button);
    });
    for (int round = 0; round < rounds; ++round) {
        // A won game, then one that answers right up to a question and wrongly there.
        player.playTo(FormId::Form11);
        player.goHome(FormId::Form11);
        const FormId question = formAt(static_cast<std::size_t>(1 + round % 10));
        player.playTo(question);
        player.goHome(question);
        if (round == 0)
            printLine(QStringLiteral("memory windows=13") + memoryFields());
    }
    return 0;
}
