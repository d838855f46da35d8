#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace picturetool {

// Little-endian fields of the Windows bitmap headers.
void appendU16(QByteArray& out, quint16 value);
void appendU32(QByteArray& out, quint32 value);

// Bytes in one stored row: rows are padded to a multiple of four bytes.
int rowStride(int width, int bitsPerPixel);

// A 24-bit uncompressed BMP: 14-byte file header, 40-byte info header, rows bottom up.
QByteArray bmp24(const QImage& image);
bool writeBmp24(const QImage& image, const QString& path);

} // namespace picturetool
