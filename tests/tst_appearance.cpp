/*
 * Builds every window once, directly and with NoEvents, and keeps them all shown for every test
 * function. The tests then check drawn pixels, geometry, wrapped text, bundled fonts, the focus
 * look, palette changes, accessible names and icons. Pixel checks grab a window to an image and
 * compare pixels or rectangles with the control rectangles from the window definitions. The tests
 * that resize or recolour a window put the size or palette back before returning, because later
 * tests grab the same windows.
 */
#include "Fonts.h"
#include "FormButton.h"
#include "FormLabel.h"
#include "FormWindow.h"
#include "FormsRunTime.h"
#include "GameHelpers.h"
#include "Toolkit.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>

using namespace tarpen;
using enum FormId;
using enum ControlId;

// Lets FormId and ControlId serve as QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(tarpen::FormId)
Q_DECLARE_METATYPE(tarpen::ControlId)

namespace {

// Listed in formAt order, so data rows and loops follow window order.
QList<FormId> allWindows() {
    QList<FormId> all;
    for (std::size_t index = 0; index < FormCount; ++index)
        all << formAt(index);
    return all;
}

// Taken from the definition, not the widget, so it states where the control should be. The control
// must exist in that window's definition, because the result of control() is dereferenced.
QRect pixelRect(FormId window, ControlId control) {
    return definitionOf(window).control(control)->rect.toPixels();
}

// A point of the client area that no control covers, searched from the bottom-right corner.
QPoint backgroundPoint(const FormWindow& window) {
    // Rows are scanned upward and columns leftward, and each pixel is tested against every
    // control. If controls cover every pixel the result is (-1, -1), so callers check x before
    // using it.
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
    // Setting the palette only posts change events to the widgets.
    QApplication::setPalette(scheme);
    // Delivers the posted events, so the next grab already shows the new colours.
    QCoreApplication::processEvents();
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowsAreFilledWithTheirBackColour_data();
    void windowsAreFilledWithTheirBackColour();
    void picturesCoverTheLabelInTheOverlapStrip_data();
    void picturesCoverTheLabelInTheOverlapStrip();
    void buttonsLieOverThePicture_data();
    void buttonsLieOverThePicture();
    void welcomePictureIsDrawnAtNaturalSize();
    void congratulationsButtonIsCutOffAtTheBottom();
    void resizingMovesNothing();
    void textsWrapAtBlanks_data();
    void textsWrapAtBlanks();
    void bundledFacesAreBoldCyrillicPtSans();
    void focusAndPressShowOnTheButton();
    void colourSchemeChangeRecoloursSystemColoursOnly();
    void screenReadersFindEveryText_data();
    void screenReadersFindEveryText();
    void everyWindowCarriesTheProgramIcon();

private:
    // Valid only between initTestCase and cleanupTestCase, while the slot holds a window.
    FormWindow& window(FormId id) { return *windows[indexOf(id)]; }
    QImage grab(FormId id) { return window(id).grab().toImage(); }

    // Declared before windows, so it is destroyed after them; the windows hold a reference to it.
    NoEvents events;
    // Indexed by indexOf, one slot per window.
    std::array<std::unique_ptr<FormWindow>, FormCount> windows;
};

void AppearanceTest::initTestCase() {
    prepareToolkit();
    for (const FormId id : allWindows()) {
        // Built without a run time, so nothing is logged; each is shown so that grabs render it.
        windows[indexOf(id)] = std::make_unique<FormWindow>(definitionOf(id), events);
        window(id).show();
    }
}

void AppearanceTest::cleanupTestCase() {
    for (auto& place : windows)
        place.reset();
}

void AppearanceTest::windowsAreFilledWithTheirBackColour_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<QColor>("colour");
    // Read when the data is built: every window except Form11 and Form12 should be filled with the
    // palette's WindowText colour.
    const QColor menuText = QApplication::palette().color(QPalette::WindowText);
    for (const FormId id : allWindows()) {
        if (id != Form11 && id != Form12)
            QTest::addRow("%s in the menu-text colour", nameOf(id)) << id << menuText;
    }
    // These two use fixed RGB values that do not follow the palette;
    // colourSchemeChangeRecoloursSystemColoursOnly relies on that difference.
    QTest::newRow("Form11 orange") << Form11 << QColor(255, 128, 0);
    QTest::newRow("Form12 dark teal") << Form12 << QColor(0, 64, 64);
}

void AppearanceTest::windowsAreFilledWithTheirBackColour() {
    QFETCH(FormId, id);
    QFETCH(QColor, colour);
    const QPoint point = backgroundPoint(window(id));
    // Guards against a window whose controls leave no background pixel.
    QVERIFY(point.x() >= 0);
    QCOMPARE(grab(id).pixelColor(point), colour);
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
    // QRect::bottom() is top + height - 1, so the two rectangles share exactly one row. A label at
    // top 10 and height 20 ends at 29, and the picture must start at 29.
    QCOMPARE(pictureRect.top(), labelRect.bottom()); // a strip one pixel high

    const QImage image = grab(id);
    // The picture grabbed on its own; its row 0 is what should appear in the shared row.
    const QImage picture = window(id).control(Image1)->grab().toImage();
    const QColor labelFill = qobject_cast<FormLabel*>(window(id).control(label))->backColour();
    const int y = labelRect.bottom();
    for (int x = labelRect.left(); x <= labelRect.right(); ++x) {
        // Where the picture spans column x, its top-row pixel must win over the label; elsewhere
        // in the row the label's own fill shows.
        const QColor expected =
            pictureRect.contains(x, y) ? picture.pixelColor(x - pictureRect.left(), 0) : labelFill;
        // The message names the failing column.
        QVERIFY2(image.pixelColor(x, y) == expected, qPrintable(QString::number(x)));
    }
}

void AppearanceTest::buttonsLieOverThePicture_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<ControlId>("button");
    // Every button of Form2 and Form6 is tested, plus the first two of Form10.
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
    // Confirms that the button really overlaps the picture, so the pixel comparison tests
    // something.
    QVERIFY(rect.intersects(pixelRect(id, Image1)));
    const QImage alone = window(id).button(button)->grab().toImage();
    // The window's pixels over the button must equal the button drawn alone, so no part of the
    // picture shows through. The button image is converted to the window's format, so a difference
    // in format alone does not fail the comparison.
    QCOMPARE(grab(id).copy(rect), alone.convertToFormat(grab(id).format()));
}

void AppearanceTest::welcomePictureIsDrawnAtNaturalSize() {
    const QRect rect = pixelRect(Form0, Image1);
    const QImage cover =
        QImage(QStringLiteral(":/pictures/form0-cover.jpg")).convertToFormat(QImage::Format_RGB32);
    // Equal sizes mean the picture is neither scaled nor cropped.
    QCOMPARE(rect.size(), cover.size());
    QCOMPARE(grab(Form0).convertToFormat(QImage::Format_RGB32).copy(rect), cover);
}

void AppearanceTest::congratulationsButtonIsCutOffAtTheBottom() {
    FormWindow& congratulations = window(Form11);
    const QRect rect = pixelRect(Form11, Command1);
    // The client rows run from 0 to height - 1, so a bottom of exactly height puts the button's
    // last row just outside them.
    QCOMPARE(rect.bottom(), congratulations.height()); // one row below the client area
    const QImage button = congratulations.button(Command1)->grab().toImage();
    // Its bottom row is its frame, not more of its face: what the window leaves out is seen.
    QVERIFY(button.copy(0, rect.height() - 1, rect.width(), 1) !=
            button.copy(0, rect.height() / 2, rect.width(), 1));

    const QImage image = grab(Form11).convertToFormat(button.format());
    // The grab ends at the client area, so only the button's first height - 1 rows are visible
    // there.
    QCOMPARE(image.height(), rect.bottom());
    QCOMPARE(image.copy(rect.left(), rect.top(), rect.width(), rect.height() - 1),
             button.copy(0, 0, rect.width(), rect.height() - 1));

    // Made taller through the frame, the window shows the bottom row; the button stays put.
    const QSize size = congratulations.size();
    // Ten extra rows expose the whole button rectangle.
    congratulations.resize(size + QSize(0, 10));
    QCOMPARE(grab(Form11).convertToFormat(button.format()).copy(rect), button);
    // The geometry is unchanged after the resize, so nothing is laid out or moved.
    QCOMPARE(congratulations.button(Command1)->geometry(), rect);
    // Restored, because later tests grab this window at its defined size.
    congratulations.resize(size);
}

void AppearanceTest::resizingMovesNothing() {
    FormWindow& question = window(Form3);
    const QSize size = question.size();
    // The background colour is sampled before resizing, at a point no control covers.
    const QColor back = grab(Form3).pixelColor(backgroundPoint(question));

    question.resize(size + QSize(60, 40));
    const QImage larger = grab(Form3);
    // The newly exposed bottom-right corner must be painted in the same background colour.
    QCOMPARE(larger.pixelColor(larger.width() - 1, larger.height() - 1), back);
    // Shrunk by 150 by 200, the window cuts into its controls; each must still keep exactly its
    // defined rectangle.
    question.resize(size - QSize(150, 200));
    for (const ControlDefinition& control : definitionOf(Form3).controls)
        QCOMPARE(question.control(control.id)->geometry(), control.rect.toPixels());
    question.resize(size);
}

void AppearanceTest::textsWrapAtBlanks_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<ControlId>("control");
    QTest::addColumn<QString>("word");   // stands whole on one line, in any font
    QTest::addColumn<int>("leastLines"); // in any font
    QTest::addColumn<QStringList>("ptSansLines");
    QTest::newRow("the welcome heading keeps its leading blank")
        << Form0 << Label1 << "Добро" << 1 << QStringList{" Добро пожаловать в игру!!!"};
    QTest::newRow("a caption wider than its button takes two lines")
        << Form2 << Command4 << "Философские" << 2 << QStringList{"Философские", "мысли"};
    QTest::newRow("the tenth question keeps треугольник,у whole")
        << Form10 << Label1 << "треугольник,у" << 2
        << QStringList{"Как называется треугольник,у которого боковые", "стороны равны?"};
    QTest::newRow("the ninth question keeps its full stop with its word")
        << Form9 << Label1 << "мышления." << 1
        << QStringList{"Наука о формах и способах", "мышления."};
}

// Where the lines fall depends on the font's widths: the exact lines are stated for the bundled
// face, what follows from breaking at blanks holds in "MS Sans Serif" as well.
void AppearanceTest::textsWrapAtBlanks() {
    QFETCH(FormId, id);
    QFETCH(ControlId, control);
    QFETCH(QString, word);
    QFETCH(int, leastLines);
    QFETCH(QStringList, ptSansLines);
    QWidget* widget = window(id).control(control);
    QStringList lines;
    QString text;
    if (auto* label = qobject_cast<FormLabel*>(widget)) {
        lines = label->lines();
        text = label->text();
    } else {
        lines = qobject_cast<FormButton*>(widget)->captionLines();
        text = qobject_cast<FormButton*>(widget)->text();
    }
    // Broken at blanks only, the blank at each break dropped, a leading blank kept.
    QCOMPARE(lines.join(QLatin1Char(' ')), text);
    // Holds in any font: a text too wide for its control needs at least this many lines.
    QVERIFY(lines.size() >= leastLines);
    // The word must equal a whole blank-separated piece of some line, so a break inside it (after
    // the comma, say) fails. The message shows the lines separated by |.
    QVERIFY2(std::ranges::any_of(
                 lines,
                 [&](const QString& line) { return line.split(QLatin1Char(' ')).contains(word); }),
             qPrintable(lines.join(QLatin1Char('|'))));
    // Exact breaks depend on glyph widths, so they are compared only when the bundled family is
    // the one chosen.
    if (chooseFontFamily() == QLatin1String(BundledFamily))
        QCOMPARE(lines, ptSansLines);
}

// The copies built into the program, for systems that have neither font installed.
void AppearanceTest::bundledFacesAreBoldCyrillicPtSans() {
    for (const char* face : {":/fonts/PTS75F.ttf", ":/fonts/PTS76F.ttf"}) {
        // A negative id means the resource could not be loaded as a font.
        const int id = QFontDatabase::addApplicationFont(QLatin1String(face));
        QVERIFY2(id >= 0, face);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{BundledFamily});
        // Removed again, so this test's registrations do not pile up alongside the program's own.
        QFontDatabase::removeApplicationFont(id);
    }
    // After the test's own registrations are gone, the family must still be listed as covering
    // Cyrillic.
    QVERIFY(QFontDatabase::families(QFontDatabase::Cyrillic).contains(BundledFamily));
}

void AppearanceTest::focusAndPressShowOnTheButton() {
    FormWindow& question = window(Form1);
    question.activateWindow();
    // The focus look is drawn only in an active window, so the test waits until the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&question));
    FormButton* first = question.button(Command1);
    first->setFocus();
    const QImage focused = first->grab().toImage();
    question.button(Command2)->setFocus();
    // The same button, grabbed again after the focus has moved to Command2.
    const QImage unfocused = first->grab().toImage();
    QVERIFY(focused != unfocused);

    // Pressed, a button has the focus as well.
    first->setFocus();
    // Held down only for the grab, then released, so later tests see the button at rest.
    first->setDown(true);
    const QImage pushed = first->grab().toImage();
    first->setDown(false);
    QVERIFY(pushed != focused);
}

void AppearanceTest::colourSchemeChangeRecoloursSystemColoursOnly() {
    const QPalette standard = QApplication::palette();
    QPalette scheme = standard;
    // Two distinct colours, so each sampled pixel shows which palette role it follows.
    scheme.setColor(QPalette::Button, QColor(10, 200, 30));
    scheme.setColor(QPalette::WindowText, QColor(200, 0, 200));
    changeColourScheme(scheme);

    const QRect greyLabel = pixelRect(Form2, Label1);
    // The grey label is filled from the Button role; the sample is one pixel inside its right edge
    // on its top row.
    QCOMPARE(grab(Form2).pixelColor(greyLabel.right() - 1, greyLabel.top()), QColor(10, 200, 30));
    QCOMPARE(grab(Form0).pixelColor(backgroundPoint(window(Form0))), QColor(200, 0, 200));
    const QRect cyanLabel = pixelRect(Form11, Label1);
    // A fixed colour does not take the new scheme.
    QCOMPARE(grab(Form11).pixelColor(cyanLabel.right() - 1, cyanLabel.top()), QColor(0, 255, 255));
    const QRect button = pixelRect(Form1, Command3);
    // The sample is at the button's centre column, three rows below its top, on the face rather
    // than the frame.
    QCOMPARE(grab(Form1).pixelColor(button.center().x(), button.top() + 3), QColor(10, 200, 30));

    // The standard palette is restored, and the check below confirms that the label has followed
    // it back.
    changeColourScheme(standard);
    QCOMPARE(grab(Form2).pixelColor(greyLabel.right() - 1, greyLabel.top()),
             standard.color(QPalette::Button));
}

void AppearanceTest::screenReadersFindEveryText_data() {
    QTest::addColumn<FormId>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("labels");  // Label1, Label2
    QTest::addColumn<QStringList>("buttons"); // Command1 to Command4
    QTest::newRow("Form0") << Form0 << "Начало" << QStringList{" Добро пожаловать в игру!!!"}
                           << QStringList{"Начать игру!"};
    QTest::newRow("Form1") << Form1 << "Вопрос№1" << QStringList{"Сколько дней в високосном году?"}
                           << QStringList{"365", "366", "300", "369"};
    QTest::newRow("Form2") << Form2 << "Вопрос№2" << QStringList{"Что было у Винни-Пуха в голове?"}
                           << QStringList{"Опилки", "Мозги", "Ничего не было", "Философские мысли"};
    QTest::newRow("Form3") << Form3 << "Вопрос№3" << QStringList{"Кто съел Колобка?"}
                           << QStringList{"Дед с бабкой", "Волк", "Медведь", "Лиса"};
    QTest::newRow("Form4") << Form4 << "Вопрос№4" << QStringList{"Чему равен 1 байт?"}
                           << QStringList{"1 биту", "24 битам", "8 битам", "1 килобайту"};
    QTest::newRow("Form5") << Form5 << "Вопрос№5"
                           << QStringList{"Как переводится английское слово CAT?"}
                           << QStringList{"Кот", "Собака", "Мышь", "Корова"};
    QTest::newRow("Form6") << Form6 << "Вопрос№6" << QStringList{"Как зовут президента Сорватева?"}
                           << QStringList{"Орлентий", "Гелантий", "Тевард", "Кронеслав"};
    QTest::newRow("Form7")
        << Form7 << "Вопрос№7"
        << QStringList{"Как в жизни зовут артиста,играющего ново-русскую бабку Цветочек?"}
        << QStringList{"Жорен Валбиш", "Ормин Дасельцев", "Ладея Крамовиц", "Тимарь Обленцев"};
    QTest::newRow("Form8") << Form8 << "Вопрос№8"
                           << QStringList{"Кто исполняет песню \"Муси-Пуси\"?"}
                           << QStringList{"Эвла Сонт", "Марвеска", "Зорнет", "Кэлдрупе"};
    QTest::newRow("Form9") << Form9 << "Вопрос№9"
                           << QStringList{"Наука о формах и способах мышления."}
                           << QStringList{"Пунктуация", "Логика", "Геометрия", "Психология"};
    QTest::newRow("Form10")
        << Form10 << "Вопрос№10"
        << QStringList{"Как называется треугольник,у которого боковые стороны равны?"}
        << QStringList{"Равносторонний", "Прямоугольный", "Равнобедренный", "Правильный"};
    QTest::newRow("Form11") << Form11 << "Поздравляем!!!"
                            << QStringList{"Поздравляю!!!", "Вы ответили верно на все вопросы!!!"}
                            << QStringList{"Начать заново"};
    QTest::newRow("Form12") << Form12 << "Конец..."
                            << QStringList{"Увы!!!!", "Вы покидаете игру...."}
                            << QStringList{"Начать заново"};
}

// A screen reader reads the caption, every text and every button by name and role; none of it
// shows in the windows' pixels, so the texts are stated here as the player hears them.
void AppearanceTest::screenReadersFindEveryText() {
    QFETCH(FormId, id);
    QFETCH(QString, caption);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, buttons);
    // Returns marker strings when there is no interface or the role differs, so a failed QCOMPARE
    // shows what was found instead.
    const auto read = [](QWidget* widget, QAccessible::Role role) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
        if (!interface)
            return QStringLiteral("(nothing)");
        if (interface->role() != role)
            return QStringLiteral("(role %1)").arg(interface->role());
        return interface->text(QAccessible::Name);
    };
    // Each window is a dialog to screen readers, named by its caption, so that the caption is
    // read when the window opens.
    QCOMPARE(read(&window(id), QAccessible::Dialog), caption);
    const std::array<ControlId, 2> labelIds{Label1, Label2};
    // Labels are paired in order with Label1 and Label2.
    for (qsizetype index = 0; index < labels.size(); ++index)
        QCOMPARE(read(window(id).control(labelIds[index]), QAccessible::StaticText), labels[index]);
    // With only one label given, the window must have no Label2.
    QVERIFY(labels.size() == 2 || !window(id).control(Label2));
    const std::array<ControlId, 4> buttonIds{Command1, Command2, Command3, Command4};
    for (qsizetype index = 0; index < buttons.size(); ++index)
        QCOMPARE(read(window(id).control(buttonIds[index]), QAccessible::Button), buttons[index]);
    // With fewer than four buttons given, the window must have no Command2.
    QVERIFY(buttons.size() == 4 || !window(id).control(Command2));
}

void AppearanceTest::everyWindowCarriesTheProgramIcon() {
    for (const FormId id : allWindows()) {
        const QList<QSize> sizes = window(id).windowIcon().availableSizes();
        // Both the 32 and the 16 pixel sizes must be available in the window's icon.
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
    }
}

// Creates the application and runs each private slot, data functions included.
QTEST_MAIN(AppearanceTest)

#include "tst_appearance.moc"
