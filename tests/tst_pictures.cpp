/*
 * Checks the picture resources byte by byte against the BMP, JFIF and ICO layouts, then decodes
 * each one through QImage to confirm it shows real content. A table of the eleven bitmaps drives
 * one data-driven row each. The cover JPEG and the icon get their own tests. A cross-check walks
 * the controls of every window definition to prove that the table plus the cover names exactly the
 * pictures the windows show. Small little-endian readers and a whole-file loader are shared by all
 * the tests.
 */
#include "WindowDefinition.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QtEndian>

using namespace tarpen;

namespace {

// Reads two bytes at the offset as little-endian, the order BMP and ICO headers use; the caller
// must keep at + 2 within the array.
quint16 u16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// An unreadable resource yields an empty array, so the size and signature checks that follow fail
// rather than read garbage.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture that shows something has more than a handful of colours.
int distinctColours(const QImage& image) {
    // Samples every third pixel in each direction, which keeps the count cheap while still
    // catching a blank or flat picture.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

constexpr int EnoughColours = 8;

struct Bitmap {
    const char* subject;
    const char* resource;
    int width;
    int height;
    // Expected byte count is 54 header bytes plus height rows of width × 3 bytes, each rounded up
    // to four: 522 wide gives 1566, rounded to 1568, times 497 plus 54 is 779350.
    int fileSize;
};

// The eleven bitmaps, as the windows show them.
constexpr Bitmap Bitmaps[] = {
    {"calendar", ":/pictures/form1-calendar.bmp", 300, 245, 220554},
    {"bear", ":/pictures/form2-bear.bmp", 384, 400, 460854},
    {"bun", ":/pictures/form3-kolobok.bmp", 522, 497, 779350},
    {"question mark", ":/pictures/form5-question-mark.bmp", 450, 450, 608454},
    {"portrait", ":/pictures/form6-portrait.bmp", 533, 800, 1280054},
    {"performer", ":/pictures/form7-performer.bmp", 600, 432, 777654},
    {"notes", ":/pictures/form8-notes.bmp", 381, 500, 572054},
    {"books", ":/pictures/form9-books.bmp", 640, 480, 921654},
    {"triangle", ":/pictures/form10-triangle.bmp", 339, 400, 408054},
    {"balls", ":/pictures/form11-balls.bmp", 800, 600, 1440054},
    {"dog", ":/pictures/form12-dog.bmp", 800, 600, 1440054},
};

constexpr const char* Cover = ":/pictures/form0-cover.jpg";
constexpr QSize CoverSize{200, 323};

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void bitmapsAre24BitUncompressed_data();
    void bitmapsAre24BitUncompressed();
    void everyWindowPictureIsChecked();
    void coverIsBaselineJfifWithThreeComponents();
    void iconHoldsExactlyThreeImages();
};

void PicturesTest::bitmapsAre24BitUncompressed_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fileSize"); // headers plus rows padded to four bytes
    for (const Bitmap& bitmap : Bitmaps)
        QTest::newRow(bitmap.subject) << QString::fromLatin1(bitmap.resource) << bitmap.width
                                      << bitmap.height << bitmap.fileSize;
}

void PicturesTest::bitmapsAre24BitUncompressed() {
    QFETCH(QString, resource);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fileSize);
    const QByteArray bmp = contents(resource);
    QCOMPARE(bmp.size(), fileSize);
    // Offsets follow the BMP file header (signature, size at 2, pixel offset at 10) and then the
    // info header from 14 (width at 18, height at 22, planes at 26, bit count at 28, compression
    // at 30).
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(u32(bmp, 2), quint32(fileSize));
    QCOMPARE(u32(bmp, 10), 54u); // pixels right after the two headers
    QCOMPARE(u32(bmp, 14), 40u); // the 40-byte info header
    QCOMPARE(qint32(u32(bmp, 18)), width);
    QCOMPARE(qint32(u32(bmp, 22)), height); // positive: stored bottom up
    QCOMPARE(u16(bmp, 26), quint16(1));
    QCOMPARE(u16(bmp, 28), quint16(24));
    QCOMPARE(u32(bmp, 30), 0u); // no compression

    // Decoding confirms that Qt reads the same dimensions the header claims.
    const QImage image = QImage::fromData(bmp, "BMP");
    QCOMPARE(image.size(), QSize(width, height));
    QVERIFY(distinctColours(image) >= EnoughColours);
}

// The bitmaps above and the cover are every picture the windows show, one for each window but
// Form4, each in the size its window expects.
void PicturesTest::everyWindowPictureIsChecked() {
    // Keying by resource collapses duplicates, so the count of 12 also proves that the table and
    // the cover name distinct resources.
    QMap<QString, QSize> checked{{QLatin1String(Cover), CoverSize}};
    for (const Bitmap& bitmap : Bitmaps)
        checked.insert(QLatin1String(bitmap.resource), QSize(bitmap.width, bitmap.height));
    QCOMPARE(checked.size(), 12);

    QMap<QString, QSize> shown;
    for (std::size_t index = 0; index < FormCount; ++index) {
        // Each shown picture is recorded with its stored size as read from the resource, so the
        // final compare fails for a picture missing from the table, a table entry no window uses,
        // or a size that differs.
        for (const ControlDefinition& control : definitionOf(formAt(index)).controls) {
            if (control.picture)
                shown.insert(QString::fromLatin1(control.picture->resource),
                             QImageReader(QString::fromLatin1(control.picture->resource)).size());
        }
    }
    QCOMPARE(shown, checked);
}

void PicturesTest::coverIsBaselineJfifWithThreeComponents() {
    const QByteArray jpeg = contents(QLatin1String(Cover));
    // The JPEG start-of-image marker must be followed directly by an APP0 segment whose identifier
    // is "JFIF" with its terminating zero.
    QCOMPARE(jpeg.left(2), QByteArray("\xFF\xD8"));
    QCOMPARE(jpeg.mid(2, 2), QByteArray("\xFF\xE0"));
    QCOMPARE(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));

    // Walk the markers up to the frame header: it must be baseline (SOF0), not progressive.
    qsizetype at = 2;
    bool baseline = false;
    // Each segment is 0xFF, a marker byte and a big-endian length that counts itself but not the
    // marker, hence the step of 2 + length. The walk stops at a byte that is not 0xFF, or when
    // fewer than four bytes remain, leaving baseline false.
    while (at + 4 <= jpeg.size() && static_cast<quint8>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<quint8>(jpeg[at + 1]);
        const qsizetype length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        // C4, C8 and CC lie in the C0–CF range but are not frame headers, so they are stepped over
        // like any other segment.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            QCOMPARE(marker, quint8(0xC0));
            QCOMPARE(static_cast<quint8>(jpeg[at + 4]), quint8(8)); // 8 bits a sample
            // The frame header stores height before width, so 323 and then 200 match CoverSize.
            QCOMPARE(qFromBigEndian<quint16>(jpeg.constData() + at + 5), quint16(323));
            QCOMPARE(qFromBigEndian<quint16>(jpeg.constData() + at + 7), quint16(200));
            QCOMPARE(static_cast<quint8>(jpeg[at + 9]), quint8(3)); // three components
            baseline = true;
            break;
        }
        at += 2 + length;
    }
    QVERIFY(baseline);

    const QImage image = QImage::fromData(jpeg, "JPEG");
    QCOMPARE(image.size(), CoverSize);
    QVERIFY(distinctColours(image) >= EnoughColours);
}

void PicturesTest::iconHoldsExactlyThreeImages() {
    const QByteArray icon = contents(QStringLiteral(":/icons/tarpen0.ico"));
    // The first six bytes are the directory header: a reserved zero, the type and the image count.
    QVERIFY(icon.size() > 6);
    QCOMPARE(u16(icon, 0), quint16(0));
    QCOMPARE(u16(icon, 2), quint16(1)); // an icon, not a cursor
    QCOMPARE(u16(icon, 4), quint16(3));

    struct Expected {
        int size;
        int colours;
        int bitsPerPixel;
    };
    const Expected expected[] = {{32, 2, 1}, {32, 16, 4}, {16, 16, 4}};
    for (int index = 0; index < 3; ++index) {
        // Each directory entry is 16 bytes: width, height and colour count, then bit count at +6,
        // data size at +8 and data offset at +12.
        const qsizetype entry = 6 + 16 * index;
        QCOMPARE(static_cast<quint8>(icon[entry]), quint8(expected[index].size));
        QCOMPARE(static_cast<quint8>(icon[entry + 1]), quint8(expected[index].size));
        QCOMPARE(static_cast<quint8>(icon[entry + 2]), quint8(expected[index].colours));
        QCOMPARE(u16(icon, entry + 6), quint16(expected[index].bitsPerPixel));
        const quint32 bytes = u32(icon, entry + 8);
        const quint32 offset = u32(icon, entry + 12);
        QVERIFY(offset + bytes <= quint32(icon.size()));
        QCOMPARE(u32(icon, offset), 40u);
        QCOMPARE(u16(icon, offset + 14), quint16(expected[index].bitsPerPixel));
        const int size = expected[index].size;
        // Rows of the colour bitmap and of the one-bit mask are each padded to four bytes. For
        // 32×32 at 4 bits, a colour row is 16 bytes and a mask row 4, so the expected size is 40 +
        // 64 + 20 × 32 = 744.
        const int colourRow = (size * expected[index].bitsPerPixel + 31) / 32 * 4;
        const int maskRow = (size + 31) / 32 * 4;
        // The total is 40 header bytes, plus four bytes per palette entry, plus both bitmaps at
        // size rows each.
        QCOMPARE(bytes, quint32(40 + 4 * expected[index].colours + (colourRow + maskRow) * size));
    }

    QImageReader reader(QStringLiteral(":/icons/tarpen0.ico"));
    QCOMPARE(reader.imageCount(), 3);
    // read() returns the first image, the 32×32 two-colour one, so only two distinct colours are
    // required.
    const QImage large = reader.read();
    QCOMPARE(large.size(), QSize(32, 32));
    QVERIFY(distinctColours(large) >= 2);
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "tst_pictures.moc"
