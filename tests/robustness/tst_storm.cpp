/*
 * Drives the game with a long seeded stream of random mouse and key events. After each event it
 * checks that exactly one window is visible, that no window was built twice, that the program has
 * not ended, and that any change of visible window is a (window, target) pair of the navigation
 * table. At the end, every table pair must have been taken. A failure names the seed and the last
 * eight events. A data-driven test plays a reduced case: a right button held over a question's
 * button while keys move on, then a left click at that spot.
 */
#include "FormButton.h"
#include "FormWindow.h"
#include "GameHelpers.h"
#include "NavigationTable.h"
#include "TestRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>
#include <QWindow>
#include <array>
#include <set>

using namespace tarpen;
using enum FormId;
using enum ControlId;

namespace {

// Used when TARPEN_STORM_SEED is unset or is not an unsigned number; see stormSeed.
constexpr quint32 DefaultSeed = 20240917;
constexpr int EventCount = 100'000;
// The buttons an aimed click may pick at random; a window without the picked one gets the click on
// its Command1 instead.
constexpr std::array Buttons{Command1, Command2, Command3, Command4};

// One generated input, kept in a ring so a failure can list the events before it; the mouse fields
// matter only for the three mouse kinds and the key fields only for the key kinds.
struct PlayerEvent {
    enum Kind { MousePress, MouseRelease, MouseClick, KeyPress, KeyRelease, KeyClick };
    Kind kind = MouseClick;
    Qt::MouseButton mouseButton = Qt::NoButton;
    QPoint point{};
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers{};
    FormId window = Form0; // where the mouse event lands

    QString describe() const;
};

QString PlayerEvent::describe() const {
    static constexpr std::array kindNames{"mouse press", "mouse release", "mouse click",
                                          "key press",   "key release",   "key click"};
    const QString what = QLatin1String(kindNames[kind]);
    // The mouse kinds come first in Kind, so this tests for a mouse event; any button other than
    // the left one is described as right.
    if (kind <= MouseClick)
        return QStringLiteral("%1 %2 at (%3, %4) on %5")
            .arg(what,
                 mouseButton == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right"))
            .arg(point.x())
            .arg(point.y())
            .arg(QLatin1String(nameOf(window)));
    return QStringLiteral("%1 %2").arg(
        what, QKeySequence(int(modifiers) | key).toString(QKeySequence::PortableText));
}

QStringList visibleNames(const WindowSet& windows) {
    QStringList names;
    for (const FormId id : visibleWindows(windows))
        names << QLatin1String(nameOf(id));
    return names;
}

// A random point inside `area`.
QPoint pointIn(QRandomGenerator& random, const QRect& area) {
    return {area.left() + random.bounded(area.width()), area.top() + random.bounded(area.height())};
}

// The player: mostly aimless, sometimes knowing the right answer, since a player who never
// knows one hardly passes the third question and the later windows would go untried.
PlayerEvent nextEvent(QRandomGenerator& random, const WindowSet& windows, FormId shown) {
    // Rolls below 60 make a mouse event and the rest a key event, so about 60 percent of events
    // use the mouse.
    const int roll = random.bounded(100);
    if (roll < 60) {
        PlayerEvent event;
        // Of mouse events, 2 in 10 are a lone press, 2 in 10 a lone release and the rest full
        // clicks, so unmatched presses and releases occur.
        const int kind = random.bounded(10);
        event.kind = kind < 2   ? PlayerEvent::MousePress
                     : kind < 4 ? PlayerEvent::MouseRelease
                                : PlayerEvent::MouseClick;
        event.mouseButton = random.bounded(8) == 0 ? Qt::RightButton : Qt::LeftButton;
        event.window = shown;
        const FormWindow& window = *windows.instance(shown);
        const int aim = random.bounded(100);
        // Aims below 55 hit anywhere in the window, 55 to 79 the button that advances, and 80 to
        // 99 any one of the four buttons.
        if (aim < 55) {
            event.point = pointIn(random, window.rect());
        } else {
            const ControlId target = aim < 80 ? *buttonFor(shown, HandlerShape::Advance)
                                              : Buttons[random.bounded(int(Buttons.size()))];
            const FormButton* button = window.button(target);
            // Windows with a single button get the aimed clicks on it.
            event.point = pointIn(random, (button ? button : window.button(Command1))->geometry());
        }
        return event;
    }
    PlayerEvent event;
    event.kind = PlayerEvent::KeyClick;
    const int key = random.bounded(100);
    // Key events split by roll: Tab 25, Shift+Backtab 10, Space press 15, Space release 15, Return
    // 10, keypad Enter 7, Escape 8, and Alt with a random letter 10.
    if (key < 25) {
        event.key = Qt::Key_Tab;
    } else if (key < 35) {
        event.key = Qt::Key_Backtab;
        event.modifiers = Qt::ShiftModifier;
    } else if (key < 50) {
        event.key = Qt::Key_Space;
        event.kind = PlayerEvent::KeyPress;
    } else if (key < 65) {
        event.key = Qt::Key_Space;
        event.kind = PlayerEvent::KeyRelease;
    } else if (key < 75) {
        event.key = Qt::Key_Return;
    } else if (key < 82) {
        event.key = Qt::Key_Enter;
        event.modifiers = Qt::KeypadModifier;
    } else if (key < 90) {
        event.key = Qt::Key_Escape;
    } else {
        event.key = Qt::Key(Qt::Key_A + random.bounded(26));
        event.modifiers = Qt::AltModifier;
    }
    return event;
}

// Keys go where the platform sends them: to the window with the keyboard focus, which hands
// them to its focused widget.
void deliver(const PlayerEvent& event, const WindowSet& windows) {
    // Mouse events go to the window named in the event, keys to whichever window has focus, which
    // can be none.
    QWindow* window = event.kind <= PlayerEvent::MouseClick
                          ? windows.instance(event.window)->windowHandle()
                          : QGuiApplication::focusWindow();
    if (!window)
        return;
    switch (event.kind) {
    case PlayerEvent::MousePress:
        QTest::mousePress(window, event.mouseButton, {}, event.point);
        break;
    case PlayerEvent::MouseRelease:
        QTest::mouseRelease(window, event.mouseButton, {}, event.point);
        break;
    case PlayerEvent::MouseClick:
        QTest::mouseClick(window, event.mouseButton, {}, event.point);
        break;
    case PlayerEvent::KeyPress:
        QTest::keyPress(window, event.key, event.modifiers);
        break;
    case PlayerEvent::KeyRelease:
        QTest::keyRelease(window, event.key, event.modifiers);
        break;
    case PlayerEvent::KeyClick:
        QTest::keyClick(window, event.key, event.modifiers);
        break;
    }
}

quint32 stormSeed() {
    bool given = false;
    // toUInt leaves given false for an unset or non-numeric value, and the default seed is then
    // taken.
    const quint32 seed = qEnvironmentVariable("TARPEN_STORM_SEED").toUInt(&given);
    return given ? seed : DefaultSeed;
}

} // namespace

class StormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        prepareToolkit();
        silenceRaiseWarnings();
    }
    void playerEventsOnlyTakeTheTableRoutes();
    void aHiddenWindowsButtonRunsNoHandler_data();
    void aHiddenWindowsButtonRunsNoHandler();
};

void StormTest::playerEventsOnlyTakeTheTableRoutes() {
    // Every (window, target) pair of the table; a change of visible window outside this set fails
    // the test.
    std::set<std::pair<FormId, FormId>> allowed;
    for (const Route& route : navigationTable())
        allowed.emplace(route.window, route.target);

    const quint32 seed = stormSeed();
    qInfo("storm of %d player events, seed %u (TARPEN_STORM_SEED repeats another)", EventCount,
          seed);
    QRandomGenerator random(seed);
    TestRunTime runTime(TestRunTime::OnError::Stop, TestRunTime::Log::None);
    WindowSet windows(runTime);
    windows.start();
    QVERIFY(QTest::qWaitForWindowActive(windows.instance(Form0)));

    FormId shown = Form0;
    std::set<std::pair<FormId, FormId>> taken;
    std::array<PlayerEvent, 8> recent{}; // the events before a failure, to replay it by hand
    for (int index = 0; index < EventCount; ++index) {
        const PlayerEvent event = nextEvent(random, windows, shown);
        recent[index % recent.size()] = event;
        // Built only when a check fails: the current event first, then up to seven earlier ones,
        // oldest first; at index 3, events 0, 1 and 2 follow.
        const auto where = [&] {
            QString text =
                QStringLiteral("seed %1, event %2: %3").arg(seed).arg(index).arg(event.describe());
            for (int back = int(recent.size()) - 1; back > 0; --back) {
                if (index - back >= 0)
                    text += QStringLiteral("\n  event %1: %2")
                                .arg(index - back)
                                .arg(recent[(index - back) % recent.size()].describe());
            }
            return text;
        };
        // Gives the run time the seed and event index, so that a run-time error can be traced to
        // this event.
        runTime.setContext(QStringLiteral("seed %1, event %2").arg(seed).arg(index));

        deliver(event, windows);

        const QList<FormId> visible = visibleWindows(windows);
        // After any event exactly one window must be visible, neither none nor two at once.
        if (visible.size() != 1)
            QFAIL(qPrintable(QStringLiteral("%1 windows visible (%2) after %3")
                                 .arg(visible.size())
                                 .arg(visibleNames(windows).join(QLatin1String(", ")), where())));
        // Each window is built once in the whole storm; a count above one, or more top-level
        // widgets than windows, means something was built again.
        bool remade = false;
        for (std::size_t window = 0; window < FormCount; ++window)
            remade = remade || runTime.creationsOf(formAt(window)) > 1;
        if (remade || QApplication::topLevelWidgets().size() > qsizetype(FormCount))
            QFAIL(qPrintable(QStringLiteral("%1 windows made, %2 top-level widgets after %3")
                                 .arg(runTime.creations())
                                 .arg(QApplication::topLevelWidgets().size())
                                 .arg(where())));
        // No event may end the program.
        if (runTime.ends() != 0)
            QFAIL(qPrintable(QStringLiteral("the program ended after %1").arg(where())));
        // A change of visible window must be a table route; it is recorded so that coverage can be
        // checked after the loop.
        if (visible.first() != shown) {
            const std::pair change{shown, visible.first()};
            if (!allowed.contains(change))
                QFAIL(qPrintable(QStringLiteral("%1 gave way to %2 after %3")
                                     .arg(QLatin1String(nameOf(shown)),
                                          QLatin1String(nameOf(visible.first())), where())));
            taken.insert(change);
            shown = visible.first();
        }
    }

    // Every route between windows was taken, so the storm reached every window and handler
    // shape; a storm stuck on the first windows would prove little.
    for (const std::pair<FormId, FormId>& route : allowed)
        QVERIFY2(taken.contains(route), qPrintable(QStringLiteral("never went from %1 to %2")
                                                       .arg(QLatin1String(nameOf(route.first)),
                                                            QLatin1String(nameOf(route.second)))));
}

// Each row gives the button the right mouse button is held over, the keys that then move the game
// on, and the one window expected to be visible afterwards.
void StormTest::aHiddenWindowsButtonRunsNoHandler_data() {
    QTest::addColumn<ControlId>("heldOver");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<FormId>("visible");

    QTest::newRow("wrong answer held, right answer by keys")
        << Command1 << QList<int>{Qt::Key_Tab, Qt::Key_Return} << Form2;
    QTest::newRow("right answer held, wrong answer by keys")
        << Command2 << QList<int>{Qt::Key_Tab, Qt::Key_Return} << Form12;
}

// The storm's smallest case: the right mouse button, held over a button of the first question,
// keeps that button as Qt's mouse receiver after its window is gone, so a left click where it
// was reaches the hidden button. (Seen on a real X server too, without a window manager.)
void StormTest::aHiddenWindowsButtonRunsNoHandler() {
    QFETCH(ControlId, heldOver);
    QFETCH(QList<int>, keys);
    QFETCH(FormId, visible);
    TestRunTime runTime(TestRunTime::OnError::Stop, TestRunTime::Log::None);
    WindowSet windows(runTime);
    windows.start();
    FormWindow& welcome = *windows.instance(Form0);
    QVERIFY(QTest::qWaitForWindowActive(&welcome));
    // A click on the welcome window's Command1 opens the first question, Form1.
    QTest::mouseClick(welcome.windowHandle(), Qt::LeftButton, {},
                      welcome.button(Command1)->geometry().center());
    FormWindow& question = *windows.instance(Form1);
    QVERIFY(QTest::qWaitForWindowActive(&question));
    const QPoint spot = question.button(heldOver)->geometry().center();

    // The right button goes down over the button and stays down until after the left click.
    QTest::mousePress(question.windowHandle(), Qt::RightButton, {}, spot);
    for (const int key : keys)
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
    QCOMPARE(visibleNames(windows).join(QLatin1Char(' ')), QLatin1String(nameOf(visible)));
    // The left click lands where the held button was; the check below fails if that hidden
    // button's handler ran.
    QTest::mouseClick(windows.instance(visible)->windowHandle(), Qt::LeftButton, {}, spot);
    QTest::mouseRelease(windows.instance(visible)->windowHandle(), Qt::RightButton, {}, spot);

    QCOMPARE(visibleNames(windows).join(QLatin1Char(' ')), QLatin1String(nameOf(visible)));
}

QTEST_MAIN(StormTest)

#include "tst_storm.moc"
