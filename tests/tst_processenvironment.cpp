/*
 * Tests three process checks: whether a scale-factor string is usable, whether a session bus can
 * be reached from the environment, and whether a widget counts as on screen. init and cleanup save
 * the two environment variables and write them back around each test, so rows that change them do
 * not carry over into later ones.
 */
#include "ProcessEnvironment.h"
#include "QtFormsRunTime.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tarpen;

class ProcessEnvironmentTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void scaleFactors_data();
    void scaleFactors();
    void aSessionBusIsGivenOrFoundInTheRuntimeFolder_data();
    void aSessionBusIsGivenOrFoundInTheRuntimeFolder();
    void onlyAWindowTheDisplayCarriesIsOnScreen();

private:
    // Read in init and written back in cleanup.
    QByteArray savedAddress;
    QByteArray savedRuntime;
};

void ProcessEnvironmentTest::init() {
    savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    savedRuntime = qgetenv("XDG_RUNTIME_DIR");
}

void ProcessEnvironmentTest::cleanup() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

void ProcessEnvironmentTest::scaleFactors_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("usable");
    // Usable texts are positive finite numbers, with surrounding blanks allowed; zero, negatives,
    // nan, inf, words and empty text are rejected.
    QTest::newRow("one") << QByteArray("1") << true;
    QTest::newRow("one and a half") << QByteArray("1.5") << true;
    QTest::newRow("two, with blanks around") << QByteArray(" 2 ") << true;
    QTest::newRow("zero shows nothing") << QByteArray("0") << false;
    QTest::newRow("negative") << QByteArray("-1") << false;
    QTest::newRow("not a number") << QByteArray("nan") << false;
    QTest::newRow("infinite") << QByteArray("inf") << false;
    QTest::newRow("a word") << QByteArray("big") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void ProcessEnvironmentTest::scaleFactors() {
    QFETCH(QByteArray, text);
    QFETCH(bool, usable);
    QCOMPARE(isUsableScaleFactor(text), usable);
}

// What stands at $XDG_RUNTIME_DIR/bus: a listening socket is the user's bus, anything else is not.
enum class RuntimeBus { None, Socket, PlainFile };

void ProcessEnvironmentTest::aSessionBusIsGivenOrFoundInTheRuntimeFolder_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("runtimeBus");
    QTest::addColumn<bool>("reachable");
    const int none = int(RuntimeBus::None);
    QTest::newRow("an address in the environment") << QByteArray("unix:path=/x") << none << true;
    QTest::newRow("the user bus socket") << QByteArray() << int(RuntimeBus::Socket) << true;
    QTest::newRow("neither: a launcher would be started") << QByteArray() << none << false;
    QTest::newRow("a plain file named bus") << QByteArray() << int(RuntimeBus::PlainFile) << false;
}

void ProcessEnvironmentTest::aSessionBusIsGivenOrFoundInTheRuntimeFolder() {
    QFETCH(QByteArray, address);
    QFETCH(int, runtimeBus);
    QFETCH(bool, reachable);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // The candidate bus path inside the temporary folder, encoded for the file system so it can be
    // copied into sun_path.
    const QByteArray bus = QFile::encodeName(runtime.filePath(QStringLiteral("bus")));
    int listening = -1;
    if (runtimeBus == int(RuntimeBus::Socket)) {
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        // qstrncpy copies at most sizeof sun_path bytes, including the terminating zero.
        qstrncpy(where.sun_path, bus.constData(), sizeof where.sun_path);
        // Binding creates the socket file at the path; the descriptor stays open until the end of
        // the test.
        QCOMPARE(bind(listening, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    } else if (runtimeBus == int(RuntimeBus::PlainFile)) {
        QFile file(QFile::decodeName(bus));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // An empty address in a row unsets the variable, so only the runtime folder can supply the
    // bus.
    if (address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // The temporary folder, and anything made in it, is removed when runtime goes out of scope.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCOMPARE(sessionBusReachable(), reachable);
    if (listening != -1)
        close(listening);
}

// A show is done only when the window is really up: hidden, or with no size to show, it is not.
void ProcessEnvironmentTest::onlyAWindowTheDisplayCarriesIsOnScreen() {
    QWidget window;
    window.resize(200, 100);
    // The window is sized but not yet shown, so it is not on screen.
    QVERIFY(!isOnScreen(window));
    window.show();
    // Waits until the display has exposed the window, since calling show does not make that
    // immediate.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(isOnScreen(window));
    window.hide();
    QVERIFY(!isOnScreen(window));
}

QTEST_MAIN(ProcessEnvironmentTest)
#include "tst_processenvironment.moc"
