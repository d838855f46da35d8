// Tells whether a picture read back from the screen was enlarged pixel by pixel: how many pairs
// of neighbouring columns (0 and 1, 2 and 3, ...) are equal in every row, out of how many, and how
// many colours the picture has (one means nothing was drawn).
//
//   e2e_doubled_columns IMAGE.png      prints "DOUBLED PAIRS COLOURS"

#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    const QImage image =
        args.size() == 2 ? QImage(args[1]).convertToFormat(QImage::Format_RGB32) : QImage();
    if (image.isNull()) {
        std::fprintf(stderr, "usage: e2e_doubled_columns IMAGE.png\n");
        return 2;
    }
    int doubled = 0;
    int pairs = 0;
    for (int x = 0; x + 1 < image.width(); x += 2) {
        bool equal = true;
        for (int y = 0; y < image.height() && equal; ++y)
            equal = image.pixel(x, y) == image.pixel(x + 1, y);
        doubled += equal ? 1 : 0;
        ++pairs;
    }
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    std::printf("%d %d %lld\n", doubled, pairs, static_cast<long long>(colours.size()));
    return 0;
}
