#include "PictureScaler.h"

#include <QTest>

using namespace tarpen;

namespace {

QImage filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Black and white columns, one pixel wide each.
QImage stripes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    return image;
}

// Red rising from left to right.
QImage ramp(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / (size.width() - 1), 0, 0));
    }
    return image;
}

} // namespace

class PictureScalerTest : public QObject {
    Q_OBJECT
private slots:
    void aPlainPictureStaysPlainToItsEdges_data();
    void aPlainPictureStaysPlainToItsEdges();
    void reducingAveragesFineDetailAway();
    void enlargingBlendsInsteadOfRepeatingPixels();
    void theSameSizeKeepsEveryPixel();
    void nothingToScaleGivesNoPicture();
};

// Weights that do not add up to one would tint the picture, and edges that lose part of their
// filter would frame it.
void PictureScalerTest::aPlainPictureStaysPlainToItsEdges_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::newRow("reduced about threefold, as on a question window")
        << QSize(800, 533) << QSize(245, 335);
    QTest::newRow("enlarged by one and a half") << QSize(200, 323) << QSize(300, 485);
    QTest::newRow("enlarged across, reduced down") << QSize(30, 90) << QSize(71, 13);
    QTest::newRow("to a single pixel") << QSize(17, 5) << QSize(1, 1);
}

void PictureScalerTest::aPlainPictureStaysPlainToItsEdges() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    const QRgb colour = qRgb(201, 77, 13);
    const QImage scaled = smoothlyScaled(filled(from, colour), to);
    QCOMPARE(scaled.size(), to);
    QCOMPARE(scaled, filled(to, colour));
}

// One-pixel stripes reduced to half are an even grey, not a pattern of stray stripes.
void PictureScalerTest::reducingAveragesFineDetailAway() {
    const QImage scaled = smoothlyScaled(stripes({200, 10}), {50, 10});
    for (int x = 2; x < 48; ++x)
        QVERIFY2(qAbs(qGray(scaled.pixel(x, 5)) - 128) <= 8, qPrintable(QString::number(x)));
}

// Twice as large, a ramp rises at every column: no column repeats its neighbour.
void PictureScalerTest::enlargingBlendsInsteadOfRepeatingPixels() {
    const QImage scaled = smoothlyScaled(ramp({64, 4}), {128, 8});
    for (int x = 2; x < 126; ++x)
        QVERIFY2(qRed(scaled.pixel(x, 3)) > qRed(scaled.pixel(x - 1, 3)),
                 qPrintable(QString::number(x)));
}

void PictureScalerTest::theSameSizeKeepsEveryPixel() {
    const QImage source = stripes({31, 7});
    QCOMPARE(smoothlyScaled(source, source.size()), source);
}

void PictureScalerTest::nothingToScaleGivesNoPicture() {
    QVERIFY(smoothlyScaled(QImage(), {10, 10}).isNull());
    QVERIFY(smoothlyScaled(ramp({10, 10}), {0, 10}).isNull());
}

QTEST_GUILESS_MAIN(PictureScalerTest)
#include "tst_picturescaler.moc"
