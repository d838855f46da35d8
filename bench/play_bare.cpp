// The floor for the game's window changes and memory: thirteen plain windows of the game's
// windows' client sizes, each created on its first show, changed in the game's order (show the
// next, then hide the current one) and all kept, with no game behind them. Same output as
// tarpen-bench-play.
//
//   tarpen-bench-play-bare ROUNDS
#include "Probe.h"
#include "WindowDefinition.h"

#include <QApplication>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace tarpen;
using namespace tarpen::bench;

namespace {

constexpr int PauseMs = 15;
double msBetween(qint64 from, qint64 to) {
    return to == 0 ? -1.0 : double(to - from) / 1e6;
}

class Windows {
public:
    QWidget* instance(std::size_t index) const { return places[index].get(); }

    QWidget& reference(std::size_t index) {
        if (!places[index]) {
            places[index] = std::make_unique<QWidget>();
            places[index]->resize(definitionOf(formAt(index)).clientSize.toPixels());
        }
        return *places[index];
    }

    void change(std::size_t from, std::size_t to) {
        const bool first = instance(to) == nullptr;
        FirstPaint next([this, to] { return instance(to); });
        const qint64 pressedAt = nowNs();
        reference(to).show();
        reference(from).hide();
        const qint64 clickedAt = nowNs();
        if (next.wait() == 0) {
            std::fprintf(stderr, "window %zu never appeared\n", to);
            std::exit(1);
        }
        std::printf("press from=W%zu to=W%zu kind=%s click=%.3f exposed=%.3f painted=%.3f "
                    "flushed=%.3f\n",
                    from, to, first ? "first" : "again", msBetween(pressedAt, clickedAt),
                    msBetween(pressedAt, next.exposedAt()), msBetween(pressedAt, next.paintedAt()),
                    msBetween(pressedAt, next.flushedAt()));
        std::fflush(stdout);
        idle(PauseMs);
    }

private:
    std::array<std::unique_ptr<QWidget>, FormCount> places;
};

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);

    Windows windows;
    FirstPaint welcome([&windows] { return windows.instance(0); });
    windows.reference(0).show();
    if (welcome.wait() == 0) {
        std::fprintf(stderr, "the first window never appeared\n");
        return 1;
    }
    idle(PauseMs);

    // The game's order of windows: a won game through all eleven, then a lost one ending on
    // the thirteenth.
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t at = 0; at < 11; ++at)
            windows.change(at, at + 1);
        windows.change(11, 0);
        const std::size_t question = 1 + static_cast<std::size_t>(round % 10);
        for (std::size_t at = 0; at < question; ++at)
            windows.change(at, at + 1);
        windows.change(question, 12);
        windows.change(12, 0);
        if (round == 0)
            printLine(QStringLiteral("memory windows=13") + memoryFields());
    }
    return 0;
}
