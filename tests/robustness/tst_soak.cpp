#include "FormButton.h"
#include "FormWindow.h"
#include "GameHelpers.h"
#include "NavigationTable.h"
#include "Player.h"
#include "TestRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>
#include <cstddef>

#if defined(TARPEN_ADDRESS_SANITIZER)
// From the sanitizer's run time: the bytes the program holds now, quarantine left out.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace tarpen;
using enum FormId;
using enum ControlId;

namespace {

constexpr int GameCount = 10'000;
constexpr quint32 Seed = 1789;

// Growth allowed between the sample after the first games and the one at the end. With the
// freed heap handed back before each sample, runs move by under 100 KB, while a leak of more
// than about 100 bytes a game passes 1 MB over the soak.
constexpr long long AllowedGrowth = 1024 * 1024;

// One game in four is played with the event loop turning after every click, so that every
// window is painted, activated and left again; the others turn it once at the end, which keeps
// ten thousand games quick under the sanitizer.
constexpr int FullyPaintedEvery = 4;

// What the soak measures: resident memory, or under the sanitizer, whose allocator keeps freed
// blocks in quarantine and never gives memory back, the heap the program still holds.
long long memoryInUse() {
#if defined(TARPEN_ADDRESS_SANITIZER)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    return residentBytes();
#endif
}

QList<ControlId> wrongAnswers(FormId question) {
    QList<ControlId> wrong;
    for (const Route& route : navigationTable()) {
        if (route.window == question && route.shape == HandlerShape::Fail)
            wrong << route.button;
    }
    return wrong;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        prepareToolkit();
        silenceRaiseWarnings();
    }
    void tenThousandGamesKeepTheirMemory();

private:
    // One game by clicks, from the welcome window back to it: `rightAnswers` right answers,
    // then a wrong one unless all ten were right.
    void playGame(int rightAnswers, ControlId wrongPick, bool turnLoop);

    TestRunTime runTime{TestRunTime::OnError::Stop, TestRunTime::Log::None};
    WindowSet windows{runTime};
    bool turnLoopAfterEachClick = false;
    Player player{windows, [this](FormId window, ControlId button) {
                      QTest::mouseClick(windows.instance(window)->button(button), Qt::LeftButton);
                      if (turnLoopAfterEachClick)
                          QCoreApplication::processEvents();
                  }};
};

void SoakTest::playGame(int rightAnswers, ControlId wrongPick, bool turnLoop) {
    turnLoopAfterEachClick = turnLoop;
    const FormId reached = formAt(std::size_t(rightAnswers) + 1);
    player.playTo(reached);
    player.goHome(reached == Form11 ? Form11 : player.press(reached, wrongPick));
    // Painting, activation and deferred deletes catch up before the next game.
    QCoreApplication::processEvents();
}

void SoakTest::tenThousandGamesKeepTheirMemory() {
    windows.start();
    QVERIFY(QTest::qWaitForWindowActive(windows.instance(Form0)));
    // The first two games, one won and one lost, build all thirteen windows and fill the
    // toolkit's caches; the later ones must take no more memory.
    playGame(10, Command1, true);
    playGame(0, Command1, true);
    QCOMPARE(runTime.creations(), int(FormCount));
    const qsizetype widgets = QApplication::allWidgets().size();
    const long long before = memoryInUse();
    QVERIFY(before > 0);

    QRandomGenerator random(Seed);
    int won = 0;
    for (int game = 2; game < GameCount; ++game) {
        runTime.setContext(QStringLiteral("game %1").arg(game));
        // A third of the games are won; the others end at any question.
        const int rightAnswers = random.bounded(3) == 0 ? 10 : random.bounded(10);
        const QList<ControlId> wrong = wrongAnswers(formAt(std::size_t(rightAnswers) + 1));
        playGame(rightAnswers, wrong.isEmpty() ? Command1 : wrong[random.bounded(wrong.size())],
                 game % FullyPaintedEvery == 0);
        won += rightAnswers == 10;
        if (visibleWindows(windows) != QList<FormId>{Form0})
            QFAIL(
                qPrintable(QStringLiteral("game %1 did not end on the welcome window").arg(game)));
    }
    QCOMPARE(runTime.creations(), int(FormCount));
    QCOMPARE(QApplication::allWidgets().size(), widgets);

    const long long after = memoryInUse();
    qInfo("%d games, %d won; %s %lld KB after the first two, %lld KB at the end (%+lld bytes a "
          "game)",
          GameCount, won + 1,
#if defined(TARPEN_ADDRESS_SANITIZER)
          "heap in use",
#else
          "resident",
#endif
          before / 1024, after / 1024, (after - before) / GameCount);
    QVERIFY2(after - before <= AllowedGrowth,
             qPrintable(QStringLiteral("memory grew by %1 KB").arg((after - before) / 1024)));
}

QTEST_MAIN(SoakTest)

#include "tst_soak.moc"
