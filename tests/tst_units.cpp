/*
 * Table-driven tests of the colour and unit conversions: stored colour values with red in the low
 * byte, system colour values taken from a palette, twips to pixels, and point sizes to pixel em
 * heights.
 */
#include "Colours.h"
#include "Units.h"

#include <QTest>

using namespace tarpen;

class UnitsTest : public QObject {
    Q_OBJECT
private slots:
    void storedColoursReadRedFromTheLowByte_data();
    void storedColoursReadRedFromTheLowByte();
    void systemColoursFollowThePalette_data();
    void systemColoursFollowThePalette();
    void unknownSystemColourIsInvalid();
    void twipsBecomePixels_data();
    void twipsBecomePixels();
    void pointSizesBecomeEmHeights_data();
    void pointSizesBecomeEmHeights();
};

void UnitsTest::storedColoursReadRedFromTheLowByte_data() {
    QTest::addColumn<uint>("stored");
    QTest::addColumn<QColor>("colour");
    // From high to low the bytes are blue, green, red, so 0x000080FF reads red FF, green 80 and
    // blue 00.
    QTest::newRow("cyan") << 0x00FFFF00u << QColor(0, 255, 255);
    QTest::newRow("yellow") << 0x0000FFFFu << QColor(255, 255, 0);
    QTest::newRow("orange") << 0x000080FFu << QColor(255, 128, 0);
    QTest::newRow("green") << 0x0000FF00u << QColor(0, 255, 0);
    QTest::newRow("light blue") << 0x00FF8080u << QColor(128, 128, 255);
    QTest::newRow("pink") << 0x00FF80FFu << QColor(255, 128, 255);
    QTest::newRow("red") << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("blue") << 0x00FF0000u << QColor(0, 0, 255);
    QTest::newRow("olive") << 0x0000C0C0u << QColor(192, 192, 0);
    QTest::newRow("grey") << 0x00808080u << QColor(128, 128, 128);
    QTest::newRow("dark teal") << 0x00404000u << QColor(0, 64, 64);
    // Any bit set above the three colour bytes makes the value decode to an invalid colour.
    QTest::newRow("a value with stray bits above blue is no colour") << 0x01000000u << QColor();
}

void UnitsTest::storedColoursReadRedFromTheLowByte() {
    QFETCH(uint, stored);
    QFETCH(QColor, colour);
    // A default palette is enough here because none of these values names a system colour.
    QCOMPARE(decodeColour(stored, QPalette()), colour);
}

void UnitsTest::systemColoursFollowThePalette_data() {
    QTest::addColumn<uint>("stored");
    QTest::addColumn<QColor>("colour");
    // A palette no scheme ships, so that a colour taken from the wrong role shows.
    QTest::newRow("7, menu text, from the window text") << MenuText << QColor(1, 2, 3);
    QTest::newRow("15, button face, from the button") << ButtonFace << QColor(4, 5, 6);
    QTest::newRow("18, button text, from the button text") << ButtonText << QColor(7, 8, 9);
}

void UnitsTest::systemColoursFollowThePalette() {
    QFETCH(uint, stored);
    QFETCH(QColor, colour);
    // Each role gets a distinct colour, so a value read from the wrong role fails the compare.
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::ButtonText, QColor(7, 8, 9));
    QCOMPARE(decodeColour(stored, palette), colour);
}

void UnitsTest::unknownSystemColourIsInvalid() {
    // 99 names no system colour the decoder knows, so the result is invalid rather than some
    // palette colour.
    QVERIFY(!decodeColour(systemColour(99), QPalette()).isValid());
}

void UnitsTest::twipsBecomePixels_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    // Fifteen twips make one pixel: 5790 / 15 = 386 and 1575 / 15 = 105.
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("the welcome window's width") << 5790 << 386;
    QTest::newRow("an answer button's width") << 1575 << 105;
    QTest::newRow("zero, the left edge of the long yellow label") << 0 << 0;
}

void UnitsTest::twipsBecomePixels() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(pixelsFromTwips(twips), pixels);
}

void UnitsTest::pointSizesBecomeEmHeights_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    // Expected heights are points × 96 / 72; for example, 8.25 × 4 / 3 = 11 and 13.5 × 4 / 3 = 18.
    // Every row divides exactly, so rounding is not exercised.
    QTest::newRow("8.25 pt") << 8.25 << 11;
    QTest::newRow("9.75 pt") << 9.75 << 13;
    QTest::newRow("12 pt") << 12.0 << 16;
    QTest::newRow("13.5 pt") << 13.5 << 18;
    QTest::newRow("18 pt") << 18.0 << 24;
    QTest::newRow("24 pt") << 24.0 << 32;
}

void UnitsTest::pointSizesBecomeEmHeights() {
    QFETCH(double, points);
    QFETCH(int, pixels);
    QCOMPARE(pixelsFromPoints(points), pixels);
}

QTEST_GUILESS_MAIN(UnitsTest)
#include "tst_units.moc"
