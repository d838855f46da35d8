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
    const bool natural = definition->sizing == PictureSizing::Natural;
    const QSize wanted =
        natural ? definition->pixels : (QSizeF(size()) * devicePixelRatio).toSize();
    const qreal ratio = natural ? 1.0 : devicePixelRatio;
    if (shown.size() != wanted || shown.devicePixelRatio() != ratio) {
        const QImage source = decoded.isNull() ? picture() : decoded;
        shown = QPixmap::fromImage(natural ? source : smoothlyScaled(source, wanted));
        shown.setDevicePixelRatio(ratio);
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
