// Plays a lost game and a won one through real clicks on the offscreen platform, creating every
// window, then ends as a closed window ends the program: the run that memcheck watches.

#include "FormButton.h"
#include "FormWindow.h"
#include "GameHelpers.h"
#include "QtFormsRunTime.h"
#include "WindowSet.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace tarpen;

namespace {

void press(const WindowSet& windows, FormId window, ControlId button) {
    QTest::mouseClick(windows.instance(window)->button(button), Qt::LeftButton);
}

void playRightAnswers(const WindowSet& windows, FormId from, FormId to) {
    for (FormId current = from; current != to;) {
        const ControlId button = advancingButton(current);
        press(windows, current, button);
        current = targetOf(current, button);
    }
}

} // namespace

int main(int, char* argv[]) {
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    prepareToolkit();
    QtFormsRunTime runTime;
    WindowSet windows(runTime);
    windows.start();

    playRightAnswers(windows, FormId::Form0, FormId::Form1);
    press(windows, FormId::Form1, ControlId::Command1);
    press(windows, FormId::Form12, ControlId::Command1);
    playRightAnswers(windows, FormId::Form0, FormId::Form11);
    press(windows, FormId::Form11, ControlId::Command1);

    for (std::size_t index = 0; index < FormCount; ++index) {
        if (!windows.instance(formAt(index)))
            return 2; // the game did not reach every window: nothing worth watching
    }

    // The player closes the welcome window once the event loop runs, which ends the program.
    QTimer::singleShot(0, windows.instance(FormId::Form0), &QWidget::close);
    return QApplication::exec();
}
