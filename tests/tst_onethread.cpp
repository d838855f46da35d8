#include "FormButton.h"
#include "FormWindow.h"
#include "GameHelpers.h"
#include "NavigationTable.h"
#include "Player.h"
#include "TestRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>

using namespace tarpen;
using enum FormId;

namespace {

// How long the game may take before a wait on a helper thread is taken for a hang.
constexpr int HangMilliseconds = 30'000;

// Takes the toolkit's one helper thread for itself, as a process that may start no more threads
// leaves the game with none: anything the game hands to the pool now waits for ever. Rather than
// hang, the occupant ends the process after a while and says why.
class PoolOccupant {
public:
    PoolOccupant() {
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->setMaxThreadCount(1);
        pool->start([this] {
            started.release();
            if (!finished.tryAcquire(1, HangMilliseconds)) {
                std::fprintf(stderr, "FAIL: the game waited for a helper thread of the toolkit "
                                     "(picture scaling or painting handed to its thread pool); "
                                     "with threads refused it would hang here for ever\n");
                std::fflush(stderr);
                std::_Exit(1);
            }
        });
        started.acquire();
    }
    ~PoolOccupant() {
        finished.release();
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    QSemaphore started;
    QSemaphore finished;
};

} // namespace

// Every window of a game, drawn to the screen, on the game's own thread alone: the toolkit's pool
// of helper threads is taken while the game runs, so any work handed to it would never be done.
class OneThreadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareToolkit(); }
    void aWholeGameNeedsNoHelperThread();
};

void OneThreadTest::aWholeGameNeedsNoHelperThread() {
    PoolOccupant occupant;
    TestRunTime runTime(TestRunTime::OnError::Stop, TestRunTime::Log::None);
    WindowSet windows(runTime);
    windows.start();
    // Every window is painted on the screen before its button is pressed.
    Player player(windows, [&windows](FormId id, ControlId button) {
        FormWindow& window = *windows.instance(id);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.repaint();
        QVERIFY(!window.grab().isNull());
        QTest::mouseClick(window.button(button), Qt::LeftButton);
    });
    // Right answers to the congratulations window, back, and a wrong answer.
    player.playTo(Form11);
    player.goHome(Form11);
    player.playTo(Form12);
    QVERIFY(QTest::qWaitForWindowExposed(windows.instance(Form12)));
    QCOMPARE(visibleWindows(windows), QList<FormId>{Form12});
}

QTEST_MAIN(OneThreadTest)
#include "tst_onethread.moc"
