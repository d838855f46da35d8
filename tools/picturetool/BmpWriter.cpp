/*
 * Builds a 24-bit uncompressed Windows bitmap in memory and writes it to a file. bmp24 converts
 * the image to RGB32, emits both headers through appendU32 and appendU16, and then writes the
 * pixel rows bottom up, each padded to rowStride bytes. writeBmp24 only adds the file write.
 */
#include "BmpWriter.h"

#include <QFile>

namespace picturetool {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr quint32 PixelsPerMetreAt96Dpi = 3780;

} // namespace

// Writes the low byte first, so 0x1234 becomes 0x34 then 0x12.
void appendU16(QByteArray& out, quint16 value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void appendU32(QByteArray& out, quint32 value) {
    appendU16(out, static_cast<quint16>(value & 0xFFFF));
    appendU16(out, static_cast<quint16>(value >> 16));
}

// Rounds the row's bits up to a whole 32-bit word: width 3 at 24 bits gives (72 + 31) / 32 * 4 =
// 12 bytes, 9 of pixels and 3 of padding.
int rowStride(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

QByteArray bmp24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int stride = rowStride(image.width(), 24);
    const quint32 pixelBytes = static_cast<quint32>(stride * image.height());
    // The pixels start right after the two headers, at byte 54.
    const quint32 offset = FileHeaderSize + InfoHeaderSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(offset + pixelBytes));
    out.append("BM");
    appendU32(out, offset + pixelBytes);
    appendU32(out, 0); // reserved
    appendU32(out, offset);

    appendU32(out, InfoHeaderSize);
    appendU32(out, static_cast<quint32>(image.width()));
    appendU32(out, static_cast<quint32>(image.height())); // positive: rows stored bottom up
    appendU16(out, 1);                                    // planes
    appendU16(out, 24);                                   // bits per pixel
    appendU32(out, 0);                                    // no compression
    appendU32(out, pixelBytes);
    // 96 dots per 25.4 mm is about 3779.5 per metre, rounded up.
    appendU32(out, PixelsPerMetreAt96Dpi);
    appendU32(out, PixelsPerMetreAt96Dpi);
    appendU32(out, 0); // colours used: none, no palette
    appendU32(out, 0); // important colours

    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel is stored as blue, green, red.
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
        }
        // Pads with zero bytes up to the stride, 3 bytes for a width of 3.
        out.append(QByteArray(stride - image.width() * 3, '\0'));
    }
    return out;
}

bool writeBmp24(const QImage& image, const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bmp24(image)) >= 0 && file.flush();
}

} // namespace picturetool
