/*
 * Table-driven test of placeOnScreens. It takes a window frame, the available screen areas when
 * the window was left and the areas now, and returns where the frame should reappear. Each row
 * gives the expected place for one change of screens.
 */
#include "ScreenPlace.h"

#include <QTest>

using namespace tarpen;

namespace {

// The single 1024×768 screen most rows start from.
const QRect Screen1024(0, 0, 1024, 768);

} // namespace

class ScreenPlaceTest : public QObject {
    Q_OBJECT
private slots:
    void frameComesBackOnTheScreens_data();
    void frameComesBackOnTheScreens();
};

// Frames of windows left on the screens THEN, shown again on the screens NOW: the available areas.
void ScreenPlaceTest::frameComesBackOnTheScreens_data() {
    QTest::addColumn<QRect>("frame");
    // Available screen areas when the frame was last seen; several rows show that the result
    // depends on these and not only on the current screens.
    QTest::addColumn<QList<QRect>>("then");
    QTest::addColumn<QList<QRect>>("now");
    QTest::addColumn<QRect>("place");

    const QList<QRect> one{Screen1024};
    QTest::newRow("still on the screen: stays")
        << QRect(600, 300, 388, 460) << one << one << QRect(600, 300, 388, 460);
    QTest::newRow("the screen grew: stays")
        << QRect(600, 300, 388, 460) << one << QList<QRect>{{0, 0, 1280, 1024}}
        << QRect(600, 300, 388, 460);
    QTest::newRow("the screen shrank but still holds it: stays")
        << QRect(61, 41, 388, 460) << one << QList<QRect>{{0, 0, 640, 600}}
        << QRect(61, 41, 388, 460);
    // The frame's right edge at 900 passes 640, so x becomes 640 − 400 = 240 and the top is kept.
    QTest::newRow("the screen lost its right part: moved left")
        << QRect(500, 100, 400, 300) << one << QList<QRect>{{0, 0, 640, 768}}
        << QRect(240, 100, 400, 300);
    QTest::newRow("the screen lost its bottom part: moved up")
        << QRect(100, 300, 400, 300) << one << QList<QRect>{{0, 0, 1024, 480}}
        << QRect(100, 180, 400, 300);
    // The right edge 987 and the bottom 733 exceed 640×480, giving 640 − 388 = 252 and 480 − 456 =
    // 24, just far enough to fit.
    QTest::newRow("1024x768 switched to 640x480: moved up and left, no further")
        << QRect(599, 277, 388, 456) << one << QList<QRect>{{0, 0, 640, 480}}
        << QRect(252, 24, 388, 456);
    QTest::newRow("a panel now takes the top of the screen: moved down below it")
        << QRect(100, 0, 400, 300) << one << QList<QRect>{{0, 30, 1024, 738}}
        << QRect(100, 30, 400, 300);
    QTest::newRow("the screen on the left removed: moved right")
        << QRect(-200, 100, 400, 300) << QList<QRect>{{-1024, 0, 1024, 768}, Screen1024} << one
        << QRect(0, 100, 400, 300);
    QTest::newRow("the screen above removed: moved down")
        << QRect(100, -50, 400, 300) << QList<QRect>{{0, -768, 1024, 768}, Screen1024} << one
        << QRect(100, 0, 400, 300);
    // The frame is pushed into the remaining screen's bottom-right corner: 1024 − 400 = 624 and
    // 768 − 300 = 468.
    QTest::newRow("the second screen, which held it, removed: moved onto the first")
        << QRect(1500, 600, 400, 300) << QList<QRect>{Screen1024, {1024, 0, 1280, 1024}} << one
        << QRect(624, 468, 400, 300);

    const QList<QRect> three{{0, 0, 1000, 800}, {1000, 0, 1000, 800}, {2000, 0, 1000, 800}};
    const QList<QRect> outer{{0, 0, 1000, 800}, {2000, 0, 1000, 800}};
    // The frame spans 1500 to 1900: 100 from the right screen's edge at 2000 and 500 from the left
    // screen's edge at 1000.
    QTest::newRow("the middle screen removed, the right one nearer: moved onto it")
        << QRect(1500, 100, 400, 300) << three << outer << QRect(2000, 100, 400, 300);
    // Spanning 1100 to 1500, it is 100 from the left screen, so it ends at x = 1000 − 400 = 600.
    QTest::newRow("the middle screen removed, the left one nearer: moved onto it")
        << QRect(1100, 100, 400, 300) << three << outer << QRect(600, 100, 400, 300);

    const QList<QRect> sideBySide{Screen1024, {1024, 0, 1024, 768}};
    QTest::newRow("across two screens that both remain: stays")
        << QRect(900, 100, 400, 300) << sideBySide << sideBySide << QRect(900, 100, 400, 300);
    // With the screens as they were, a frame the player left partly off screen is kept where it
    // is.
    QTest::newRow("left partly off the screen by the player, screens unchanged: stays")
        << QRect(800, -20, 400, 300) << one << one << QRect(800, -20, 400, 300);
    QTest::newRow("left partly off the screen, then the screen grew: stays")
        << QRect(900, 100, 400, 300) << one << QList<QRect>{{0, 0, 1280, 1024}}
        << QRect(900, 100, 400, 300);
    QTest::newRow("left partly off the screen, then the part shown was lost: moved wholly in")
        << QRect(800, 100, 400, 300) << one << QList<QRect>{{0, 0, 640, 768}}
        << QRect(240, 100, 400, 300);
    // The frame lies wholly right of x 1024 on unchanged screens, so it is moved in to 1024 − 400
    // = 624.
    QTest::newRow("nothing of it on a screen when left: moved onto the nearest")
        << QRect(1100, 100, 400, 300) << one << one << QRect(624, 100, 400, 300);

    // When the frame cannot fit, its top-left corner goes inside the screen; it is neither shrunk
    // nor centred.
    QTest::newRow("larger than the only screen: its top-left corner in the screen's")
        << QRect(100, 50, 800, 600) << QList<QRect>{{0, 0, 1920, 1080}}
        << QList<QRect>{{0, 0, 640, 480}} << QRect(0, 0, 800, 600);
    // Only the width overflows, so x goes to 0, while the bottom edge at 600 is pulled up to 480,
    // giving y = 180.
    QTest::newRow("wider than the screen only: its left edge on the screen's, its height inside")
        << QRect(300, 300, 800, 300) << one << QList<QRect>{{0, 0, 640, 480}}
        << QRect(0, 180, 800, 300);
    // Fitting wins over distance: the near 640×480 screen cannot hold 800×600, so the farther
    // screen at 3000 takes it.
    QTest::newRow("larger than one screen: moved into the other, where it fits, though further")
        << QRect(1100, 100, 800, 600) << QList<QRect>{{0, 0, 640, 480}, {640, 0, 1920, 1080}}
        << QList<QRect>{{0, 0, 640, 480}, {3000, 0, 1280, 1024}} << QRect(3000, 100, 800, 600);
    QTest::newRow("larger than every screen: into the nearest, its top-left corner first")
        << QRect(1500, 100, 1400, 900) << QList<QRect>{{0, 0, 3000, 2000}}
        << QList<QRect>{{0, 0, 1024, 768}, {2000, 0, 1280, 1024}} << QRect(2000, 100, 1400, 900);
}

void ScreenPlaceTest::frameComesBackOnTheScreens() {
    QFETCH(QRect, frame);
    QFETCH(QList<QRect>, then);
    QFETCH(QList<QRect>, now);
    QFETCH(QRect, place);
    QCOMPARE(placeOnScreens(frame, then, now), place);
}

QTEST_GUILESS_MAIN(ScreenPlaceTest)
#include "tst_screenplace.moc"
