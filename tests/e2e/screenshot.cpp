// Saves what the screen shows in a rectangle, so that a person can look at a window as the
// player saw it, frame included.
//
//   e2e_screenshot X Y WIDTH HEIGHT OUT.png

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: e2e_screenshot X Y WIDTH HEIGHT OUT.png\n");
        return 2;
    }
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        0, args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());
    return shot.save(args[5], "PNG") ? 0 : 1;
}
