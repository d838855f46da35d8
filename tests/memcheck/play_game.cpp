// Plays a lost game and a won one through real clicks on the offscreen platform, creating every
// window, then ends as a closed window ends the program: the run that memcheck watches.

#include "FormWindow.h"
#include "NavigationTable.h"
#include "Player.h"
#include "QtFormsRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>
#include <QTimer>

using namespace tarpen;

int main(int, char* argv[]) {
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    prepareToolkit();
    QtFormsRunTime runTime;
    WindowSet windows(runTime);
    windows.start();

    Player player(windows);
    player.playTo(GameOverWindow);
    player.goHome(GameOverWindow);
    player.playTo(FormId::Form11);
    player.goHome(FormId::Form11);

    for (std::size_t index = 0; index < FormCount; ++index) {
        if (!windows.instance(formAt(index)))
            return 2; // the game did not reach every window: nothing worth watching
    }

    // The player closes the welcome window once the event loop runs, which ends the program.
    QTimer::singleShot(0, windows.instance(FormId::Form0), &QWidget::close);
    return QApplication::exec();
}
