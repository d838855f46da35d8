/*
 * Drives the window set through a recording run time and a player that presses buttons. The tests
 * check the order of the create, show, hide and end operations the run time logs, which windows
 * end up visible, and where keyboard focus lands. Each test builds a fresh run time, window set
 * and player in init and destroys them in reverse in cleanup, because the set holds the run time
 * and the player holds the set. Wrong-answer rows come from the navigation table; key and failure
 * rows are fixed scripts.
 */
#include "FormButton.h"
#include "FormWindow.h"
#include "GameHelpers.h"
#include "NavigationTable.h"
#include "Player.h"
#include "TestRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>
#include <QTest>

using namespace tarpen;
using enum FormId;
using enum ControlId;

// Registers the enums with the meta-type system so they can serve as test-data columns and be read
// back with QFETCH.
Q_DECLARE_METATYPE(tarpen::FormId)
Q_DECLARE_METATYPE(tarpen::ControlId)
Q_DECLARE_METATYPE(tarpen::Operation)

class WindowSetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareToolkit(); }
    void init();
    void cleanup();

    void startShowsOnlyTheWelcomeWindow();
    void everyWrongAnswerEndsOnTheGameOverWindow_data();
    void everyWrongAnswerEndsOnTheGameOverWindow();
    void winningShowsEachWindowBeforeHidingTheLast();
    void restartReusesWindowsAsTheyWereLeft();
    void laterWrongAnswersReuseTheGameOverWindow();
    void aFailedStepEndsTheHandlerThere_data();
    void aFailedStepEndsTheHandlerThere();
    void firstShowFocusesCommand1OnEveryWindow();
    void keys_data();
    void keys();
    void tabVisitsTheAnswersInOrder_data();
    void tabVisitsTheAnswersInOrder();
    void spacePressesWhenLetGo_data();
    void spacePressesWhenLetGo();
    void clicksBesideTheButtonsDoNothing();
    void closingTheVisibleWindowEndsTheProgram();
    void closingGameOverWhileOthersAreHiddenEndsTheProgram();

private:
    // The window must already exist, since this dereferences whatever instance returns.
    FormWindow& window(FormId id) { return *windows->instance(id); }
    void press(FormId id, ControlId button) { player->press(id, button); }
    // Starts a game and plays it until `target` is the visible window.
    void playTo(FormId target);
    FormButton* focusedButton() const;

    // Declared before windows and player, which refer to it; cleanup resets the three in the
    // opposite order.
    std::unique_ptr<TestRunTime> runTime;
    std::unique_ptr<WindowSet> windows;
    std::unique_ptr<Player> player;
};

void WindowSetTest::init() {
    runTime = std::make_unique<TestRunTime>();
    windows = std::make_unique<WindowSet>(*runTime);
    player = std::make_unique<Player>(*windows);
}

void WindowSetTest::cleanup() {
    player.reset();
    windows.reset();
    runTime.reset();
}

void WindowSetTest::playTo(FormId target) {
    windows->start();
    player->playTo(target);
    // Confirms the walk left only the target up, so each test starts from a single visible window.
    QCOMPARE(visibleWindows(*windows), QList<FormId>{target});
}

FormButton* WindowSetTest::focusedButton() const {
    // Null when nothing has focus or the focused widget is not a FormButton, so a comparison with
    // a button fails instead of crashing.
    return qobject_cast<FormButton*>(QApplication::focusWidget());
}

void WindowSetTest::startShowsOnlyTheWelcomeWindow() {
    windows->start();
    QCOMPARE(runTime->log, (QStringList{"create Form0", "show Form0"}));
    QCOMPARE(visibleWindows(*windows), QList<FormId>{Form0});
    // Only Form0 is created at start; every later window is made when it is first needed.
    for (std::size_t index = 1; index < FormCount; ++index)
        QVERIFY(!windows->instance(formAt(index)));
}

void WindowSetTest::everyWrongAnswerEndsOnTheGameOverWindow_data() {
    QTest::addColumn<FormId>("question");
    QTest::addColumn<ControlId>("answer");
    for (const Route& route : navigationTable()) {
        // Only routes whose handler shape is Fail become rows, one for each wrong answer on any
        // question.
        if (route.shape == HandlerShape::Fail)
            QTest::addRow("%s %s fails", nameOf(route.window), nameOf(route.button))
                << route.window << route.button;
    }
}

// The wrong answer hides its own window first, then creates and shows the game-over window;
// the questions after it are never created.
void WindowSetTest::everyWrongAnswerEndsOnTheGameOverWindow() {
    QFETCH(FormId, question);
    QFETCH(ControlId, answer);
    playTo(question);
    // Clearing the log after playTo leaves only the operations of the one press under test.
    runTime->log.clear();

    press(question, answer);

    QCOMPARE(runTime->log, (QStringList{QStringLiteral("hide ") + nameOf(question), "create Form12",
                                        "show Form12"}));
    QCOMPARE(visibleWindows(*windows), QList<FormId>{Form12});
    // No window from the one after the question up to Form12 should exist, because play went
    // straight from the question to game over.
    for (std::size_t index = indexOf(question) + 1; index < indexOf(Form12); ++index)
        QVERIFY2(!windows->instance(formAt(index)), nameOf(formAt(index)));
}

void WindowSetTest::winningShowsEachWindowBeforeHidingTheLast() {
    windows->start();
    FormWindow* welcome = windows->instance(Form0);
    FormId current = Form0;
    // Each advance creates and shows the next window before hiding the current one, so a window
    // stays on screen throughout.
    while (current != Form11) {
        runTime->log.clear();
        const FormId next = player->press(current, HandlerShape::Advance);
        QCOMPARE(runTime->log, (QStringList{QStringLiteral("create ") + nameOf(next),
                                            QStringLiteral("show ") + nameOf(next),
                                            QStringLiteral("hide ") + nameOf(current)}));
        QCOMPARE(visibleWindows(*windows), QList<FormId>{next});
        current = next;
    }
    // A winning run never needs the game-over window.
    QVERIFY(!windows->instance(Form12));

    runTime->log.clear();
    press(Form11, Command1);
    // Form0 already exists from the start, so returning to it logs no create and reuses the same
    // object.
    QCOMPARE(runTime->log, (QStringList{"show Form0", "hide Form11"}));
    QCOMPARE(windows->instance(Form0), welcome);
    QCOMPARE(visibleWindows(*windows), QList<FormId>{Form0});
}

void WindowSetTest::restartReusesWindowsAsTheyWereLeft() {
    playTo(Form1);
    FormWindow* firstQuestion = windows->instance(Form1);
    // Command3 is a wrong answer here and leads to Form12, whose Command1 leads back to Form0.
    press(Form1, Command3);
    press(Form12, Command1);
    runTime->log.clear();

    press(Form0, Command1);

    QCOMPARE(runTime->log, (QStringList{"show Form1", "hide Form0"}));
    QCOMPARE(windows->instance(Form1), firstQuestion);
    QVERIFY(QTest::qWaitForWindowActive(firstQuestion));
    // The reused window keeps focus where it was left, on the button last pressed, instead of
    // resetting it to Command1.
    QCOMPARE(focusedButton(), firstQuestion->button(Command3));
}

void WindowSetTest::laterWrongAnswersReuseTheGameOverWindow() {
    playTo(Form1);
    press(Form1, Command1);
    FormWindow* gameOver = windows->instance(Form12);
    press(Form12, Command1);
    press(Form0, Command1);
    // Command2 is the right answer on Form1 and brings up Form2, where Command4 is wrong.
    press(Form1, Command2);
    runTime->log.clear();

    press(Form2, Command4);

    // The game-over window exists from the first loss, so it is shown again without a create.
    QCOMPARE(runTime->log, (QStringList{"hide Form2", "show Form12"}));
    QCOMPARE(windows->instance(Form12), gameOver);
}

void WindowSetTest::aFailedStepEndsTheHandlerThere_data() {
    QTest::addColumn<FormId>("playedTo");
    QTest::addColumn<ControlId>("button");
    QTest::addColumn<Operation>("failing");
    QTest::addColumn<FormId>("failingWindow");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QList<FormId>>("visible");
    using enum Operation;

    // Each row gives the window to play to, the button clicked, which operation fails on which
    // window, the log up to and including the error, and the windows left visible.
    QTest::newRow("advance: the new window cannot be created")
        << Form0 << Command1 << Create << Form1 << QStringList{"create Form1", "error create Form1"}
        << QList<FormId>{Form0};
    QTest::newRow("advance: the new window cannot be shown, the old one stays")
        << Form0 << Command1 << Show << Form1
        << QStringList{"create Form1", "show Form1", "error show Form1"} << QList<FormId>{Form0};
    // The hide fails after the new window is shown, so both windows stay visible.
    QTest::newRow("advance: the old window cannot be hidden")
        << Form0 << Command1 << Hide << Form0
        << QStringList{"create Form1", "show Form1", "hide Form0", "error hide Form0"}
        << QList<FormId>{Form0, Form1};
    QTest::newRow("fail: the question cannot be hidden, game over never shows")
        << Form1 << Command1 << Hide << Form1 << QStringList{"hide Form1", "error hide Form1"}
        << QList<FormId>{Form1};
    // The question is already hidden when game over fails to appear, so no window is left visible.
    QTest::newRow("fail: the game-over window cannot be created")
        << Form1 << Command1 << Create << Form12
        << QStringList{"hide Form1", "create Form12", "error create Form12"} << QList<FormId>{};
    QTest::newRow("fail: the game-over window cannot be shown")
        << Form1 << Command4 << Show << Form12
        << QStringList{"hide Form1", "create Form12", "show Form12", "error show Form12"}
        << QList<FormId>{};
}

// The run-time error leaves the handler at the failed step: nothing after it happens.
void WindowSetTest::aFailedStepEndsTheHandlerThere() {
    QFETCH(FormId, playedTo);
    QFETCH(ControlId, button);
    QFETCH(Operation, failing);
    QFETCH(FormId, failingWindow);
    QFETCH(QStringList, log);
    QFETCH(QList<FormId>, visible);
    playTo(playedTo);
    runTime->log.clear();
    // Arms the run time so the next matching operation logs an error and throws Raised.
    runTime->failNext(failing, failingWindow);

    bool raised = false;
    try {
        // Calls click directly rather than through the player, so the thrown error reaches this
        // try block.
        windows->click(playedTo, button);
    } catch (const TestRunTime::Raised& error) {
        raised = true;
        QCOMPARE(error.window, failingWindow);
        QCOMPARE(error.operation, failing);
    }

    QVERIFY(raised);
    QCOMPARE(runTime->log, log);
    QCOMPARE(visibleWindows(*windows), visible);
}

void WindowSetTest::firstShowFocusesCommand1OnEveryWindow() {
    windows->start();
    FormId current = Form0;
    // Advances through every question, checking each window on its first show; the loop stops at
    // Form11, which has a single button and no next question.
    while (true) {
        FormWindow& shown = window(current);
        QVERIFY(QTest::qWaitForWindowActive(&shown));
        QVERIFY2(focusedButton() == shown.button(Command1), nameOf(current));
        if (current == Form11)
            break;
        current = player->press(current, HandlerShape::Advance);
    }
    // Wins, restarts, and then answers Form1 wrongly, so Form12 is also checked on its first show.
    press(Form11, Command1);
    press(Form0, Command1);
    press(Form1, Command4);
    QVERIFY(QTest::qWaitForWindowActive(&window(Form12)));
    QCOMPARE(focusedButton(), window(Form12).button(Command1));
}

void WindowSetTest::keys_data() {
    QTest::addColumn<FormId>("playedTo");
    // Each entry packs the key and its modifiers into one int; the test splits them apart with
    // KeyboardModifierMask before sending.
    QTest::addColumn<QList<int>>("keys"); // key codes with their modifiers
    QTest::addColumn<FormId>("visible");
    QTest::addColumn<ControlId>("focus"); // on the visible window

    QTest::newRow("Space presses the focused first answer")
        << Form1 << QList<int>{Qt::Key_Space} << Form12 << Command1;
    QTest::newRow("Enter presses the focused first answer")
        << Form1 << QList<int>{Qt::Key_Return} << Form12 << Command1;
    QTest::newRow("keypad Enter presses the focused first answer")
        << Form1 << QList<int>{Qt::Key_Enter} << Form12 << Command1;
    // Tab moves focus from Command1 to Command2, the right answer, so Enter advances to Form2,
    // where Command1 takes focus on first show.
    QTest::newRow("one Tab and Enter give the right answer")
        << Form1 << QList<int>{Qt::Key_Tab, Qt::Key_Return} << Form2 << Command1;
    QTest::newRow("Tab cycles from the last button back to the first")
        << Form1 << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab} << Form1
        << Command1;
    QTest::newRow("Shift+Tab goes from the first button to the last")
        << Form1 << QList<int>{int(Qt::ShiftModifier) | Qt::Key_Backtab} << Form1 << Command4;
    QTest::newRow("Esc does nothing") << Form1 << QList<int>{Qt::Key_Escape} << Form1 << Command1;
    QTest::newRow("Alt and a letter do nothing")
        << Form4 << QList<int>{int(Qt::AltModifier) | Qt::Key_1, int(Qt::AltModifier) | Qt::Key_8}
        << Form4 << Command1;
    QTest::newRow("Tab keeps the focus on the only button")
        << Form11 << QList<int>{Qt::Key_Tab, int(Qt::ShiftModifier) | Qt::Key_Backtab} << Form11
        << Command1;
}

void WindowSetTest::keys() {
    QFETCH(FormId, playedTo);
    QFETCH(QList<int>, keys);
    QFETCH(FormId, visible);
    QFETCH(ControlId, focus);
    playTo(playedTo);
    // Before every key, exactly one window must be up and active, so the key reaches that window's
    // focused widget.
    for (const int key : keys) {
        const QList<FormId> shown = visibleWindows(*windows);
        QCOMPARE(shown.size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(&window(shown.first())));
        const auto modifiers = Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                        modifiers);
    }
    QCOMPARE(visibleWindows(*windows), QList<FormId>{visible});
    QVERIFY(QTest::qWaitForWindowActive(&window(visible)));
    QCOMPARE(focusedButton(), window(visible).button(focus));
}

void WindowSetTest::tabVisitsTheAnswersInOrder_data() {
    QTest::addColumn<FormId>("question");
    // Rows cover Form1 through Form10, the questions.
    for (std::size_t index = indexOf(Form1); index <= indexOf(Form10); ++index)
        QTest::addRow("%s", nameOf(formAt(index))) << formAt(index);
}

// On every question the answers take the focus top left, top right, bottom left, bottom right,
// and round again.
void WindowSetTest::tabVisitsTheAnswersInOrder() {
    QFETCH(FormId, question);
    playTo(question);
    QVERIFY(QTest::qWaitForWindowActive(&window(question)));
    // Focus starts on Command1 after the first show, so four Tabs visit Command2, Command3 and
    // Command4 and then come back to Command1.
    for (const ControlId next : {Command2, Command3, Command4, Command1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(focusedButton() == window(question).button(next), nameOf(next));
    }
}

void WindowSetTest::spacePressesWhenLetGo_data() {
    QTest::addColumn<QStringList>("events"); // each to the focused widget, as the keyboard sends it
    QTest::addColumn<FormId>("visible");
    QTest::addColumn<ControlId>("focus");
    QTest::newRow("Space let go presses the focused button")
        << QStringList{"press Space", "release Space"} << Form12 << Command1;
    QTest::newRow("Space held down presses nothing yet")
        << QStringList{"press Space"} << Form1 << Command1;
    QTest::newRow("Space let go after Tab moved the focus presses nothing")
        << QStringList{"press Space", "click Tab", "release Space"} << Form1 << Command2;
}

// Space acts when it is let go, and only on the button it went down on.
void WindowSetTest::spacePressesWhenLetGo() {
    QFETCH(QStringList, events);
    QFETCH(FormId, visible);
    QFETCH(ControlId, focus);
    playTo(Form1);
    QVERIFY(QTest::qWaitForWindowActive(&window(Form1)));
    runTime->log.clear();
    for (const QString& event : events) {
        const QStringList parts = event.split(QLatin1Char(' '));
        // Any key name other than Space is sent as Tab.
        const Qt::Key key = parts[1] == QLatin1String("Space") ? Qt::Key_Space : Qt::Key_Tab;
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        // "press" and "release" send the two halves of a keystroke separately so focus can move in
        // between; any other word sends a full click.
        if (parts[0] == QLatin1String("press"))
            QTest::keyPress(focused, key);
        else if (parts[0] == QLatin1String("release"))
            QTest::keyRelease(focused, key);
        else
            QTest::keyClick(focused, key);
    }
    QCOMPARE(visibleWindows(*windows), QList<FormId>{visible});
    // The log stays empty exactly when no button acted, which is when Form1 is still the visible
    // window.
    QCOMPARE(runTime->log.isEmpty(), visible == Form1);
    QVERIFY(QTest::qWaitForWindowActive(&window(visible)));
    QCOMPARE(focusedButton(), window(visible).button(focus));
}

void WindowSetTest::clicksBesideTheButtonsDoNothing() {
    playTo(Form2);
    runTime->log.clear();
    FormWindow& question = window(Form2);
    QTest::mouseClick(question.control(Label1), Qt::LeftButton);
    // The picture shows between the two columns of buttons.
    QTest::mouseClick(question.control(Image1), Qt::LeftButton, {}, QPoint(128, 180));
    // Two pixels in from the window's bottom-right corner.
    QTest::mouseClick(&question, Qt::LeftButton, {},
                      QPoint(question.width() - 2, question.height() - 2));
    QVERIFY(runTime->log.isEmpty());
    QCOMPARE(visibleWindows(*windows), QList<FormId>{Form2});
}

void WindowSetTest::closingTheVisibleWindowEndsTheProgram() {
    windows->start();
    runTime->log.clear();
    window(Form0).close();
    // Closing the only visible window ends the program, and nothing else is logged.
    QCOMPARE(runTime->log, QStringList{"end"});
}

// Hidden windows do not keep the program alive.
void WindowSetTest::closingGameOverWhileOthersAreHiddenEndsTheProgram() {
    playTo(Form1);
    press(Form1, Command1);
    runTime->log.clear();
    // Form0 and Form1 exist, hidden, at this point, yet closing Form12 still logs end.
    window(Form12).close();
    QCOMPARE(runTime->log, QStringList{"end"});
}

QTEST_MAIN(WindowSetTest)

#include "tst_windowset.moc"
