#include "FormPicture.h"

#include <QPainter>

namespace tarpen {

namespace {

const char* formatName(PictureFormat format) {
    return format == PictureFormat::Jpeg ? "JPEG" : "BMP";
}

} // namespace

FormPicture::FormPicture(const ControlDefinition& definition, QWidget* parent)
    : QWidget(parent)
    , sizing(definition.picture ? definition.picture->sizing : PictureSizing::Stretched) {
    setObjectName(QLatin1String(nameOf(definition.id)));
    setGeometry(definition.rect.toPixels());
    setFocusPolicy(Qt::NoFocus);
    if (definition.picture) {
        image.load(QLatin1String(definition.picture->resource),
                   formatName(definition.picture->format));
        if (image.size() != definition.picture->pixels)
            image = QImage();
    }
}

const QPixmap& FormPicture::stretchedFor(qreal devicePixelRatio) {
    const QSize deviceSize = (QSizeF(size()) * devicePixelRatio).toSize();
    if (stretched.size() != deviceSize) {
        stretched = QPixmap::fromImage(
            image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        stretched.setDevicePixelRatio(devicePixelRatio);
    }
    return stretched;
}

void FormPicture::paintEvent(QPaintEvent*) {
    if (image.isNull())
        return;
    QPainter painter(this);
    if (sizing == PictureSizing::Natural)
        painter.drawImage(QPoint(0, 0), image);
    else
        painter.drawPixmap(QPoint(0, 0), stretchedFor(devicePixelRatioF()));
}

} // namespace tarpen
