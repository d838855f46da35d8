// The game's start-up as the player gets it: the steps of app/main.cpp, timed until the welcome
// window's first paint has reached the display, then the probe ends.
#include "FormWindow.h"
#include "Probe.h"
#include "ProcessEnvironment.h"
#include "QtFormsRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>

using namespace tarpen::bench;

int main(int, char* argv[]) {
    StartUpMoments moments;
    moments.main = nowNs();
    tarpen::prepareProcess();
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    moments.application = nowNs();
    tarpen::prepareToolkit();
    moments.toolkit = nowNs();

    tarpen::QtFormsRunTime runTime;
    tarpen::WindowSet windows(runTime);
    return runToFirstPaint(
        moments, [&windows] { return windows.instance(tarpen::FormId::Form0); },
        [&windows] { windows.start(); });
}
