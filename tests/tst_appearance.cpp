#include "Fonts.h"
#include "FormButton.h"
#include "FormLabel.h"
#include "FormPicture.h"
#include "FormWindow.h"
#include "FormsRunTime.h"
#include "GameHelpers.h"
#include "PictureScaler.h"
#include "QtFormsRunTime.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QTest>
#include <array>
#include <memory>

using namespace tarpen;
using enum FormId;
using enum ControlId;

Q_DECLARE_METATYPE(tarpen::FormId)
Q_DECLARE_METATYPE(tarpen::ControlId)

namespace {

QList<FormId> allWindows() {
    QList<FormId> all;
    for (std::size_t index = 0; index < FormCount; ++index)
        all << formAt(index);
    return all;
}

QRect pixelRect(FormId window, ControlId control) {
    return definitionOf(window).control(control)->rect.toPixels();
}

// A point of the client area that no control covers, searched from the bottom-right corner.
QPoint backgroundPoint(const FormWindow& window) {
    for (int y = window.height() - 1; y >= 0; --y) {
        for (int x = window.width() - 1; x >= 0; --x) {
            bool covered = false;
            for (const ControlDefinition& control : window.definition().controls)
                covered = covered || control.rect.toPixels().contains(x, y);
            if (!covered)
                return {x, y};
        }
    }
    return {-1, -1};
}

// The toolkit passes a new colour scheme on to the widgets through posted events.
void changeColourScheme(const QPalette& scheme) {
    QApplication::setPalette(scheme);
    QCoreApplication::processEvents();
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void controlsKeepTheirDefinedRectangles();
    void windowsAreFilledWithTheirBackColour_data();
    void windowsAreFilledWithTheirBackColour();
    void labelsAreOpaqueInTheirFill_data();
    void labelsAreOpaqueInTheirFill();
    void picturesCoverTheLabelInTheOverlapStrip_data();
    void picturesCoverTheLabelInTheOverlapStrip();
    void buttonsLieOverThePicture_data();
    void buttonsLieOverThePicture();
    void stretchedPicturesFillTheirViews_data();
    void stretchedPicturesFillTheirViews();
    void welcomePictureIsDrawnAtNaturalSize();
    void congratulationsButtonIsCutOffAtTheBottom();
    void resizingMovesNothing();
    void textsWrapAtBlanks_data();
    void textsWrapAtBlanks();
    void fontsHaveTheirPixelHeights();
    void bundledFacesAreBoldCyrillicPtSans();
    void focusAndPressShowOnTheButton();
    void colourSchemeChangeRecoloursSystemColoursOnly();
    void screenReadersFindEveryText();
    void everyWindowCarriesTheProgramIcon();

private:
    FormWindow& window(FormId id) { return *windows[indexOf(id)]; }
    QImage grab(FormId id) { return window(id).grab().toImage(); }

    NoEvents events;
    std::array<std::unique_ptr<FormWindow>, FormCount> windows;
};

void AppearanceTest::initTestCase() {
    for (const FormId id : allWindows()) {
        windows[indexOf(id)] = std::make_unique<FormWindow>(definitionOf(id), events);
        window(id).show();
    }
}

void AppearanceTest::cleanupTestCase() {
    for (auto& place : windows)
        place.reset();
}

void AppearanceTest::controlsKeepTheirDefinedRectangles() {
    for (const FormId id : allWindows()) {
        QCOMPARE(window(id).size(), definitionOf(id).clientSize.toPixels());
        for (const ControlDefinition& control : definitionOf(id).controls) {
            const QWidget* widget = window(id).control(control.id);
            QVERIFY2(widget, nameOf(control.id));
            QCOMPARE(widget->geometry(), control.rect.toPixels());
        }
    }
}

void AppearanceTest::windowsAreFilledWithTheirBackColour_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<QColor>("colour");
    const QColor menuText = QApplication::palette().color(QPalette::WindowText);
    for (const FormId id : allWindows()) {
        if (id != Form11 && id != Form12)
            QTest::addRow("%s in the menu-text colour", nameOf(id)) << id << menuText;
    }
    QTest::newRow("Form11 orange") << Form11 << QColor(255, 128, 0);
    QTest::newRow("Form12 dark teal") << Form12 << QColor(0, 64, 64);
}

void AppearanceTest::windowsAreFilledWithTheirBackColour() {
    QFETCH(FormId, id);
    QFETCH(QColor, colour);
    const QPoint point = backgroundPoint(window(id));
    QVERIFY(point.x() >= 0);
    QCOMPARE(grab(id).pixelColor(point), colour);
}

void AppearanceTest::labelsAreOpaqueInTheirFill_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<ControlId>("label");
    QTest::addColumn<QColor>("fill");
    for (const FormId id : allWindows()) {
        for (const ControlDefinition& control : definitionOf(id).controls) {
            if (control.kind == ControlKind::Label && control.backColour)
                QTest::addRow("%s %s", nameOf(id), nameOf(control.id))
                    << id << control.id << decodeColour(*control.backColour, QPalette());
        }
    }
    // The one label without a colour of its own takes the button face, not the window's black.
    QTest::newRow("Form2 Label1 in the button face")
        << Form2 << Label1 << QApplication::palette().color(QPalette::Button);
}

void AppearanceTest::labelsAreOpaqueInTheirFill() {
    QFETCH(FormId, id);
    QFETCH(ControlId, label);
    QFETCH(QColor, fill);
    const QImage image = grab(id);
    const QRect rect = pixelRect(id, label);
    // The top-right corner is clear of the text, which starts at the top left.
    QCOMPARE(image.pixelColor(rect.right() - 1, rect.top()), fill);
    // The text is drawn over the fill in the button-text colour.
    const QColor text = QApplication::palette().color(QPalette::ButtonText);
    bool textFound = false;
    for (int x = rect.left(); x < rect.left() + rect.width() / 2 && !textFound; ++x) {
        for (int y = rect.top(); y < rect.top() + rect.height() / 2 && !textFound; ++y)
            textFound = image.pixelColor(x, y) == text;
    }
    QVERIFY(textFound);
}

void AppearanceTest::picturesCoverTheLabelInTheOverlapStrip_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<ControlId>("label");
    QTest::newRow("the bear over the question of Form2") << Form2 << Label1;
    QTest::newRow("the portrait over the question of Form6") << Form6 << Label1;
    QTest::newRow("the balls over the yellow band of Form11") << Form11 << Label2;
}

void AppearanceTest::picturesCoverTheLabelInTheOverlapStrip() {
    QFETCH(FormId, id);
    QFETCH(ControlId, label);
    const QRect labelRect = pixelRect(id, label);
    const QRect pictureRect = pixelRect(id, Image1);
    QCOMPARE(pictureRect.top(), labelRect.bottom()); // a strip one pixel high

    const QImage image = grab(id);
    const QImage picture = window(id).control(Image1)->grab().toImage();
    const QColor labelFill = qobject_cast<FormLabel*>(window(id).control(label))->backColour();
    const int y = labelRect.bottom();
    for (int x = labelRect.left(); x <= labelRect.right(); ++x) {
        const QColor expected =
            pictureRect.contains(x, y) ? picture.pixelColor(x - pictureRect.left(), 0) : labelFill;
        QVERIFY2(image.pixelColor(x, y) == expected, qPrintable(QString::number(x)));
    }
}

void AppearanceTest::buttonsLieOverThePicture_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<ControlId>("button");
    for (const ControlId button : {Command1, Command2, Command3, Command4}) {
        QTest::addRow("Form2 %s", nameOf(button)) << Form2 << button;
        QTest::addRow("Form6 %s", nameOf(button)) << Form6 << button;
    }
    QTest::newRow("Form10 Command1, over the picture's caption") << Form10 << Command1;
    QTest::newRow("Form10 Command2, over the picture's caption") << Form10 << Command2;
}

void AppearanceTest::buttonsLieOverThePicture() {
    QFETCH(FormId, id);
    QFETCH(ControlId, button);
    const QRect rect = pixelRect(id, button);
    QVERIFY(rect.intersects(pixelRect(id, Image1)));
    const QImage alone = window(id).button(button)->grab().toImage();
    QCOMPARE(grab(id).copy(rect), alone.convertToFormat(grab(id).format()));
}

void AppearanceTest::stretchedPicturesFillTheirViews_data() {
    QTest::addColumn<FormId>("id");
    for (const FormId id : allWindows()) {
        const ControlDefinition* view = definitionOf(id).control(Image1);
        if (view && view->picture->sizing == PictureSizing::Stretched)
            QTest::addRow("%s", nameOf(id)) << id;
    }
}

// The whole picture, scaled across and down independently, shows wherever no button covers it.
void AppearanceTest::stretchedPicturesFillTheirViews() {
    QFETCH(FormId, id);
    const auto* view = qobject_cast<FormPicture*>(window(id).control(Image1));
    const QRect rect = view->geometry();
    const QImage expected =
        smoothlyScaled(view->picture(), rect.size()).convertToFormat(QImage::Format_RGB32);
    const QImage image = grab(id).convertToFormat(QImage::Format_RGB32);
    int compared = 0;
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            const QPoint point = rect.topLeft() + QPoint(x, y);
            bool underButton = false;
            for (const ControlId button : {Command1, Command2, Command3, Command4}) {
                const ControlDefinition* control = definitionOf(id).control(button);
                underButton = underButton || (control && control->rect.toPixels().contains(point));
            }
            if (underButton || !QRect(QPoint(), image.size()).contains(point))
                continue;
            QCOMPARE(image.pixel(point), expected.pixel(x, y));
            ++compared;
        }
    }
    QVERIFY(compared > rect.width() * rect.height() / 3);
}

void AppearanceTest::welcomePictureIsDrawnAtNaturalSize() {
    const QRect rect = pixelRect(Form0, Image1);
    const QImage cover =
        QImage(QStringLiteral(":/pictures/form0-cover.jpg")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(rect.size(), cover.size());
    QCOMPARE(grab(Form0).convertToFormat(QImage::Format_RGB32).copy(rect), cover);
}

void AppearanceTest::congratulationsButtonIsCutOffAtTheBottom() {
    FormWindow& congratulations = window(Form11);
    const QRect rect = pixelRect(Form11, Command1);
    QCOMPARE(rect.bottom(), congratulations.height()); // one row below the client area
    const QImage button = congratulations.button(Command1)->grab().toImage();
    QVERIFY(button.copy(0, rect.height() - 1, rect.width(), 1) !=
            button.copy(0, rect.height() - 2, rect.width(), 1));

    const QImage image = grab(Form11).convertToFormat(button.format());
    QCOMPARE(image.height(), rect.bottom());
    QCOMPARE(image.copy(rect.left(), rect.top(), rect.width(), rect.height() - 1),
             button.copy(0, 0, rect.width(), rect.height() - 1));

    // Made taller through the frame, the window shows the bottom row; the button stays put.
    const QSize size = congratulations.size();
    congratulations.resize(size + QSize(0, 10));
    QCOMPARE(grab(Form11).convertToFormat(button.format()).copy(rect), button);
    QCOMPARE(congratulations.button(Command1)->geometry(), rect);
    congratulations.resize(size);
}

void AppearanceTest::resizingMovesNothing() {
    FormWindow& question = window(Form3);
    const QSize size = question.size();
    const QColor back = grab(Form3).pixelColor(backgroundPoint(question));

    question.resize(size + QSize(60, 40));
    const QImage larger = grab(Form3);
    QCOMPARE(larger.pixelColor(larger.width() - 1, larger.height() - 1), back);
    question.resize(size - QSize(150, 200));
    for (const ControlDefinition& control : definitionOf(Form3).controls)
        QCOMPARE(question.control(control.id)->geometry(), control.rect.toPixels());
    question.resize(size);
}

void AppearanceTest::textsWrapAtBlanks_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<ControlId>("control");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("the welcome heading keeps its leading blank on one line")
        << Form0 << Label1 << QStringList{" Добро пожаловать в игру!!!"};
    QTest::newRow("a caption wider than its button takes two lines")
        << Form2 << Command4 << QStringList{"Философские", "мысли"};
    QTest::newRow("the tenth question keeps треугольник,у whole")
        << Form10 << Label1
        << QStringList{"Как называется треугольник,у которого боковые", "стороны равны?"};
    QTest::newRow("the ninth question wraps and keeps its full stop")
        << Form9 << Label1 << QStringList{"Наука о формах и способах", "мышления."};
    QTest::newRow("the congratulations heading fits one line")
        << Form11 << Label1 << QStringList{"Поздравляю!!!"};
}

void AppearanceTest::textsWrapAtBlanks() {
    QFETCH(FormId, id);
    QFETCH(ControlId, control);
    QFETCH(QStringList, lines);
    QWidget* widget = window(id).control(control);
    if (auto* label = qobject_cast<FormLabel*>(widget))
        QCOMPARE(label->lines(), lines);
    else
        QCOMPARE(qobject_cast<FormButton*>(widget)->captionLines(), lines);
}

void AppearanceTest::fontsHaveTheirPixelHeights() {
    for (const FormId id : allWindows()) {
        for (const ControlDefinition& control : definitionOf(id).controls) {
            if (control.kind == ControlKind::PictureView)
                continue;
            const QFont font = window(id).control(control.id)->font();
            QCOMPARE(font.pixelSize(), pixelsFromPoints(control.font.points));
            QCOMPARE(font.weight(), QFont::Bold);
            QCOMPARE(font.italic(), id == Form0 && control.id == Command1);
            QCOMPARE(QFontInfo(font).family(), chooseFontFamily());
            QVERIFY(QFontMetrics(font).inFontUcs4(U'Ж'));
        }
    }
}

// The copies built into the program, for systems that have neither font installed.
void AppearanceTest::bundledFacesAreBoldCyrillicPtSans() {
    for (const char* face : {":/fonts/PTS75F.ttf", ":/fonts/PTS76F.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QLatin1String(face));
        QVERIFY2(id >= 0, face);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{BundledFamily});
        QFontDatabase::removeApplicationFont(id);
    }
    QVERIFY(QFontDatabase::families(QFontDatabase::Cyrillic).contains(BundledFamily));
}

void AppearanceTest::focusAndPressShowOnTheButton() {
    FormWindow& question = window(Form1);
    question.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&question));
    FormButton* first = question.button(Command1);
    first->setFocus();
    const QImage focused = first->grab().toImage();
    question.button(Command2)->setFocus();
    const QImage unfocused = first->grab().toImage();
    QVERIFY(focused != unfocused);

    first->setDown(true);
    const QImage pushed = first->grab().toImage();
    first->setDown(false);
    QVERIFY(pushed != unfocused);
}

void AppearanceTest::colourSchemeChangeRecoloursSystemColoursOnly() {
    const QPalette standard = QApplication::palette();
    QPalette scheme = standard;
    scheme.setColor(QPalette::Button, QColor(10, 200, 30));
    scheme.setColor(QPalette::WindowText, QColor(200, 0, 200));
    changeColourScheme(scheme);

    const QRect greyLabel = pixelRect(Form2, Label1);
    QCOMPARE(grab(Form2).pixelColor(greyLabel.right() - 1, greyLabel.top()), QColor(10, 200, 30));
    QCOMPARE(grab(Form0).pixelColor(backgroundPoint(window(Form0))), QColor(200, 0, 200));
    const QRect cyanLabel = pixelRect(Form11, Label1);
    QCOMPARE(grab(Form11).pixelColor(cyanLabel.right() - 1, cyanLabel.top()), QColor(0, 255, 255));
    const QRect button = pixelRect(Form1, Command3);
    QCOMPARE(grab(Form1).pixelColor(button.center().x(), button.top() + 3), QColor(10, 200, 30));

    changeColourScheme(standard);
    QCOMPARE(grab(Form2).pixelColor(greyLabel.right() - 1, greyLabel.top()),
             standard.color(QPalette::Button));
}

void AppearanceTest::screenReadersFindEveryText() {
    for (const FormId id : allWindows()) {
        QAccessibleInterface* windowInterface = QAccessible::queryAccessibleInterface(&window(id));
        QVERIFY(windowInterface);
        QCOMPARE(windowInterface->text(QAccessible::Name),
                 QString::fromUtf8(definitionOf(id).caption));
        for (const ControlDefinition& control : definitionOf(id).controls) {
            if (control.kind == ControlKind::PictureView)
                continue;
            QAccessibleInterface* interface =
                QAccessible::queryAccessibleInterface(window(id).control(control.id));
            QVERIFY(interface);
            QCOMPARE(interface->text(QAccessible::Name), QString::fromUtf8(control.text));
        }
    }
}

void AppearanceTest::everyWindowCarriesTheProgramIcon() {
    for (const FormId id : allWindows()) {
        const QList<QSize> sizes = window(id).windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
    }
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    prepareToolkit();
    AppearanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appearance.moc"
