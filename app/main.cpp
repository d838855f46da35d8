#include "ProcessEnvironment.h"
#include "QtFormsRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>

int main(int, char* argv[]) {
    tarpen::prepareProcess();
    // The game reads no command line: the toolkit is shown the program's own name only.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    tarpen::prepareToolkit();

    tarpen::QtFormsRunTime runTime;
    tarpen::WindowSet windows(runTime);
    windows.start();
    return QApplication::exec();
}
