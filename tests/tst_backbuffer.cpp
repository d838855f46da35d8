// A window shown again is painted whole once more; what the player then sees is exactly what
// was there when it was hidden: picture, texts and focus marks come out the same at every paint.
#include "FormButton.h"
#include "FormWindow.h"
#include "FormsRunTime.h"
#include "GameHelpers.h"
#include "Toolkit.h"

#include <QApplication>
#include <QBackingStore>
#include <QTest>

using namespace tarpen;
using enum FormId;

Q_DECLARE_METATYPE(tarpen::FormId)

namespace {

// What the toolkit would put on the screen: the window's back buffer.
QImage backBuffer(const FormWindow& window) {
    const auto* buffer = static_cast<const QImage*>(window.backingStore()->paintDevice());
    return buffer->copy(QRect(QPoint(), window.size()));
}

void showAndPaint(FormWindow& window) {
    window.showInFront();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

} // namespace

class BackBufferTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareToolkit(); }
    void shownAgainWindowHasItsPixelsBack_data();
    void shownAgainWindowHasItsPixelsBack();
};

void BackBufferTest::shownAgainWindowHasItsPixelsBack_data() {
    QTest::addColumn<FormId>("id");
    QTest::newRow("the welcome window with its natural-size cover") << Form0;
    QTest::newRow("a question window with a stretched picture under its buttons") << Form6;
    QTest::newRow("the question window without a picture") << Form4;
    QTest::newRow("the congratulations window on its own back colour") << Form11;
}

void BackBufferTest::shownAgainWindowHasItsPixelsBack() {
    QFETCH(FormId, id);
    NoEvents events;
    FormWindow window(definitionOf(id), events);
    // The first show differs in its focus marks; from the second show on, a window looks the same.
    showAndPaint(window);
    window.hideKeepingPlace();
    showAndPaint(window);
    const QImage before = backBuffer(window);

    window.hideKeepingPlace();
    QCoreApplication::processEvents();
    showAndPaint(window);
    QCOMPARE(backBuffer(window), before);
}

QTEST_MAIN(BackBufferTest)
#include "tst_backbuffer.moc"
