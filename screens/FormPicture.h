#pragma once

#include "WindowDefinition.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tarpen {

// A picture view: no border, no focus, no clicks. The picture is decoded once, when its window
// is created; a stretched picture is scaled once for the screen it is shown on.
class FormPicture final : public QWidget {
    Q_OBJECT
public:
    FormPicture(const ControlDefinition& definition, QWidget* parent);

    bool isLoaded() const { return !image.isNull(); }
    const QImage& picture() const { return image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& stretchedFor(qreal devicePixelRatio);

    PictureSizing sizing;
    QImage image;
    QPixmap stretched;
};

} // namespace tarpen
