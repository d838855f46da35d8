// A window's client area is its size at 96 dpi times the scale, rounded, at every scale: the base
// size it advertises leaves the window manager nothing to trim.

#include "FormWindow.h"
#include "GameHelpers.h"
#include "ResizeBase.h"
#include "Toolkit.h"

#include <QScreen>
#include <QTest>
#include <algorithm>

Q_DECLARE_METATYPE(tarpen::FormId)

using namespace tarpen;

namespace {

struct ClientSize {
    FormId form;
    QSize size;
};

// Each window's client area at 96 dpi.
const ClientSize ClientSizes[] = {
    {FormId::Form0, {386, 432}},  {FormId::Form1, {374, 353}},  {FormId::Form2, {312, 314}},
    {FormId::Form3, {347, 486}},  {FormId::Form4, {312, 206}},  {FormId::Form5, {317, 279}},
    {FormId::Form6, {326, 432}},  {FormId::Form7, {346, 405}},  {FormId::Form8, {316, 315}},
    {FormId::Form9, {321, 357}},  {FormId::Form10, {331, 345}}, {FormId::Form11, {365, 368}},
    {FormId::Form12, {312, 370}},
};

int rounded(int length, double scale) {
    return qRound(length * scale);
}

// The length that openbox gives a client area asked for at `device` pixels. The toolkit advertises
// the base scaled and rounded, with a resize step of one pixel scaled; openbox takes the base for
// the least size, keeps whole steps above it and drops the rest.
int keptByWindowManager(int base, int device, double scale) {
    const int step = rounded(1, scale);
    const int least = rounded(base, scale);
    return least + (std::max(device, least) - least) / step * step;
}

} // namespace

class ClientSizesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareToolkit(); }
    void baseMeetsTheRoundedSize_data();
    void baseMeetsTheRoundedSize();
    void windowsAdvertiseABaseForTheToolkitsFactor_data();
    void windowsAdvertiseABaseForTheToolkitsFactor();

private:
    NoEvents events;
};

void ClientSizesTest::baseMeetsTheRoundedSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    // Factors as given by QT_SCALE_FACTOR, and as the toolkit reads Xft.dpi: the dpi over 96.
    // Near a whole number the base needs most steps to meet the size.
    const double factors[] = {1, 1.25, 1.5, 1.75, 1.98, 2, 2.02, 2.5, 2.95, 3, 3.5, 3.99, 4};
    const int dpis[] = {120, 144, 190, 194, 283};
    for (const ClientSize& client : ClientSizes) {
        for (const double factor : factors)
            QTest::addRow("%s at %g", nameOf(client.form), factor) << client.size << factor;
        for (const int dpi : dpis)
            QTest::addRow("%s at %d dpi", nameOf(client.form), dpi) << client.size << dpi / 96.0;
    }
}

void ClientSizesTest::baseMeetsTheRoundedSize() {
    QFETCH(QSize, size);
    QFETCH(double, scale);
    const QSize base = resizeBaseFor(size, scale);
    QVERIFY(base.width() >= 0 && base.height() >= 0);
    QCOMPARE(keptByWindowManager(base.width(), rounded(size.width(), scale), scale),
             rounded(size.width(), scale));
    QCOMPARE(keptByWindowManager(base.height(), rounded(size.height(), scale), scale),
             rounded(size.height(), scale));
}

void ClientSizesTest::windowsAdvertiseABaseForTheToolkitsFactor_data() {
    QTest::addColumn<FormId>("form");
    QTest::addColumn<QSize>("size");
    for (const ClientSize& client : ClientSizes)
        QTest::newRow(nameOf(client.form)) << client.form << client.size;
}

// At the process's own scale, which CMake sets. The widget's ratio is rounded to 1/65536: at 2.95
// it rounds ten pixels to 29 device pixels where the toolkit makes 30.
void ClientSizesTest::windowsAdvertiseABaseForTheToolkitsFactor() {
    QFETCH(FormId, form);
    QFETCH(QSize, size);
    const FormWindow window(definitionOf(form), events);
    QCOMPARE(window.size(), size);
    const double scale = window.screen()->devicePixelRatio();
    QCOMPARE(keptByWindowManager(window.baseSize().width(), rounded(size.width(), scale), scale),
             rounded(size.width(), scale));
    QCOMPARE(keptByWindowManager(window.baseSize().height(), rounded(size.height(), scale), scale),
             rounded(size.height(), scale));
}

QTEST_MAIN(ClientSizesTest)

#include "tst_clientsizes.moc"
