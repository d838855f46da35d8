// Pictures are read in place from the program's data, giving the read pages back as decoding
// goes on; they must come out exactly as the toolkit's own reading of the same resource, also
// when read a second time from pages given back before. At 96 dpi a view shows the copy made
// at build time, which must be what the game's scaling makes of the stored picture.
#include "FormPicture.h"
#include "ShownPictures.h"
#include "WindowDefinition.h"

#include <QApplication>
#include <QTest>

using namespace tarpen;

class PictureReadingTest : public QObject {
    Q_OBJECT
private slots:
    void picturesReadInPlaceMatchTheToolkitsReading_data();
    void picturesReadInPlaceMatchTheToolkitsReading();
    void viewsShowTheStoredPictureScaled_data() {
        picturesReadInPlaceMatchTheToolkitsReading_data();
    }
    void viewsShowTheStoredPictureScaled();
};

void PictureReadingTest::picturesReadInPlaceMatchTheToolkitsReading_data() {
    QTest::addColumn<std::size_t>("window");
    for (std::size_t index = 0; index < FormCount; ++index) {
        for (const ControlDefinition& control : definitionOf(formAt(index)).controls) {
            if (control.picture)
                QTest::newRow(control.picture->resource) << index;
        }
    }
}

void PictureReadingTest::picturesReadInPlaceMatchTheToolkitsReading() {
    QFETCH(std::size_t, window);
    const WindowDefinition& definition = definitionOf(formAt(window));
    const ControlDefinition& control = *definition.control(ControlId::Image1);
    QWidget parent;
    const FormPicture view(control, &parent);
    QVERIFY(view.isLoaded());

    const QImage expected(QString::fromLatin1(control.picture->resource));
    QVERIFY(!expected.isNull());
    for (int reading = 0; reading < 2; ++reading)
        QCOMPARE(view.picture().convertToFormat(expected.format()), expected);
}

void PictureReadingTest::viewsShowTheStoredPictureScaled() {
    QFETCH(std::size_t, window);
    const ControlDefinition& control = *definitionOf(formAt(window)).control(ControlId::Image1);
    QWidget parent;
    FormPicture view(control, &parent);
    QVERIFY(view.isLoaded());
    QCOMPARE(view.devicePixelRatioF(), 1.0);

    const QImage expected = shownPicture(control, view.picture(), 1.0);
    QVERIFY(!expected.isNull());
    QCOMPARE(view.grab().toImage().convertToFormat(expected.format()), expected);
}

QTEST_MAIN(PictureReadingTest)
#include "tst_picturereading.moc"
