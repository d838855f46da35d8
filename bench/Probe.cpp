/*
 * Timing and memory helpers shared by the benchmark probes. FirstPaint installs an
 * application-wide event filter and stamps the target widget's first exposure and first paint with
 * the monotonic clock. A queued call then waits for the X server, stamps the flush, removes the
 * filter, calls `done` and ends any `wait` loop. runToFirstPaint makes that callback print the
 * ready line and exit the event loop, so the probe ends on its first paint. Each output field
 * comes from timeField or memoryFields and is written by printLine.
 */
#include "Probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <xcb/xcb.h>

namespace tarpen::bench {

qint64 nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds become nanoseconds before the remainder is added: 5 s and 250 ns give 5000000250.
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

qint64 memoryKb(const char* field) {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // The colon keeps a field from matching a longer field name that begins with it. In a line
    // "Pss_Anon:   1234 kB", the rest is trimmed and split on the space, giving 1234.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    // Where the file cannot be read or has no such field, the result is -1, and it is printed as
    // that.
    return -1;
}

void syncWithDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Off X (offscreen, Wayland) there is no X11 interface, and nothing is waited for.
    if (!x11)
        return;
    // Any request with a reply will do: the server answers it only after the ones before it.
    xcb_connection_t* connection = x11->connection();
    // The reply is only needed for its arrival, so it is freed at once. A null reply (on error) is
    // passed to free as well.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

FirstPaint::FirstPaint(Window window, Done done)
    : window(std::move(window))
    , done(std::move(done)) {
    // Application-wide, so that a window created after this point is seen from its first event.
    QCoreApplication::instance()->installEventFilter(this);
}

FirstPaint::~FirstPaint() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    // After the first paint, every event passes untouched. The filter never consumes an event, so
    // the application behaves as without it.
    if (painted != 0)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::Expose && type != QEvent::Paint)
        return false;
    QWidget* widget = window();
    if (!widget)
        return false;
    // Only the first Expose of the native window counts, and only one that leaves it exposed. An
    // Expose sent as the window goes away is skipped.
    if (type == QEvent::Expose && exposed == 0 && watched == widget->windowHandle() &&
        widget->windowHandle()->isExposed()) {
        exposed = nowNs();
    } else if (type == QEvent::Paint && watched == widget) {
        painted = nowNs();
        // The top level is painted first, then its children, then the whole is flushed in the
        // same call; a queued call runs after all of that.
        QMetaObject::invokeMethod(this, &FirstPaint::onFlushed, Qt::QueuedConnection);
    }
    return false;
}

// `flushed` is set before `done` runs, so the callback reads all three moments.
void FirstPaint::onFlushed() {
    syncWithDisplay();
    flushed = nowNs();
    QCoreApplication::instance()->removeEventFilter(this);
    if (done)
        done(*this);
    if (waiting)
        waiting->quit();
}

// A nested loop is ended by onFlushed or by the timer. The timer is parented to the loop, so a
// late timeout cannot reach a loop that is gone. On timeout `flushed` is still 0.
qint64 FirstPaint::wait(int timeoutMs) {
    if (flushed != 0)
        return flushed;
    QEventLoop loop;
    waiting = &loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    waiting = nullptr;
    return flushed;
}

void idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString firstPaintFields(const FirstPaint& paint) {
    return timeField("exposed", paint.exposedAt()) + timeField("painted", paint.paintedAt()) +
           timeField("flushed", paint.flushedAt()) + memoryFields();
}

void printStartUpLine(const StartUpMoments& moments, const FirstPaint& paint) {
    printLine(QStringLiteral("ready") + timeField("main", moments.main) +
              timeField("application", moments.application) +
              (moments.toolkit ? timeField("toolkit", moments.toolkit) : QString()) +
              timeField("shown", moments.shown) + firstPaintFields(paint));
}

int runToFirstPaint(StartUpMoments& moments, FirstPaint::Window window,
                    const std::function<void()>& show) {
    // `first` lives until exec returns, so the callback's reference to `moments` outlives every
    // call of it.
    FirstPaint first(std::move(window), [&moments](const FirstPaint& paint) {
        printStartUpLine(moments, paint);
        QCoreApplication::exit(0);
    });
    // The watch is set up before the window is shown, so the window's first events are not missed.
    show();
    moments.shown = nowNs();
    return QCoreApplication::exec();
}

QString timeField(const char* name, qint64 ns) {
    // "shown" and 12345 give " t.shown=12345". The leading space separates the fields when they
    // are concatenated.
    return QStringLiteral(" t.%1=%2").arg(QLatin1String(name)).arg(ns);
}

QString memoryFields() {
    return QStringLiteral(" anon=%1 shmem=%2 qt=%3")
        .arg(memoryKb("Pss_Anon"))
        .arg(memoryKb("Pss_Shmem"))
        .arg(QLatin1String(qVersion()));
}

void printLine(const QString& line) {
    // Flushed after each line, so a launcher reading a pipe sees every line as it is written.
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace tarpen::bench
