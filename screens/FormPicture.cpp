#include "FormPicture.h"

#include "PictureScaler.h"

#include <QPainter>

namespace tarpen {

namespace {

const char* formatName(PictureFormat format) {
    return format == PictureFormat::Jpeg ? "JPEG" : "BMP";
}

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
    QImage image(QLatin1String(definition->resource), formatName(definition->format));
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
