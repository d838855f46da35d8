// At 96 dpi a view paints the copy of its picture made at build time, which must be what the
// game's scaling makes of the stored picture.
#include "FormPicture.h"
#include "ShownPictures.h"
#include "WindowDefinition.h"

#include <QApplication>
#include <QTest>

using namespace tarpen;

class PictureReadingTest : public QObject {
    Q_OBJECT
private slots:
    void viewsShowTheStoredPictureScaled_data();
    void viewsShowTheStoredPictureScaled();
};

void PictureReadingTest::viewsShowTheStoredPictureScaled_data() {
    // One row for each control with a picture, named by its resource path; the row keeps only the
    // window's index.
    QTest::addColumn<std::size_t>("window");
    for (std::size_t index = 0; index < FormCount; ++index) {
        for (const ControlDefinition& control : definitionOf(formAt(index)).controls) {
            if (control.picture)
                QTest::newRow(control.picture->resource) << index;
        }
    }
}

void PictureReadingTest::viewsShowTheStoredPictureScaled() {
    QFETCH(std::size_t, window);
    // The view is built from the window's Image1 control.
    const ControlDefinition& control = *definitionOf(formAt(window)).control(ControlId::Image1);
    // The parent is never shown; grab() still renders the view.
    QWidget parent;
    FormPicture view(control, &parent);
    QVERIFY(view.isLoaded());
    // A ratio of 1 confirms the view takes the 96-dpi path, painting its build-time copy.
    QCOMPARE(view.devicePixelRatioF(), 1.0);

    const QImage stored(QString::fromLatin1(control.picture->resource));
    // The resource must have the pixel size recorded in the definition.
    QCOMPARE(stored.size(), control.picture->pixels);
    const QImage expected = shownPicture(control, stored, 1.0);
    QVERIFY(!expected.isNull());
    // The grab is converted to the expected image's format so the comparison is of pixels alone.
    QCOMPARE(view.grab().toImage().convertToFormat(expected.format()), expected);
}

QTEST_MAIN(PictureReadingTest)
#include "tst_picturereading.moc"
