/*
 * Checks breakLines, which splits a text into lines no wider than a given width by measuring
 * candidate lines with a function passed in. The rows show where a break may fall: only at blanks,
 * never at a comma or hyphen without a blank. A leading blank is kept and measured, the blank at a
 * break goes to neither line, a word too wide for any line stands alone uncut, and an empty text
 * gives no lines at all.
 */
#include "LineBreaker.h"

#include <QTest>

using tarpen::breakLines;

// Every character is 10 pixels wide, blanks included, so a width in the table reads as a number
// of characters.
static int tenPixelsEach(QStringView text) {
    // With this measure, "Вы ответили" is 11 characters and so 110 pixels, exactly the width of
    // its row; each Cyrillic letter is one code unit, so size() counts letters.
    return static_cast<int>(text.size()) * 10;
}

class LineBreakerTest : public QObject {
    Q_OBJECT
private slots:
    void breaksAtBlanksOnly_data();
    void breaksAtBlanksOnly();
};

void LineBreakerTest::breaksAtBlanksOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("a text that fits stays on one line")
        << QString("Кто съел Колобка?") << 170 << QStringList{"Кто съел Колобка?"};
    // "Ничего не" is 90 pixels; adding " было" makes 140, over 100, so "было" starts the next
    // line.
    QTest::newRow("a line takes as many whole words as fit")
        << QString("Ничего не было") << 100 << QStringList{"Ничего не", "было"};
    // "Философские" measures 110, equal to the width, so a line exactly as wide as allowed is
    // accepted.
    QTest::newRow("a word that just fits ends its line")
        << QString("Философские мысли") << 110 << QStringList{"Философские", "мысли"};
    QTest::newRow("a comma without a blank joins two words into one")
        << QString("Как называется треугольник,у которого") << 200
        << QStringList{"Как называется", "треугольник,у", "которого"};
    // "артиста,играющего" is 170 of 180 and stays whole; "ново-русскую бабку" is 180 and fills its
    // line exactly.
    QTest::newRow("the comma of the seventh question does not break either")
        << QString("зовут артиста,играющего ново-русскую бабку") << 180
        << QStringList{"зовут", "артиста,играющего", "ново-русскую бабку"};
    QTest::newRow("a hyphen is no place to break")
        << QString("ново-русскую") << 50 << QStringList{"ново-русскую"};
    QTest::newRow("a leading blank is kept and drawn")
        << QString(" Добро пожаловать в игру!!!") << 400
        << QStringList{" Добро пожаловать в игру!!!"};
    // " Добро" measures 60 with its blank; " Добро пожаловать" would be 170, over 160.
    QTest::newRow("a leading blank counts towards the first line's width")
        << QString(" Добро пожаловать") << 160 << QStringList{" Добро", "пожаловать"};
    QTest::newRow("the blank at a break belongs to neither line")
        << QString("Вы ответили верно") << 110 << QStringList{"Вы ответили", "верно"};
    // "килобайту" is 90 pixels against 50, yet it is neither cut nor joined to "1".
    QTest::newRow("a word wider than the line stands alone on its line")
        << QString("1 килобайту") << 50 << QStringList{"1", "килобайту"};
    QTest::newRow("punctuation stays with its word")
        << QString("Кто исполняет песню \"Муси-Пуси\"?") << 200
        << QStringList{"Кто исполняет песню", "\"Муси-Пуси\"?"};
    // The result is an empty list, not a list holding one empty line.
    QTest::newRow("an empty text has no lines") << QString() << 100 << QStringList{};
}

void LineBreakerTest::breaksAtBlanksOnly() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, lines);
    QCOMPARE(breakLines(text, width, tenPixelsEach), lines);
}

QTEST_GUILESS_MAIN(LineBreakerTest)
#include "tst_linebreaker.moc"
