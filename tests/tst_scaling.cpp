// Run with a toolkit scale factor of 2, as on a screen of 192 dpi.

#include "FormButton.h"
#include "FormPicture.h"
#include "FormWindow.h"
#include "FormsRunTime.h"
#include "GameHelpers.h"
#include "PictureScaler.h"
#include "Toolkit.h"

#include <QApplication>
#include <QTest>

using namespace tarpen;

namespace {

constexpr qreal Scale = 2.0;

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareToolkit(); }
    void windowsGrowWithTheScaleFactor();
    void stretchedPicturesAreScaledFromTheSourceAtDeviceResolution();
    void welcomePictureGrowsWithTheWindow();

private:
    NoEvents events;
};

void ScalingTest::windowsGrowWithTheScaleFactor() {
    FormWindow window(definitionOf(FormId::Form1), events);
    window.show();
    const QPixmap grabbed = window.grab();
    QCOMPARE(grabbed.devicePixelRatio(), Scale);
    QCOMPARE(grabbed.size(), definitionOf(FormId::Form1).clientSize.toPixels() * Scale);
    QCOMPARE(window.button(ControlId::Command1)->font().pixelSize(), 16); // in scaled pixels
}

// Drawn from the stored picture straight to the screen's pixels, not from a copy at 96 dpi.
void ScalingTest::stretchedPicturesAreScaledFromTheSourceAtDeviceResolution() {
    FormWindow window(definitionOf(FormId::Form12), events);
    window.show();
    const auto* view = qobject_cast<FormPicture*>(window.control(ControlId::Image1));
    const QRect deviceRect(view->geometry().topLeft() * Scale, view->size() * Scale);
    const QImage stored(QString::fromLatin1(
        definitionOf(FormId::Form12).control(ControlId::Image1)->picture->resource));
    const QImage expected =
        smoothlyScaled(stored, deviceRect.size()).convertToFormat(QImage::Format_RGB32);
    const QImage shown =
        window.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(deviceRect);
    QImage shownAtDevicePixels = shown;
    shownAtDevicePixels.setDevicePixelRatio(1);
    QCOMPARE(shownAtDevicePixels, expected);
}

void ScalingTest::welcomePictureGrowsWithTheWindow() {
    FormWindow window(definitionOf(FormId::Form0), events);
    window.show();
    const QRect view = window.control(ControlId::Image1)->geometry();
    const QImage shown = window.grab().toImage();
    // The cover's last row and column land on the view's last device pixels: it is not drawn
    // at its stored size in the corner of a view twice as large.
    const QColor background = shown.pixelColor(0, shown.height() - 1);
    const QPoint lastDevicePixel = (view.bottomRight() + QPoint(1, 1)) * Scale - QPoint(1, 1);
    QVERIFY(shown.pixelColor(lastDevicePixel) != background);
}

QTEST_MAIN(ScalingTest)

#include "tst_scaling.moc"
