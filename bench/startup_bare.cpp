// The floor for any program on this toolkit: the same application object and exit rule as the
// game's start-up probe, with one plain window of the welcome window's client size and nothing
// else (no style, fonts or icon).
#include "Probe.h"

#include <QApplication>
#include <QWidget>

using namespace tarpen::bench;

int main(int, char* argv[]) {
    StartUpMoments moments;
    moments.main = nowNs();
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    moments.application = nowNs();

    QWidget window;
    window.resize(386, 432);
    return runToFirstPaint(
        moments, [&window] { return &window; }, [&window] { window.show(); });
}
