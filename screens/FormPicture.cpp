#include "FormPicture.h"

#include "ResidentPages.h"
#include "ShownPictures.h"

#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tarpen {

namespace {

const char* formatName(PictureFormat format) {
    return format == PictureFormat::Jpeg ? "JPEG" : "BMP";
}

// A picture file in the program's own data, read in place. The pages already read are given
// back as the decoder goes on, so that the file and its decoded picture are not both resident.
class MappedFile final : public QIODevice {
public:
    MappedFile(const char* data, qint64 size)
        : data(data)
        , length(size) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return length; }

    ~MappedFile() override { releaseResidentPages(data, static_cast<std::size_t>(length)); }

protected:
    qint64 readData(char* into, qint64 wanted) override {
        const qint64 at = pos();
        const qint64 count = std::clamp<qint64>(length - at, 0, wanted);
        std::memcpy(into, data + at, static_cast<std::size_t>(count));
        if (at - released >= ReleaseStep) {
            releaseResidentPages(data + released, static_cast<std::size_t>(at - released));
            released = at;
        }
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Pages are given back a few at a time: decoders read a line or a small block at once.
    static constexpr qint64 ReleaseStep = 64 * 1024;

    const char* data;
    qint64 length;
    qint64 released = 0;
};

// The copy of the view's picture made at build time for 96 dpi, where the program carries it
// whole; else nothing.
QByteArrayView shownCopyOf(const ControlDefinition& view) {
    if (!view.picture)
        return {};
    const QResource resource(QLatin1String(ShownPictureFolder) +
                             shownPictureName(view.picture->resource));
    const QSize size = coveredSize(view);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != qint64(size.width()) * size.height() * 4)
        return {};
    return {resource.data(), resource.size()};
}

// The stretch of the program's data that holds every copy, which lie side by side.
QByteArrayView allShownCopies() {
    static const QByteArrayView all = [] {
        const char* first = nullptr;
        const char* end = nullptr;
        for (std::size_t index = 0; index < FormCount; ++index) {
            for (const ControlDefinition& view : definitionOf(formAt(index)).controls) {
                const QByteArrayView copy = shownCopyOf(view);
                if (copy.isEmpty())
                    continue;
                first = first ? std::min(first, copy.data()) : copy.data();
                end = std::max(end, copy.data() + copy.size());
            }
        }
        return first ? QByteArrayView(first, end - first) : QByteArrayView();
    }();
    return all;
}

// The copy as an image: painted where it lies when its pixels are laid out as the toolkit's,
// else read into an image of its own.
QImage imageOf(QByteArrayView copy, QSize size) {
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    const auto* pixels = reinterpret_cast<const uchar*>(copy.data());
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        if (reinterpret_cast<std::uintptr_t>(pixels) % alignof(quint32) == 0)
            return QImage(pixels, size.width(), size.height(), rowBytes, QImage::Format_RGB32);
    }
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < size.height(); ++y)
        qFromLittleEndian<quint32>(pixels + y * rowBytes, size.width(), image.scanLine(y));
    return image;
}

} // namespace

FormPicture::FormPicture(const ControlDefinition& control, QWidget* parent)
    : QWidget(parent)
    , view(control) {
    setObjectName(QLatin1String(nameOf(control.id)));
    setGeometry(control.rect.toPixels());
    setFocusPolicy(Qt::NoFocus);
    copy = shownCopyOf(view);
    if (copy.isEmpty()) {
        decoded = picture();
        loaded = !decoded.isNull();
    } else {
        loaded = true;
    }
}

QImage FormPicture::picture() const {
    if (!view.picture)
        return {};
    const PictureDefinition& stored = *view.picture;
    const QResource resource(QLatin1String(stored.resource));
    if (!resource.isValid())
        return {};
    QImage image;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        // Read where the program's own data holds it, with no unpacked copy.
        MappedFile file(reinterpret_cast<const char*>(resource.data()), resource.size());
        image = QImageReader(&file, formatName(stored.format)).read();
    } else {
        image = QImage(QLatin1String(stored.resource), formatName(stored.format));
    }
    if (image.size() != stored.pixels)
        return {};
    return image;
}

const QImage& FormPicture::imageFor(qreal devicePixelRatio) {
    const QSize wanted = (QSizeF(coveredSize(view)) * devicePixelRatio).toSize();
    if (shown.size() != wanted || shown.devicePixelRatio() != devicePixelRatio) {
        shown = devicePixelRatio == 1.0 && !copy.isEmpty() ? imageOf(copy, wanted) : QImage();
        if (shown.isNull())
            shown = shownPicture(view, decoded.isNull() ? picture() : decoded, devicePixelRatio);
        shown.setDevicePixelRatio(devicePixelRatio);
        decoded = QImage();
    }
    return shown;
}

void FormPicture::paintEvent(QPaintEvent*) {
    if (!loaded)
        return;
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), imageFor(devicePixelRatioF()));
    }
    // The window's back buffer keeps what was painted, so the copy is read again only at the
    // next paint. The system maps the program's data in blocks that may reach into the copies
    // next to this one: the pages of all of them are let go.
    if (!copy.isEmpty()) {
        const QByteArrayView copies = allShownCopies();
        releaseResidentPages(copies.data(), static_cast<std::size_t>(copies.size()));
    }
}

} // namespace tarpen
