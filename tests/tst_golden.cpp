// Every window as the player first sees it, compared pixel by pixel with a reviewed picture kept
// in tests/golden. The pictures are the statement of what the player sees: a text, a colour, a
// rectangle, a font size or the focus drawn differently shows as a mismatch.
//
// Run with TARPEN_UPDATE_GOLDENS=1 (scripts/update-goldens) to write the pictures instead, after
// a change that is meant to be seen.

#include "Fonts.h"
#include "FormWindow.h"
#include "GameHelpers.h"
#include "Toolkit.h"

#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QScreen>
#include <QTest>

using namespace tarpen;
using enum FormId;

Q_DECLARE_METATYPE(tarpen::FormId)

namespace {

// Per colour channel: room for a rasteriser's rounding at the edge of a letter, far less than
// any two colours of the windows differ by.
constexpr int Tolerance = 8;

// The windows with the most detail, also drawn at twice the resolution: the natural-size cover;
// a picture under four buttons, a two-line caption and a one-pixel overlap; three fills, an
// overlap and a button cut off at the bottom.
const QList<FormId> ScaledWindows{Form0, Form2, Form11};

bool updating() {
    return !qEnvironmentVariableIsEmpty("TARPEN_UPDATE_GOLDENS");
}

QString fileName(FormId id, int scale) {
    const QString name = QString::fromLatin1(nameOf(id)).toLower();
    return scale == 1 ? name + QStringLiteral(".png")
                      : QStringLiteral("%1@%2x.png").arg(name).arg(scale);
}

bool close(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= Tolerance && qAbs(qGreen(a) - qGreen(b)) <= Tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= Tolerance;
}

struct Difference {
    int pixels = 0;
    QPoint first{-1, -1}; // in reading order
    QRect bounds;
    QImage picture; // the actual image dimmed, with every differing pixel in red
};

Difference compare(const QImage& actual, const QImage& golden) {
    Difference difference;
    difference.picture = QImage(actual.size(), QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb pixel = actual.pixel(x, y);
            const bool inside = x < golden.width() && y < golden.height();
            if (inside && close(pixel, golden.pixel(x, y))) {
                const int grey = 128 + qGray(pixel) / 2;
                difference.picture.setPixel(x, y, qRgb(grey, grey, grey));
                continue;
            }
            difference.picture.setPixel(x, y, qRgb(255, 0, 0));
            if (difference.pixels++ == 0)
                difference.first = {x, y};
            difference.bounds |= QRect(x, y, 1, 1);
        }
    }
    return difference;
}

// The control a point of the client area shows, as the player would name it: buttons lie over
// everything, a picture over a label.
QString whatIsAt(FormId id, QPoint point) {
    const WindowDefinition& window = definitionOf(id);
    for (const ControlKind kind :
         {ControlKind::CommandButton, ControlKind::PictureView, ControlKind::Label}) {
        for (const ControlDefinition& control : window.controls) {
            if (control.kind == kind && control.rect.toPixels().contains(point))
                return QLatin1String(nameOf(control.id));
        }
    }
    return QStringLiteral("the window's back colour");
}

} // namespace

class GoldenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowsLookAsReviewed_data();
    void windowsLookAsReviewed();

private:
    int scale = 1;
    NoEvents events;
};

void GoldenTest::initTestCase() {
    prepareToolkit();
    silenceRaiseWarnings();
    // The pictures were drawn at 96 dpi with the bundled faces; anything else would compare
    // unlike with unlike.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    QCOMPARE(chooseFontFamily(), QLatin1String(BundledFamily));
    QVERIFY2(!QFontDatabase::families().contains(QLatin1String(PreferredFamily)),
             "an installed face is visible: run with tests/golden/fonts.conf");
    scale = qRound(qApp->devicePixelRatio());
    QDir().mkpath(QStringLiteral(TARPEN_GOLDEN_OUTPUT));
}

void GoldenTest::windowsLookAsReviewed_data() {
    QTest::addColumn<FormId>("id");
    for (std::size_t index = 0; index < FormCount; ++index) {
        const FormId id = formAt(index);
        if (scale == 1 || ScaledWindows.contains(id))
            QTest::addRow("%s", qPrintable(fileName(id, scale))) << id;
    }
}

void GoldenTest::windowsLookAsReviewed() {
    QFETCH(FormId, id);
    // Shown as the game shows it, so that the first button has the focus.
    FormWindow window(definitionOf(id), events);
    window.showInFront();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QImage actual = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    actual.setDevicePixelRatio(1);

    const QString name = fileName(id, scale);
    const QString goldenPath = QStringLiteral(TARPEN_GOLDEN_DIR "/") + name;
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    const bool same = golden.size() == actual.size() && compare(actual, golden).pixels == 0;
    if (updating()) {
        if (!same)
            QVERIFY2(actual.save(goldenPath), qPrintable(goldenPath));
        qInfo("%s %s", qPrintable(goldenPath), same ? "unchanged" : "written");
        return;
    }
    QVERIFY2(!golden.isNull(), qPrintable(goldenPath + QStringLiteral(" is missing")));
    if (same)
        return;

    const QString actualPath = QStringLiteral(TARPEN_GOLDEN_OUTPUT "/") + name;
    const QString differencePath =
        QStringLiteral(TARPEN_GOLDEN_OUTPUT "/") + name.chopped(4) + QStringLiteral("-diff.png");
    actual.save(actualPath);
    const Difference difference = compare(actual, golden);
    difference.picture.save(differencePath);
    const QRect bounds = difference.bounds;
    QFAIL(qPrintable(
        QStringLiteral("%1 x %2 drawn, %3 x %4 reviewed; %5 pixels differ within %6,%7 %8 x %9, "
                       "the first at %10,%11 in %12\n   drawn: %13\n   differences: %14")
            .arg(actual.width())
            .arg(actual.height())
            .arg(golden.width())
            .arg(golden.height())
            .arg(difference.pixels)
            .arg(bounds.x())
            .arg(bounds.y())
            .arg(bounds.width())
            .arg(bounds.height())
            .arg(difference.first.x())
            .arg(difference.first.y())
            .arg(whatIsAt(id, difference.first / scale), actualPath, differencePath)));
}

QTEST_MAIN(GoldenTest)
#include "tst_golden.moc"
