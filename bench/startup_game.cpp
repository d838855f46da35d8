// The game's start-up as the player gets it: the steps of app/main.cpp, timed until the welcome
// window's first paint has reached the display, then the probe ends.
#include "FormWindow.h"
#include "Probe.h"
#include "QtFormsRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>

using namespace tarpen::bench;

int main(int, char* argv[]) {
    const qint64 mainAt = nowNs();
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    const qint64 applicationAt = nowNs();
    tarpen::prepareToolkit();
    const qint64 toolkitAt = nowNs();

    tarpen::QtFormsRunTime runTime;
    tarpen::WindowSet windows(runTime);
    qint64 shownAt = 0;
    FirstPaint welcome([&windows] { return windows.instance(tarpen::FormId::Form0); },
                       [&](const FirstPaint& paint) {
                           printLine(QStringLiteral("ready") + timeField("main", mainAt) +
                                     timeField("application", applicationAt) +
                                     timeField("toolkit", toolkitAt) + timeField("shown", shownAt) +
                                     firstPaintFields(paint));
                           QCoreApplication::exit(0);
                       });
    windows.start();
    shownAt = nowNs();
    return QApplication::exec();
}
