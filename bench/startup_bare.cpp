// The floor for any program on this toolkit: the same application object and exit rule as the
// game's start-up probe, with one plain window of the welcome window's client size and nothing
// else (no style, fonts or icon).
#include "Probe.h"

#include <QApplication>
#include <QWidget>

using namespace tarpen::bench;

int main(int, char* argv[]) {
    const qint64 mainAt = nowNs();
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    const qint64 applicationAt = nowNs();

    QWidget window;
    window.resize(386, 432);
    qint64 shownAt = 0;
    FirstPaint first([&window] { return &window; },
                     [&](const FirstPaint& paint) {
                         printLine(QStringLiteral("ready") + timeField("main", mainAt) +
                                   timeField("application", applicationAt) +
                                   timeField("shown", shownAt) + firstPaintFields(paint));
                         QCoreApplication::exit(0);
                     });
    window.show();
    shownAt = nowNs();
    return QApplication::exec();
}
