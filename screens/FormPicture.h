#pragma once

#include "WindowDefinition.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tarpen {

// A picture view: no border, no focus, no clicks. The picture is decoded when its window is
// created, so that a picture that cannot be read stops the window from being built. At the first
// paint it is turned into a pixmap for the screen, scaled to the view when stretched, and only
// that pixmap is kept; a screen of another resolution has it made again from the stored picture.
class FormPicture final : public QWidget {
    Q_OBJECT
public:
    FormPicture(const ControlDefinition& definition, QWidget* parent);

    bool isLoaded() const { return loaded; }
    // The stored picture, decoded afresh.
    QImage picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& pixmapFor(qreal devicePixelRatio);

    std::optional<PictureDefinition> definition;
    bool loaded = false;
    QImage decoded; // held from creation to the first paint only
    QPixmap shown;
};

} // namespace tarpen
