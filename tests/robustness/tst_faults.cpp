#include "FormButton.h"
#include "FormWindow.h"
#include "GameHelpers.h"
#include "NavigationTable.h"
#include "Player.h"
#include "TestRunTime.h"
#include "Toolkit.h"
#include "WindowSet.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace tarpen;
using enum FormId;
using enum ControlId;
using enum Operation;

#if defined(TARPEN_ADDRESS_SANITIZER)
// The run-time error ends the process with std::exit while the application still holds its
// fonts, so fontconfig's copies of them are never freed; the leak checker would abort the child
// for it and hide its exit code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

namespace {

// One run-time error: `failing` of `failingWindow` fails inside the handler of `button` on
// `window`. `again`: the handler runs when its new window was already made once.
// `outOfMemory`: the creation runs out of memory in the real run time rather than failing.
struct FaultCase {
    FormId window;
    ControlId button;
    bool again;
    Operation failing;
    FormId failingWindow;
    bool outOfMemory = false;
};

struct Step {
    Operation operation;
    FormId window;
};

QString stepText(Step step) {
    return QStringLiteral("%1 %2").arg(QLatin1String(nameOf(step.operation)),
                                       QLatin1String(nameOf(step.window)));
}

// The steps of a handler, in order: an advance shows its target before hiding its own window, a
// wrong answer hides its own window first. A window not made yet is made before it is shown.
QList<Step> handlerSteps(const Route& route, bool again) {
    const bool creates = !again && route.target != Form0;
    QList<Step> steps;
    if (route.shape == HandlerShape::Fail)
        steps << Step{Hide, route.window};
    if (creates)
        steps << Step{Create, route.target};
    steps << Step{Show, route.target};
    if (route.shape == HandlerShape::Advance)
        steps << Step{Hide, route.window};
    return steps;
}

QString caseName(const FaultCase& fault) {
    return QStringLiteral("%1 %2%3: %4 %5 fails")
        .arg(QLatin1String(nameOf(fault.window)), QLatin1String(nameOf(fault.button)),
             fault.again ? QStringLiteral(" again") : QString(),
             QLatin1String(nameOf(fault.failing)), QLatin1String(nameOf(fault.failingWindow)))
        .append(fault.outOfMemory ? QStringLiteral(" for lack of memory") : QString());
}

QStringList childArguments(const FaultCase& fault) {
    return {QStringLiteral("--child"),
            QLatin1String(nameOf(fault.window)),
            QLatin1String(nameOf(fault.button)),
            fault.again ? QStringLiteral("again") : QStringLiteral("first"),
            QLatin1String(nameOf(fault.failing)),
            QLatin1String(nameOf(fault.failingWindow)),
            fault.outOfMemory ? QStringLiteral("out-of-memory") : QStringLiteral("fails")};
}

// Every step of every handler, on the first press that makes the new window and, where that
// differs, on a later one that finds it made.
QList<FaultCase> allCases() {
    QList<FaultCase> cases;
    for (const Route& route : navigationTable()) {
        for (const bool again : {false, true}) {
            if (again && route.target == Form0)
                continue; // the welcome window is made at the start: no first press differs
            for (const Step& step : handlerSteps(route, again))
                cases << FaultCase{route.window, route.button, again, step.operation, step.window};
        }
    }
    // Each window that a press creates, once, running out of memory while it is built.
    QList<FormId> made;
    for (const Route& route : navigationTable()) {
        if (route.target == Form0 || made.contains(route.target))
            continue;
        made << route.target;
        cases << FaultCase{route.window, route.button, false, Create, route.target, true};
    }
    return cases;
}

// ---- The child: plays one case in its own process, since the run-time error ends it ---------

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Closes the run-time error's box as soon as it is up, so that the program can end, and says
// what was on the screen with it.
void dismissBoxes(const WindowSet& windows) {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [&windows] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        say(QStringLiteral("box: ") + box->text());
        QStringList shown;
        for (const FormId id : visibleWindows(windows))
            shown << QLatin1String(nameOf(id));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != box && !qobject_cast<FormWindow*>(widget))
                shown << QLatin1String(widget->metaObject()->className());
        }
        say(QStringLiteral("visible: ") + shown.join(QLatin1Char(' ')));
        box->accept();
    });
    timer->start(10);
}

int playFaultCase(const QStringList& arguments) {
    const std::optional<FormId> window = formNamed(arguments.value(0));
    const std::optional<ControlId> button = controlNamed(arguments.value(1));
    const bool again = arguments.value(2) == QLatin1String("again");
    const std::optional<Operation> failing = operationNamed(arguments.value(3));
    const std::optional<FormId> failingWindow = formNamed(arguments.value(4));
    const bool outOfMemory = arguments.value(5) == QLatin1String("out-of-memory");
    if (!window || !button || !failing || !failingWindow) {
        std::fprintf(stderr, "usage: --child WINDOW BUTTON first|again OPERATION WINDOW "
                             "fails|out-of-memory\n");
        return 2;
    }
    prepareToolkit();
    silenceRaiseWarnings();

    TestRunTime runTime(TestRunTime::OnError::Real, TestRunTime::Log::None);
    runTime.writeStepsTo(stdout);
    WindowSet windows(runTime);
    Player player(windows);
    windows.start();
    const FormId target = targetOf(*window, *button);
    if (again) {
        player.playTo(target);
        player.goHome(target);
    }
    player.playTo(*window);
    if (visibleWindows(windows) != QList<FormId>{*window}) {
        say(QStringLiteral("could not reach ") + QLatin1String(nameOf(*window)));
        return 3;
    }

    dismissBoxes(windows);
    if (outOfMemory)
        runTime.runOutOfMemoryIn(*failingWindow);
    else
        runTime.failNext(*failing, *failingWindow);
    say(QStringLiteral("press %1 %2")
            .arg(QLatin1String(nameOf(*window)), QLatin1String(nameOf(*button))));
    player.press(*window, *button);
    say(QStringLiteral("the handler came back"));
    return 0;
}

// ---- The parent: every case in a child of its own, a few at a time ---------------------------

struct Outcome {
    bool started = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QStringList out;
    QStringList err;
};

constexpr int ChildTimeoutMs = 60'000;

QProcessEnvironment childEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#if defined(TARPEN_ADDRESS_SANITIZER)
    // Matching the fontconfig leaks by module needs no symbols, and starting the symbolizer in
    // each of two hundred children would double the run. A child that fails is run again by
    // hand, with symbols, from the command its case prints.
    const QString options = environment.value(QStringLiteral("LSAN_OPTIONS"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       options.isEmpty() ? QStringLiteral("symbolize=0")
                                         : options + QStringLiteral(":symbolize=0"));
#endif
    return environment;
}

QHash<QString, Outcome> runChildren(const QList<FaultCase>& cases) {
    QHash<QString, Outcome> outcomes;
    const int limit = std::max(2, QThread::idealThreadCount());
    qsizetype next = 0;
    int running = 0;
    QEventLoop loop;
    std::function<void()> startMore = [&] {
        while (running < limit && next < cases.size()) {
            const QString name = caseName(cases[next]);
            auto* child = new QProcess;
            child->setProcessEnvironment(childEnvironment());
            QTimer::singleShot(ChildTimeoutMs, child, &QProcess::kill);
            const auto collect = [&, child, name] {
                Outcome& outcome = outcomes[name];
                outcome.exitCode = child->exitCode();
                outcome.exitStatus = child->exitStatus();
                outcome.out = QString::fromUtf8(child->readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                outcome.err = QString::fromUtf8(child->readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                child->deleteLater();
                --running;
                startMore();
                if (running == 0)
                    loop.quit();
            };
            QObject::connect(child, &QProcess::finished, collect);
            QObject::connect(child, &QProcess::errorOccurred, [collect](QProcess::ProcessError e) {
                if (e == QProcess::FailedToStart)
                    collect();
            });
            outcomes[name].started = true;
            ++running;
            child->start(QCoreApplication::applicationFilePath(), childArguments(cases[next]));
            ++next;
        }
    };
    startMore();
    if (running > 0)
        loop.exec();
    return outcomes;
}

} // namespace

Q_DECLARE_METATYPE(FaultCase)

class FaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aFailedStepEndsTheProgramThere_data();
    void aFailedStepEndsTheProgramThere();

private:
    QHash<QString, Outcome> outcomes;
};

void FaultsTest::initTestCase() {
    const QList<FaultCase> cases = allCases();
    qInfo("%lld cases, each in a process of its own", static_cast<long long>(cases.size()));
    outcomes = runChildren(cases);
}

void FaultsTest::aFailedStepEndsTheProgramThere_data() {
    QTest::addColumn<FaultCase>("fault");
    for (const FaultCase& fault : allCases())
        QTest::newRow(qPrintable(caseName(fault))) << fault;
}

void FaultsTest::aFailedStepEndsTheProgramThere() {
    QFETCH(FaultCase, fault);
    const Outcome outcome = outcomes.value(caseName(fault));
    const QString output = QStringLiteral("\nrun again: %1 %2\nstdout:\n  %3\nstderr:\n  %4")
                               .arg(QCoreApplication::applicationFilePath(),
                                    childArguments(fault).join(QLatin1Char(' ')),
                                    outcome.out.join(QStringLiteral("\n  ")),
                                    outcome.err.join(QStringLiteral("\n  ")));
    QVERIFY2(outcome.started, "the case never ran");

    // The run-time error: its line on stderr, and the process ends with code 1.
    const QString errorLine =
        QStringLiteral("Тарпен0: run-time error: %1 %2 failed")
            .arg(QLatin1String(nameOf(fault.failing)), QLatin1String(nameOf(fault.failingWindow)));
    QVERIFY2(outcome.err.contains(errorLine),
             qPrintable(errorLine + QStringLiteral(" missing") + output));
    QCOMPARE(outcome.err.filter(QStringLiteral("run-time error")).size(), 1);
    QVERIFY2(outcome.exitStatus == QProcess::NormalExit,
             qPrintable(QStringLiteral("crashed") + output));
    QVERIFY2(outcome.exitCode == RunTimeErrorExitCode,
             qPrintable(QStringLiteral("exit code %1").arg(outcome.exitCode) + output));

    // The handler stopped at the failed step: its log ends there, and nothing came after.
    const Route route = *routeFor(fault.window, fault.button);
    QStringList expected;
    QList<FormId> visible{fault.window};
    for (const Step& step : handlerSteps(route, fault.again)) {
        expected << stepText(step);
        if (step.operation == fault.failing && step.window == fault.failingWindow)
            break;
        if (step.operation == Show)
            visible << step.window;
        if (step.operation == Hide)
            visible.removeAll(step.window);
    }
    const QString press =
        QStringLiteral("press %1 %2")
            .arg(QLatin1String(nameOf(fault.window)), QLatin1String(nameOf(fault.button)));
    const qsizetype pressed = outcome.out.indexOf(press);
    QVERIFY2(pressed >= 0, qPrintable(press + QStringLiteral(" missing") + output));
    const QStringList after = outcome.out.mid(pressed + 1);
    QCOMPARE(after.mid(0, expected.size()), expected);

    // The box says the same, and no window but those of the steps before it is on screen.
    QStringList shownNames;
    std::ranges::sort(visible);
    for (const FormId id : visible)
        shownNames << QLatin1String(nameOf(id));
    QCOMPARE(
        after.mid(expected.size()),
        (QStringList{QStringLiteral("box: ") + runTimeErrorText(fault.failingWindow, fault.failing),
                     QStringLiteral("visible: ") + shownNames.join(QLatin1Char(' '))}));
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return playFaultCase(QCoreApplication::arguments().mid(2));
    FaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_faults.moc"
