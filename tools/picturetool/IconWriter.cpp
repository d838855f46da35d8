/*
 * Writes a Windows .ico holding three images: 32 x 32 at 1 bit, 32 x 32 at 4 bits and 16 x 16 at 4
 * bits. encode maps each pixel to a fixed palette, black and white through qGray or the 16 colours
 * through nearestVga, and sets a mask bit for each pixel isTransparent picks. writeIcon then lays
 * out a 6-byte directory, one 16-byte entry per image with its offset, and the image data in the
 * same order.
 */
#include "IconWriter.h"

#include "BmpWriter.h"

#include <QFile>
#include <array>
#include <climits>
#include <vector>

namespace picturetool {

namespace {

// The standard 16-colour palette, in the order Windows gives it.
constexpr std::array<QRgb, 16> Vga16{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
// The index into Vga16 of 0xFFFF00FF, the magenta that marks transparency.
constexpr int Fuchsia = 13;
constexpr std::array<QRgb, 2> Mono{0xFF000000, 0xFFFFFFFF};

// Compares squared RGB distances; on a tie the lower index wins, because only a strictly smaller
// distance replaces the best.
int nearestVga(QRgb pixel) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (int index = 0; index < static_cast<int>(Vga16.size()); ++index) {
        const int dr = qRed(pixel) - qRed(Vga16[index]);
        const int dg = qGreen(pixel) - qGreen(Vga16[index]);
        const int db = qBlue(pixel) - qBlue(Vga16[index]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

bool isTransparent(QRgb pixel) {
    // Counts any pixel whose nearest palette entry is magenta, not only exact 0xFFFF00FF, and also
    // any pixel under half opacity.
    return qAlpha(pixel) < 128 || nearestVga(pixel) == Fuchsia;
}

// Holds one image's encoded bytes plus the width and palette size that writeIcon copies into its
// directory entry.
struct IconImage {
    QByteArray data;
    int size;
    int colours;
};

// One icon image: an info header of twice the height, the palette, the colour bits, and the
// transparency mask, both bottom up.
IconImage encode(const QImage& source, int bitsPerPixel) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int colours = 1 << bitsPerPixel;
    // 32 pixels at 4 bits give a 16-byte colour row and a 4-byte mask row, so the size field below
    // is (16 + 4) * 32 = 640.
    const int colourStride = rowStride(size, bitsPerPixel);
    const int maskStride = rowStride(size, 1);

    QByteArray out;
    appendU32(out, 40);
    appendU32(out, static_cast<quint32>(size));
    // The height counts the colour rows and the mask rows together.
    appendU32(out, static_cast<quint32>(size * 2));
    appendU16(out, 1);
    appendU16(out, static_cast<quint16>(bitsPerPixel));
    appendU32(out, 0);
    appendU32(out, static_cast<quint32>((colourStride + maskStride) * size));
    appendU32(out, 0);
    appendU32(out, 0);
    appendU32(out, static_cast<quint32>(colours));
    appendU32(out, 0);
    for (int index = 0; index < colours; ++index) {
        const QRgb entry = bitsPerPixel == 1 ? Mono[index] : Vga16[index];
        out.append(static_cast<char>(qBlue(entry)));
        out.append(static_cast<char>(qGreen(entry)));
        out.append(static_cast<char>(qRed(entry)));
        out.append('\0');
    }

    QByteArray mask;
    for (int y = size - 1; y >= 0; --y) {
        std::vector<quint8> colourRow(colourStride, 0);
        std::vector<quint8> maskRow(maskStride, 0);
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A transparent pixel keeps index 0, black, under its set mask bit.
            int index = 0;
            if (isTransparent(pixel))
                maskRow[x / 8] |= static_cast<quint8>(0x80 >> (x % 8));
            else if (bitsPerPixel == 1)
                index = qGray(pixel) >= 128 ? 1 : 0;
            else
                index = nearestVga(pixel);
            // At 1 bit the leftmost pixel is the top bit of its byte; at 4 bits an even x fills
            // the high nibble.
            if (bitsPerPixel == 1)
                colourRow[x / 8] |= static_cast<quint8>(index << (7 - x % 8));
            else
                colourRow[x / 2] |= static_cast<quint8>(index << (x % 2 == 0 ? 4 : 0));
        }
        out.append(reinterpret_cast<const char*>(colourRow.data()), colourStride);
        mask.append(reinterpret_cast<const char*>(maskRow.data()), maskStride);
    }
    // The mask follows all the colour rows, in the same bottom-up order.
    out.append(mask);
    return {out, size, colours};
}

} // namespace

bool writeIcon(const QImage& large, const QImage& small, const QString& path) {
    const std::array<IconImage, 3> images{encode(large, 1), encode(large, 4), encode(small, 4)};
    constexpr int DirectorySize = 6;
    constexpr int EntrySize = 16;

    QByteArray out;
    appendU16(out, 0);
    appendU16(out, 1); // an icon
    appendU16(out, static_cast<quint16>(images.size()));
    // The first image starts after the directory and three entries, at byte 54; each later image
    // starts after the previous image's bytes.
    quint32 offset = DirectorySize + EntrySize * static_cast<quint32>(images.size());
    for (const IconImage& image : images) {
        out.append(static_cast<char>(image.size));
        out.append(static_cast<char>(image.size));
        out.append(static_cast<char>(image.colours));
        out.append('\0');
        appendU16(out, 1);
        appendU16(out, static_cast<quint16>(image.colours == 2 ? 1 : 4));
        appendU32(out, static_cast<quint32>(image.data.size()));
        appendU32(out, offset);
        offset += static_cast<quint32>(image.data.size());
    }
    for (const IconImage& image : images)
        out.append(image.data);

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.flush();
}

} // namespace picturetool
