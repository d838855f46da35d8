// Turns the pictures drawn for the game (rendered from their vector sources to PNG) into the
// exact files the windows show: 24-bit BMP, baseline JPEG, and the program's icon; then, from
// those files, every picture as its view shows it at 96 dpi.
//
//   picturetool bmp   <in.png> <out.bmp> <width> <height>
//   picturetool jpeg  <in.png> <out.jpg> <width> <height>
//   picturetool ico   <out.ico> <in-32.png> <in-16.png>
//   picturetool shown <pictures folder> <out folder>

#include "BmpWriter.h"
#include "IconWriter.h"
#include "ShownPictures.h"
#include "WindowDefinition.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>

namespace {

constexpr int JpegQuality = 92;

int failure(const QString& message) {
    std::fprintf(stderr, "picturetool: %s\n", qUtf8Printable(message));
    return 1;
}

// The picture on a white ground, without alpha, exactly as drawn.
QImage loadOpaque(const QString& path, QSize expected, QString* error) {
    QImage source(path);
    if (source.isNull()) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    if (source.size() != expected) {
        *error = QStringLiteral("%1 is %2 x %3, expected %4 x %5")
                     .arg(path)
                     .arg(source.width())
                     .arg(source.height())
                     .arg(expected.width())
                     .arg(expected.height());
        return {};
    }
    QImage opaque(source.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, source);
    return opaque;
}

int convertPicture(const QStringList& args) {
    const QString& kind = args[1];
    const QSize size(args[4].toInt(), args[5].toInt());
    QString error;
    const QImage image = loadOpaque(args[2], size, &error);
    if (image.isNull())
        return failure(error);
    if (kind == QLatin1String("bmp")) {
        if (!picturetool::writeBmp24(image, args[3]))
            return failure(QStringLiteral("cannot write %1").arg(args[3]));
        return 0;
    }
    QImageWriter writer(args[3], "jpeg");
    writer.setQuality(JpegQuality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(image))
        return failure(writer.errorString());
    return 0;
}

int writeIcon(const QStringList& args) {
    const QImage large(args[3]);
    const QImage small(args[4]);
    if (large.size() != QSize(32, 32) || small.size() != QSize(16, 16))
        return failure(QStringLiteral("the icon needs a 32 x 32 and a 16 x 16 picture"));
    if (!picturetool::writeIcon(large, small, args[2]))
        return failure(QStringLiteral("cannot write %1").arg(args[2]));
    return 0;
}

// Writes the copy of every picture view's picture that the program shows at 96 dpi, reading the
// stored pictures from `folder` by their file names.
int writeShownPictures(const QString& folder, const QString& output) {
    using namespace tarpen;
    for (std::size_t index = 0; index < FormCount; ++index) {
        for (const ControlDefinition& view : definitionOf(formAt(index)).controls) {
            if (!view.picture)
                continue;
            const QString resource = QString::fromLatin1(view.picture->resource);
            const QString path = folder + resource.mid(resource.lastIndexOf(QLatin1Char('/')));
            const QImage stored(path);
            if (stored.size() != view.picture->pixels)
                return failure(QStringLiteral("cannot read %1 at its stored size").arg(path));
            const QImage shown = shownPicture(view, stored, 1.0);
            if (shown.isNull() || shown.format() != QImage::Format_RGB32)
                return failure(QStringLiteral("cannot scale %1").arg(path));
            QFile file(output + QLatin1Char('/') + shownPictureName(view.picture->resource));
            const auto bytes = qint64(shown.sizeInBytes());
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(reinterpret_cast<const char*>(shown.constBits()), bytes) != bytes)
                return failure(QStringLiteral("cannot write %1").arg(file.fileName()));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 6 && (args[1] == QLatin1String("bmp") || args[1] == QLatin1String("jpeg")))
        return convertPicture(args);
    if (args.size() == 5 && args[1] == QLatin1String("ico"))
        return writeIcon(args);
    if (args.size() == 4 && args[1] == QLatin1String("shown"))
        return writeShownPictures(args[2], args[3]);
    return failure(QStringLiteral("usage: picturetool bmp|jpeg <in.png> <out> <width> <height>\n"
                                  "       picturetool ico <out.ico> <in-32.png> <in-16.png>\n"
                                  "       picturetool shown <pictures folder> <out folder>"));
}
