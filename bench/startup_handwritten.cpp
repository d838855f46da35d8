// The second reference for start-up: the welcome window as anyone would write it by hand with
// Qt Widgets, with nothing of the game's code. A window on the menu-text colour, an orange
// heading, the cover JPEG from the resources in a QLabel, an italic bold push button, the
// classic style, the three-image icon and PT Sans Bold; the same application object and exit
// rule as the other start-up probes.
#include "Probe.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyleFactory>
#include <QWidget>

using namespace tarpen::bench;

namespace {

QFont ptSansBold(int pixels, bool italic = false) {
    QFont font(QStringLiteral("PT Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

} // namespace

int main(int, char* argv[]) {
    StartUpMoments moments;
    moments.main = nowNs();
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    moments.application = nowNs();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/handwritten/tarpen0.ico")));
    moments.toolkit = nowNs();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Начало"));
    window.resize(386, 432);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);

    QLabel heading(QStringLiteral(" Добро пожаловать в игру!!!"), &window);
    heading.setGeometry(48, 16, 289, 33);
    heading.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    heading.setFont(ptSansBold(18));
    QPalette orange = heading.palette();
    orange.setColor(QPalette::Window, QColor(255, 128, 0));
    orange.setColor(QPalette::WindowText, Qt::black);
    heading.setPalette(orange);
    heading.setAutoFillBackground(true);

    QLabel cover(&window);
    cover.setGeometry(88, 72, 200, 323);
    cover.setPixmap(QPixmap(QStringLiteral(":/handwritten/form0-cover.jpg")));

    QPushButton start(QStringLiteral("Начать игру!"), &window);
    start.setGeometry(296, 392, 89, 33);
    start.setFont(ptSansBold(13, true));
    start.setFocus();

    return runToFirstPaint(
        moments, [&window] { return &window; }, [&window] { window.show(); });
}
