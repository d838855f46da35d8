#include "FormPicture.h"

#include "PictureScaler.h"
#include "ResidentPages.h"

#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <algorithm>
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

} // namespace

FormPicture::FormPicture(const ControlDefinition& control, QWidget* parent)
    : QWidget(parent)
    , definition(control.picture) {
    setObjectName(QLatin1String(nameOf(control.id)));
    setGeometry(control.rect.toPixels());
    setFocusPolicy(Qt::NoFocus);
    decoded = picture();
    loaded = !decoded.isNull();
}

QImage FormPicture::picture() const {
    if (!definition)
        return {};
    const QResource resource(QLatin1String(definition->resource));
    if (!resource.isValid())
        return {};
    QImage image;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        // Read where the program's own data holds it, with no unpacked copy.
        MappedFile file(reinterpret_cast<const char*>(resource.data()), resource.size());
        image = QImageReader(&file, formatName(definition->format)).read();
    } else {
        image = QImage(QLatin1String(definition->resource), formatName(definition->format));
    }
    if (image.size() != definition->pixels)
        return {};
    return image;
}

const QPixmap& FormPicture::pixmapFor(qreal devicePixelRatio) {
    // A natural-size picture covers its own size in the window's pixels, which the screen may
    // scale: it is enlarged here, smoothly, rather than pixel by pixel by the painter.
    const bool natural = definition->sizing == PictureSizing::Natural;
    const QSize covered = natural ? definition->pixels : size();
    const QSize wanted = (QSizeF(covered) * devicePixelRatio).toSize();
    if (shown.size() != wanted || shown.devicePixelRatio() != devicePixelRatio) {
        const QImage source = decoded.isNull() ? picture() : decoded;
        // At its own size a natural-size picture is drawn pixel for pixel.
        const bool asStored = natural && source.size() == wanted;
        shown = QPixmap::fromImage(asStored ? source : smoothlyScaled(source, wanted));
        shown.setDevicePixelRatio(devicePixelRatio);
        decoded = QImage();
    }
    return shown;
}

void FormPicture::paintEvent(QPaintEvent*) {
    if (!loaded)
        return;
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), pixmapFor(devicePixelRatioF()));
}

} // namespace tarpen
