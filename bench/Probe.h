#pragma once

#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace tarpen::bench {

// CLOCK_MONOTONIC in nanoseconds: the clock the launcher also reads before it starts a probe.
qint64 nowNs();

// A field of this process's /proc/self/smaps_rollup in kB ("Pss_Anon"), or -1 where there is
// none.
qint64 memoryKb(const char* field);

// Waits until the display server has handled every request sent so far; nothing to wait for
// off X.
void syncWithDisplay();

// Watches one top-level widget from before it is shown: notes when its native window is exposed
// and when the widget's own paint event comes, and reports once that paint has been flushed and
// the display server has taken it. The widget is looked up on every event, so it may be created
// after the watch starts.
class FirstPaint final : public QObject {
public:
    using Window = std::function<QWidget*()>;
    using Done = std::function<void(const FirstPaint&)>;

    explicit FirstPaint(Window window, Done done = {});
    ~FirstPaint() override;

    // Runs the event loop until the paint has reached the display; returns that moment, or 0
    // when nothing came within the time allowed.
    qint64 wait(int timeoutMs = 10000);

    qint64 exposedAt() const { return exposed; }
    qint64 paintedAt() const { return painted; }
    qint64 flushedAt() const { return flushed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFlushed();

    Window window;
    Done done;
    QEventLoop* waiting = nullptr;
    qint64 exposed = 0;
    qint64 painted = 0;
    qint64 flushed = 0;
};

// Lets the event loop run for a while, as a player's pause between two clicks.
void idle(int ms);

// A probe reports on one line of "key=value" fields. A time is written as "t.NAME=" and the
// monotonic clock in ns; the launcher turns it into milliseconds since it started the probe.
QString timeField(const char* name, qint64 ns);
// What the process costs the machine, its anonymous and shared-memory pages (Pss_Anon and
// Pss_Shmem: pages of its own files, which the system may drop, are left out), and the toolkit's
// version.
QString memoryFields();
// The moments of a first paint, then the memory fields: how every start-up probe ends its line.
QString firstPaintFields(const FirstPaint& paint);
void printLine(const QString& line);

// The moments a start-up probe reached its steps, monotonic ns; a probe without a toolkit step
// leaves it at 0.
struct StartUpMoments {
    qint64 main = 0;
    qint64 application = 0;
    qint64 toolkit = 0;
    qint64 shown = 0;
};

// The "ready" line that ends every start-up probe, once its first window is painted.
void printStartUpLine(const StartUpMoments& moments, const FirstPaint& paint);

// The end of every start-up probe: `show` puts the first window up, the moment it returns is
// `moments.shown`, and once `window` is painted on the display the start-up line is printed and
// the event loop, run here, ends.
int runToFirstPaint(StartUpMoments& moments, FirstPaint::Window window,
                    const std::function<void()>& show);

} // namespace tarpen::bench
