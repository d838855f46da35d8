#include "FormPicture.h"

#include "ShownPictures.h"

#include <QPainter>
#include <QResource>
#include <cstdint>

namespace tarpen {

namespace {

// The copy of the view's picture made at build time for 96 dpi, as an image on the program's
// data; null where it is not there whole. The toolkit reads pixels in place only from rows that
// start on four-byte boundaries: the copies are whole four-byte pixels, stored one after another.
QImage shownCopyOf(const ControlDefinition& view) {
    if (!view.picture)
        return {};
    const QResource resource(QLatin1String(ShownPictureFolder) +
                             shownPictureName(view.picture->resource));
    const QSize size = coveredSize(view);
    const uchar* pixels = resource.data();
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != qint64(size.width()) * size.height() * 4 ||
        reinterpret_cast<std::uintptr_t>(pixels) % alignof(quint32) != 0)
        return {};
    return QImage(pixels, size.width(), size.height(), qsizetype(size.width()) * 4,
                  QImage::Format_RGB32);
}

} // namespace

FormPicture::FormPicture(const ControlDefinition& control, QWidget* parent)
    : QWidget(parent)
    , view(control)
    , copy(shownCopyOf(control)) {
    setObjectName(QLatin1String(nameOf(control.id)));
    setGeometry(control.rect.toPixels());
    setFocusPolicy(Qt::NoFocus);
}

const QImage& FormPicture::imageFor(qreal devicePixelRatio) {
    if (devicePixelRatio == 1.0)
        return copy;
    if (scaled.isNull() || scaled.devicePixelRatio() != devicePixelRatio) {
        const PictureDefinition& stored = *view.picture;
        const char* format = stored.format == PictureFormat::Jpeg ? "JPEG" : "BMP";
        scaled =
            shownPicture(view, QImage(QLatin1String(stored.resource), format), devicePixelRatio);
        scaled.setDevicePixelRatio(devicePixelRatio);
    }
    return scaled;
}

void FormPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), imageFor(devicePixelRatioF()));
}

} // namespace tarpen
